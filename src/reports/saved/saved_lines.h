#pragma once
#include <QList>
#include <QString>
#include <functional>

// The report lines of the report-entry windows as their saves read them:
// a line marked "Y" is a heading, held back until the next result line
// marked "N" that has a value, and written in front of it; a line marked
// "N", or with a blank mark, is written when it has a value; a line with
// any other mark is not; "END" as a description ends the report.
namespace saved_lines {

// An empty cell reads as one blank.
QString blankWhenEmpty(const QString &text);

struct Line
{
    QString description;
    QString value;
    QString flag;
};

enum class Written { Heading, Result };

// Calls `write` for each row the lines give, in order: the kind, the index
// of the line that brings the row out (a heading is brought out by the
// result line under it) and the description it carries. Descriptions and
// values read as blankWhenEmpty() gives them.
void walk(const QList<Line> &lines, const std::function<void(Written kind, int line, const QString &description)> &write);

} // namespace saved_lines
