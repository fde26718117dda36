#pragma once
#include <QString>
#include <QStringList>

class LayoutRegistry;

// The printed dues list, RPTSLR: the laboratory's letter-head and the
// list's title at the top of every page, the dues list's column headings
// and one line per print row, each field under its heading, and a closing
// rule.
namespace dues_list_layout {

inline const QString Name = QStringLiteral("RPTSLR");

// The print rows' fields, in the order of the grid's columns 1 to 11: the
// amounts paid at billing, collected since and in all print beside the
// bill's own, so that the list's figures and its total lines add up on paper.
inline const QStringList Fields{QStringLiteral("BILL_NO"),     QStringLiteral("BILL_DT"),  QStringLiteral("WT_NAME"),
                                QStringLiteral("SL"),          QStringLiteral("ITEM"),     QStringLiteral("QTY"),
                                QStringLiteral("RATE"),        QStringLiteral("AMOUNT"),   QStringLiteral("SALE_AMOUNT"),
                                QStringLiteral("DUES_REC"),    QStringLiteral("PAID_ALL")};

void registerLayout(LayoutRegistry &registry);

} // namespace dues_list_layout
