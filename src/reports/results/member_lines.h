#pragma once
#include "reports/saved/report_definitions.h"
#include "testdefs/description_match.h"

#include <QList>
#include <QString>

// The lines of a multi test that each of a bill's members of it shows. A
// bill line names its member by the member's description (ITEM) and the
// line code it had when billed; as the test editor numbers the lines afresh
// on every change, the member is the line of that description now, or where
// no line keeps it (the test editor renamed it), the line of its line code
// (found as description_match finds lines), shown with every line of
// its line code and, when the bill line has group lines, with the lines
// grouped under it. A line grouped under another line is never a member's.
namespace member_lines {

// A member as its bill line names it.
struct Billed
{
    QString item;        // ITEM: the member's description when billed
    qint64 lineCode = 0; // T_CODE: its line code when billed
    bool grouped = false; // GS_CODE not blank: the member has group lines
};

struct Lines
{
    QList<const report_definitions::Line *> own;   // the member's own lines
    // Its group lines: those whose trimmed GS_CODE is the member's line code
    // as the test stands, except those described as its first own line.
    // When none is grouped under that code, as when the group codes were
    // left as they stood when the lines moved, those grouped under the code
    // it was billed by.
    QList<const report_definitions::Line *> group;
};

// The lines of each of `billed` (a bill's members of one multi test, in bill
// order) among `lines` (the test's lines in line-code order, which the lines
// given point into); `renames`: the test's renamed descriptions, as keys.
QList<Lines> of(const QList<Billed> &billed, const QList<report_definitions::Line> &lines,
                const description_match::RenamesOf &renames);

} // namespace member_lines
