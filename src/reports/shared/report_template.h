#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// What a new report of the report-entry windows starts from: the test's
// default investigation text, its report title and its report lines, read
// from the test tables by the test's name, and the specimen it starts with.
namespace report_template {

// The six cells of a report line: description, value, normal value, line
// type, unit (leading blanks removed) and line flag; a Null cell is one blank.
using Line = QStringList;

struct Template
{
    QString investigation; // TNMK DV; empty without a row or when Null
    QString title;         // TNMK PV; empty without a row, one blank when Null
    QList<Line> lines;     // TSDT rows in line-code order
};

// Reads the template of `testName`. Throws DbError when the database fails.
Template read(Database &db, const QString &testName);

// The specimen box's starting text for a test: in the histopathology
// window, and in the blood-picture window.
QString histopathologySpecimen(const QString &testName);
QString bloodPictureSpecimen(const QString &testName);

} // namespace report_template
