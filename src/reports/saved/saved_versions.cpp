#include "reports/saved/saved_versions.h"

#include "data/database.h"

#include <QSqlRecord>
#include <algorithm>

namespace saved_versions {

namespace {

void appendNumber(QByteArray &bytes, qint64 number)
{
    bytes.append(reinterpret_cast<const char *>(&number), sizeof number);
}

// One row's values as bytes, each text after its length (-1 for a Null), so
// that a Null and an empty text differ and no two values run into each other.
QByteArray rowBytes(const Database::Row &row, int columns)
{
    QByteArray bytes;
    bytes.reserve(columns * 32);
    for (int column = 0; column < columns; ++column) {
        const QVariant value = row.value(column);
        const QString text = value.isNull() ? QString() : value.toString();
        appendNumber(bytes, value.isNull() ? -1 : text.size());
        bytes.append(reinterpret_cast<const char *>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
    }
    return bytes;
}

} // namespace

Version of(Database &db, const QString &sql, const QVariantList &params)
{
    QList<QByteArray> rows;
    int columns = -1;
    db.eachRow(sql, params, [&](const Database::Row &row) {
        // The number of columns is the statement's: looked up on its first row only.
        if (columns < 0)
            columns = row.record().count();
        rows << rowBytes(row, columns);
    });
    if (rows.isEmpty())
        return {};
    // The rows themselves rather than a digest of them: as cheap to compare,
    // and never equal for rows that differ. Led by the number of rows and
    // columns, so that versions put one after the other stay apart.
    std::sort(rows.begin(), rows.end());
    Version version;
    appendNumber(version, rows.size());
    appendNumber(version, columns);
    return version + rows.join();
}

bool mayReplace(const Version &found, const Version &expected)
{
    return found.isEmpty() || found == expected;
}

} // namespace saved_versions
