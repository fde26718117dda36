#pragma once
#include <QString>

class Database;

// The lines of a test that the test editor renamed (RENAMED_LINES): a line
// whose description the person typed over in place, in the editor's grid,
// keeps its results under the description it was given. A line deleted and
// another added is no rename, in one save or several. A saved report or a
// bill knows only some of a test's lines, so a line of another description
// standing where one of theirs stood may be another line moved there: they
// take it for theirs only where such a rename is recorded.
namespace renamed_lines {

// Whether a line the editor loaded described `loaded` and a save stores
// described `saved` was renamed: both describe a line that holds results
// (neither blank nor the end line) and they differ as lines are matched
// (description_match::keyOf).
bool isRename(const QString &loaded, const QString &saved);

// Records under `testCode` that the line described `from` was given the
// description `to`. Throws DbError.
void record(Database &db, const QString &testCode, const QString &from, const QString &to);

} // namespace renamed_lines
