#include "testdefs/renamed_lines.h"

#include "data/database.h"
#include "data/rows.h"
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
    return holdsResults(loaded) && holdsResults(saved)
           && description_match::keyOf(loaded) != description_match::keyOf(saved);
}

void record(Database &db, const QString &testCode, const QString &from, const QString &to)
{
    rows::insert(db, QStringLiteral("RENAMED_LINES"), {testCode, from, to});
}

description_match::Renames of(Database &db, const QString &testCode)
{
    description_match::Renames renames;
    db.eachRow(QStringLiteral("SELECT DESCRIPTION, NEW_DESCRIPTION FROM RENAMED_LINES WHERE TS_CODE = ?"), {testCode},
               [&](const Database::Row &row) {
                   renames.append({description_match::keyOf(row.value(0).toString()),
                                   description_match::keyOf(row.value(1).toString())});
               });
    return renames;
}

} // namespace renamed_lines
