#pragma once
#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

class Database;

// Bill and reference numbers: each the highest stored one plus one. A bill
// number counts wherever a row carries one: the bills' lines and totals, and
// the rows that stay when a bill's lines go (dues receipts, saved reports and
// their notes, cancel marks, deleted bills), so that a new bill never takes
// the number of a purged or deleted one while anything saved under it stays
// (kept_numbers). A reference counts by the number its text begins with (A15
// counts as 0), over every bill or over the bills of one day, the deleted
// ones among them; a new bill also passes over a reference a saved report
// carries (on that day), which it would otherwise take for its own. Each question is one statement over every table together, so that a
// desk on a server asks it in one round trip.
namespace bill_numbering {

struct Next
{
    qint64 billNumber = 1;
    qint64 reference = 1;
};

// The highest bill number any row carries plus one, and the lowest
// reference above the highest of SALES, DSALE and the deleted bills that no
// saved report carries, over the bills and reports of `billDate` when
// `perDay`; each 1 when there is none, the reference also when `perDay` has
// no date to count on.
Next nextNumbers(Database &db, bool perDay, const std::optional<QDate> &billDate);
qint64 nextBillNumber(Database &db);
qint64 nextReference(Database &db, bool perDay, const std::optional<QDate> &billDate);

struct Taken
{
    bool billNumber = false;
    bool reference = false;
};

// Whether a row of a bill other than `except` carries `number` (any row that
// counts for the numbering), and whether a bill other than `except` or a
// deleted bill carries `reference` (on `day`, when given), or, for a new bill
// (`except` 0), a saved report.
Taken taken(Database &db, qint64 number, const QString &reference, const std::optional<QDate> &day, qint64 except = 0);

// The condition, as SQL for `db`'s engine and its parameters, that neither
// is taken on `day` (as taken() tells): a statement that stores a bill under
// them checks them itself.
struct Condition
{
    const QString &sql;
    QVariantList params;
};
Condition numbersFree(const Database &db, qint64 number, const QString &reference, const QDate &day,
                      qint64 except = 0);
bool referenceTaken(Database &db, const QString &reference, const std::optional<QDate> &day, qint64 except = 0);
// What the person is told of a reference another bill holds.
QString referenceTakenMessage();

// The number a reference's text begins with (blanks skipped), when it is above
// 0: the number the saved reports of the bill carry.
std::optional<qint64> referenceNumber(const QString &text);

// The message refusing a text as a bill's reference, or nothing when it may
// stand as one: digits alone (007 as well as 7), reading 1 or more, at most
// 15 of them, so that every window where a reference is typed finds the bill
// by it. An empty text or one of blanks "REF NO SHOULD NOT EMPTY", any other
// "REF NO SHOULD BE A NUMBER".
std::optional<QString> referenceRefusal(const QString &text);

} // namespace bill_numbering
