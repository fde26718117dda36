#include "masters/lists/test_group_list.h"

#include "common/numbers.h"

namespace test_group_list {

using namespace master_grid;

static std::optional<QVariantList> valuesOf(const Line &line)
{
    if (isBlank(line.value(1)))
        return std::nullopt;
    return QVariantList{orBlank(line.value(0)), numbers::roundHalfEven(numbers::numberOf(line.value(1))),
                        numbers::numberOf(line.value(2)), orBlank(line.value(3))};
}

const master_table::Shape &shape()
{
    static const master_table::Shape groups{QStringLiteral("TMGP"),
                                            {QStringLiteral("TEST_GROUP"), QStringLiteral("TEST_GROUP_CODE"),
                                             QStringLiteral("TEST_GROUP_SL"), QStringLiteral("TEST_GROUP_PRINT_NAME")},
                                            {QString(), QString(), QString(), QStringLiteral(" ")},
                                            QStringLiteral("TEST_GROUP_CODE"),
                                            valuesOf,
                                            false,
                                            {}};
    return groups;
}

} // namespace test_group_list
