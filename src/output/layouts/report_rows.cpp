/*
 * Keeps rows as lists of values matched by position to one shared list of column names. Adding a
 * column leaves the stored rows as they are, so a row may be shorter than the column list: reading
 * beyond its end gives Null, and writing there pads it first.
 */
#include "output/layouts/report_rows.h"

ReportRows::ReportRows(const QStringList &columns) : m_columns(columns) {}

void ReportRows::append(const QVariantList &values)
{
    m_values.push_back(values);
}

void ReportRows::appendNamed(const QVariantHash &values)
{
    // The empty row must exist before setValue runs, which ignores rows out of range.
    m_values.emplace_back();
    const int row = count() - 1;
    for (auto it = values.begin(); it != values.end(); ++it)
        setValue(row, it.key(), it.value());
}

int ReportRows::columnIndex(const QString &column) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ReportRows::addColumn(const QString &column)
{
    m_columns << column;
    return int(m_columns.size()) - 1;
}

QVariant ReportRows::value(int row, const QString &column) const
{
    if (row < 0 || row >= count())
        return QVariant();
    const int index = columnIndex(column);
    const QVariantList &values = m_values[size_t(row)];
    if (index < 0 || index >= values.size())
        return QVariant();
    return values[index];
}

void ReportRows::setValue(int row, const QString &column, const QVariant &value)
{
    if (row < 0 || row >= count())
        return;
    int index = columnIndex(column);
    if (index < 0)
        index = addColumn(column);
    QVariantList &values = m_values[size_t(row)];
    // If a row holds one value and index 2 is to be set, two Nulls are appended first, making the
    // size 3.
    while (values.size() <= index)
        values << QVariant();
    values[index] = value;
}
