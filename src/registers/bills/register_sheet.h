#pragma once
#include "output/workbooks/workbook.h"
#include "registers/bills/sale_bills.h"

#include <QList>
#include <QString>

// What the register workbooks share: the cell fonts, the laboratory and
// title rows, the sales totals, and the dues collected in the range.
namespace register_sheet {

// A font of the sheets: "arial" at a size (0: the workbook's own), bold or normal.
CellFont arial(double size = 0, bool bold = false);

// A cell written value first, then its font (none: the workbook's own).
void text(Sheet &sheet, int row, int column, const QString &value, const std::optional<CellFont> &font = {});
void amount(Sheet &sheet, int row, int column, qint64 paise, const std::optional<CellFont> &font = {});
void number(Sheet &sheet, int row, int column, qint64 value, const std::optional<CellFont> &font = {});

// Row 1, column 4 the laboratory; row 2, column 3 the title.
void titleRows(Sheet &sheet, const QString &laboratory, const QString &title);

// "<what> FROM <first> TO <last>", the dates as typed.
QString rangeTitle(const QString &what, const QString &from, const QString &to);

// Paise to the nearest whole rupee, a half to the even rupee.
qint64 wholeRupees(qint64 paise);

// What is still due on a bill: what it asks for (its net and collection
// charge) less what was paid at billing and collected since (paise), to the
// whole rupee.
qint64 duesOf(const sale_bills::Bill &bill, qint64 collected);

// The grand totals of the sales sheets, bill after bill: each the sum of the
// figures of the rows, so a total row adds up from the rows above it.
struct SalesTotals
{
    qint64 amount = 0; // paise
    qint64 outside = 0;
    qint64 payment = 0;
    qint64 dues = 0;
    qint64 discount = 0;
    qint64 net = 0;

    void add(const sale_bills::Bill &bill, qint64 duesRupees);
};

// The dues collected in the range below the grand-total row: the block's
// title two rows down, one row per collection, their total, then the cash
// of the range (`cashPaise`, paid at billing) with the collections.
void collectionBlock(Sheet &sheet, int grandTotalRow, const QString &from, const QString &to,
                     const QList<sale_bills::Collection> &collections, qint64 cashPaise);

} // namespace register_sheet
