#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantHash>
#include <vector>

// The rows a layout's detail band prints, in order: named columns (found
// without regard to case) and one value per column in each row. A value
// missing from a row is Null.
class ReportRows
{
public:
    ReportRows() = default;
    explicit ReportRows(const QStringList &columns);

    // From database records (anything with count(), fieldName(i) and
    // value(i), such as QSqlRecord), columns taken from the first record.
    template <typename Records>
    static ReportRows fromRecords(const Records &records)
    {
        ReportRows rows;
        for (const auto &record : records) {
            if (rows.m_columns.isEmpty())
                for (int i = 0; i < record.count(); ++i)
                    rows.m_columns << record.fieldName(i);
            QVariantList values;
            for (const QString &column : rows.m_columns)
                values << record.value(column);
            rows.m_values.push_back(values);
        }
        return rows;
    }

    const QStringList &columns() const { return m_columns; }
    int count() const { return int(m_values.size()); }

    // Appends a row: values in column order (missing ones Null).
    void append(const QVariantList &values);
    // Appends a row from values by column name; a name not yet known
    // becomes a new column. An empty hash appends a row with no values.
    void appendNamed(const QVariantHash &values);

    // The value of `column` in `row`; Null when either does not exist.
    QVariant value(int row, const QString &column) const;
    // Sets one value of an existing row; a new column is added when needed.
    void setValue(int row, const QString &column, const QVariant &value);

private:
    int columnIndex(const QString &column) const;
    int addColumn(const QString &column);

    QStringList m_columns;
    std::vector<QVariantList> m_values;
};
