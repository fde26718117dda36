#include "masters/lists/title_list.h"

#include "common/numbers.h"

#include <algorithm>

namespace title_list {

using namespace master_grid;

static std::optional<QVariantList> valuesOf(const Line &line)
{
    if (std::all_of(line.begin(), line.end(), isBlank))
        return std::nullopt;
    const double order = numbers::numberOf(line.value(2));
    return QVariantList{orBlank(line.value(0)), orBlank(line.value(1)), order > 0 ? order : 0.0};
}

const master_table::Shape &shape()
{
    static const master_table::Shape titles{
        QStringLiteral("GN_MAST"),
        {QStringLiteral("GN_CODE"), QStringLiteral("GN_NAME"), QStringLiteral("GN_SL")},
        {QString(), QString(), QStringLiteral("0")},
        QStringLiteral("GN_SL"),
        valuesOf,
        false,
        {}};
    return titles;
}

} // namespace title_list
