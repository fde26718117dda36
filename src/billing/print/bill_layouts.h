#pragma once
#include "output/layouts/report_layout.h"

#include <memory>

class LayoutRegistry;

// The printed bill and the requisition slips as designed, bound to a bill's
// SALES rows (columns SL, ITEM, QTY, RATE and AMOUNT) in SL order. Every
// print takes a new one, so nothing set for one bill reaches the next.
namespace bill_layouts {

inline const QString TextLetterHead = QStringLiteral("RPTBILL");
inline const QString PictureLetterHead = QStringLiteral("RPTBILL2");
inline const QString LongSlip = QStringLiteral("RPTSALES");
inline const QString ShortSlip = QStringLiteral("RPTSALES2");

// The step from one row of a bill's totals to the next, in twips. The rows
// of the dues collected since billing ("lblrc", "lblrcm") and of the money
// handed back since ("lblhb", "lblhbm") stand where the due or refund row
// ("lbldr", "lbldrm") does: a print fills them in that order, each a step
// under the one before, and moves the due or refund row under the last.
constexpr int TotalsRow = 350;

// The bill with a letter-head of text lines, a logo and a second picture
// (both hidden until a print shows them).
std::unique_ptr<ReportLayout> textLetterHeadBill();
// The bill whose letter-head is one picture.
std::unique_ptr<ReportLayout> pictureLetterHeadBill();
// The requisition slip with one line per test.
std::unique_ptr<ReportLayout> longRequisitionSlip();
// The requisition slip with the tests' short names on one line.
std::unique_ptr<ReportLayout> shortRequisitionSlip();

// Registers the four under their names.
void registerLayouts(LayoutRegistry &registry);

} // namespace bill_layouts
