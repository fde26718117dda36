#include "testdefs/renamed_lines.h"

#include "data/database.h"
#include "data/rows.h"

#include <QStringList>

namespace renamed_lines {

namespace {

QList<description_match::Line> matched(const QList<Line> &lines)
{
    QList<description_match::Line> keyed;
    keyed.reserve(lines.size());
    for (const Line &line : lines)
        keyed.append({description_match::keyOf(line.description), line.lineCode, true,
                      description_match::kindOf(line.heading, line.normalRange, line.unit)});
    return keyed;
}

} // namespace

QList<Line> stored(Database &db, const QVariantList &testCodes)
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), testCodes.size());
    QList<Line> lines;
    db.eachRow(QStringLiteral("SELECT DESCRIPTION, T_CODE, S_TYPE, NORMAL_R, F_TYPE FROM TSDT WHERE TS_CODE IN (%1) "
                              "ORDER BY T_CODE, DESCRIPTION")
                   .arg(marks.join(QStringLiteral(", "))),
               testCodes, [&](const Database::Row &row) {
                   const QString kind = row.value(2).toString().trimmed();
                   lines.append({row.value(0).toString(), row.value(1).toLongLong(),
                                 kind == QLatin1String("Y") || kind == QLatin1String("y"), row.value(3).toString(),
                                 row.value(4).toString()});
               });
    return lines;
}

void record(Database &db, const QString &testCode, const QList<Line> &before, const QList<Line> &after)
{
    for (const auto &[was, is] : description_match::renamedLines(matched(before), matched(after)))
        rows::insert(db, QStringLiteral("RENAMED_LINES"),
                     {testCode, before.at(was).description, after.at(is).description});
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
