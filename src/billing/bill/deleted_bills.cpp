/*
 * Copies the chosen bills' keys into DELETED_BILLS, so it has to run while their rows still exist.
 */
#include "billing/bill/deleted_bills.h"

#include "data/database.h"

namespace deleted_bills {

void keep(Database &db, const QString &where, const QVariantList &params)
{
    const QString chosen = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
    // The condition stands in both halves, so its values are bound twice; UNION merges equal rows.
    db.run(QStringLiteral("INSERT INTO DELETED_BILLS (BILL_NO, DREF, BILL_DT) "
                          "SELECT BILL_NO, DREF, BILL_DT FROM SALES%1 UNION SELECT BILL_NO, DREF, BILL_DT FROM DSALE%1")
               .arg(chosen),
           params + params);
}

} // namespace deleted_bills
