/*
 * Turns paise totals and percentages into the rupee figures and captions a bill or an order shows.
 * figures() and orderFigures() take the discount in paise and round to whole rupees late, halves
 * going to the even neighbour. storedGstPercent() searches backwards through the same GST steps as
 * figures(), so a change to the rounding in one has to be made in the other.
 */
#include "purchase/bills/purchase_totals.h"

#include "common/numbers.h"

#include <cmath>

namespace purchase_totals {

double percentOf(const QString &box)
{
    const double percent = numbers::amountOf(box);
    return percent > 0 ? percent : 0.0;
}

QString caption(double rupees)
{
    return numbers::formatPattern(rupees, QStringLiteral("##,###.00"));
}

static qint64 percentOfPaise(qint64 paise, double percent)
{
    return numbers::roundHalfEven(double(paise) * percent / 100.0);
}

static qint64 wholeRupees(qint64 paise)
{
    return numbers::roundHalfEven(numbers::fromPaise(paise));
}

Figures figures(const Entry &entry)
{
    Figures f;
    f.discountPercent = percentOf(entry.discountBox);
    f.discountBox = f.discountPercent > 0 ? entry.discountBox : QStringLiteral("0");
    f.discountPaise = percentOfPaise(entry.grossPaise, f.discountPercent);
    f.lessDiscount = wholeRupees(entry.grossPaise - f.discountPaise);
    f.gstPercent = percentOf(entry.gstBox);
    // Rounded twice, to the paisa and then to the rupee: 100050 paise at 5 % is 5002.5, so 5002
    // paise, so 50 rupees.
    f.gst = wholeRupees(percentOfPaise(entry.grossPaise, f.gstPercent));
    f.net = f.lessDiscount + f.gst;
    f.totalCaption = caption(numbers::fromPaise(entry.grossPaise));
    f.discountCaption = caption(numbers::fromPaise(f.discountPaise));
    f.gstCaption = caption(double(f.gst));
    f.netCaption = caption(double(f.net));
    return f;
}

double storedGstPercent(qint64 grossPaise, qint64 gst)
{
    if (gst == 0 || grossPaise == 0)
        return 0;
    // The factor 10000 is 100 for rupees to paise times 100 for percent: 180 on 100000 paise gives
    // 18.
    const double exact = double(gst) * 10000.0 / double(grossPaise);
    // For 17 on 33300 paise the exact percent is about 5.105; 5 already gives 1665 paise, so 17,
    // and is returned.
    for (int decimals = 0; decimals <= 4; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        const double percent = double(numbers::roundHalfEven(exact * scale)) / scale;
        if (percent > 0 && wholeRupees(percentOfPaise(grossPaise, percent)) == gst)
            return percent;
    }
    // Reached when no percent of up to four decimals reproduces the stored amount.
    return exact;
}

OrderFigures orderFigures(const OrderEntry &entry)
{
    OrderFigures f;
    f.discountPercent = percentOf(entry.discountBox);
    f.discountPaise = percentOfPaise(entry.totalPaise, f.discountPercent);
    f.gst = float(entry.gstPercent * double(entry.vaton) / 100.0);
    f.totalBox = caption(numbers::fromPaise(entry.totalPaise));
    f.gstBox = numbers::singleText(float(entry.gstPercent));
    const double net = numbers::fromPaise(entry.totalPaise - f.discountPaise) + double(f.gst);
    f.netBox = caption(double(numbers::roundHalfEven(net)));
    return f;
}

} // namespace purchase_totals
