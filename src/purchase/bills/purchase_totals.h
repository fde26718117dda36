#pragma once
#include <QString>
#include <QtGlobal>

// A purchase bill's figures from its gross total and the two percentage
// boxes: the discount, the GST on the gross total (before the discount) and
// the net amount = (total − discount) + GST, each part a whole number.
namespace purchase_totals {

struct Entry
{
    qint64 grossPaise = 0;
    QString discountBox; // "Disc %" as typed
    QString gstBox;      // "GST %" as typed
};

struct Figures
{
    double discountPercent = 0; // the number the box begins with, 0 when not above 0
    qint64 discountPaise = 0;   // gross × percent / 100, to the paisa (a half to the even neighbour)
    double gstPercent = 0;
    qint64 gst = 0;             // gross × GST percent / 100 in whole rupees
    qint64 lessDiscount = 0;    // gross − discount in whole rupees
    qint64 net = 0;             // lessDiscount + gst
    QString discountBox;        // the box afterwards: "0" when its percent is not above 0
    QString totalCaption, discountCaption, gstCaption, netCaption; // "##,###.00"
};

Figures figures(const Entry &entry);

// The GST percent of a bill stored without it: the percent with the fewest
// decimals that gives the stored GST amount (whole rupees) on the stored gross
// total, so that the bill's figures come back as stored. 0 for a GST of 0.
double storedGstPercent(qint64 grossPaise, qint64 gst);

// The figures of the held order lines (the hidden TOTAL button): the GST is
// the last GST percent in use applied to `vaton`, not rounded, and the net
// the total plus that GST less the discount, as a whole number.
struct OrderEntry
{
    qint64 totalPaise = 0;
    QString discountBox;
    double gstPercent = 0; // left by the last bill figures
    qint32 vaton = 0;      // left by the last grid total
};

struct OrderFigures
{
    double discountPercent = 0;
    qint64 discountPaise = 0;
    float gst = 0;
    QString totalBox; // txttot
    QString gstBox;   // the GST percent as plain text
    QString netBox;   // txtnet
};

OrderFigures orderFigures(const OrderEntry &entry);

// A percentage box: the amount its text reads as when above 0, else 0.
double percentOf(const QString &box);
// An amount as the totals show it: 1,080.00, .00, -5.00.
QString caption(double rupees);

} // namespace purchase_totals
