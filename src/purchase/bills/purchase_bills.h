#pragma once
#include "output/layouts/report_rows.h"
#include "purchase/bills/purchase_lines.h"
#include "purchase/bills/shown_purchase.h"
#include "purchase/bills/taken_materials.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

class Database;

// Purchase bills: one PUR row per line with the bill's header repeated and
// one DPUR row with its figures. A bill is stored whole in one transaction,
// with the rates of its new or changed lines as the raw materials' prices; a
// new bill never replaces another one: its number is checked inside the
// saving transaction and a number another desk took meanwhile gives way to
// the next free one. A loaded bill is stored again or deleted only while it
// is stored as it was loaded (shown_purchase).
namespace purchase_bills {

struct Header
{
    QDate date;
    QTime time;
    QString party;            // as typed; stored as a blank when empty
    qint64 grossPaise = 0;
    double discountPercent = 0;
    qint64 discountPaise = 0;
    double gstPercent = 0;
    qint64 gst = 0;           // whole rupees
    qint64 net = 0;           // whole rupees
};

struct Bill
{
    Header header;
    QList<purchase_lines::Line> lines; // the grid's rows, line 1 first, each with its raw material's code
};

// The highest stored bill number plus one; 1 when there is none.
qint64 nextNumber(Database &db);

struct Loaded
{
    QDate date;
    QString party;
    QString counter;
    QString time;
    double discountPercent = 0;
    // The GST percent stored with the bill (for a bill stored without one,
    // the percent that gives its GST amount); nothing when it has no DPUR row.
    std::optional<double> gstPercent;
    QList<purchase_lines::Line> lines;
    shown_purchase::Stored stored; // the rows the bill was read from
};

// The stored bill, lines in SL order; nothing when the number has no lines.
std::optional<Loaded> load(Database &db, qint64 number);

struct Saved
{
    qint64 number = 0;
    std::optional<qint64> insteadOf; // the number asked for, when another bill had it
    std::optional<QString> refusal;  // the bill shown is no longer stored as loaded: nothing stored
    std::optional<taken_materials::Unknown> unknownMaterial; // a line's raw material the master no longer has: nothing stored
    QList<purchase_lines::Line> lines;      // the lines as stored
};

// Stores the bill: in place of `shown`, the bill loaded under `number`, when
// one is given and it is still stored as loaded (otherwise nothing is stored
// and the refusal says why); else under `number`, or the next free number
// should `number` be taken. A line with an amount and no item is never
// stored; each line's raw material is stored under the name the master now
// gives it (taken_materials), and nothing is stored while a line's material
// is one the master no longer has. A line's rate becomes its raw material's price
// unless the bill shown had a line of that item at that rate: storing a
// loaded bill again never sets a price back to an old rate. Throws DbError;
// then nothing is stored. The bill must have stored lines.
Saved save(Database &db, qint64 number, const std::optional<Loaded> &shown, const Bill &bill);

enum class Removal { Removed, NotFound, NotAsShown };

// Deletes the bill's rows of both tables in one transaction when the number
// holds `shown`, the bill loaded under it (NotAsShown otherwise), or, with
// nothing shown, when it holds no bill (NotFound; NotAsShown when another
// desk stored one there). Throws DbError.
Removal remove(Database &db, qint64 number, const std::optional<Loaded> &shown);

// The lines of a bill as the bill print shows them: SL, ICODE (empty), ITEM,
// QTY, RATE and AMOUNT.
ReportRows printLines(const QList<purchase_lines::Line> &stored);

// The bill number a box holds: a whole number above 0, else nothing.
std::optional<qint64> numberIn(const QString &box);

// A bill date as the window shows it: 05-03-2024.
QString dateText(const QDate &date);

} // namespace purchase_bills
