/*
 * Tells a renamed report line from other edits and writes each rename as a RENAMED_LINES row.
 */
#include "testdefs/renamed_lines.h"

#include "data/rows.h"
#include "testdefs/description_match.h"
#include "testdefs/report_lines.h"

namespace renamed_lines {

namespace {

bool holdsResults(const QString &description)
{
    return !description.trimmed().isEmpty() && !report_lines::isEndLine(description);
}

} // namespace

bool isRename(const QString &loaded, const QString &saved)
{
    // Typing over a blank line, or turning a line into the end line, therefore counts as no
    // rename.
    return holdsResults(loaded) && holdsResults(saved)
           && description_match::keyOf(loaded) != description_match::keyOf(saved);
}

void record(Database &db, const QString &testCode, const QString &from, const QString &to)
{
    rows::insert(db, QStringLiteral("RENAMED_LINES"), {testCode, from, to});
}

} // namespace renamed_lines
