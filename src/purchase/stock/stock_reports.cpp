#include "purchase/stock/stock_reports.h"

#include "billing/bill/bill_cancel.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/schema.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <memory>
#include <optional>

namespace stock_reports {

namespace {

// What one name comes to in a table of dated lines: before the range and in it.
struct Sums
{
    double qtyBefore = 0;
    double amountBefore = 0;
    double qtyIn = 0;
    double amountIn = 0;
};

// What every name comes to in a table of dated lines, read in one statement
// grouped by name (of the waiter's lines only when one is given; of names
// `namesSql` selects only when given). A name is found as `ITEM = name` finds
// its lines, letter case aside on both engines: by the database's own LOWER()
// of it, which the lists read beside each name.
class SumsByName
{
public:
    SumsByName(Database &db, const QString &table, const Range &range,
               const std::optional<QString> &waiter = std::nullopt, const QString &namesSql = QString())
    {
        const QString from = dates::toIso(range.from);
        QString sql = QStringLiteral("SELECT LOWER(ITEM), SUM(CASE WHEN BILL_DT < ? THEN QTY END), "
                                     "SUM(CASE WHEN BILL_DT < ? THEN AMOUNT END), SUM(CASE WHEN BILL_DT >= ? THEN QTY END), "
                                     "SUM(CASE WHEN BILL_DT >= ? THEN AMOUNT END) FROM %1 WHERE BILL_DT <= ?")
                          .arg(table);
        QVariantList params{from, from, from, from, dates::toIso(range.to)};
        if (table == QLatin1String("SALES")) // a cancelled bill's tests are neither sold nor consumed
            sql += QStringLiteral(" AND ") + bill_cancel::countedLineSql(db);
        if (waiter) {
            sql += QStringLiteral(" AND WT_NAME = ?");
            params << *waiter;
        }
        if (!namesSql.isEmpty())
            sql += QStringLiteral(" AND ITEM IN (%1)").arg(namesSql);
        QSqlQuery query = db.exec(sql + QStringLiteral(" GROUP BY ITEM"), params);
        while (query.next())
            m_sums.insert(query.value(0).toString(), {query.value(1).toDouble(), query.value(2).toDouble(),
                                                      query.value(3).toDouble(), query.value(4).toDouble()});
    }

