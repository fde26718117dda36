#pragma once
#include <QList>
#include <QString>
#include <optional>

// Lines known from an earlier reading of a test (a saved report, a bill)
// found among the test's lines as they stand now. The test editor numbers a
// test's lines afresh whenever one is inserted, deleted or moved, so a line
// code names a line only as long as the test stays as it was: a line is
// found by its description. Lines of one description are taken in their
// order, the line codes, moved by as much as the codes of the lines about
// them moved, choosing which of them when their numbers differ. A line
// whose description no line keeps any more (the test editor corrected it)
// is the line of its line code, moved as the codes about it moved, where that
// line is of its kind, no other line took it and its description is no
// other line's.
namespace description_match {

// A description as lines are matched by it: blanks around it and runs of
// blanks inside it do not count, nor does letter case.
QString keyOf(const QString &description);

// A line as it is matched.
struct Line
{
    QString key;                    // what the line is found by: keyOf() its description, and what else must agree
    std::optional<qint64> lineCode; // T_CODE; nothing when it has none
    bool measures = true;           // when found alone by its key, it tells how far the line codes moved
    QString kind;                   // found by its line code only as a line of the same kind
};

// For each line of `then` (in the order they stood), the line of `now` (in
// the order they stand) it is; nothing when none. No line of `now` is taken
// twice.
QList<std::optional<qsizetype>> match(const QList<Line> &then, const QList<Line> &now);

} // namespace description_match
