/*
 * Keeps one table, shared by the whole program, from type size and method choice to the function
 * that prints that layout. A setting is turned into a size, size and method choice together form
 * the key, and a null result from the lookup is the case the message is written for.
 */
#include "reports/report_print_runs.h"

#include "reports/lab_report_print.h"

#include <map>
#include <utility>

namespace report_print_runs {

namespace {

// The standard type's runs are built; the medium and big types' are not yet.
std::map<std::pair<TypeSize, bool>, Run> &runs()
{
    // Built on the first call, so a run registered while other static objects are still being set
    // up finds the standard entries already in place.
    static std::map<std::pair<TypeSize, bool>, Run> registered{
        {{TypeSize::Standard, true}, &lab_report_print::PRT1},
        {{TypeSize::Standard, false}, &lab_report_print::PRT_WM},
    };
    return registered;
}

} // namespace

TypeSize typeSizeOf(int setting)
{
    if (setting == 10)
        return TypeSize::Standard;
    if (setting == 12)
        return TypeSize::Big;
    return TypeSize::Medium;
}

void add(TypeSize size, bool withMethod, Run run)
{
    runs()[{size, withMethod}] = std::move(run);
}

void remove(TypeSize size, bool withMethod)
{
    runs().erase({size, withMethod});
}

const Run *find(TypeSize size, bool withMethod)
{
    const auto found = runs().find({size, withMethod});
    // Points into the map itself: adding other runs leaves it valid, removing this one does not.
    return found == runs().end() ? nullptr : &found->second;
}

QString notAvailableMessage(TypeSize size, bool withMethod)
{
    const char *type = size == TypeSize::Standard ? "STANDARD" : size == TypeSize::Big ? "BIG" : "MEDIUM";
    return QStringLiteral("THE %1 TYPE REPORT LAYOUT %2 IS NOT AVAILABLE. NOTHING IS PRINTED.")
        .arg(QString::fromLatin1(type), withMethod ? QStringLiteral("WITH METHOD") : QStringLiteral("WITHOUT METHOD"));
}

} // namespace report_print_runs
