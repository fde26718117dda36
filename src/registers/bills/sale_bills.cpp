#include "registers/bills/sale_bills.h"

#include "billing/bill/bill_totals.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/schema.h"

#include <QSqlQuery>
#include <QVariant>

namespace sale_bills {

namespace {

// The WHERE clause of a filter and its bound values.
QString condition(const Filter &filter, QVariantList &params)
{
    QString where = QStringLiteral(" WHERE BILL_DT BETWEEN ? AND ?");
    params << dates::toIso(filter.from) << dates::toIso(filter.to);
    const auto add = [&](const char *column, const std::optional<QString> &value) {
        if (!value)
            return;
        where += QStringLiteral(" AND %1 = ?").arg(QLatin1String(column));
        params << *value;
    };
    add("USER_NAME", filter.user);
    add("DR_NAME", filter.doctor);
    add("D_SALES_PER", filter.salesPerson);
    return where;
}

qint64 paise(const QVariant &amount)
{
    return numbers::toPaise(amount.toDouble());
}

// A text column as the database compares it letter for letter.
QString exactText(const Database &db, const QString &column)
{
    return db.engine() == Engine::Postgres ? QStringLiteral("CAST(%1 AS TEXT)").arg(column)
                                           : QStringLiteral("%1 COLLATE BINARY").arg(column);
}

// SQL of a line's amount in whole paise, rounded half away from zero as numbers::toPaise rounds.
QString paiseSql(const Database &db)
{
    return db.engine() == Engine::Postgres ? QStringLiteral("CAST(TRUNC(AMOUNT * 100 + SIGN(AMOUNT) * 0.5) AS BIGINT)")
                                           : QStringLiteral("CAST(ROUND(AMOUNT * 100) AS INTEGER)");
}

// The columns a bill's rows are read with: the header a bill's figures need,
// exactly as stored, the figures of the lines the row stands for, the item of
// a line, then the rest of the header, read only when the details are asked for.
enum Column { BillNo, Dref, BillDt, WtName, Discount, Payment, Charge, FirstSl, LastSl, Lines, Counted, Amount,
              Outside, OutsideLines, Item, Age, Sex, Dmbn, DrName, Duhid, MDt, SalesPer };

// The header columns a bill's figures need, in the order of Column.
QStringList figuresHeaderSql(const Database &db)
{
    QStringList columns{QStringLiteral("BILL_NO")};
    for (const char *text : {"DREF", "BILL_DT", "WT_NAME"})
        columns << exactText(db, QLatin1String(text));
    return columns << QStringLiteral("DISCOUNT") << QStringLiteral("PAYMENT") << QStringLiteral("D_COL_CH");
}

// The rest of the header columns, in the order of Column; none when only the figures are asked for.
QStringList detailsHeaderSql(const Database &db, Detail detail)
{
    QStringList columns;
    if (detail == Detail::Figures)
        return columns;
    for (const char *text : {"AGE", "SEX", "DMBN", "DR_NAME", "DUHID", "M_DT", "D_SALES_PER"})
        columns << exactText(db, QLatin1String(text));
    return columns;
}

// The header columns read after the item (none when only the figures are asked for).
QString afterItem(const QStringList &details)
{
    return details.isEmpty() ? QString() : QStringLiteral(", ") + details.join(QStringLiteral(", "));
}

// The order the registers list bills in: the number their references begin
// with, then bill date and bill number; or the bill numbers alone.
enum class Order { References, Numbers };

// The figures of each bill by number, one row a bill in the order of the
// numbers, the header of the bill's last line, as each engine reads it
// plainest. SQLite takes the header columns from the row of the largest line
// number (MAX being the statement's one aggregate of its kind); PostgreSQL
// takes the first row of each bill with its lines' last first, the sums over
// the bill beside it. A line without a number comes first on SQLite, last on
// PostgreSQL, as the lines' order has it.
QString figuresByNumberSql(const Database &db, const QString &where, const QString &figures, const QString &counted,
                           const QString &amount, const QString &outside)
{
    if (db.engine() == Engine::Sqlite)
        return QStringLiteral("SELECT %1, NULL, MAX(SL), COUNT(*), SUM(CASE WHEN %2 THEN 1 ELSE 0 END), "
                              "SUM(CASE WHEN %2 THEN %3 ELSE 0 END), SUM(CASE WHEN %2 AND %4 THEN %3 ELSE 0 END), "
                              "SUM(CASE WHEN %4 THEN 1 ELSE 0 END), NULL FROM SALES%5 GROUP BY BILL_NO ORDER BY BILL_NO")
            .arg(figures, counted, amount, outside, where);
    return QStringLiteral("SELECT DISTINCT ON (BILL_NO) %1, NULL, SL, COUNT(*) OVER bill, "
                          "SUM(CASE WHEN %2 THEN 1 ELSE 0 END) OVER bill, SUM(CASE WHEN %2 THEN %3 ELSE 0 END) OVER bill, "
                          "SUM(CASE WHEN %2 AND %4 THEN %3 ELSE 0 END) OVER bill, SUM(CASE WHEN %4 THEN 1 ELSE 0 END) "
                          "OVER bill, NULL FROM SALES%5 WINDOW bill AS (PARTITION BY BILL_NO ORDER BY SL DESC ROWS "
                          "BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING) ORDER BY BILL_NO, SL DESC")
        .arg(figures, counted, amount, outside, where);
}

// The statement reading the filter's bills, with the header columns `detail`
// asks for: one row per bill, or per line when the lines are asked for or the
// bills go by number with their whole header, in `order` (each bill's lines in
// line order). A bill whose lines differ in a header column comes in a row for
// each header; forEach puts them together.
QString billsSql(const Database &db, const QString &where, Detail detail, Order order)
{
    const QString counted = bill_cancel::countedLineSql(db);
    const QString outside = exactText(db, QStringLiteral("TEST_PLACE")) + QStringLiteral(" = 'OUTSIDE'");
    const QString amount = paiseSql(db);
    const QString reference = schema::leadingNumberSql(db, QStringLiteral("DREF"));
    const QString figures = figuresHeaderSql(db).join(QStringLiteral(", "));
    const QStringList details = detailsHeaderSql(db, detail);
    if (detail == Detail::Figures && order == Order::Numbers)
        return figuresByNumberSql(db, where, figures, counted, amount, outside);
    if (detail == Detail::BillsWithLines || order == Order::Numbers)
        return QStringLiteral("SELECT %1, SL, SL, 1, CASE WHEN %2 THEN 1 ELSE 0 END, CASE WHEN %2 THEN %3 ELSE 0 END, "
                              "CASE WHEN %2 AND %4 THEN %3 ELSE 0 END, CASE WHEN %4 THEN 1 ELSE 0 END, ITEM%5 "
                              "FROM SALES%6 ORDER BY %7SL")
            .arg(figures, counted, amount, outside, afterItem(details), where,
                 order == Order::Numbers ? QStringLiteral("BILL_NO, ") : reference + QStringLiteral(", BILL_DT, BILL_NO, "));
    const QString lastFirst = detail == Detail::Figures ? QStringLiteral(" DESC") : QString();
    const QString header = (QStringList{figures} + details).join(QStringLiteral(", "));
    return QStringLiteral("SELECT %1, MIN(SL), MAX(SL), COUNT(*), SUM(CASE WHEN %2 THEN 1 ELSE 0 END), "
                          "SUM(CASE WHEN %2 THEN %3 ELSE 0 END), SUM(CASE WHEN %2 AND %4 THEN %3 ELSE 0 END), "
                          "SUM(CASE WHEN %4 THEN 1 ELSE 0 END), NULL%5 FROM SALES%6 GROUP BY %7, %8 "
                          "ORDER BY %7, %9, BILL_NO, MAX(SL)%10")
        .arg(figures, counted, amount, outside, afterItem(details), where, reference, header,
             exactText(db, QStringLiteral("BILL_DT")), lastFirst);
}

// Whether line number `a` comes before `b` as the engine orders them: a line
// without a number first on SQLite, last on PostgreSQL.
bool before(const QVariant &a, const QVariant &b, Engine engine)
{
    if (a.isNull() || b.isNull())
        return a.isNull() != b.isNull() && a.isNull() == (engine == Engine::Sqlite);
    return a.toLongLong() < b.toLongLong();
}

// One bill put together from its rows, as they come.
class BillOfRows
{
public:
    BillOfRows(Engine engine, Detail detail) : m_engine(engine), m_detail(detail) {}

