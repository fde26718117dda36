#pragma once
#include <QString>

class LayoutRegistry;

// The order slips' layouts: the item receipt RPTITEM (test, quantity, rate,
// amount and a total) and the test-wise bill list RPTITEMD under the
// laboratory's letter-head.
namespace slip_layouts {

inline const QString ItemReceipt = QStringLiteral("RPTITEM");
inline const QString TestWiseBills = QStringLiteral("RPTITEMD");

void registerLayouts(LayoutRegistry &registry);

} // namespace slip_layouts
