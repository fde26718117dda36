/*
 * Stores, reads back and deletes purchase bills in the PUR and DPUR tables, keyed by BILL_NO.
 * Saving checks that a loaded bill still stands, follows raw-material renames, filters the lines
 * and settles the number before it writes, all in one transaction, so an early return leaves no
 * half-written bill. Loading also keeps a record of the rows it read; save and remove compare that
 * record with the database first, so a caller must hand back the loaded bill it is working on.
 */
#include "purchase/bills/purchase_bills.h"

#include "billing/bill/shown_bill.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/rows.h"
#include "purchase/bills/purchase_totals.h"

#include <QSqlRecord>

#include <algorithm>

namespace purchase_bills {

using namespace purchase_lines;

namespace {

constexpr qint64 CounterNumber = 1;

// Looks in both tables, so a number that has lost its PUR rows but still has a DPUR row counts as
// taken.
bool numberTaken(Database &db, qint64 number)
{
    for (const char *table : {"PUR", "DPUR"})
        if (db.firstRow(QStringLiteral("SELECT BILL_NO FROM %1 WHERE BILL_NO = ? LIMIT 1").arg(QLatin1String(table)),
                        {number}))
            return true;
    return false;
}

qint64 nextFreeNumber(Database &db)
{
    // The larger of the two tables' next numbers: with 41 the highest in PUR and 43 in DPUR, this
    // is max(42, 44) = 44. MAX over an empty table is NULL, which reads as 0 and so gives 1.
    return qMax(nextNumber(db), db.scalar(QStringLiteral("SELECT MAX(BILL_NO) FROM DPUR")).toLongLong() + 1);
}

// Deletes the bill's rows; the number of rows deleted.
int deleteRows(Database &db, qint64 number)
{
    int deleted = 0;
    for (const char *table : {"PUR", "DPUR"})
        deleted += db.exec(QStringLiteral("DELETE FROM %1 WHERE BILL_NO = ?").arg(QLatin1String(table)), {number})
                       .numRowsAffected();
    return deleted;
}

// The lines a purchase bill stores: every counted line with an item (the
// window refuses a bill with a counted line without one).
QList<Line> purchasedLines(const QList<Line> &lines)
{
    QList<Line> purchased = storedLines(lines);
    purchased.removeIf(lacksItem);
    return purchased;
}

// Whether the bill shown had a line of the line's item at the line's rate.
bool shownAtItsRate(const std::optional<Loaded> &shown, const Line &line)
{
    // Rates are compared as they would be stored, so "12.50" against "12.5" is no change of rate,
    // while the item name must match exactly.
    return shown && std::any_of(shown->lines.cbegin(), shown->lines.cend(), [&](const Line &was) {
               return was.description == line.description && storedNumber(was.rate) == storedNumber(line.rate);
           });
}

// Must run inside the caller's transaction with `number` already free of rows in both tables, as
// it only inserts.
void insertBill(Database &db, qint64 number, const Bill &bill, const QList<Line> &stored,
                const std::optional<Loaded> &shown)
{
    const Header &h = bill.header;
    const QString date = dates::toIso(h.date);
    const QString time = dates::timeText(h.time);
    const QString party = blankFilled(h.party);
    // Counts the lines written, not the grid's rows: lines from rows 1 and 4 are stored as SL 1
    // and 2.
    qint64 sl = 1;
    for (const Line &line : stored) {
        const double rate = storedNumber(line.rate);
        rows::insert(db, QStringLiteral("PUR"),
                     {number, date, time, CounterNumber, party, sl++, 0, blankFilled(line.description),
                      storedNumber(line.qty), rate, numbers::fromPaise(amountPaise(line)), 0.0,
                      blankFilled(line.unit)});
        // A rate of 0 says nothing about the price, nor does one the bill already had
        // for the item (the price may have changed since): the stored one stays.
        if (rate > 0 && !line.description.trimmed().isEmpty() && !shownAtItsRate(shown, line))
            db.run(QStringLiteral("UPDATE SCHEEMR SET PRICE = ? WHERE SG_NAME = ?"), {rate, line.description});
    }
    rows::insert(db, QStringLiteral("DPUR"),
                 {number, date, CounterNumber, time, party, numbers::fromPaise(h.grossPaise), h.discountPercent,
                  numbers::fromPaise(h.discountPaise), double(h.gst), double(h.net), h.gstPercent});
}

} // namespace

qint64 nextNumber(Database &db)
{
    return db.scalar(QStringLiteral("SELECT MAX(BILL_NO) FROM PUR")).toLongLong() + 1;
}

Saved save(Database &db, qint64 number, const std::optional<Loaded> &shown, const Bill &bill)
{
    // With a loaded bill its own number is used and the `number` argument plays no part.
    Saved saved{shown ? shown->stored.number : number, std::nullopt, std::nullopt, std::nullopt, {}};
    Transaction tx(db, Transaction::Mode::Writing);
    if (shown && !shown_purchase::standsAsShown(db, shown->stored)) {
        saved.refusal = shown_bill::changedMessage();
        return saved;
    }
    QList<Line> lines = bill.lines;
    saved.unknownMaterial = taken_materials::followRenames(db, lines);
    if (saved.unknownMaterial)
        return saved;
    // Filtered after the renames are followed, so that the lines written, and returned to the
    // caller, carry the names the master has now.
    const QList<Line> stored = purchasedLines(lines);
    // A loaded bill's old rows go first, because all its lines are written anew under the same
    // number. Only a new bill can move: asked for 12 when that is taken and 15 is the highest in
    // either table, it is stored as 16 and insteadOf holds 12.
    if (shown) {
        deleteRows(db, saved.number);
    } else if (numberTaken(db, number)) {
        saved.number = nextFreeNumber(db);
        saved.insteadOf = number;
    }
    insertBill(db, saved.number, bill, stored, shown);
    tx.commit();
    saved.lines = stored;
    return saved;
}

std::optional<Loaded> load(Database &db, qint64 number)
{
    const shown_purchase::Rows rows = shown_purchase::read(db, number);
    // The PUR rows decide whether there is a bill: a DPUR row alone loads nothing, whereas PUR
    // rows without a DPUR row load with no GST percent.
    if (rows.lines.isEmpty())
        return std::nullopt;
    Loaded bill;
    const QSqlRecord &first = rows.lines.first();
    // A date that cannot be read becomes a null QDate instead of failing the whole load.
    bill.date = dates::fromIso(first.value(QStringLiteral("BILL_DT")).toString()).value_or(QDate());
    bill.party = first.value(QStringLiteral("WT_NAME")).toString();
    bill.counter = first.value(QStringLiteral("TBL_NO")).toString();
    bill.time = first.value(QStringLiteral("TIME")).toString();
    if (const std::optional<QSqlRecord> &figures = rows.figures) {
        const QVariant gstPercent = figures->value(QStringLiteral("GST_PER"));
        bill.discountPercent = figures->value(QStringLiteral("DISC_PER")).toDouble();
        bill.gstPercent = gstPercent.isNull()
                              ? purchase_totals::storedGstPercent(
                                    numbers::toPaise(figures->value(QStringLiteral("GROSS")).toDouble()),
                                    numbers::roundHalfEven(figures->value(QStringLiteral("SV_AMT")).toDouble()))
                              : gstPercent.toDouble();
    }
    for (const QSqlRecord &row : rows.lines) {
        const auto figure = [&](const char *column) {
            return cellNumber(row.value(QLatin1String(column)).toDouble());
        };
        // Line::code is left empty, as the line is built from its five cells alone.
        bill.lines << Line{row.value(QStringLiteral("ITEM")).toString(), figure("QTY"), figure("RATE"),
                           figure("AMOUNT"), row.value(QStringLiteral("UNIT")).toString()};
    }
    bill.stored = shown_purchase::of(number, rows);
    return bill;
}

Removal remove(Database &db, qint64 number, const std::optional<Loaded> &shown)
{
    Transaction tx(db, Transaction::Mode::Writing);
    if (shown ? !shown_purchase::standsAsShown(db, shown->stored) : numberTaken(db, number))
        return Removal::NotAsShown;
    // With nothing shown, the check above has already found the number free, so this deletes no
    // row and the answer is NotFound. The commit is therefore reached only for a loaded bill.
    if (deleteRows(db, shown ? shown->stored.number : number) == 0)
        return Removal::NotFound;
    tx.commit();
    return Removal::Removed;
}

ReportRows printLines(const QList<Line> &stored)
{
    ReportRows rows({QStringLiteral("SL"), QStringLiteral("ICODE"), QStringLiteral("ITEM"), QStringLiteral("QTY"),
                     QStringLiteral("RATE"), QStringLiteral("AMOUNT")});
    // Renumbers from 1 in list order, which agrees with the stored SL when the list is the one
    // save returned.
    qint64 sl = 1;
    for (const Line &line : stored)
        rows.append({sl++, QVariant(), blankFilled(line.description), storedNumber(line.qty),
                     storedNumber(line.rate), numbers::fromPaise(amountPaise(line))});
    return rows;
}

std::optional<qint64> numberIn(const QString &box)
{
    // Cleared by toLongLong for an empty box, for text such as "12a" or "1.5", and for a number
    // beyond 64 bits.
    bool whole = false;
    const qint64 number = box.trimmed().toLongLong(&whole);
    return whole && number > 0 ? std::optional<qint64>(number) : std::nullopt;
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}

} // namespace purchase_bills
