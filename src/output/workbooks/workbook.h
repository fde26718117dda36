#pragma once
#include <QByteArray>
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

// A cell as a sheet gives it back.
struct Cell
{
    QVariant value; // a QString or a double; invalid when only the font was set
    CellFont font;
};

// One sheet of a workbook built in memory. Rows and columns are counted
// from 1, as the filling code addresses them. A register's sheet holds
// millions of cells: each is kept in a few bytes, its text as UTF-8 in one
// pool and its font as a number in the sheet's list of fonts.
class Sheet
{
public:
    explicit Sheet(QString name);

    QString name() const { return m_name; }
    void setText(int row, int column, const QString &text);
    void setNumber(int row, int column, double number);
    // The font of the cell (its value stays).
    void setFont(int row, int column, const CellFont &font);
    // Width in characters of the default font.
    void setColumnWidth(int column, double characters);

    std::optional<Cell> cell(int row, int column) const;
    int cellCount() const;

    // A cell as kept: a number, a text (UTF-8, ending in a zero byte; empty
    // when only the font was set), and the place of its font in fonts().
    struct Kept
    {
        double number = 0;
        qsizetype text = 0; // where the text begins in the pool
        int column = 0;
        quint16 font = 0;
        bool isNumber = false;
    };
    const std::vector<CellFont> &fonts() const { return m_fonts; }
    const char *textOf(const Kept &cell) const { return m_texts.constData() + cell.text; }
    // Calls `visit(row, kept)` for every cell, row by row, each row left to right.
    template <typename Visit>
    void forEachCell(Visit &&visit) const
    {
        for (size_t r = 0; r < m_rows.size(); ++r)
            for (const Kept &kept : m_rows[r])
                visit(int(r) + 1, kept);
    }
    const std::map<int, double> &columnWidths() const { return m_widths; }

private:
    Kept *cellAt(int row, int column);
    qsizetype keptText(const QString &text);
    quint16 fontNumber(const CellFont &font);

    QString m_name;
    // Row by row (row 1 first), each row's cells in column order: a sheet is
    // mostly filled row after row, left to right, and written out the same way.
    std::vector<std::vector<Kept>> m_rows;
    QByteArray m_texts;              // every text, UTF-8, each ending in a zero byte; the empty text first
    std::vector<CellFont> m_fonts;   // the workbook's own font first
    quint16 m_lastFont = 0;          // the font set last: cells side by side mostly share theirs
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
