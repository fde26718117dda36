#pragma once
#include <QString>
#include <optional>

// The bill's discount box: an amount, or a percent of the bill's total. A
// saved bill keeps the way its discount was given, whatever the setting is
// when it is opened again.
namespace bill_discount {

// The way a saved bill's discount was given, told by what the bill stores:
// the box as typed (DISCP), the money it came to (DISCOUNT) and the total it
// was taken off (TOT_AMT). A percent when the money is that percent of the
// total, an amount when it is the box's amount; nothing when the bill has no
// discount, or its figures read alike both ways (a total of 100) or neither.
std::optional<bool> givenAsPercent(double total, double typed, double discount);

// The billing window's caption of the discount box.
QString caption(bool percent);

// A saved bill's discount as it was loaded.
struct Stored
{
    QString box;        // the discount box's text as loaded
    qint64 gross = 0;   // the total it was taken off
    float amount = 0.0f; // the money the bill stores (DISCOUNT)

    // The stored money while the box and the total are as loaded: nothing
    // then is worked out again. Nothing once either was changed.
    std::optional<float> standing(const QString &shownBox, qint64 shownGross) const;
};

} // namespace bill_discount