    bool open() const { return m_open; }
    qint64 number() const { return m_bill.number; }

    void add(const QSqlQuery &row)
    {
        const bool firstRow = !m_open;
        if (firstRow) {
            m_bill = Bill();
            m_bill.number = row.value(BillNo).toLongLong();
            m_first = row.value(FirstSl);
            readSalesPerson(row);
            m_open = true;
        } else if (m_detail != Detail::Figures && before(row.value(FirstSl), m_first, m_engine)) {
            // The sales person of the bill's first line.
            m_first = row.value(FirstSl);
            readSalesPerson(row);
        }
        // The header of its last: the rows come in the order of their last
        // lines, the last first when only the figures are read.
        if (firstRow || m_detail != Detail::Figures)
            readHeader(row);
        m_bill.amount += row.value(Amount).toLongLong();
        m_bill.outside += row.value(Outside).toLongLong();
        m_bill.lineCount += row.value(Lines).toInt();
        m_counted += row.value(Counted).toLongLong();
        if (m_detail == Detail::BillsWithLines)
            m_bill.lines.append({row.value(Item).toString(), row.value(Amount).toLongLong(),
                                 row.value(OutsideLines).toInt() > 0});
    }

    // The bill put together, handed over; a cancelled one with nothing taken off or paid.
    Bill close()
    {
        m_open = false;
        m_bill.cancelled = m_counted == 0;
        if (m_bill.cancelled) {
            m_bill.discount = 0;
            m_bill.collectionCharge = 0;
            m_bill.payment = 0;
        }
        m_counted = 0;
        m_bill.date = shownDate(m_bill.date);
        m_bill.medicalDate = shownDate(m_bill.medicalDate);
        return std::move(m_bill);
    }

private:
    void readSalesPerson(const QSqlQuery &row)
    {
        if (m_detail == Detail::Figures)
            return;
        const QVariant salesPerson = row.value(SalesPer);
        m_bill.salesPerson = salesPerson.isNull() ? QStringLiteral(" ") : salesPerson.toString();
    }

