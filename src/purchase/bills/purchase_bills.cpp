#include "purchase/bills/purchase_bills.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/rows.h"
#include "purchase/bills/purchase_totals.h"

#include <QSqlRecord>

namespace purchase_bills {

using namespace purchase_lines;

namespace {

constexpr qint64 CounterNumber = 1;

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

void insertBill(Database &db, qint64 number, const Bill &bill, const QList<Line> &stored)
{
    const Header &h = bill.header;
    const QString date = dates::toIso(h.date);
    const QString time = dates::timeText(h.time);
    const QString party = blankFilled(h.party);
    qint64 sl = 1;
    for (const Line &line : stored) {
        const double rate = storedNumber(line.rate);
        rows::insert(db, QStringLiteral("PUR"),
                     {number, date, time, CounterNumber, party, sl++, 0, blankFilled(line.description),
                      storedNumber(line.qty), rate, numbers::fromPaise(amountPaise(line)), 0.0,
                      blankFilled(line.unit)});
        // A rate of 0 says nothing about the price: the stored one stays.
        if (rate > 0 && !line.description.trimmed().isEmpty())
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

Saved save(Database &db, qint64 number, bool replacing, const Bill &bill)
{
    const QList<Line> stored = purchasedLines(bill.lines);
    Saved saved{number, std::nullopt};
    Transaction tx(db, Transaction::Mode::Writing);
    if (replacing) {
        deleteRows(db, number);
    } else if (numberTaken(db, number)) {
        saved.number = nextFreeNumber(db);
        saved.insteadOf = number;
    }
    insertBill(db, saved.number, bill, stored);
    tx.commit();
    return saved;
}

std::optional<Loaded> load(Database &db, qint64 number)
{
    const QList<QSqlRecord> rows =
        db.rows(QStringLiteral("SELECT BILL_DT, WT_NAME, TBL_NO, TIME, ITEM, QTY, RATE, AMOUNT, UNIT FROM PUR "
                               "WHERE BILL_NO = ? ORDER BY SL"),
                {number});
    if (rows.isEmpty())
        return std::nullopt;
    Loaded bill;
    const QSqlRecord &first = rows.first();
    bill.date = dates::fromIso(first.value(0).toString()).value_or(QDate());
    bill.party = first.value(1).toString();
    bill.counter = first.value(2).toString();
    bill.time = first.value(3).toString();
    if (const auto figures = db.firstRow(
            QStringLiteral("SELECT DISC_PER, GST_PER, GROSS, SV_AMT FROM DPUR WHERE BILL_NO = ?"), {number})) {
        bill.discountPercent = figures->value(0).toDouble();
        bill.gstPercent = figures->value(1).isNull()
                              ? purchase_totals::storedGstPercent(numbers::toPaise(figures->value(2).toDouble()),
                                                                  numbers::roundHalfEven(figures->value(3).toDouble()))
                              : figures->value(1).toDouble();
    }
    for (const QSqlRecord &row : rows)
        bill.lines << Line{row.value(4).toString(), cellNumber(row.value(5).toDouble()),
                           cellNumber(row.value(6).toDouble()), cellNumber(row.value(7).toDouble()),
                           row.value(8).toString()};
    return bill;
}

bool remove(Database &db, qint64 number)
{
    Transaction tx(db, Transaction::Mode::Writing);
    const int deleted = deleteRows(db, number);
    tx.commit();
    return deleted > 0;
}

ReportRows printLines(const QList<Line> &stored)
{
    ReportRows rows({QStringLiteral("SL"), QStringLiteral("ICODE"), QStringLiteral("ITEM"), QStringLiteral("QTY"),
                     QStringLiteral("RATE"), QStringLiteral("AMOUNT")});
    qint64 sl = 1;
    for (const Line &line : stored)
        rows.append({sl++, QVariant(), blankFilled(line.description), storedNumber(line.qty),
                     storedNumber(line.rate), numbers::fromPaise(amountPaise(line))});
    return rows;
}

std::optional<qint64> numberIn(const QString &box)
{
    bool whole = false;
    const qint64 number = box.trimmed().toLongLong(&whole);
    return whole && number > 0 ? std::optional<qint64>(number) : std::nullopt;
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}

} // namespace purchase_bills
