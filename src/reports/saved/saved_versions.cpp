#include "reports/saved/saved_versions.h"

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

// Where a row's values come from: read back from the database, or bound to
// be written (the SQL module binds a null text as a Null).
enum class Source { Read, Bound };

void appendText(QByteArray &bytes, QStringView text)
{
    appendNumber(bytes, text.size());
    bytes.append(reinterpret_cast<const char *>(text.data()), text.size() * qsizetype(sizeof(QChar)));
}

// A value as bytes: its text after its length (-1 for a Null), so that a
// Null and an empty text differ and no two values run into each other.
// Texts and whole numbers, what saved rows hold, are taken in place.
void appendValue(QByteArray &bytes, const QVariant &value, Source source)
{
    const auto *text = value.typeId() == QMetaType::QString ? static_cast<const QString *>(value.constData()) : nullptr;
    if (value.isNull() || (source == Source::Bound && text && text->isNull())) {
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
QByteArray rowBytes(int columns, Source source, ValueAt &&valueAt)
{
    QByteArray bytes;
    bytes.reserve(columns * 32);
    for (int column = 0; column < columns; ++column)
        appendValue(bytes, valueAt(column), source);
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
    qsizetype size = 2 * qsizetype(sizeof(qint64));
    for (const QByteArray &row : rows)
        size += row.size();
    Version version;
    version.reserve(size);
    appendNumber(version, rows.size());
    appendNumber(version, columns);
    for (const QByteArray &row : rows)
        version += row;
    return version;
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
    m_rows << rowBytes(m_columns, Source::Read, [&](int column) { return row.value(first + column); });
}

Version Collector::version() const
{
    return joined(m_rows, m_columns);
}

Version ofWritten(const QList<QVariantList> &rows)
{
    QList<QByteArray> bytes;
    for (const QVariantList &row : rows)
        bytes << rowBytes(int(row.size()), Source::Bound, [&](int column) -> const QVariant & { return row.at(column); });
    return joined(bytes, rows.isEmpty() ? 0 : rows.first().size());
}

bool mayReplace(const Version &found, const Version &expected)
{
    return found.isEmpty() || found == expected;
}

} // namespace saved_versions
