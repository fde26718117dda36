#include "reports/saved/saved_versions.h"

#include "data/schema.h"

#include <QSqlRecord>
#include <algorithm>
#include <charconv>
#include <iterator>

namespace saved_versions {

namespace {

void appendNumber(QByteArray &bytes, qint64 number)
{
    bytes.append(reinterpret_cast<const char *>(&number), sizeof number);
}

// A text's UTF-16 units as they are.
QByteArrayView unitsOf(QStringView text)
{
    return {reinterpret_cast<const char *>(text.data()), text.size() * qsizetype(sizeof(QChar))};
}

void appendText(QByteArray &bytes, QStringView text)
{
    appendNumber(bytes, text.size());
    bytes.append(unitsOf(text));
}

// A value as bytes: its text after its length (-1 for a Null), so that a
// Null and an empty text differ and no two values run into each other.
// Texts and whole numbers, what saved rows hold, are taken in place.
void appendValue(QByteArray &bytes, const QVariant &value)
{
    const auto *text = value.typeId() == QMetaType::QString ? static_cast<const QString *>(value.constData()) : nullptr;
    if (value.isNull()) {
        appendNumber(bytes, -1);
        return;
    }
    if (text) {
        appendText(bytes, *text);
        return;
    }
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
        char digits[24];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), value.toLongLong()).ptr;
        char16_t wide[24];
        std::copy(std::begin(digits), end, wide);
        appendText(bytes, QStringView(wide, end - std::begin(digits)));
        return;
    }
    appendText(bytes, value.toString());
}

// One row's values as bytes, `valueAt(column)` giving each value.
template <typename ValueAt>
QByteArray rowBytes(int columns, ValueAt &&valueAt)
{
    QByteArray bytes;
    bytes.reserve(columns * 32);
    for (int column = 0; column < columns; ++column)
        appendValue(bytes, valueAt(column));
    return bytes;
}

// The version of rows of `columns` values each, given as bytes, each row
// led by its size.
Version joined(QList<QByteArray> rows, qint64 columns)
{
    if (rows.isEmpty())
        return {};
    // The rows themselves rather than a digest of them: as cheap to compare,
    // and never equal for rows that differ. Led by the number of rows and
    // columns, so that versions put one after the other stay apart.
    std::sort(rows.begin(), rows.end());
    qsizetype size = 2 * qsizetype(sizeof(qint64));
    for (const QByteArray &row : rows)
        size += qsizetype(sizeof(qint64)) + row.size();
    Version version;
    version.reserve(size);
    appendNumber(version, rows.size());
    appendNumber(version, columns);
    for (const QByteArray &row : rows) {
        appendNumber(version, row.size());
        version += row;
    }
    return version;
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
        rows << rowBytes(columns, [&](int column) { return row.value(column); });
    });
    return joined(rows, columns);
}

QString rowSql(Engine engine, const QString &table)
{
    if (engine != Engine::Sqlite)
        return QStringLiteral("CAST(xmin AS TEXT)");
    QStringList columns;
    for (const schema::Column &column : schema::find(table)->columns)
        columns << schema::columnSql(column.name);
    return QStringLiteral("ROW_BYTES(%1)").arg(columns.join(QStringLiteral(", ")));
}

QByteArray rowRead(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    return unitsOf(value.toString()).toByteArray();
}

Version ofRows(const QList<QByteArray> &rows)
{
    return joined(rows, 1);
}

bool mayReplace(const Version &found, const Version &expected)
{
    return found.isEmpty() || found == expected;
}

} // namespace saved_versions
