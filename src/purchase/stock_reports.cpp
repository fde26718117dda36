/*
 * Turns dated purchase, sale and issue lines into the rows and totals of the stock, item-wise and
 * reorder reports. The item and stock reports read a list of products or raw materials, have
 * sumsOf add up the lines of each name, scale the result by the percentage and append a row to a
 * Result. The stock registers share stockRegister, which is handed the way to work out use:
 * through formulations or through recorded issues. The bill-wise report goes another way: in one
 * transaction it copies the bill totals into the temporary table TDSALE, changes them there and
 * reads them back. That table lives as long as the connection, so it must be emptied before each
 * filling.
 */
#include "purchase/stock_reports.h"

#include "billing/bill_cancel.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/schema.h"

#include <QSqlRecord>
#include <optional>

namespace stock_reports {

namespace {

// What one name comes to in a table of dated lines: before the range and in it.
struct Sums
{
    // The two sums before the range have no lower date limit, as the opening stock depends on
    // everything bought and used up to the first day.
    double qtyBefore = 0;
    double amountBefore = 0;
    double qtyIn = 0;
    double amountIn = 0;
};

// The sums of `item` in `table` (no line: 0), of the waiter's lines only when one is given.
Sums sumsOf(Database &db, const QString &table, const QString &item, const Range &range,
            const std::optional<QString> &waiter = std::nullopt)
{
    const QString from = dates::toIso(range.from);
    const QString to = dates::toIso(range.to);
    // One statement gives both periods. A CASE without ELSE yields NULL, which SUM skips, and the
    // WHERE caps the lines at the last day. For 1 to 30 April, a line of 31 March counts as
    // before, those of 1 and 30 April as in the range, and one of 1 May not at all. The table name
    // is put into the text because an identifier can't be bound.
    QString sql = QStringLiteral("SELECT SUM(CASE WHEN BILL_DT < ? THEN QTY END), SUM(CASE WHEN BILL_DT < ? THEN AMOUNT END), "
                                 "SUM(CASE WHEN BILL_DT >= ? THEN QTY END), SUM(CASE WHEN BILL_DT >= ? THEN AMOUNT END) "
                                 "FROM %1 WHERE ITEM = ? AND BILL_DT <= ?")
                      .arg(table);
    // The values follow the order of the question marks: four times the first day, then the name,
    // then the last day. A condition added further on must append its value in the same order, as
    // the waiter's does.
    QVariantList params{from, from, from, from, item, to};
    // Only the exact name SALES gets this condition; NSALES and PURGED_SALES are summed without
    // it.
    if (table == QLatin1String("SALES")) // a cancelled bill's tests are neither sold nor consumed
        sql += QStringLiteral(" AND ") + bill_cancel::countedLineSql(db);
    if (waiter) {
        sql += QStringLiteral(" AND WT_NAME = ?");
        params << *waiter;
    }
    const std::optional<QSqlRecord> row = db.firstRow(sql, params);
    if (!row)
        return {};
    return {row->value(0).toDouble(), row->value(1).toDouble(), row->value(2).toDouble(), row->value(3).toDouble()};
}

double scaled(double quantity, double percent)
{
    return quantity * percent / 100;
}

// A product's or raw material's line of the item-wise registers: listed only
// when its scaled quantity and its scaled amount (to the whole rupee) are
// above 0. At 100 % the amount is the one recorded and the quantity is
// rounded, rice's excepted; at any other percentage the quantity is rounded
// and the amount is the price of it.
struct ItemLine
{
    double quantity = 0;
    qint64 amount = 0;
};

// At 50 %, 5 sold for 100 at a price of 20 scale to 2.5 and 50. The quantity rounds half to even,
// to 2, and the amount becomes 2 * 20 = 40, not 50. At 100 % the same sums give 5 and 100.
std::optional<ItemLine> itemLine(const Sums &sums, double percent, const QString &name, const QVariant &price)
{
    const double quantity = scaled(sums.qtyIn, percent);
    const qint64 amount = numbers::roundHalfEven(scaled(sums.amountIn, percent));
    // The quantity is tested before rounding and the amount after it: a quantity of 0.4 passes,
    // while an amount of 0.5 rounds to 0 and drops the line.
    if (!(quantity > 0 && amount > 0))
        return std::nullopt;
    const qint64 rounded = numbers::roundHalfEven(quantity);
    if (percent == 100) {
        const bool rice = name == QLatin1String("RICE") || name == QLatin1String("Rice") || name == QLatin1String("rice");
        return ItemLine{rice ? quantity : double(rounded), amount};
    }
    // Without a price there is nothing to multiply, so the amount is 0 at any percentage other
    // than 100.
    return ItemLine{double(rounded), price.isNull() ? 0 : numbers::roundHalfEven(price.toDouble() * double(rounded))};
}

// A missing price stays an empty cell, so it can be told from a price of 0.
QString priceText(const QVariant &price)
{
    return price.isNull() ? QString() : numbers::numberText(price.toDouble());
}

QList<QSqlRecord> rawMaterials(Database &db)
{
    // Callers read these columns by position, so their order must hold: GR_NAME (2) is shown under
    // UNIT, and OD_QTY (4) is the reorder level ITROD compares with.
    return db.rows(QStringLiteral("SELECT SG_CODE, SG_NAME, GR_NAME, PRICE, OD_QTY FROM SCHEEMR ORDER BY SG_NAME"));
}

// The item-wise register of what was bought or given out.
Result itemWise(Database &db, const Range &range, double percent, const QString &table)
{
    Result result;
    result.rows = ReportRows({QStringLiteral("ICODE"), QStringLiteral("ITEM"), QStringLiteral("QTY"),
                              QStringLiteral("RATE"), QStringLiteral("AMOUNT"), QStringLiteral("UNIT")});
    const QList<QSqlRecord> materials = rawMaterials(db);
    // Set from the list itself, before any line is dropped, so an empty list can be told from a
    // range in which nothing qualified.
    result.listed = !materials.isEmpty();
    for (const QSqlRecord &m : materials) {
        const QString name = m.value(1).toString();
        const QVariant price = m.value(3);
        const std::optional<ItemLine> line = itemLine(sumsOf(db, table, name, range), percent, name, price);
        if (!line)
            continue;
        result.rows.append({m.value(0), name, line->quantity, price, double(line->amount), m.value(2)});
        // The amounts are whole rupees already, so the total equals the sum of the column as
        // listed.
        result.total += line->amount;
    }
    return result;
}

// One raw material's stock: bought before and in the range (quantities
// scaled, amounts not), used before and in it (scaled already).
struct Stock
{
    // Nothing holds these at 0: when more was used than bought, opening and closing go negative,
    // and the value with them.
    double opening = 0;
    double bought = 0;
    double used = 0;
    double closing = 0;
    double value = 0;
};

// At 50 %, take 10 bought before for 100 and 10 in the range for 140, with a scaled use of 2
// before and 4 in it. Opening is 5 - 2 = 3, closing 3 + 5 - 4 = 4, the rate 240 / 10 = 24 and the
// value 96. Because the amounts aren't scaled, the rate rises as the quantities shrink: at 100 %
// the closing is 8 at a rate of 12, again 96.
Stock stockOf(const Sums &purchases, double usedBefore, double usedIn, double percent)
{
    const double boughtBefore = scaled(purchases.qtyBefore, percent);
    const double boughtIn = scaled(purchases.qtyIn, percent);
    Stock s;
    s.opening = boughtBefore - usedBefore;
    s.bought = boughtIn;
    s.used = usedIn;
    s.closing = s.opening + s.bought - s.used;
    const double bought = boughtBefore + boughtIn;
    // With nothing bought, or a percentage of 0, there is no rate to divide out; the stock is then
    // valued at 0 whatever its closing quantity.
    const double rate = bought == 0 ? 0 : (purchases.amountBefore + purchases.amountIn) / bought;
    s.value = s.closing * rate;
    return s;
}

// What a raw material's formulations used of it through the tests billed: before the range and in it.
std::pair<double, double> usedThroughFormulations(Database &db, const QString &material, const Range &range,
                                                  double percent)
{
    // Each formulation row says that rm_qty of the material goes into qty of the item. With qty 10
    // and rm_qty 2, 50 sold at 100 % use 50 * 2 / 10 = 10. A material named in several rows gets
    // the sum of them.
    double before = 0;
    double in = 0;
    for (const QSqlRecord &f :
         db.rows(QStringLiteral("SELECT item, qty, rm_qty FROM frmu WHERE rm_name = ?"), {material})) {
        const double made = f.value(1).toDouble();
        const double used = f.value(2).toDouble();
        // A quantity of 0 or NULL would be the divisor below, so such a row adds no use.
        if (made == 0)
            continue;
        // The tests billed, and those of bills purged since.
        const Sums sold = sumsOf(db, QStringLiteral("SALES"), f.value(0).toString(), range);
        const Sums purged = sumsOf(db, QStringLiteral("PURGED_SALES"), f.value(0).toString(), range);
        before += scaled(sold.qtyBefore + purged.qtyBefore, percent) * used / made;
        in += scaled(sold.qtyIn + purged.qtyIn, percent) * used / made;
    }
    return {before, in};
}

Stock throughFormulations(Database &db, const QString &material, const Range &range, double percent)
{
    const std::pair<double, double> used = usedThroughFormulations(db, material, range, percent);
    // The use is scaled by now, while the purchases go in as recorded, since stockOf scales their
    // quantities itself. Scaling them here too would apply the percentage twice.
    return stockOf(sumsOf(db, QStringLiteral("PUR"), material, range), used.first, used.second, percent);
}

Stock throughIssues(Database &db, const QString &material, const Range &range, double percent)
{
    const Sums issued = sumsOf(db, QStringLiteral("RMOUT"), material, range);
    // Issued quantities must be scaled here, because stockOf takes the use as it is given.
    return stockOf(sumsOf(db, QStringLiteral("PUR"), material, range), scaled(issued.qtyBefore, percent),
                   scaled(issued.qtyIn, percent), percent);
}

using StockWay = Stock (*)(Database &, const QString &, const Range &, double);

// The stock registers: one row per raw material with its value, and the total of the values.
Result stockRegister(Database &db, const Range &range, double percent, StockWay stockOf)
{
    Result result;
    result.rows = ReportRows({QStringLiteral("ICODE"), QStringLiteral("ITEM"), QStringLiteral("PUR"),
                              QStringLiteral("SALE"), QStringLiteral("STOCK"), QStringLiteral("OP"),
                              QStringLiteral("UNIT"), QStringLiteral("STOCK_VALUE")});
    const QList<QSqlRecord> materials = rawMaterials(db);
    result.listed = !materials.isEmpty();
    for (const QSqlRecord &m : materials) {
        // stockOf is the parameter here, hiding the function of that name above: it runs
        // throughFormulations or throughIssues, which in turn call that function.
        const Stock s = stockOf(db, m.value(1).toString(), range, percent);
        // The values follow the headings set above: PUR is bought, SALE used, STOCK closing and OP
        // opening. No material is left out, not even one without any movement.
        result.rows.append({m.value(0), m.value(1), s.bought, s.used, s.closing, s.opening, m.value(2), s.value});
        // The total is held in whole rupees, rounded after every value added.
        result.total = numbers::roundHalfEven(double(result.total) + s.value);
    }
    return result;
}

QVariantList rangeParams(const Range &range)
{
    // Both days belong to the range, matching the BETWEEN ? AND ? of the statements that take
    // these values.
    return {dates::toIso(range.from), dates::toIso(range.to)};
}

// The work table of the bill-wise reports: every column of the sales and of
// the purchase bill totals, made on the desk's own connection when first used.
void makeWorkTable(Database &db)
{
    QStringList columns;
    QStringList names;
    // A column found in both sources is added once, letter case aside, since SQL would refuse a
    // second one of the same name. DSALE comes first, so its type is the one used.
    for (const char *source : {"DSALE", "DPUR"})
        for (const schema::Column &c : schema::find(QString::fromLatin1(source))->columns)
            if (!names.contains(c.name, Qt::CaseInsensitive)) {
                names << c.name;
                columns << c.name + QLatin1Char(' ') + schema::sqlType(db, c.type);
            }
    // On a later call over the same connection the table is kept along with its old rows.
    db.exec(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS TDSALE (%1)").arg(columns.join(QStringLiteral(", "))));
}

// The names are spelled out because TDSALE has the columns of both sources: one list serves the
// copy in and the reading back, and keeps the other source's columns out of the report.
QString columnList(const QString &table)
{
    QStringList names;
    for (const schema::Column &c : schema::find(table)->columns)
        names << c.name;
    return names.join(QStringLiteral(", "));
}

} // namespace

Result ITCAL(Database &db, const Range &range, double percent, SaleLines lines)
{
    Result result;
    result.rows = ReportRows({QStringLiteral("ICODE"), QStringLiteral("ITEM"), QStringLiteral("QTY"),
                              QStringLiteral("RATE"), QStringLiteral("AMOUNT")});
    const QString table = lines == SaleLines::Bills ? QStringLiteral("SALES") : QStringLiteral("NSALES");
    const QList<QSqlRecord> groups = db.rows(QStringLiteral("SELECT GR_NAME FROM PGP ORDER BY GR_NAME"));
    result.listed = !groups.isEmpty();
    // Dashes fill the cells that have no figure in the heading, separator and total rows; the
    // figures of this report are turned into text as well.
    const QString five = QStringLiteral("-----");
    const QString four = QStringLiteral("----");
    for (const QSqlRecord &group : groups) {
        const QString tgp = group.value(0).toString();
        qint64 tot = 0;
        for (const QSqlRecord &p : db.rows(
                 QStringLiteral("SELECT SG_CODE, SG_NAME, PRICE FROM scheem WHERE GR_NAME = ? ORDER BY SG_NAME"), {tgp})) {
            const QString name = p.value(1).toString();
            const std::optional<ItemLine> line = itemLine(sumsOf(db, table, name, range), percent, name, p.value(2));
            if (!line)
                continue;
            // The heading waits for a product that qualifies, so a group without any leaves no
            // trace in the report.
            if (tot == 0)
                result.rows.append({QVariant(), tgp, five, four, five});
            result.rows.append({p.value(0), name, numbers::numberText(line->quantity), priceText(p.value(2)),
                                QString::number(line->amount)});
            tot += line->amount;
        }
        if (tot > 0) {
            result.rows.append({QVariant(), QStringLiteral("------------"), five, four, five});
            result.rows.append({QVariant(), QStringLiteral("TOTAL"), five, four, QString::number(tot)});
            result.total += tot;
        }
    }
    return result;
}

Result RPTRM(Database &db, const Range &range, double percent, const QString &waiter)
{
    Result result;
    result.rows = ReportRows({QStringLiteral("ICODE"), QStringLiteral("ITEM"), QStringLiteral("QTY"),
                              QStringLiteral("RATE"), QStringLiteral("AMOUNT")});
    const QList<QSqlRecord> products =
        db.rows(QStringLiteral("SELECT SG_CODE, SG_NAME, PRICE FROM scheem ORDER BY SG_NAME"));
    result.listed = !products.isEmpty();
    for (const QSqlRecord &p : products) {
        const QString name = p.value(1).toString();
        // Passing the waiter always switches on the WT_NAME condition, even for an empty name.
        const Sums sums = sumsOf(db, QStringLiteral("SALES"), name, range, waiter);
        const double quantity = scaled(sums.qtyIn, percent);
        const double amount = scaled(sums.amountIn, percent);
        // Unlike itemLine, this tests the amount unrounded and lists quantity and amount with
        // their fractions, so an amount of 0.4 still gets a row.
        if (!(quantity > 0 && amount > 0))
            continue;
        result.rows.append({p.value(0), name, quantity, p.value(2), amount});
        // Rounding at every step can differ from rounding the sum: 10.4 twice gives 10, then 20,
        // where 20.8 would give 21.
        result.total = numbers::roundHalfEven(double(result.total) + amount);
    }
    return result;
}

Result ITCALP(Database &db, const Range &range, double percent)
{
    return itemWise(db, range, percent, QStringLiteral("PUR"));
}

Result ITCLO(Database &db, const Range &range, double percent)
{
    return itemWise(db, range, percent, QStringLiteral("RMOUT"));
}

Result ITST(Database &db, const Range &range, double percent)
{
    return stockRegister(db, range, percent, throughFormulations);
}

Result ITSTD(Database &db, const Range &range, double percent)
{
    return stockRegister(db, range, percent, throughIssues);
}

Result ITROD(Database &db, const Range &range, double percent)
{
    Result result;
    result.rows = ReportRows({QStringLiteral("ICODE"), QStringLiteral("ITEM"), QStringLiteral("PUR"),
                              QStringLiteral("SALE"), QStringLiteral("STOCK"), QStringLiteral("OP"),
                              QStringLiteral("UNIT"), QStringLiteral("MINST"), QStringLiteral("ODQTY")});
    const QList<QSqlRecord> materials = rawMaterials(db);
    result.listed = !materials.isEmpty();
    for (const QSqlRecord &m : materials) {
        const QVariant level = m.value(4);
        // A material without a reorder level is never listed; skipping it here also saves its
        // queries.
        if (level.isNull())
            continue;
        const Stock s = throughIssues(db, m.value(1).toString(), range, percent);
        // A stock equal to its level is listed too, with 0 to order. For a level of 10, a closing
        // of 4 orders 6 and one of -2 orders 12. The total of this report stays 0.
        if (s.closing > level.toDouble())
            continue;
        result.rows.append({m.value(0), m.value(1), s.bought, s.used, s.closing, s.opening, m.value(2), level.toDouble(),
                            level.toDouble() - s.closing});
    }
    return result;
}

ReportRows billWise(Database &db, const Range &range, double percent, BillTotals source)
{
    const QString table = source == BillTotals::Sales ? QStringLiteral("DSALE") : QStringLiteral("DPUR");
    const QString columns = columnList(table);
    Transaction tx(db);
    makeWorkTable(db);
    // Rows left by an earlier bill-wise report on this connection would otherwise mix with the new
    // ones.
    db.exec(QStringLiteral("DELETE FROM TDSALE"));
    db.exec(QStringLiteral("INSERT INTO TDSALE (%1) SELECT %1 FROM %2 WHERE BILL_DT BETWEEN ? AND ?").arg(columns, table),
            rangeParams(range));
    // This runs for both sources, as the work table has the columns of each. PAYMENT, DUES and the
    // refund columns aren't scaled and stay as copied.
    db.exec(QStringLiteral("UPDATE TDSALE SET GROSS = GROSS * ? / 100, DISCOUNT = DISCOUNT * ? / 100, "
                           "SV_AMT = SV_AMT * ? / 100, NET_AMOUNT = NET_AMOUNT * ? / 100"),
            {percent, percent, percent, percent});
    if (source == BillTotals::Sales) {
        // A bill whose every line is cancelled is no sale: none of its figures counts.
        const QString counted = bill_cancel::countedLineSql(db);
        // Both conditions are needed: the first finds bills with a cancelled line, the second
        // spares those that still have a counted one. With three lines, two cancelled, a bill
        // keeps its figures; with all three cancelled it stays in the report with these columns at
        // 0. A bill with no line in SALES isn't touched.
        db.exec(QStringLiteral("UPDATE TDSALE SET GROSS = 0, DISCOUNT = 0, NET_AMOUNT = 0, PAYMENT = 0, DUES = 0, "
                               "AMT_REFUND = 0, AMT_OUT = 0 WHERE BILL_NO IN (SELECT BILL_NO FROM SALES WHERE NOT %1) "
                               "AND BILL_NO NOT IN (SELECT BILL_NO FROM SALES WHERE %1)")
                    .arg(counted));
    }
    // Read back before the commit, so the rows come from the same transaction that filled and
    // changed the table.
    ReportRows rows = ReportRows::fromRecords(db.rows(
        QStringLiteral("SELECT %1 FROM TDSALE WHERE BILL_DT BETWEEN ? AND ? ORDER BY BILL_DT, BILL_NO").arg(columns),
        rangeParams(range)));
    tx.commit();
    return rows;
}

ReportRows orderTickets(Database &db, const Range &range)
{
    // With SELECT * the report takes its columns from the table itself, so a change to kot changes
    // the report. No percentage applies to tickets.
    return ReportRows::fromRecords(
        db.rows(QStringLiteral("SELECT * FROM kot WHERE BILL_DT BETWEEN ? AND ? ORDER BY BILL_DT, kot_no"),
                rangeParams(range)));
}

} // namespace stock_reports