    void readHeader(const QSqlQuery &row)
    {
        m_bill.reference = row.value(Dref).toString();
        m_bill.date = row.value(BillDt).toString();
        m_bill.patient = row.value(WtName).toString();
        m_bill.discount = paise(row.value(Discount));
        m_bill.payment = paise(row.value(Payment));
        m_bill.collectionCharge = bill_totals::collectionCharge(row.value(Charge).toDouble()) * 100;
        if (m_detail == Detail::Figures)
            return;
        m_bill.medicalDate = row.value(MDt).toString();
        m_bill.age = row.value(Age).toString();
        m_bill.sex = row.value(Sex).toString();
        m_bill.mobile = row.value(Dmbn).toString();
        m_bill.doctor = row.value(DrName).toString();
        m_bill.extra = row.value(Duhid).toString();
    }

    Engine m_engine;
    Detail m_detail;
    Bill m_bill;
    QVariant m_first;
    qint64 m_counted = 0;
    bool m_open = false;
};

// Hands each bill of the filter to `take` as its rows come, in `order`.
void eachBill(Database &db, const Filter &filter, Detail detail, Order order, const std::function<void(Bill &&)> &take)
{
    QVariantList params;
    const QString where = condition(filter, params);
    QSqlQuery query = db.exec(billsSql(db, where, detail, order), params);
    BillOfRows bill(db.engine(), detail);
    while (query.next()) {
        if (bill.open() && query.value(BillNo).toLongLong() != bill.number())
            take(bill.close());
        bill.add(query);
    }
    if (bill.open())
        take(bill.close());
}

} // namespace

qint64 Bill::net() const
{
    return numbers::roundHalfEven(numbers::fromPaise(amount - discount)) * 100;
}

void forEach(Database &db, const Filter &filter, Detail detail, const std::function<void(const Bill &)> &take)
{
    eachBill(db, filter, detail, Order::References, [&](Bill &&bill) { take(bill); });
}

QList<Bill> byNumber(Database &db, const Filter &filter, Detail detail)
{
    // The lines in the order of the bill numbers: each bill's lines one after
    // the other, put together as they come, with no grouping or sorting of bills.
    QList<Bill> bills;
    eachBill(db, filter, detail, Order::Numbers, [&](Bill &&bill) { bills << std::move(bill); });
    return bills;
}

QHash<qint64, qint64> collectedByBill(Database &db, const QDate &from, const QDate &to)
{
    QSqlQuery query = db.exec(QStringLiteral("SELECT DREC_NO, SUM(DUES_RECE) FROM RECEIVE WHERE DREC_NO IN "
                                             "(SELECT BILL_NO FROM SALES WHERE BILL_DT BETWEEN ? AND ? AND %1) "
                                             "GROUP BY DREC_NO")
                                  .arg(bill_cancel::countedLineSql(db)),
                              {dates::toIso(from), dates::toIso(to)});
    QHash<qint64, qint64> collected;
    while (query.next())
        collected.insert(query.value(0).toLongLong(), paise(query.value(1)));
    return collected;
}

QList<Collection> collectedIn(Database &db, const QDate &from, const QDate &to)
{
    QSqlQuery query = db.exec(QStringLiteral("SELECT DREF, REC_DT, NAME, DUES_RECE FROM RECEIVE "
                                             "WHERE REC_DT BETWEEN ? AND ? AND NOT %1 ORDER BY REC_DT, DREC_NO")
                                  .arg(bill_cancel::cancelledBillSql(db, QStringLiteral("RECEIVE.DREC_NO"))),
                              {dates::toIso(from), dates::toIso(to)});
    QList<Collection> all;
    while (query.next())
        all.append({query.value(0).toString(), shownDate(query.value(1).toString()), query.value(2).toString(),
                    paise(query.value(3))});
    return all;
}

QString shownDate(const QString &stored)
{
    const std::optional<QDate> date = dates::fromIso(stored);
    return date ? dates::toDisplay(*date) : stored;
}

} // namespace sale_bills
