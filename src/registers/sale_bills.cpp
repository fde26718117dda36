/*
 * Reads bills out of SALES, where a bill has one row per test, and the dues collected on them out
 * of RECEIVE. forEach folds neighbouring rows of one bill number into a Bill and hands it to the
 * caller as soon as the next bill begins, so a long range is never held in memory here; byNumber
 * collects and sorts them. lineCount shares forEach's condition, so its total matches the rows
 * forEach walks. Amounts are carried as whole paise.
 */
#include "registers/sale_bills.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/schema.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace sale_bills {

namespace {

// The WHERE clause of a filter and its bound values.
QString condition(const Filter &filter, QVariantList &params)
{
    QString where = QStringLiteral(" WHERE BILL_DT BETWEEN ? AND ?");
    params << dates::toIso(filter.from) << dates::toIso(filter.to);
    // Adds a test only when the filter has a value; a value that is present but empty is still
    // compared. With just a doctor set, the clause ends in "AND DR_NAME = ?" and three values are
    // bound, the two dates first, in the order of the question marks.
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

// A cancelled bill is handed on with nothing taken off or paid.
void settle(Bill &bill)
{
    // The bill's amount needs no reset, since each cancelled line has already counted as 0.
    if (!bill.cancelled)
        return;
    bill.discount = 0;
    bill.payment = 0;
}

// Positions in forEach's SELECT list, so the two must change together. Item stands last because it
// is selected only when lines are wanted.
enum Column { BillNo, Dref, BillDt, WtName, Age, Sex, Dmbn, Amount, DrName, TestPlace, Duhid, Discount, Payment,
              SalesPer, RptRem, MDt, Item };

} // namespace

qint64 lineCount(Database &db, const Filter &filter)
{
    QVariantList params;
    const QString where = condition(filter, params);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM SALES") + where, params).toLongLong();
}

// `take` gets a reference to one Bill that is reused for the next, so a caller that keeps bills
// must copy them, as byNumber does.
void forEach(Database &db, const Filter &filter, Detail detail, const std::function<void(const Bill &)> &take)
{
    const bool withLines = detail == Detail::BillsWithLines;
    QVariantList params;
    const QString where = condition(filter, params);
    // Grouping needs a bill's rows next to each other. The sort gives that as long as they share
    // the reference's leading number and the date.
    QSqlQuery query = db.exec(
        QStringLiteral("SELECT BILL_NO, DREF, BILL_DT, WT_NAME, AGE, SEX, DMBN, AMOUNT, DR_NAME, TEST_PLACE, DUHID, "
                       "DISCOUNT, PAYMENT, D_SALES_PER, RPT_REM, M_DT%1 FROM SALES")
                .arg(withLines ? QStringLiteral(", ITEM") : QString())
            + where
            + QStringLiteral(" ORDER BY %1, BILL_DT, BILL_NO, SL").arg(schema::leadingNumberSql(db, QStringLiteral("DREF"))),
        params);
    Bill bill;
    bool open = false;
    while (query.next()) {
        const qint64 number = query.value(BillNo).toLongLong();
        // `open` keeps the first row from closing a bill that was never started.
        if (open && number != bill.number) {
            settle(bill);
            take(bill);
            open = false;
        }
        if (!open) {
            bill = Bill();
            bill.number = number;
            const QVariant salesPerson = query.value(SalesPer);
            // A null sales person becomes a single blank, while a stored empty text stays empty.
            bill.salesPerson = salesPerson.isNull() ? QStringLiteral(" ") : salesPerson.toString();
            // Starts true and is and-ed with each line, so it stays true only when all the lines
            // are cancelled.
            bill.cancelled = true;
            open = true;
        }
        // The header values of a bill's last line count.
        bill.reference = query.value(Dref).toString();
        bill.date = shownDate(query.value(BillDt).toString());
        bill.medicalDate = shownDate(query.value(MDt).toString());
        bill.patient = query.value(WtName).toString();
        bill.age = query.value(Age).toString();
        bill.sex = query.value(Sex).toString();
        bill.mobile = query.value(Dmbn).toString();
        bill.doctor = query.value(DrName).toString();
        bill.extra = query.value(Duhid).toString();
        // Discount and payment are assigned, not summed, unlike the line amounts below.
        bill.discount = paise(query.value(Discount));
        bill.payment = paise(query.value(Payment));
        const bool cancelled = query.value(RptRem).toString() == Cancelled;
        // With lines of 100.00 and a cancelled 50.00 the bill comes to 10000 paise, and the bill
        // itself does not count as cancelled.
        const qint64 amount = cancelled ? 0 : paise(query.value(Amount));
        const bool outside = query.value(TestPlace).toString() == QLatin1String("OUTSIDE");
        bill.amount += amount;
        if (outside)
            bill.outside += amount;
        bill.cancelled = bill.cancelled && cancelled;
        ++bill.lineCount;
        if (withLines)
            bill.lines.append({query.value(Item).toString(), amount, outside});
    }
    // The last bill has no following row to close it, so it is handed over here; with no rows at
    // all `take` is never called.
    if (open) {
        settle(bill);
        take(bill);
    }
}


QList<Bill> byNumber(Database &db, const Filter &filter)
{
    QList<Bill> bills;
    forEach(db, filter, Detail::Bills, [&](const Bill &bill) { bills << bill; });
    // forEach delivers in reference order, which need not be the order of bill numbers.
    std::sort(bills.begin(), bills.end(), [](const Bill &a, const Bill &b) { return a.number < b.number; });
    return bills;
}

// Chooses by the date of the bill, not of the receipt, so money that came in after the range still
// counts. The result is keyed by bill number; a bill with nothing collected has no entry.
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

// Here the receipt's own date decides, whatever the date of the bill it belongs to.
QList<Collection> collectedIn(Database &db, const QDate &from, const QDate &to)
{
    QSqlQuery query = db.exec(QStringLiteral("SELECT DREF, REC_DT, NAME, DUES_RECE FROM RECEIVE "
                                             "WHERE REC_DT BETWEEN ? AND ? ORDER BY REC_DT, DREC_NO"),
                              {dates::toIso(from), dates::toIso(to)});
    QList<Collection> all;
    while (query.next())
        all.append({query.value(0).toString(), shownDate(query.value(1).toString()), query.value(2).toString(),
                    paise(query.value(3))});
    return all;
}

// A text that is no ISO date is returned as stored rather than lost.
QString shownDate(const QString &stored)
{
    const std::optional<QDate> date = dates::fromIso(stored);
    return date ? dates::toDisplay(*date) : stored;
}

} // namespace sale_bills
