/*
 * Finds the old data file in the data folder and wraps it in a LineSource: the SQL one when the
 * content is SQLite, otherwise one that reads whole Jet tables and does its own matching and
 * sorting in memory.
 */
#include "testdefs/old_data_source.h"

#include "data/database.h"
#include "data/database_roles.h"
#include "data/open_database_files.h"

#include <QDir>
#include <QFile>
#include <algorithm>

QStringList JetLineSource::billableNames()
{
    const JetTableReader::Table bnmk = m_reader.read(QStringLiteral("BNMK"));
    QStringList names;
    for (int r = 0; r < bnmk.rows.size(); ++r) {
        const QVariant name = bnmk.value(r, QStringLiteral("TEST_NAME"));
        if (!name.isNull())
            names << name.toString();
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QList<report_lines::StoredLine> JetLineSource::linesFor(const QString &name)
{
    const JetTableReader::Table tsdt = m_reader.read(QStringLiteral("TSDT"));
    auto rowsWhere = [&](const QString &column) {
        QList<int> found;
        // Case is ignored. A null cell reads as an empty string, so an empty name would match it.
        for (int r = 0; r < tsdt.rows.size(); ++r)
            if (tsdt.value(r, column).toString().compare(name, Qt::CaseInsensitive) == 0)
                found << r;
        return found;
    };
    QList<int> rows = rowsWhere(QStringLiteral("TEST_NAME"));
    if (rows.isEmpty())
        rows = rowsWhere(QStringLiteral("DESCRIPTION"));
    // Sorts row numbers, not rows. Codes compare as numbers, so 9 comes before 10; a null or
    // unreadable code counts as 0, and equal codes keep their table order.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return tsdt.value(a, QStringLiteral("T_CODE")).toLongLong() < tsdt.value(b, QStringLiteral("T_CODE")).toLongLong();
    });
    QList<report_lines::StoredLine> lines;
    for (int r : rows)
        lines << report_lines::storedLine([&](const QString &column) { return tsdt.value(r, column); });
    return lines;
}

namespace old_data {

// Either returns a source or throws, so the result is not null. A DatabaseLineSource holds only a
// reference to its database, which must outlive it.
std::unique_ptr<LineSource> open(DatabaseRoles &databases)
{
    const QDir folder(databases.dataFolder());
    const QString jetName = folder.filePath(QStringLiteral("OLABSTOR.mdb"));
    if (QFile::exists(jetName)) {
        // The content decides, not the extension, since a file named .mdb may hold SQLite data.
        if (open_database_files::isSqliteFile(jetName))
            return std::make_unique<DatabaseLineSource>(databases.at(jetName));
        return std::make_unique<JetLineSource>(jetName); // refuses a file that is not a Jet database
    }
    // Reached only without an .mdb file, so that one wins when both exist.
    const QString ownName = folder.filePath(QStringLiteral("OLABSTOR.db"));
    if (QFile::exists(ownName))
        return std::make_unique<DatabaseLineSource>(databases.at(ownName));
    throw DbError(QStringLiteral("The old data file OLABSTOR.mdb is not in the data folder %1.").arg(folder.path()),
                  QStringLiteral("no OLABSTOR.mdb or OLABSTOR.db"));
}

} // namespace old_data
