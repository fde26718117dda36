#pragma once
#include <optional>

namespace normal_range {

// The bounds of a range: of a result, or of the ages a range is for (in days).
struct Bounds
{
    std::optional<double> lower; // nothing: no lower bound
    std::optional<double> upper; // nothing: no upper bound
    bool lowerLeftOut = false;   // the lower bound itself is out of range
    bool upperLeftOut = false;   // the upper bound itself is out of range
    bool isEmpty() const { return !lower && !upper; }

    enum class Side { Below, Within, Above };

    // Where a value lies against these bounds.
    Side sideOf(double value) const
    {
        if (lower && (value < *lower || (lowerLeftOut && value == *lower)))
            return Side::Below;
        if (upper && (value > *upper || (upperLeftOut && value == *upper)))
            return Side::Above;
        return Side::Within;
    }

    bool holds(double value) const { return sideOf(value) == Side::Within; }

    // Whether every value these bounds hold, `outer` holds too.
    bool within(const Bounds &outer) const
    {
        const auto inside = [](const std::optional<double> &bound, bool leftOut, const std::optional<double> &outerBound,
                               bool outerLeftOut, bool fromBelow) {
            if (!outerBound)
                return true;
            if (!bound)
                return false;
            if (*bound == *outerBound)
                return leftOut || !outerLeftOut;
            return fromBelow ? *bound > *outerBound : *bound < *outerBound;
        };
        return inside(lower, lowerLeftOut, outer.lower, outer.lowerLeftOut, true)
               && inside(upper, upperLeftOut, outer.upper, outer.upperLeftOut, false);
    }

    bool operator==(const Bounds &) const = default;
};

} // namespace normal_range
