/*
 * Words the choice between several saves of one bill: a question, and for each save an option with
 * its reference, day and first results.
 */
#include "reports/results/save_choice.h"

#include "common/dates.h"

#include <algorithm>

namespace save_choice {

namespace {

// The results an option shows of its save.
constexpr qsizetype ResultsShown = 3;

QString resultsOf(const saved_results::Lines &lines)
{
    QList<saved_results::Line> all = lines.all();
    // Stable, so lines of one grid row keep their order in the save; a line without a row sorts as
    // row 0.
    std::stable_sort(all.begin(), all.end(), [](const saved_results::Line &a, const saved_results::Line &b) {
        return a.gridRow.value_or(0) < b.gridRow.value_or(0);
    });
    QStringList results;
    for (const saved_results::Line &line : std::as_const(all)) {
        if (line.isSubHeading())
            continue;
        // Reached only with another result at hand: three results show whole, a fourth becomes
        // "...", and a trailing sub-heading adds nothing.
        if (results.size() == ResultsShown) {
            results << QStringLiteral("...");
            break;
        }
        // One arg() call for both texts, so a "%2" inside a description stays as it is.
        results << QStringLiteral("%1 %2").arg(line.description.trimmed(), line.value->trimmed());
    }
    return results.join(QStringLiteral(", "));
}

} // namespace

QString question()
{
    return QStringLiteral("THE RESULTS OF THIS BILL ARE SAVED UNDER MORE THAN ONE REF NO OR DAY: CHOOSE THE RESULTS "
                          "TO SHOW. A SAVE KEEPS THOSE ALONE.");
}

QStringList options(const saved_results::Saved &saved)
{
    QStringList options;
    // An option's index is its save's index in `saves`, whose first entry is taken as the latest.
    for (qsizetype at = 0; at < saved.saves.size(); ++at) {
        const saved_results::SaveKey &key = saved.saves.at(at);
        QString option = QStringLiteral("REF NO %1 OF %2")
                             .arg(key.reference ? QString::number(*key.reference) : QStringLiteral("-"),
                                  key.day ? dates::toDisplay(*key.day) : QStringLiteral("-"));
        if (at == 0)
            option += QStringLiteral(", SAVED LAST");
        options << option + QStringLiteral(": ") + resultsOf(saved.lines.savedUnder(key));
    }
    return options;
}

} // namespace save_choice
