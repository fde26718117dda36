/*
 * Gives out bill numbers and references by reading the highest in use from SALES and DSALE, and
 * tells whether a given one is already in use. Both tables are asked each time, so a number left
 * in only one of them still counts. Nothing is reserved here: a number stays free for other
 * writers until the caller has stored it.
 */
#include "billing/bill_numbering.h"

#include "common/dates.h"
#include "data/database.h"
#include "data/schema.h"

namespace bill_numbering {

static const QStringList BillTables{QStringLiteral("SALES"), QStringLiteral("DSALE")};

// MAX over an empty table is Null, which reads as 0. With 41 highest in SALES and 43 in DSALE the
// next is 44.
qint64 nextBillNumber(Database &db)
{
    qint64 highest = 0;
    for (const QString &table : BillTables)
        highest = qMax(highest, db.scalar(QStringLiteral("SELECT MAX(BILL_NO) FROM %1").arg(table)).toLongLong());
    return highest + 1;
}

qint64 nextReference(Database &db, bool perDay, const std::optional<QDate> &billDate)
{
    if (perDay && !billDate)
        return 1;
    const QString number = schema::leadingNumberSql(db, QStringLiteral("DREF"));
    qint64 highest = 0;
    for (const QString &table : BillTables) {
        const QVariant value =
            perDay ? db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE BILL_DT = ?").arg(number, table),
                               {dates::toIso(*billDate)})
                   : db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(number, table));
        highest = qMax(highest, value.toLongLong());
    }
    return highest + 1;
}

bool billNumberTaken(Database &db, qint64 number)
{
    for (const QString &table : BillTables)
        if (db.firstRow(QStringLiteral("SELECT BILL_NO FROM %1 WHERE BILL_NO = ? LIMIT 1").arg(table), {number}))
            return true;
    return false;
}

// Compares DREF itself, not the number it begins with as nextReference does. An `except` of 0
// leaves out no bill numbered from 1 up.
bool referenceTaken(Database &db, const QString &reference, const std::optional<QDate> &day, qint64 except)
{
    for (const QString &table : BillTables) {
        const bool found =
            day ? db.firstRow(QStringLiteral("SELECT BILL_NO FROM %1 WHERE DREF = ? AND BILL_DT = ? AND BILL_NO <> ? "
                                             "LIMIT 1")
                                  .arg(table),
                              {reference, dates::toIso(*day), except})
                      .has_value()
                : db.firstRow(QStringLiteral("SELECT BILL_NO FROM %1 WHERE DREF = ? AND BILL_NO <> ? LIMIT 1").arg(table),
                              {reference, except})
                      .has_value();
        if (found)
            return true;
    }
    return false;
}

} // namespace bill_numbering
