#pragma once
#include <QString>

class LayoutRegistry;

// The stock register's own layouts, one detail line per result row under
// the banner LBLHD1 and the heading LBLHD2: the stock (both ways), with its
// total LBLTOT at the foot, the reorder list, the bill totals and the order
// tickets.
namespace stock_layouts {

inline const QString Stock = QStringLiteral("RPTSTOCK");
inline const QString Reorder = QStringLiteral("RPTREORDER");
inline const QString BillTotals = QStringLiteral("RPTBILLS");
inline const QString OrderTickets = QStringLiteral("RPTKOT");

void registerLayouts(LayoutRegistry &registry);

} // namespace stock_layouts