    // The sums of the name whose LOWER() is `lowered` (no line: 0).
    Sums of(const QVariant &lowered) const { return m_sums.value(lowered.toString()); }

private:
    QHash<QString, Sums> m_sums;
};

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

std::optional<ItemLine> itemLine(const Sums &sums, double percent, const QString &name, const QVariant &price)
{
    const double quantity = scaled(sums.qtyIn, percent);
    const qint64 amount = numbers::roundHalfEven(scaled(sums.amountIn, percent));
    if (!(quantity > 0 && amount > 0))
        return std::nullopt;
    const qint64 rounded = numbers::roundHalfEven(quantity);
    if (percent == 100) {
        const bool rice = name == QLatin1String("RICE") || name == QLatin1String("Rice") || name == QLatin1String("rice");
        return ItemLine{rice ? quantity : double(rounded), amount};
    }
    return ItemLine{double(rounded), price.isNull() ? 0 : numbers::roundHalfEven(price.toDouble() * double(rounded))};
}

QString priceText(const QVariant &price)
{
    return price.isNull() ? QString() : numbers::numberText(price.toDouble());
}

QList<QSqlRecord> rawMaterials(Database &db)
{
    return db.rows(
        QStringLiteral("SELECT SG_CODE, SG_NAME, GR_NAME, PRICE, OD_QTY, LOWER(SG_NAME) FROM SCHEEMR ORDER BY SG_NAME"));
}

// The item-wise register of what was bought or given out.
Result itemWise(Database &db, const Range &range, double percent, const QString &table)
{
    Result result;
    result.rows = ReportRows({QStringLiteral("ICODE"), QStringLiteral("ITEM"), QStringLiteral("QTY"),
                              QStringLiteral("RATE"), QStringLiteral("AMOUNT"), QStringLiteral("UNIT")});
    const QList<QSqlRecord> materials = rawMaterials(db);
    result.listed = !materials.isEmpty();
    const SumsByName sums(db, table, range);
    for (const QSqlRecord &m : materials) {
        const QString name = m.value(1).toString();
        const QVariant price = m.value(3);
        const std::optional<ItemLine> line = itemLine(sums.of(m.value(5)), percent, name, price);
        if (!line)
            continue;
        result.rows.append({m.value(0), name, line->quantity, price, double(line->amount), m.value(2)});
        result.total += line->amount;
    }
    return result;
}

// One raw material's stock: bought before and in the range (quantities
// scaled, amounts not), used before and in it (scaled already).
struct Stock
{
    double opening = 0;
    double bought = 0;
    double used = 0;
    double closing = 0;
    double value = 0;
};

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
    const double rate = bought == 0 ? 0 : (purchases.amountBefore + purchases.amountIn) / bought;
    s.value = s.closing * rate;
    return s;
}

// A report's way to a raw material's stock, from a row of rawMaterials(); its
// sums read once for every material.
using StockWay = std::function<Stock(const QSqlRecord &material)>;

// What each raw material's formulations used of it through the tests billed,
// those of bills purged since included: before the range and in it, by the
// LOWER() of the material's name.
QHash<QString, std::pair<double, double>> usedThroughFormulations(Database &db, const Range &range, double percent)
{
    const QString formulated = QStringLiteral("SELECT item FROM frmu");
    const SumsByName sold(db, QStringLiteral("SALES"), range, std::nullopt, formulated);
    const SumsByName purged(db, QStringLiteral("PURGED_SALES"), range, std::nullopt, formulated);
    QHash<QString, std::pair<double, double>> used;
    for (const QSqlRecord &f : db.rows(QStringLiteral("SELECT LOWER(rm_name), LOWER(item), qty, rm_qty FROM frmu"))) {
        const double made = f.value(2).toDouble();
        const double each = f.value(3).toDouble();
        if (made == 0)
            continue;
        const Sums s = sold.of(f.value(1));
        const Sums p = purged.of(f.value(1));
        std::pair<double, double> &material = used[f.value(0).toString()];
        material.first += scaled(s.qtyBefore + p.qtyBefore, percent) * each / made;
        material.second += scaled(s.qtyIn + p.qtyIn, percent) * each / made;
    }
    return used;
}

StockWay throughFormulations(Database &db, const Range &range, double percent)
{
    const auto used = usedThroughFormulations(db, range, percent);
    const auto purchases = std::make_shared<SumsByName>(db, QStringLiteral("PUR"), range);
    return [used, purchases, percent](const QSqlRecord &m) {
        const std::pair<double, double> u = used.value(m.value(5).toString());
        return stockOf(purchases->of(m.value(5)), u.first, u.second, percent);
    };
}

StockWay throughIssues(Database &db, const Range &range, double percent)
{
    const auto issues = std::make_shared<SumsByName>(db, QStringLiteral("RMOUT"), range);
    const auto purchases = std::make_shared<SumsByName>(db, QStringLiteral("PUR"), range);
    return [issues, purchases, percent](const QSqlRecord &m) {
        const Sums issued = issues->of(m.value(5));
        return stockOf(purchases->of(m.value(5)), scaled(issued.qtyBefore, percent), scaled(issued.qtyIn, percent),
                       percent);
    };
}

// The stock registers: one row per raw material with its value, and the total of the values.
Result stockRegister(Database &db, const Range &range, double percent,
                     StockWay (*stockWay)(Database &, const Range &, double))
{
    Result result;
    result.rows = ReportRows({QStringLiteral("ICODE"), QStringLiteral("ITEM"), QStringLiteral("PUR"),
                              QStringLiteral("SALE"), QStringLiteral("STOCK"), QStringLiteral("OP"),
                              QStringLiteral("UNIT"), QStringLiteral("STOCK_VALUE")});
    const QList<QSqlRecord> materials = rawMaterials(db);
    result.listed = !materials.isEmpty();
    const StockWay stock = stockWay(db, range, percent);
    for (const QSqlRecord &m : materials) {
        const Stock s = stock(m);
        result.rows.append({m.value(0), m.value(1), s.bought, s.used, s.closing, s.opening, m.value(2), s.value});
        // The total is held in whole rupees, rounded after every value added.
        result.total = numbers::roundHalfEven(double(result.total) + s.value);
    }
    return result;
}

QVariantList rangeParams(const Range &range)
{
    return {dates::toIso(range.from), dates::toIso(range.to)};
}

// The work table of the bill-wise reports: every column of the sales and of
// the purchase bill totals, made on the desk's own connection when first used.
void makeWorkTable(Database &db)
{
    QStringList columns;
    QStringList names;
    for (const char *source : {"DSALE", "DPUR"})
        for (const schema::Column &c : schema::find(QString::fromLatin1(source))->columns)
            if (!names.contains(c.name, Qt::CaseInsensitive)) {
                names << c.name;
                columns << c.name + QLatin1Char(' ') + schema::sqlType(db, c.type);
            }
    db.exec(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS TDSALE (%1)").arg(columns.join(QStringLiteral(", "))));
}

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
    const SumsByName sums(db, table, range);
    const QString five = QStringLiteral("-----");
    const QString four = QStringLiteral("----");
    for (const QSqlRecord &group : groups) {
        const QString tgp = group.value(0).toString();
        qint64 tot = 0;
        for (const QSqlRecord &p : db.rows(
                 QStringLiteral("SELECT SG_CODE, SG_NAME, PRICE, LOWER(SG_NAME) FROM scheem WHERE GR_NAME = ? ORDER BY SG_NAME"),
                 {tgp})) {
            const QString name = p.value(1).toString();
            const std::optional<ItemLine> line = itemLine(sums.of(p.value(3)), percent, name, p.value(2));
            if (!line)
                continue;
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
        db.rows(QStringLiteral("SELECT SG_CODE, SG_NAME, PRICE, LOWER(SG_NAME) FROM scheem ORDER BY SG_NAME"));
    result.listed = !products.isEmpty();
    const SumsByName sold(db, QStringLiteral("SALES"), range, waiter);
    for (const QSqlRecord &p : products) {
        const QString name = p.value(1).toString();
        const Sums sums = sold.of(p.value(3));
        const double quantity = scaled(sums.qtyIn, percent);
        const double amount = scaled(sums.amountIn, percent);
        if (!(quantity > 0 && amount > 0))
            continue;
        result.rows.append({p.value(0), name, quantity, p.value(2), amount});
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
    const StockWay stock = throughIssues(db, range, percent);
    for (const QSqlRecord &m : materials) {
        const QVariant level = m.value(4);
        if (level.isNull())
            continue;
        const Stock s = stock(m);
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
    db.exec(QStringLiteral("DELETE FROM TDSALE"));
    db.exec(QStringLiteral("INSERT INTO TDSALE (%1) SELECT %1 FROM %2 WHERE BILL_DT BETWEEN ? AND ?").arg(columns, table),
            rangeParams(range));
    if (source == BillTotals::Sales) {
        // The totals row holds the discount as typed, a percent where the laboratory
        // types percents; the report shows the rupees the bill took off, as its lines hold them.
        db.exec(QStringLiteral("UPDATE TDSALE SET DISCOUNT = (SELECT SALES.DISCOUNT FROM SALES WHERE SALES.BILL_NO = "
                               "TDSALE.BILL_NO ORDER BY SALES.SL LIMIT 1) WHERE EXISTS (SELECT 1 FROM SALES WHERE "
                               "SALES.BILL_NO = TDSALE.BILL_NO)"));
    }
    db.exec(QStringLiteral("UPDATE TDSALE SET GROSS = GROSS * ? / 100, DISCOUNT = DISCOUNT * ? / 100, "
                           "SV_AMT = SV_AMT * ? / 100, NET_AMOUNT = NET_AMOUNT * ? / 100"),
            {percent, percent, percent, percent});
    if (source == BillTotals::Sales) {
        // A bill whose every line is cancelled is no sale: none of its figures counts.
        db.exec(QStringLiteral("UPDATE TDSALE SET GROSS = 0, DISCOUNT = 0, NET_AMOUNT = 0, PAYMENT = 0, DUES = 0, "
                               "AMT_REFUND = 0, AMT_OUT = 0 WHERE %1")
                    .arg(bill_cancel::cancelledBillSql(db, QStringLiteral("TDSALE.BILL_NO"))));
    }
    ReportRows rows = ReportRows::fromRecords(db.rows(
        QStringLiteral("SELECT %1 FROM TDSALE WHERE BILL_DT BETWEEN ? AND ? ORDER BY BILL_DT, BILL_NO").arg(columns),
        rangeParams(range)));
    tx.commit();
    return rows;
}

ReportRows orderTickets(Database &db, const Range &range)
{
    return ReportRows::fromRecords(
        db.rows(QStringLiteral("SELECT * FROM kot WHERE BILL_DT BETWEEN ? AND ? ORDER BY BILL_DT, kot_no"),
                rangeParams(range)));
}

} // namespace stock_reports
