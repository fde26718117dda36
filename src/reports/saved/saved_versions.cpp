#include "reports/saved/saved_versions.h"

#include "data/database.h"

#include <QCryptographicHash>
#include <QSqlRecord>
#include <algorithm>

namespace saved_versions {

namespace {

// One row's values, each with its length, so that a Null and an empty text
// differ and no two rows run into each other.
QByteArray rowFingerprint(const QSqlRecord &row)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int column = 0; column < row.count(); ++column) {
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
    for (const QSqlRecord &row : db.rows(sql, params))
        rows << rowFingerprint(row);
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
