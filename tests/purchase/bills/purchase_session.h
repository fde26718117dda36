#pragma once
#include "purchase/grid_window_session.h"
#include "purchase/bills/frmpur.h"

// The purchase window on a fresh data folder with three raw materials in
// SCHEEMR: ACID (code 1, 8.5, LTR), ALUM (code 2, 12.35, KG) and BORAX (code
// 3, no price, no unit), and the default GST of `gst` in RPT.
struct PurchaseSession : GridWindowSession<FRMPUR>
{
    explicit PurchaseSession(const QString &engine = QStringLiteral("sqlite"), double gst = 18);
};

// The words of the numbers 1 to 99 into NUM, as the laboratory keeps them.
void seedNumberWords(Database &db, const QList<int> &leftOut = {});
