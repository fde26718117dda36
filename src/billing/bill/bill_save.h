#pragma once
#include "billing/bill/bill_lines.h"
#include "billing/bill/bill_totals.h"
#include "billing/bill/shown_bill.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <optional>

class Database;

// Stores a bill: one SALES row per billed line and one DSALE row with its
// totals, all in one transaction. A new bill never replaces another bill: its
// numbers are checked inside the saving transaction, and a number another
// desk has taken meanwhile gives way to the next free one. A reference is
// taken when another bill of the same day carries it, the rule the reference
// box checks when it is left.
namespace bill_save {

// The billing window's boxes and labels as they stand at the save.
struct Header
{
    QString billNumber;   // txtkot
    QDate billDate;       // TXTRDT; invalid when it holds no date
    QDate medicalDate;    // TXTMDT, today when it holds no date
    QString name;         // txtname
    QString title;        // txtmr
    QString age;          // txtage
    QString ageSex;       // txtyfm
    QString mobile;       // txtmob
    QString reference;    // TXTREF
    QString patientType;  // TXTSAMP
    QString extraId;      // TXTUHID
    QString doctor;       // TXTINV
    QString salesPerson;  // TXT_SALES_PER
    QString shortNames;   // TXTINVD
    QString total;        // LBLTOT
    QString discount;     // txtdisp, as typed (an amount or a percent)
    float discountAmount = 0.0f; // TDISAMT
    QString collectionCharge;    // TXTCOL_CH
    QString net;          // LBLDISTOT
    QString paid;         // txtpay
    QString due;          // lbldue
    QString refund;       // lblrefund
    double outsideAmount = 0.0;  // AMT_TOT_O
};

// The figures that move a stored bill's money: its net and the amount paid
// (whole rupees, as the bill stores them).
struct Money
{
    qint64 net = 0;
    qint64 paid = 0;
    bool operator==(const Money &) const = default;
};

// The money that the figures `entry` come to.
Money moneyOf(const bill_totals::Entry &entry);

struct Bill
{
    Header header;
    QList<bill_lines::Line> lines; // the grid's rows, line 1 first
    // What the due and the refund are worked out from (SUNCAL's inputs).
    // When the save replaces a bill, they are worked out inside its
    // transaction with every receipt recorded on that bill up to then, also
    // one another desk recorded a moment ago, in place of the header's due
    // and refund.
    std::optional<bill_totals::Entry> figures;
    // The stored bill the screen shows, which the save replaces: the save
    // is refused when it is no longer that bill as shown, its lines, figures
    // and receipts included (shown_bill::refusal).
    std::optional<shown_bill::Identity> shown;
    // The money of the stored bill the save replaces, as the window had it
    // when it loaded or last stored the bill. While the figures still come
    // to it, the bill's payment, due and refund are stored as they stand and
    // nothing is booked: a correction of the name, the doctor or a sample
    // changes no day's cash, also on a bill an earlier version stored.
    std::optional<Money> storedMoney;
    // The window goes on showing the bill once it is stored: the save hands
    // it back as stored (Outcome::shown).
    bool staysShown = false;
};

// Who saved and when. The password column of every row is stored empty.
struct Stamp
{
    QString user;
    QString userType;
    QTime time;
    QDate day = QDate::currentDate(); // a refund handed back at the save is booked on it
};

struct Numbering
{
    bool atSave = false;             // the bill takes fresh numbers when it is saved
    bool referencePerDay = false;    // the next free reference counts afresh for each bill date
    std::optional<qint64> replacing; // this screen's bill saved before: stored again in its place
};

// What refuses a bill before anything is stored: a bill without a bill date,
// or (unless numbered at the save) without a bill number above 0, or without
// a total above 0, or (where the window says so) without a name; then the
// message. A reference the screen gives must be one every window finds the
// bill by (bill_numbering::referenceRefusal, with its message). Discount and
// payment must be whole amounts. A discount more than the bill, or a net or
// due below 0, is refused with bill_totals::discountOverBillMessage().
struct Checks
{
    QString message = QStringLiteral("CHECK BILL NO, DATE, NAME,TOTAL AMOUNT");
    bool nameRequired = false;
};

struct Outcome
{
    std::optional<QString> refusal; // set when nothing was stored: the message for the user
    qint64 billNumber = 0;
    QString reference;
    QStringList notices; // numbers that gave way to free ones
    // The receipts recorded on a replaced bill up to the save, before a
    // refund it booked: what the window shows and prints beside that refund.
    shown_bill::Receipts receipts;
    qint64 paid = 0; // the amount paid the bill's rows store
    // The bill as stored, read in the saving transaction, where the bill
    // stays shown: what a later save on it is checked against.
    std::optional<shown_bill::Identity> shown;
};

// The message refusing the bill, or nothing when it may be saved.
std::optional<QString> refusal(const Bill &bill, const Numbering &numbering, const Checks &checks = {});

// A box's text as the save stores it: an empty box holds a blank.
QString blankFilled(const QString &text);
// The mobile number: leading blanks removed; an empty box holds a blank.
QString mobileFilled(const QString &text);

// The rows of a bill under its numbers, values in table column order.
QList<QVariantList> salesRows(const Bill &bill, qint64 billNumber, const QString &reference, const Stamp &stamp);
QVariantList dsaleRow(const Bill &bill, qint64 billNumber, const QString &reference, const Stamp &stamp);

// Refuses the bill (nothing stored) or stores it, once. What the laboratory
// keeps is what is booked. What is paid above the net is the refund, stored
// beside it: the part of the paid box above what the replaced bill stored as
// paid (all of it, on a new bill) is change handed back at once and not paid;
// the rest is money taken on the bill before (its payment and the dues
// collected since), handed back now and booked as a receipt of minus that
// amount on the stamp's day, so the payment stays on the bill's day and the
// due and refund come to nothing once it is handed back. A bill that replaces
// a stored one is refused when that one is cancelled, so no save undoes a
// cancel, or is no longer the bill the screen shows. Only a failure before
// the commit, because another desk took a number meanwhile, is tried again
// under free numbers. Throws DbError when the database fails; then nothing is
// stored, unless the error says that a commit whose answer was lost may have
// stored the bill (Database::commit).
Outcome save(Database &db, const Bill &bill, const Stamp &stamp, const Numbering &numbering, const Checks &checks = {});

} // namespace bill_save
