/*
 * Stores a receipt as one row, its amounts just as the caller worked them out.
 */
#include "billing/bill/bill_receipts.h"

#include "common/dates.h"
#include "data/rows.h"

namespace bill_receipts {

void record(Database &db, const Receipt &r)
{
    // The values carry no column names, so their order matters.
    rows::insert(db, QStringLiteral("RECEIVE"),
                 {dates::toIso(r.billDate), r.name, r.total, r.discount, r.net, r.amount, r.balance,
                  dates::toIso(r.movedOn), r.billNumber, r.reference});
}

} // namespace bill_receipts
