#pragma once
#include <QString>
#include <QVariant>
#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// A cell's font; an empty name or a size of 0 leaves the workbook's own.
struct CellFont
{
    QString name;
    double size = 0;
    bool bold = false;

    bool operator==(const CellFont &other) const = default;
};

struct Cell
{
    QVariant value; // a QString or a double
    CellFont font;
};

// One sheet of a workbook built in memory. Rows and columns are counted
// from 1, as the filling code addresses them.
class Sheet
{
public:
    explicit Sheet(QString name) : m_name(std::move(name)) {}

    QString name() const { return m_name; }
    void setText(int row, int column, const QString &text);
    void setNumber(int row, int column, double number);
    // The font of the cell (its value stays).
    void setFont(int row, int column, const CellFont &font);
    // Width in characters of the default font.
    void setColumnWidth(int column, double characters);

    const Cell *cell(int row, int column) const;
    int cellCount() const;
    // Calls `visit(row, column, cell)` for every cell, row by row, each row left to right.
    template <typename Visit>
    void forEachCell(Visit &&visit) const
    {
        for (size_t r = 0; r < m_rows.size(); ++r)
            for (const auto &[column, cell] : m_rows[r])
                visit(int(r) + 1, column, cell);
    }
    const std::map<int, double> &columnWidths() const { return m_widths; }

private:
    Cell *cellAt(int row, int column);

    QString m_name;
    // Row by row (row 1 first), each row's cells in column order: a sheet is
    // mostly filled row after row, left to right, and written out the same way.
    std::vector<std::vector<std::pair<int, Cell>>> m_rows;
    std::map<int, double> m_widths;
};

class Workbook
{
public:
    Sheet &addSheet(const QString &name);
    Sheet &sheet(int index) { return m_sheets.at(size_t(index)); }
    const std::deque<Sheet> &sheets() const { return m_sheets; }

    // Writes the workbook as an .xlsx file; returns the failure, if any.
    std::optional<QString> writeXlsx(const QString &path) const;

private:
    std::deque<Sheet> m_sheets;
};
