#pragma once
#include "billing/bill/shown_bill.h"

#include <QDate>
#include <QString>
#include <optional>

class Database;
class QSqlRecord;

// Dues collected on a saved bill: what is still owed after a payment
// (SUNCAL), the captions the dues window shows, and the receipt recorded as a
// RECEIVE row with the bill's new due written into its SALES rows.
namespace dues_receipt {

// What the receipt calculation starts from.
struct Entry
{
    qint64 gross = 0;         // TOT2: the bill total
    double discount = 0;      // the discount amount; below 0 counts as none
    double collectionCharge = 0; // charged on the bill for collecting the sample
    qint64 paidAtBilling = 0; // PAYMENT of the bill
    qint64 receivedSince = 0; // earlier dues receipts of the bill
    double paidNow = 0;       // the payment box; below 0 counts as none
};

struct Figures
{
    float discountAmount = 0.0f; // TDISAMT
    qint64 net = 0;              // stot: the total less the discount (and with the collection charge), whole
    qint64 paidBefore = 0;       // TOTPAY: paid at billing and collected since
    qint64 due = 0;              // TDUES: still owed after this payment; below 0 when more is paid
};

// SUNCAL: net = total less discount, rounded to a whole number half to
// even, plus the collection charge the bill was made with as the bill counts
// it (bill_totals::collectionCharge); due = net less everything paid, rounded
// the same way.
Figures figures(const Entry &entry);

// "TOTAL AMOUNT PAID  Rs.500+250": paid before, and the payment typed now.
QString paidCaption(qint64 paidBefore, double paidNow);
// "TOTAL AMOUNT PAID  Rs.500/=": what was paid when the bill was found.
QString paidSoFarCaption(qint64 paidBefore);

// The due label: the due as digits ("150", "-100").
QString dueText(qint64 due);
// The refund label: what is handed back as digits, empty when nothing is.
QString refundText(qint64 handedBack);

// What refuses a collection dated `collectedOn` on a bill dated `billDate`:
// money is taken neither before the bill was made nor on a day still to
// come, so that the cash every register counts for a day is what the drawer
// took that day. Nothing when the day may stand; a bill without a date takes
// any day up to `today`.
std::optional<QString> collectionDayRefusal(const QDate &billDate, const QDate &collectedOn,
                                            const QDate &today = QDate::currentDate());

// A saved bill as the dues window finds it.
struct Bill
{
    qint64 number = 0;
    QDate date;
    QString reference;
    QString name;
    QString title, age, ageSex; // S_NAME, AGE, SEX
    qint64 gross = 0;         // TOT_AMT
    double discount = 0;      // DISCOUNT: the amount, whether the bill's discount was typed as one or as a percent
    double collectionCharge = 0; // D_COL_CH
    qint64 paidAtBilling = 0; // PAYMENT
    qint64 received = 0;      // dues collected on it so far

    // The bill as found: what a receipt on it is recorded on.
    shown_bill::Identity identity() const { return {number, reference, date, name, title, age, ageSex, {}}; }
};

// The bill numbered `billNumber` as it is stored now; nothing when it has no lines.
std::optional<Bill> storedBill(Database &db, qint64 billNumber);
// The bill whose first line is `header` (a SALES row), `received` collected on it.
Bill billOf(const QSqlRecord &header, qint64 received);

// A receipt as recorded. What is handed over above the due goes back to the
// patient: only what the laboratory keeps is booked as received.
struct Recorded
{
    Bill bill;         // the bill before this receipt
    qint64 handed = 0; // what the patient handed over
    qint64 paid = 0;   // DUES_RECE: what the laboratory keeps of it, never more than was due
    qint64 refund = 0; // handed back: what was handed over above the due
    qint64 net = 0;    // BL_NET
    qint64 due = 0;    // DUES_BAL, and the DUE_AMT of every line of the bill
};

// A receipt recorded, or why not.
struct Collection
{
    std::optional<QString> refusal; // nothing was written: the message for the person
    Recorded recorded;              // otherwise
    // Otherwise, where the bill found was taken whole: the bill as stored
    // with this receipt, what a later look at it is checked against.
    std::optional<shown_bill::Identity> shown;
};

// Records `handed`, handed over on the bill found, collected on `collectedOn`,
// in one writing transaction: refused, nothing written, when that bill is no
// longer the one found, as far as `found` took it (the whole bill with its
// receipts, where the window shows the due they leave: so a receipt another
// desk recorded meanwhile on the due shown refuses this one), or is
// cancelled (shown_bill::refusal). Otherwise the due is worked out from the
// bill's stored total, discount and payment and every receipt recorded so
// far; what of `handed` settles that due is kept and the rest handed back.
// One RECEIVE row books what is kept, and the bill's SALES rows take the new
// due; when nothing was due, nothing is kept and nothing written. Throws
// DbError when the database fails; then nothing is written.
Collection record(Database &db, const shown_bill::Identity &found, qint64 handed, const QDate &collectedOn);

// Records `handed` on bill `billNumber` as it is stored now, as above: a
// collection made without a bill on the screen. Nothing when the bill has no
// lines or is cancelled (nothing is written).
std::optional<Recorded> record(Database &db, qint64 billNumber, qint64 handed, const QDate &collectedOn);

// The number the dues window shows before a bill is found: the highest
// bill number a receipt was recorded on, plus one; 1 when there is none.
qint64 provisionalNumber(Database &db);

} // namespace dues_receipt
