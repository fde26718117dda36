/*
 * Keeps one table from layout set to run, shared by add(), remove() and find(). It is filled on
 * first use with a run for each drawn set, so no set-up call is needed. Later changes last as long
 * as the process.
 */
#include "reports/output/report_print_runs.h"

#include "reports/output/lab_report_print.h"

#include <map>
#include <utility>

namespace report_print_runs {

namespace {

using lab_report_layouts::MethodColumn;
using lab_report_layouts::TypeSize;

using Key = std::pair<TypeSize, MethodColumn>;

// Only size and method tell sets apart; two sets equal in both share one run.
Key keyOf(LayoutSet set)
{
    return {set.size, set.method};
}

std::map<Key, Run> &runs()
{
    static std::map<Key, Run> registered = [] {
        std::map<Key, Run> all;
        for (const LayoutSet &set : lab_report_layouts::drawnSets())
            all[keyOf(set)] = lab_report_print::runOf(set);
        return all;
    }();
    return registered;
}

} // namespace

void add(LayoutSet set, Run run)
{
    runs()[keyOf(set)] = std::move(run);
}

void remove(LayoutSet set)
{
    runs().erase(keyOf(set));
}

const Run *find(LayoutSet set)
{
    // The pointer leads into the table itself: it must not be used after remove() for that set,
    // and add() changes the run behind it.
    const auto found = runs().find(keyOf(set));
    return found == runs().end() ? nullptr : &found->second;
}

QString notAvailableMessage(LayoutSet set)
{
    const char *type = set.size == TypeSize::Standard ? "STANDARD" : set.size == TypeSize::Big ? "BIG" : "MEDIUM";
    return QStringLiteral("THE %1 TYPE REPORT LAYOUT %2 IS NOT AVAILABLE. NOTHING IS PRINTED.")
        .arg(QString::fromLatin1(type), set.method == MethodColumn::Shown ? QStringLiteral("WITH METHOD")
                                                                          : QStringLiteral("WITHOUT METHOD"));
}

} // namespace report_print_runs
