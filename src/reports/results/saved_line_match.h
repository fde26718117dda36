#pragma once
#include "reports/saved/saved_results.h"
#include "testdefs/description_match.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// Which of a test's report lines each of its saved lines belongs to: a
// saved line belongs to the line of its description (as saved, as
// description_match compares them), a sub-heading row to a heading line of
// that description; saved lines of one description belong to the lines of
// that description in their order. A saved line whose description no shown
// line keeps belongs to the shown line of its line code, as the codes about
// it moved, that no other saved line took, where the test editor recorded
// that its description was renamed to that line's, and that line is of its
// kind and, for a result, of the range and unit the result was saved with:
// a line that only moved into the code of a deleted one takes no result of
// it. A saved line of the report whose line is no longer shown, or not
// surely, is kept where it stood among the others; kept, it has no line
// code (0).
namespace saved_line_match {

// A report line as the result grid shows it.
struct Shown
{
    QString description;            // as the grid shows it
    std::optional<qint64> lineCode; // T_CODE
    bool heading = false;           // marked "Y": a sub-heading
    QString normalRange;            // NORMAL_R
    QString unit;                   // F_TYPE
};

struct Matched
{
    // The saved line (an index into the saved lines) that each shown line
    // takes its result from; nothing when none.
    QList<std::optional<qsizetype>> savedOf;
    // The report's saved lines that belong to no shown line, each under the
    // index of the shown line it comes after (-1: before the first), in the
    // order they were saved in.
    QMap<qsizetype, QList<qsizetype>> keptAfter;
};

// The saved lines of one test matched to the lines the grid shows of it, in
// grid order; `renames`: the test's renamed descriptions, as keys.
Matched match(const QList<saved_results::Line> &saved, const QList<Shown> &shown,
              const description_match::RenamesOf &renames);

} // namespace saved_line_match
