/*
 * Marks saved bills as cancelled and builds the SQL conditions by which other code recognises
 * them. The line condition of countedLineSql is the base: cancelledBillSql and keepMarks both use
 * it, so the three agree on what a marked line is.
 */
#include "billing/bill/bill_cancel.h"

#include "data/database.h"

namespace bill_cancel {

std::optional<QString> cancel(Database &db, const shown_bill::Identity &shown, Marking marking)
{
    const bool amounts = marking == Marking::RemarkAndAmounts;
    Transaction tx(db, Transaction::Mode::Writing);
    // Checked inside the writing transaction, before the first update, so that the check and the
    // marking belong to one unit.
    if (const std::optional<QString> refused = shown_bill::refusal(db, shown, shown_bill::Cancelled::Allowed))
        return refused;
    const QString lines = amounts ? QStringLiteral("UPDATE SALES SET AMOUNT = 0, RPT_REM = 'CANCELLED' WHERE BILL_NO = ?")
                                  : QStringLiteral("UPDATE SALES SET RPT_REM = 'CANCELLED' WHERE BILL_NO = ?");
    db.run(lines, {shown.number});
    if (amounts)
        db.run(QStringLiteral("UPDATE DSALE SET gross = 0, net_amount = 0, dues = 0 WHERE BILL_NO = ?"), {shown.number});
    tx.commit();
    return std::nullopt;
}

QString countedLineSql(const Database &db)
{
    // The remark is compared as stored, letter case included.
    const QString exact = db.engine() == Engine::Postgres ? QStringLiteral("CAST(RPT_REM AS TEXT) <> '%1'")
                                                          : QStringLiteral("RPT_REM <> '%1' COLLATE BINARY");
    // The NULL test is needed because NULL <> 'CANCELLED' is not true in SQL, and a line without a
    // remark would otherwise not count.
    return QStringLiteral("(RPT_REM IS NULL OR %1)").arg(exact.arg(Remark));
}

QString cancelledBillSql(const Database &db, const QString &billNumberColumn)
{
    // The first EXISTS keeps a bill without lines from passing: NOT EXISTS alone is true for it. A
    // bill with one marked and one unmarked line is not cancelled.
    return QStringLiteral("((EXISTS (SELECT 1 FROM SALES WHERE SALES.BILL_NO = %1) "
                          "AND NOT EXISTS (SELECT 1 FROM SALES WHERE SALES.BILL_NO = %1 AND %2)) "
                          "OR EXISTS (SELECT 1 FROM CANCELLED_BILLS WHERE CANCELLED_BILLS.BILL_NO = %1))")
        .arg(billNumberColumn, countedLineSql(db));
}

void keepMarks(Database &db, const QString &linesWhere, const QVariantList &params)
{
    // Counted lines are summed over the selected rows alone, so the condition should take in whole
    // bills. Numbers already kept are passed over.
    db.run(QStringLiteral("INSERT INTO CANCELLED_BILLS (BILL_NO) SELECT BILL_NO FROM SALES WHERE (%1) "
                          "AND NOT EXISTS (SELECT 1 FROM CANCELLED_BILLS WHERE CANCELLED_BILLS.BILL_NO = SALES.BILL_NO) "
                          "GROUP BY BILL_NO HAVING SUM(CASE WHEN %2 THEN 1 ELSE 0 END) = 0")
               .arg(linesWhere, countedLineSql(db)),
           params);
}

bool isCancelled(Database &db, qint64 billNumber)
{
    // The number is bound once and named as a column, however often the rule names it.
    return !db.scalar(QStringLiteral("SELECT 1 FROM (SELECT CAST(? AS BIGINT) AS N) BILL WHERE %1")
                          .arg(cancelledBillSql(db, QStringLiteral("BILL.N"))),
                      {billNumber})
                .isNull();
}

QString cancelledMessage()
{
    return QStringLiteral("THIS BILL IS CANCELLED");
}

QString cancelRemarkOnly(Database &db, const shown_bill::Identity &shown)
{
    // An empty result from cancel means success, so the success text is the fallback.
    return cancel(db, shown, Marking::RemarkOnly).value_or(QStringLiteral("BILL IS CANCELLED SUCCESSFULY"));
}

QString notFound()
{
    return QStringLiteral("BILL/REG. NO NOT FOUND");
}

} // namespace bill_cancel
