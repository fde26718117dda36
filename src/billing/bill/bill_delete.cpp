#include "billing/bill/bill_delete.h"

#include "billing/bill/bill_cancel.h"
#include "common/dates.h"
#include "data/database.h"

#include <QSqlRecord>

namespace bill_delete {

std::optional<Bill> billOf(const QSqlRecord &header)
{
    const std::optional<QDate> date = dates::fromIso(header.value(QStringLiteral("BILL_DT")).toString());
    if (!date)
        return std::nullopt;
    return Bill{header.value(QStringLiteral("BILL_NO")).toLongLong(), header.value(QStringLiteral("DREF")).toString(),
                *date};
}

Outcome deleteBill(Database &db, const Bill &bill)
{
    const QString day = dates::toIso(bill.date);
    const QVariantList keys{bill.number, bill.reference, day};
    Transaction tx(db, Transaction::Mode::Writing);
    db.run(QStringLiteral("DELETE FROM PER_DT WHERE BILL_NO = ? AND REC_DT = ?"), {bill.number, day});
    bill_cancel::keepMarks(db, QStringLiteral("BILL_NO = ? AND DREF = ? AND BILL_DT = ?"), keys);
    qint64 deleted = db.run(QStringLiteral("DELETE FROM SALES WHERE BILL_NO = ? AND DREF = ? AND BILL_DT = ?"), keys);
    deleted += db.run(QStringLiteral("DELETE FROM DSALE WHERE BILL_NO = ? AND DREF = ? AND BILL_DT = ?"), keys);
    if (deleted == 0)
        return Outcome::NotFound; // the transaction rolls back the report rows too
    tx.commit();
    return Outcome::Deleted;
}

} // namespace bill_delete
