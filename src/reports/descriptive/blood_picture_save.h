#pragma once
#include <QList>
#include <QString>

class Database;
class ReportRows;

// Saving a blood-picture report: its lines become the print rows of the
// desk's report work table TEMP_DT, each a composed line of description,
// value, unit and normal value, with the heading of a group of lines in
// front of the group's first result line.
namespace blood_picture_save {

// A report line as the save reads it: grid columns 1, 2, 3, 5 and 6.
struct Line
{
    QString description, value, normalValue, unit;
    QString flag; // "Y" a heading, "N" a result line, blank a plain line
};

// One print row: the description, the printed text, and the row number,
// which counts the described lines (a heading and the result line that
// brings it out share one).
struct Row
{
    QString description;
    QString text;
    qint64 number = 0;
    bool operator==(const Row &) const = default;
};

// The printed text of a result line: description, value and unit, trimmed,
// 4, 4 and 51 blanks apart, then the normal value without its leading blanks.
QString composedLine(const Line &line);

// The print rows of the lines, in writing order; "END" as a description
// ends the report. A printed text longer than a field holds goes on in the
// rows after it, under the same number.
QList<Row> rows(const QList<Line> &lines);

// Empties TEMP_DT and writes the rows with the specimen, all of it or
// nothing. Throws DbError.
void write(Database &db, const QString &specimen, const QList<Row> &rows);

// The rows of TEMP_DT in printing order (TEST_V): by number, and in the
// order written within one number. Throws DbError.
ReportRows printRows(Database &db);

} // namespace blood_picture_save
