#include "billing/bill/shown_bill.h"

#include "billing/bill/bill_cancel.h"
#include "common/dates.h"
#include "data/database.h"

#include <QSqlRecord>

namespace shown_bill {

namespace {

Identity identityOf(qint64 number, const QVariant &reference, const QVariant &date, const QVariant &name)
{
    return {number, reference.toString(), dates::fromIso(date.toString()).value_or(QDate()), name.toString()};
}

} // namespace

std::optional<Identity> of(const QSqlRecord &line)
{
    const Identity identity =
        identityOf(line.value(QStringLiteral("BILL_NO")).toLongLong(), line.value(QStringLiteral("DREF")),
                   line.value(QStringLiteral("BILL_DT")), line.value(QStringLiteral("WT_NAME")));
    return identity.date.isValid() ? std::optional<Identity>(identity) : std::nullopt;
}

std::optional<QString> refusal(Database &db, const Identity &shown, Cancelled cancelled)
{
    bool found = false;
    bool same = true;
    db.eachRow(QStringLiteral("SELECT DREF, BILL_DT, WT_NAME FROM SALES WHERE BILL_NO = ?"), {shown.number},
               [&](const Database::Row &line) {
                   found = true;
                   same = same && identityOf(shown.number, line.value(0), line.value(1), line.value(2)) == shown;
               });
    if (!found || !same)
        return changedMessage();
    if (cancelled == Cancelled::Refused && bill_cancel::isCancelled(db, shown.number))
        return bill_cancel::cancelledMessage();
    return std::nullopt;
}

QString changedMessage()
{
    return QStringLiteral("THE BILL ON THE SCREEN WAS CHANGED OR REMOVED SINCE IT WAS LOADED (ON ANOTHER DESK, OR BY "
                          "A RESTORE OF THE DATA): NOTHING WAS DONE. LOAD THE BILL AGAIN.");
}

} // namespace shown_bill
