#include "billing/bill/shown_bill.h"

#include "billing/bill/bill_cancel.h"
#include "common/dates.h"
#include "data/database.h"

#include <QSqlRecord>

namespace shown_bill {

namespace {

// The columns of SALES an identity is read from, in this order.
const QStringList IdentityColumns{"DREF", "BILL_DT", "WT_NAME", "S_NAME", "AGE", "SEX"};

QString selectIdentity(const QString &rest)
{
    return QStringLiteral("SELECT %1 FROM SALES %2").arg(IdentityColumns.join(QStringLiteral(", ")), rest);
}

// The identity of bill `number` from the values of its columns, `value(k)`
// giving column k of IdentityColumns.
template <typename Value>
Identity identityOf(qint64 number, const Value &value)
{
    auto text = [&](int column) { return value(column).toString(); };
    return {number, text(0), dates::fromIso(text(1)).value_or(QDate()), text(2), text(3), text(4), text(5)};
}

std::optional<Identity> dated(const Identity &identity)
{
    return identity.date.isValid() ? std::optional<Identity>(identity) : std::nullopt;
}

} // namespace

std::optional<Identity> of(const QSqlRecord &line)
{
    return dated(identityOf(line.value(QStringLiteral("BILL_NO")).toLongLong(),
                            [&](int column) { return line.value(IdentityColumns.at(column)); }));
}

std::optional<Identity> stored(Database &db, qint64 number)
{
    const std::optional<QSqlRecord> first =
        db.firstRow(selectIdentity(QStringLiteral("WHERE BILL_NO = ? ORDER BY SL")), {number});
    if (!first)
        return std::nullopt;
    return dated(identityOf(number, [&](int column) { return first->value(column); }));
}

std::optional<QString> refusal(Database &db, const Identity &shown, Cancelled cancelled)
{
    bool found = false;
    bool same = true;
    db.eachRow(selectIdentity(QStringLiteral("WHERE BILL_NO = ?")), {shown.number},
               [&](const Database::Row &line) {
                   found = true;
                   same = same && identityOf(shown.number, [&](int column) { return line.value(column); }) == shown;
               });
    if (!found || !same)
        return changedMessage();
    if (cancelled == Cancelled::Refused && bill_cancel::isCancelled(db, shown.number))
        return bill_cancel::cancelledMessage();
    return std::nullopt;
}

std::optional<QString> refusal(Database &db, const std::optional<Identity> &shown, Cancelled cancelled)
{
    return shown ? refusal(db, *shown, cancelled) : std::nullopt;
}

QString changedMessage()
{
    return QStringLiteral("THE BILL ON THE SCREEN WAS CHANGED OR REMOVED SINCE IT WAS LOADED (ON ANOTHER DESK, OR BY "
                          "A RESTORE OF THE DATA): NOTHING WAS DONE. LOAD THE BILL AGAIN.");
}

bool standsAsShown(Database &db, const Identity &shown, std::optional<bool> shownCancelled)
{
    return !refusal(db, shown, Cancelled::Allowed)
           && (!shownCancelled || bill_cancel::isCancelled(db, shown.number) == *shownCancelled);
}

} // namespace shown_bill
