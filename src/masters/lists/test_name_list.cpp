#include "masters/lists/test_name_list.h"

#include "common/numbers.h"

namespace test_name_list {

using namespace master_grid;

static std::optional<QVariantList> valuesOf(const Line &line)
{
    const QString name = orBlank(line.value(1));
    if (isBlank(name))
        return std::nullopt;
    return QVariantList{numbers::roundHalfEven(numbers::numberOf(line.value(0))), name, orBlank(line.value(2)),
                        orBlank(line.value(3)), orBlank(line.value(4))};
}

const master_table::Shape &shape()
{
    const QString blank = QStringLiteral(" ");
    static const master_table::Shape tests{
        QStringLiteral("TNMK"),
        {QStringLiteral("T_CODE"), QStringLiteral("TEST_NAME"), QStringLiteral("AKEY"), QStringLiteral("DV"),
         QStringLiteral("PV")},
        {QString(), QString(), QString(), blank, blank},
        QStringLiteral("T_CODE"),
        valuesOf,
        true,
        {{QStringLiteral("TS_TYPE"), blank},
         {QStringLiteral("PRICE"), 0.0},
         {QStringLiteral("TEST_GROUP"), blank},
         {QStringLiteral("TEST_GROUP_CODE"), QStringLiteral("0")},
         {QStringLiteral("RPT_TYPE"), blank}}};
    return tests;
}

} // namespace test_name_list
