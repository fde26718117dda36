/*
 * Describes the doctors' table to master_table, which does the reading and saving; valuesOf()
 * decides for each grid line whether it is written and with what values.
 */
#include "masters/lists/doctor_list.h"

#include "common/numbers.h"

namespace doctor_list {

using namespace master_grid;

static std::optional<QVariantList> valuesOf(const Line &line)
{
    const QString name = orBlank(line.value(1));
    if (isBlank(name))
        return std::nullopt;
    // The values must stand in the order of the shape's columns, SN, DR_NAME, CPER, because they
    // are matched by position.
    return QVariantList{orBlank(line.value(0)), name, numbers::numberOf(line.value(2))};
}

const master_table::Shape &shape()
{
    static const master_table::Shape doctors{QStringLiteral("DNMK"),
                                             {QStringLiteral("SN"), QStringLiteral("DR_NAME"), QStringLiteral("CPER")},
                                             {},
                                             QStringLiteral("DR_NAME"),
                                             valuesOf,
                                             true,
                                             {}};
    return doctors;
}

} // namespace doctor_list
