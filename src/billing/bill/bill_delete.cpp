/*
 * Deletes one saved bill in a single writing transaction: first the check that it is still the
 * bill shown, then the report rows, the records of the deletion, and last the bill's own rows.
 */
#include "billing/bill/bill_delete.h"

#include "billing/bill/bill_cancel.h"
#include "billing/bill/deleted_bills.h"
#include "billing/bill/kept_numbers.h"
#include "common/dates.h"
#include "data/database.h"

namespace bill_delete {

std::optional<QString> deleteBill(Database &db, const shown_bill::Identity &bill)
{
    const QString day = dates::toIso(bill.date);
    const QVariantList keys{bill.number, bill.reference, day};
    Transaction tx(db, Transaction::Mode::Writing);
    if (const std::optional<QString> refused = shown_bill::refusal(db, bill, shown_bill::Cancelled::Allowed))
        return refused;
    // The saved laboratory report goes whole: its results and its notes.
    for (const char *table : {"PER_DT", "DNOTE_PER"})
        db.run(QStringLiteral("DELETE FROM %1 WHERE BILL_NO = ?").arg(QLatin1String(table)), {bill.number});
    const QString bills = QStringLiteral("BILL_NO = ? AND DREF = ? AND BILL_DT = ?");
    // Has to come before the deletes below: keepMarks reads the remarks from the SALES lines, and
    // once these are gone a cancelled bill could not be told from one without lines.
    bill_cancel::keepMarks(db, bills, keys);
    deleted_bills::keep(db, bills, keys);
    db.run(QStringLiteral("DELETE FROM SALES WHERE BILL_NO = ? AND DREF = ? AND BILL_DT = ?"), keys);
    db.run(QStringLiteral("DELETE FROM DSALE WHERE BILL_NO = ? AND DREF = ? AND BILL_DT = ?"), keys);
    kept_numbers::forgetUncarried(db, QStringLiteral("BILL_NO = ?"), {bill.number});
    tx.commit();
    return std::nullopt;
}

} // namespace bill_delete
