/*
 * Works out how a saved bill's discount was given and when its stored money still stands.
 */
#include "billing/bill/bill_discount.h"

#include "common/numbers.h"

namespace bill_discount {

std::optional<bool> givenAsPercent(double total, double typed, double discount)
{
    const qint64 money = numbers::toPaise(discount);
    const bool percent = money == numbers::toPaise(double(float(total * typed / 100.0)));
    const bool amount = numbers::roundHalfEven(typed) == numbers::roundHalfEven(discount);
    // Exactly one reading must fit: total 500, typed 10, money 50 gives true; total 100, typed 10,
    // money 10 fits both, so nothing.
    if (money == 0 || percent == amount)
        return std::nullopt;
    return percent;
}

QString caption(bool percent)
{
    return percent ? QStringLiteral("DIS. % ") : QStringLiteral("DISCOUNT");
}

std::optional<float> Stored::standing(const QString &shownBox, qint64 shownGross) const
{
    return shownBox == box && shownGross == gross ? std::optional<float>(amount) : std::nullopt;
}

} // namespace bill_discount
