/*
 * Chooses the report window for a line, decides who sees the delete button, reads the typed bill
 * number and deletes a bill. The choices are plain text comparisons; only deleteBill() touches the
 * database. It does so in one writing transaction committed at the very end, so an early return or
 * an exception undoes every step before it.
 */
#include "reports/list/report_list_actions.h"

#include "billing/bill/deleted_bills.h"
#include "billing/bill/kept_numbers.h"
#include "data/database.h"


namespace report_list_actions {

QString windowFor(const QString &testName)
{
    if (testName == QLatin1String("HISTOPATH"))
        return QStringLiteral("FRMHIST");
    if (testName == QLatin1String("GENERAL"))
        return QStringLiteral("FRMGN");
    return QStringLiteral("FRMRP");
}

QString windowForKept(const kept_reports::Report &report)
{
    return report.table == QLatin1String("PERH_DT") ? QStringLiteral("FRMHIST") : QStringLiteral("FRMGN");
}

bool maySeeDeleteData(const QString &loginType)
{
    return loginType == QLatin1String("SADM") || loginType == QLatin1String("SUADM");
}

std::optional<qint64> billNumberToDelete(const QString &typed)
{
    bool ok = false;
    const qint64 number = typed.trimmed().toLongLong(&ok);
    // " 512 " gives 512, while "0", "-3", "12A", an empty box and a number too large for 64 bits
    // give nothing.
    return ok && number > 0 ? std::optional<qint64>(number) : std::nullopt;
}

bool deleteBill(Database &db, qint64 billNumber)
{
    Transaction tx(db, Transaction::Mode::Writing);
    // Its histopathology and general reports stay, apart from every other bill.
    deleted_bills::keep(db, QStringLiteral("BILL_NO = ?"), {billNumber});
    // Only rows of these two tables prove that the bill exists; results or receipts alone under
    // the number do not.
    qint64 billRows = 0;
    for (const char *table : {"SALES", "DSALE"})
        billRows += db.run(QStringLiteral("DELETE FROM %1 WHERE BILL_NO = ?").arg(QLatin1String(table)), {billNumber});
    if (billRows == 0)
        return false; // rolled back: no bill, so nothing of another is touched
    for (const char *table : {"PER_DT", "DNOTE_PER"})
        db.run(QStringLiteral("DELETE FROM %1 WHERE BILL_NO = ?").arg(QLatin1String(table)), {billNumber});
    // A later bill that takes the number must not inherit these receipts.
    db.run(QStringLiteral("DELETE FROM RECEIVE WHERE DREC_NO = ?"), {billNumber});
    // Runs after the deletes, inside the same transaction.
    kept_numbers::forgetUncarried(db, QStringLiteral("BILL_NO = ?"), {billNumber});
    tx.commit();
    return true;
}

} // namespace report_list_actions
