/*
 * Works out what is still owed on a saved bill and books the money collected on it. The arithmetic
 * and the captions touch no database, so the window can call them while an amount is being typed.
 * Both record() overloads run in one writing transaction and keep the same order: lock the bill's
 * lines, check them, read them, let write() compute and store, then commit. A return before the
 * commit leaves the bill as it was.
 */
#include "billing/dues/dues_receipt.h"

#include "billing/bill/bill_load.h"
#include "billing/bill/bill_receipts.h"
#include "billing/bill/bill_totals.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"

#include <QSqlRecord>
#include <algorithm>

namespace dues_receipt {

// A total of 1001 with a discount of 0.5 gives 1000.5, which rounds half to even to a net of 1000;
// with 250.5 paid, 749.5 remains and the due becomes 750.
Figures figures(const Entry &entry)
{
    Figures f;
    if (entry.discount >= 0)
        f.discountAmount = float(entry.discount);
    // The discount is taken back from the float, so the net agrees with the discount amount handed
    // to the window.
    f.net = numbers::roundHalfEven(double(entry.gross) - double(f.discountAmount));
    f.net += bill_totals::collectionCharge(entry.collectionCharge);
    f.paidBefore = entry.paidAtBilling + entry.receivedSince;
    const double paidNow = entry.paidNow > 0 ? entry.paidNow : 0.0;
    // The payment keeps its fraction until this single rounding, and the result may go below 0,
    // which callers turn into a refund.
    f.due = numbers::roundHalfEven(double(f.net) - (double(f.paidBefore) + paidNow));
    return f;
}

QString paidCaption(qint64 paidBefore, double paidNow)
{
    return QStringLiteral("TOTAL AMOUNT PAID  Rs.%1+%2")
        .arg(QString::number(paidBefore), numbers::numberText(paidNow > 0 ? paidNow : 0.0));
}

QString paidSoFarCaption(qint64 paidBefore)
{
    return QStringLiteral("TOTAL AMOUNT PAID  Rs.%1/=").arg(paidBefore);
}

QString dueText(qint64 due)
{
    return QString::number(due);
}

// Callers may pass the negated due: a due of 150 arrives as -150 and gives an empty label, a due
// of -100 shows 100.
QString refundText(qint64 handedBack)
{
    return handedBack > 0 ? QString::number(handedBack) : QString();
}

// Both limits are inclusive: a bill dated the 10th accepts the 10th and refuses the 9th.
std::optional<QString> collectionDayRefusal(const QDate &billDate, const QDate &collectedOn, const QDate &today)
{
    if (billDate.isValid() && collectedOn < billDate)
        return QStringLiteral("DUES COLLECTION DATE IS BEFORE THE BILL DATE");
    if (collectedOn > today)
        return QStringLiteral("DUES COLLECTION DATE IS AFTER TODAY");
    return std::nullopt;
}

std::optional<Bill> storedBill(Database &db, qint64 billNumber)
{
    // The line with the lowest SL stands for the whole bill, and the column list must cover every
    // field billOf() reads.
    const std::optional<QSqlRecord> header = db.firstRow(
        QStringLiteral("SELECT BILL_NO, BILL_DT, DREF, WT_NAME, TOT_AMT, DISCOUNT, PAYMENT, D_COL_CH, S_NAME, AGE, "
                       "SEX FROM SALES WHERE BILL_NO = ? ORDER BY SL"),
        {billNumber});
    if (!header)
        return std::nullopt;
    return billOf(*header, bill_load::received(db, billNumber));
}

Bill billOf(const QSqlRecord &header, qint64 received)
{
    auto value = [&](const char *column) { return header.value(QLatin1String(column)); };
    Bill bill;
    bill.number = value("BILL_NO").toLongLong();
    // A date that cannot be read becomes an invalid QDate, which collectionDayRefusal() treats as
    // a bill without a date.
    bill.date = dates::fromIso(value("BILL_DT").toString()).value_or(QDate());
    bill.reference = value("DREF").toString();
    bill.name = value("WT_NAME").toString();
    bill.gross = numbers::roundHalfEven(value("TOT_AMT").toDouble());
    bill.discount = value("DISCOUNT").toDouble();
    bill.paidAtBilling = numbers::roundHalfEven(value("PAYMENT").toDouble());
    bill.collectionCharge = value("D_COL_CH").toDouble();
    bill.title = value("S_NAME").toString();
    bill.age = value("AGE").toString();
    bill.ageSex = value("SEX").toString();
    bill.received = received;
    return bill;
}

namespace {

// Locks the bill's lines against a second desk's receipt until the commit.
void lockLines(Database &db, qint64 billNumber)
{
    if (db.engine() == Engine::Postgres)
        db.run(QStringLiteral("SELECT BILL_NO FROM SALES WHERE BILL_NO = ? FOR UPDATE"), {billNumber});
}

// In the recording transaction: the receipt on `bill` as stored, booking what
// of `handed` settles its due, and its new due on the bill's lines.
Recorded write(Database &db, const Bill &bill, qint64 handed, const QDate &collectedOn)
{
    // The values follow the field order of Entry; the payment is passed as 0, so f.due is what was
    // owed before this receipt.
    const Figures f = figures({bill.gross, bill.discount, bill.collectionCharge, bill.paidAtBilling, bill.received, 0.0});
    Recorded recorded{bill, handed, 0, 0, f.net, f.due};
    // With 150 due and 200 handed over, 150 is kept and 50 goes back. An overpaid bill has a
    // negative due; raising the upper bound to 0 keeps the clamp range valid and returns
    // everything.
    recorded.paid = std::clamp(handed, qint64(0), std::max(f.due, qint64(0)));
    recorded.refund = handed - recorded.paid;
    if (recorded.paid == 0)
        return recorded;
    recorded.due = f.due - recorded.paid;
    bill_receipts::record(db, {bill.date, bill.name, bill.gross, numbers::roundHalfEven(double(f.discountAmount)),
                               f.net, recorded.paid, recorded.due, collectedOn, bill.number, bill.reference});
    // No filter on SL: every line of the bill carries the same due.
    db.run(QStringLiteral("UPDATE SALES SET DUE_AMT = ? WHERE BILL_NO = ?"), {recorded.due, bill.number});
    return recorded;
}

} // namespace

Collection record(Database &db, const shown_bill::Identity &found, qint64 handed, const QDate &collectedOn)
{
    Transaction tx(db, Transaction::Mode::Writing);
    // Locking comes before the check, so that the lines checked are still the lines written to.
    lockLines(db, found.number);
    Collection collection;
    collection.refusal = shown_bill::refusal(db, found, shown_bill::Cancelled::Refused);
    if (collection.refusal)
        return collection;
    collection.recorded = write(db, *storedBill(db, found.number), handed, collectedOn); // the check read its lines
    // Read after the write and before the commit, so the identity already includes this receipt
    // and the next check on it does not mistake it for another desk's.
    if (found.contents)
        collection.shown = shown_bill::stored(db, found.number, found.contents->view);
    tx.commit();
    return collection;
}

std::optional<Recorded> record(Database &db, qint64 billNumber, qint64 handed, const QDate &collectedOn)
{
    Transaction tx(db, Transaction::Mode::Writing);
    lockLines(db, billNumber);
    const std::optional<Bill> bill = storedBill(db, billNumber);
    // The identity comes from the bill just read, since no earlier view of it exists to compare
    // with.
    if (!bill || shown_bill::refusal(db, bill->identity(), shown_bill::Cancelled::Refused))
        return std::nullopt;
    const Recorded recorded = write(db, *bill, handed, collectedOn);
    tx.commit();
    return recorded;
}

qint64 provisionalNumber(Database &db)
{
    // MAX over an empty table is NULL, which reads as 0 and gives 1.
    return db.scalar(QStringLiteral("SELECT MAX(DREC_NO) FROM RECEIVE")).toLongLong() + 1;
}

} // namespace dues_receipt
