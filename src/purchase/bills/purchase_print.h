#pragma once
#include <QString>

class ReportLayout;

// The purchase bill on the sample slip: the window's boxes and labels go into
// twelve captions by section and name; those the layout lacks are passed over.
namespace purchase_print {

inline const QString Layout = QStringLiteral("RPTSALES");

struct Screen
{
    QString billNumber;      // txtkot
    QString date;            // txtdt
    QString counter;         // TXTTBL
    QString time;            // TM
    QString party;           // txtname
    QString total;           // the gross total as plain text
    QString discountPercent; // txtdisp
    QString discountAmount;  // lbldisamt
    QString gstPercent;      // TXTTXP
    QString gstAmount;       // LBLSVAMT
    QString inWords;         // the net amount in words
    QString net;             // LBLNETAMT
};

void fill(ReportLayout &layout, const Screen &screen);

} // namespace purchase_print
