/*
 * Empties the bill tables in one writing transaction; clearEveryBill puts the login check and the
 * question in front, and deleteEveryBill itself asks nothing.
 */
#include "registers/bills/bill_clearing.h"

#include "billing/bill/kept_numbers.h"
#include "billing/saved/record_purge.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "ui/context.h"
#include "ui/guarded.h"
#include "ui/message_service.h"

void deleteEveryBill(Database &db, const QStringList &alongside)
{
    Transaction tx(db, Transaction::Mode::Writing);
    // Before the deletes: it works from the bills' lines, which are gone afterwards.
    record_purge::keepClearedBills(db, QString(), {});
    for (const QString &table : QStringList{QStringLiteral("SALES"), QStringLiteral("DSALE"), QStringLiteral("RECEIVE")}
                                    + alongside)
        db.exec(QStringLiteral("DELETE FROM %1").arg(table));
    // After the deletes, when the records still left decide which numbers are kept.
    kept_numbers::forgetUncarried(db);
    tx.commit();
}

void clearEveryBill(Context &context)
{
    if (context.session.LOGIN_TYPE != QLatin1String("SADM")) {
        context.messages.inform(QStringLiteral("YOU ARE NOT AUTHORISED"));
        return;
    }
    if (!context.messages.askDefaultNo(QStringLiteral("ARE YOU SURE TO CLEAR DATA")))
        return;
    guarded(context.messages, [&] { deleteEveryBill(context.databases.main()); });
}
