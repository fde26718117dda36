#include "reports/saved/saved_versions.h"

#include <QSqlRecord>
#include <algorithm>

namespace saved_versions {

namespace {

void appendNumber(QByteArray &bytes, qint64 number)
{
    bytes.append(reinterpret_cast<const char *>(&number), sizeof number);
}

// A value as bytes: its text after its length (-1 for a Null), so that a
// Null and an empty text differ and no two values run into each other.
void appendValue(QByteArray &bytes, const QVariant &value, bool null)
{
    const QString text = null ? QString() : value.toString();
    appendNumber(bytes, null ? -1 : text.size());
    bytes.append(reinterpret_cast<const char *>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
}

// One row's values as bytes, `valueAt(column)` giving each value and whether it is a Null.
template <typename ValueAt>
QByteArray rowBytes(int columns, ValueAt &&valueAt)
{
    QByteArray bytes;
    bytes.reserve(columns * 32);
    for (int column = 0; column < columns; ++column) {
        const auto [value, null] = valueAt(column);
        appendValue(bytes, value, null);
    }
    return bytes;
}

// The version of rows of `columns` values each, given as bytes.
Version joined(QList<QByteArray> rows, qint64 columns)
{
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

// Whether a bound value is stored as a Null: a null value, or a null text,
// as the SQL module binds them.
bool boundAsNull(const QVariant &value)
{
    return value.isNull()
           || (value.typeId() == QMetaType::QString && static_cast<const QString *>(value.constData())->isNull());
}

} // namespace

Version of(Database &db, const QString &sql, const QVariantList &params)
{
    Collector rows;
    db.eachRow(sql, params, [&](const Database::Row &row) { rows.add(row); });
    return rows.version();
}

void Collector::add(const Database::Row &row, int first)
{
    // The number of columns is the statement's: looked up on its first row only.
    if (m_columns < 0)
        m_columns = row.record().count() - first;
    m_rows << rowBytes(m_columns, [&](int column) {
        const QVariant value = row.value(first + column);
        return std::pair{value, value.isNull()};
    });
}

Version Collector::version() const
{
    return joined(m_rows, m_columns);
}

Version ofWritten(const QList<QVariantList> &rows)
{
    QList<QByteArray> bytes;
    for (const QVariantList &row : rows)
        bytes << rowBytes(int(row.size()), [&](int column) {
            const QVariant &value = row.at(column);
            return std::pair{value, boundAsNull(value)};
        });
    return joined(bytes, rows.isEmpty() ? 0 : rows.first().size());
}

bool mayReplace(const Version &found, const Version &expected)
{
    return found.isEmpty() || found == expected;
}

} // namespace saved_versions
