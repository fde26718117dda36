#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// A single test as the test editor stores it: code, heading (print value)
// and report lines of description, default value, normal value and unit.
void defineTest(Database &db, const QString &name, const QString &code, const QString &heading,
                const QList<QStringList> &lines);
