#pragma once
#include "output/layouts/report_rows.h"

#include <QDate>
#include <QString>

class Database;

// The stock register's reports, worked out for a date range (both days
// included) and a scaling percentage that every quantity read is taken at
// (amounts too where a Part says so). Each returns the rows its report
// shows, in the order of its list, and its total. Names are bound, so a
// name with an apostrophe is summed like any other. Each throws DbError.
namespace stock_reports {

struct Range
{
    QDate from;
    QDate to;
};

struct Result
{
    bool listed = true; // false: the list the report walks (groups, products, raw materials) was empty
    ReportRows rows;
    qint64 total = 0;   // whole rupees
};

// The item-wise sale of every product group by group, over the bills or
// over the sales without charge: a heading, the products sold, a separator
// and the group's total; the total of the groups.
enum class SaleLines { Bills, NonChargeable };
Result ITCAL(Database &db, const Range &range, double percent, SaleLines lines);

// The sales of one waiter, product by product, with their total.
Result RPTRM(Database &db, const Range &range, double percent, const QString &waiter);

// The raw materials bought (ITCALP) or given out (ITCLO), one row each, with
// the total of their amounts.
Result ITCALP(Database &db, const Range &range, double percent);
Result ITCLO(Database &db, const Range &range, double percent);

// The stock of every raw material: opening, bought, used, closing and its
// value at the average rate of everything bought to the end of the range,
// the use worked out through the formulations of the tests billed, those of
// purged bills included (ITST), or taken from what was given out (ITSTD);
// the total of the values.
Result ITST(Database &db, const Range &range, double percent);
Result ITSTD(Database &db, const Range &range, double percent);

// The raw materials whose stock, worked out as ITSTD does, is at or below
// their reorder level, with the quantity to order.
Result ITROD(Database &db, const Range &range, double percent);

// The bill totals of the range (DSALE) or the purchase bill totals (DPUR),
// copied into the desk's own work table TDSALE with their amounts scaled,
// and read back from it.
enum class BillTotals { Sales, Purchases };
ReportRows billWise(Database &db, const Range &range, double percent, BillTotals source);

// The order tickets of the range.
ReportRows orderTickets(Database &db, const Range &range);

} // namespace stock_reports
