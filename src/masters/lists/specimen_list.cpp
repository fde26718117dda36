#include "masters/lists/specimen_list.h"

namespace specimen_list {

using namespace master_grid;

static std::optional<QVariantList> valuesOf(const Line &line)
{
    if (isBlank(line.value(0)))
        return std::nullopt;
    return QVariantList{line.value(0)};
}

const master_table::Shape &shape()
{
    static const master_table::Shape specimens{
        QStringLiteral("DSPECIMAN"), {QStringLiteral("DSP_NAME")}, {}, QStringLiteral("DSP_NAME"), valuesOf, false, {}};
    return specimens;
}

Lines read(Database &db)
{
    return master_table::read(db, shape()).lines;
}

} // namespace specimen_list
