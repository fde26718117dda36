#include "reports/saved_versions.h"

#include "data/database.h"

#include <QCryptographicHash>
#include <QSqlRecord>
#include <algorithm>

namespace saved_versions {

namespace {

// One row's values, each with its length, so that a Null and an empty text
// differ and no two rows run into each other.
QByteArray rowFingerprint(const Database::Row &row, int columns)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int column = 0; column < columns; ++column) {
        const QVariant value = row.value(column);
        const QByteArray text = value.isNull() ? QByteArray() : value.toString().toUtf8();
        hash.addData(QByteArray::number(value.isNull() ? -1 : text.size()));
        hash.addData(QByteArrayView(":"));
        hash.addData(text);
    }
    return hash.result();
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
        rows << rowFingerprint(row, columns);
    });
    if (rows.isEmpty())
        return {};
    std::sort(rows.begin(), rows.end());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QByteArray &row : rows)
        hash.addData(row);
    return hash.result();
}

bool mayReplace(const Version &found, const Version &expected)
{
    return found.isEmpty() || found == expected;
}

} // namespace saved_versions
