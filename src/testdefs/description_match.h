#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

// Lines known from an earlier reading of a test (a saved report, a bill)
// found among the test's lines as they stand now. The test editor numbers a
// test's lines afresh whenever one is inserted, deleted or moved, so a line
// code names a line only as long as the test stays as it was: a line is
// found by its description. Lines of one description are taken in their
// order, the line codes, moved by as much as the codes of the lines about
// them moved, choosing which of them when their numbers differ.
//
// A line whose description no line keeps any more was deleted or renamed.
// An earlier reading holds only some of the test's lines (a report saves
// the lines it has results on, a bill its members), so where the line of its
// line code carries a description the reading does not hold, that line may
// be one the reading left out that moved into the code of a deleted one. It
// is taken as the line renamed only where the test editor recorded the
// rename (renamed_lines), and only where it stands at the line code, moved as
// the codes about it moved, is of its kind and no other line took it.
namespace description_match {

// A description as lines are matched by it: blanks around it and runs of
// blanks inside it do not count, nor does letter case.
QString keyOf(const QString &description);

// What a line found by its line code must share with the line it was: a
// heading is a heading; a result line has the same range and unit.
QString kindOf(bool heading, const QString &normalRange, const QString &unit);

// A line as it is matched.
struct Line
{
    QString key;                    // what the line is found by: keyOf() its description, and what else must agree
    std::optional<qint64> lineCode; // T_CODE; nothing when it has none
    bool measures = true;           // when found alone by its key, it tells how far the line codes moved
    QString kind;                   // found by its line code only as a line of the same kind
};

// The renames the test editor recorded for a test, each as the key a line
// had and the key it was given, in any order.
using Renames = QList<std::pair<QString, QString>>;
// The renames of the test, asked for only when a line's key no line keeps.
using RenamesOf = std::function<Renames()>;

// For each line of `then` (in the order they stood), the line of `now` (in
// the order they stand) it is; nothing when none. No line of `now` is taken
// twice. A line whose key no line of `now` keeps is the line its key was
// renamed to, through one rename or several, where each rename on the way is
// the only one from its key and the only one to the key it gave; none where
// the renames leave it unsure.
QList<std::optional<qsizetype>> match(const QList<Line> &then, const QList<Line> &now,
                                      const RenamesOf &renames);

} // namespace description_match
