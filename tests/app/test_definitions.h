#pragma once
#include "testdefs/test_definition_save.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class Database;

// A single test as the test editor stores it: code, heading (print value)
// and report lines of description, default value, normal value and unit.
void defineTest(Database &db, const QString &name, const QString &code, const QString &heading,
                const QList<QStringList> &lines);

// A test as the test editor stores it, type "Single", group 1 and rate 100
// unless `header` says otherwise; its lines' cells by report_lines column,
// numbered in order.
void storeTest(Database &db, test_definition_save::Header header, const QList<QMap<int, QString>> &lines);

// The descriptive test FNAC as the test editor stores it: code 201, key F,
// investigation "FNAC OF NECK"; its lines' descriptions and line codes.
void defineFnac(Database &db);
