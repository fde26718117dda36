/*
 * Settles which saved report a window works on, asking the person when several qualify. openOnLine
 * reads a bill's reports, lets an offered claim change that set, and then picks from it.
 * storeAsking runs the caller's attempt in a loop, where the person's answer becomes the target of
 * the next attempt, until one stores, is refused, fails or is declined. Both put a list to the
 * person through choose, whose options stand in the order of the reports, so the index answered
 * leads back to the report.
 */
#include "reports/shared/report_choices.h"

#include "common/dates.h"
#include "reports/shared/claimed_reports.h"
#include "reports/shared/report_windows.h"
#include "ui/guarded.h"
#include "ui/message_service.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReportChoices, "pathlab.reports.owner")

namespace report_choices {

QString option(const report_owner::Report &report)
{
    // One arg call with three texts fills the places in a single pass, so a name that itself holds
    // "%2" is shown as it is.
    return QStringLiteral("THE REPORT OF %1 DATED %2%3")
        .arg(report.name.trimmed(), dates::toDisplay(report.day),
             report.billNumber ? QString() : QStringLiteral(", ON NO BILL"));
}

std::optional<report_owner::Report> choose(MessageService &messages, const QString &text,
                                           const QList<report_owner::Report> &reports)
{
    QStringList options;
    for (const report_owner::Report &report : reports)
        options << option(report);
    const int chosen = messages.choose(text, options);
    // An index outside the list counts as no choice, which keeps at() below within its bounds.
    if (chosen < 0 || chosen >= reports.size())
        return std::nullopt;
    return reports.at(chosen);
}

QString openWhich(const report_owner::Owner &bill, qsizetype count)
{
    return QStringLiteral("BILL NO %1 OF %2 HOLDS %3 REPORTS. OPEN WHICH ?")
        .arg(QString::number(bill.billNumber), dates::toDisplay(bill.day), QString::number(count));
}

Opened openOnLine(Database &db, MessageService &messages, const QString &table, const report_owner::BillChoice &bill,
                  const report_owner::Rows &within)
{
    Opened opened;
    QList<report_owner::Report> reports = report_owner::reportsOf(db, table, bill.owner, within);
    opened.taken = claimed_reports::offer(db, messages, table, bill, !reports.isEmpty(), within);
    // The list read before the offer may lack the report just taken; if it was empty and now holds
    // one, that one opens without a question.
    if (opened.taken)
        reports = report_owner::reportsOf(db, table, bill.owner, within);
    if (reports.size() == 1)
        opened.report = reports.first();
    else if (reports.size() > 1)
        opened.report = choose(messages, openWhich(bill.owner, reports.size()), reports);
    // Tells two empty answers apart: false for a bill with no reports, true for one with three
    // where the person picked none.
    opened.noneChosen = reports.size() > 1 && !opened.report;
    return opened;
}

std::optional<held_reports::Held>
storeAsking(MessageService &messages, held_reports::Target target,
            const std::function<held_reports::Outcome(const held_reports::Target &target)> &attempt)
{
    for (;;) {
        held_reports::Outcome outcome;
        if (!guarded(messages, [&] { outcome = attempt(target); }))
            return std::nullopt;
        if (outcome.refusal) {
            messages.inform(*outcome.refusal);
            return std::nullopt;
        }
        if (outcome.stored) {
            if (outcome.told) {
                qCInfo(lcReportChoices) << "report" << outcome.held.number << "saved on bill" << outcome.held.standsOn
                                        << "which another desk took it for meanwhile";
                messages.inform(*outcome.told);
            }
            return outcome.held;
        }
        // Asked outside the saving transaction, which took no lock while the
        // person answers; the save then goes on over the report chosen.
        std::optional<held_reports::Found> over;
        if (outcome.found.size() == 1) {
            if (messages.askUnforeseen(report_windows::ReplaceQuestion))
                over = outcome.found.first();
        } else {
            QList<report_owner::Report> reports;
            for (const held_reports::Found &found : outcome.found)
                reports << found.report;
            // `reports` was filled in the order of `found`, so a position in one is the same
            // position in the other, which also carries the version.
            if (const std::optional<report_owner::Report> chosen = choose(messages, ReplaceWhich, reports))
                over = outcome.found.at(reports.indexOf(*chosen));
        }
        if (!over)
            return std::nullopt;
        // With report 12 held at version 3 and found at version 4, only the version moves to 4 for
        // the next attempt.
        if (target.held && target.held->number == over->report.number) {
            target.held->version = over->version; // saved over on another desk: where it stood stays as read
        } else {
            // Another report replaces whatever was held: its own fields come from the one found,
            // the bill to save on from the target's owner, empty when that has none.
            const std::optional<qint64> savesOn =
                target.owner.hasBill() ? std::optional<qint64>(target.owner.billNumber) : std::nullopt;
            target.held = held_reports::Held{over->report.number, over->report.reference, over->report.billNumber,
                                             savesOn,           over->version,          target.owner.billNumber};
        }
    }
}

} // namespace report_choices
