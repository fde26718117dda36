// The report list's lines of reports kept without a bill: shown as saved, or
// taken for a bill by the person's choice.
#include "reports/list/frmrpl.h"

#include "common/dates.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "reports/list/report_list_actions.h"
#include "reports/shared/claimed_reports.h"
#include "reports/shared/report_windows.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/message_service.h"

#include <QStringList>

namespace {

QString choiceText(const kept_reports::Report &report)
{
    // The three values go in with one arg() call, so a "%2" inside a patient's name is not taken
    // for a place to fill.
    return QStringLiteral("THE REPORT OF %1 DATED %2 UNDER REF NO %3 IS ON NO BILL.")
        .arg(report.saved.name.trimmed(), dates::toDisplay(report.saved.day), QString::number(report.saved.reference));
}

QString billOption(const report_owner::BillChoice &bill)
{
    // "BACK " appears only for a bill the report was untied from, as in "TAKE IT BACK FOR BILL NO
    // 512 OF ...".
    return QStringLiteral("TAKE IT %1FOR BILL NO %2 OF %3, %4")
        .arg(bill.untiedFrom ? QStringLiteral("BACK ") : QString(), QString::number(bill.owner.billNumber),
             dates::toDisplay(bill.owner.day), bill.owner.name.trimmed());
}

} // namespace

void FRMRPL::openKeptReport(int row, const kept_reports::Report &report)
{
    Context &c = context();
    QList<report_owner::BillChoice> bills;
    if (!guarded(c.messages, [&] { bills = report_owner::billsToChoose(c.databases.main(), report.saved); }))
        return;
    // With no bill to offer there is no question, and the report is shown at once.
    if (!bills.isEmpty()) {
        QStringList options{QStringLiteral("SHOW THE REPORT")};
        for (const report_owner::BillChoice &bill : bills)
            options << billOption(bill);
        const int chosen = c.messages.choose(choiceText(report), options);
        // Option 0 shows the report and option n takes it for bills.at(n - 1). With two bills 0 to
        // 2 are valid; a negative answer or a 3 leaves everything as it was.
        if (chosen < 0 || chosen > bills.size())
            return;
        if (chosen > 0) {
            // takeKeptReport() opens the line itself when the taking succeeds, so nothing more may
            // be shown after it.
            takeKeptReport(row, report, bills.at(chosen - 1));
            return;
        }
    }
    // Shown as saved, by its number, under its own name: no bill is handed over.
    report_windows::handOverLine(c.session, QString::number(report.saved.reference), report.saved.name,
                                 report_list_search::Bill{report.saved.day, 0}, std::nullopt, report.saved.number);
    // The window follows the table the report is saved in, not the type in column 4 as for a line
    // with a bill.
    showWindowOf(row, report_list_actions::windowForKept(report));
}

void FRMRPL::takeKeptReport(int row, const kept_reports::Report &report, const report_owner::BillChoice &bill)
{
    Context &c = context();
    Database &db = c.databases.main();
    // Stays false when take() declines without an error; the line then remains a kept report, just
    // as after a failure.
    bool taken = false;
    std::optional<shown_bill::Identity> now;
    if (!guarded(c.messages,
                 [&] {
                     taken = claimed_reports::take(db, c.messages, report.table, bill, report.saved, report.within());
                     if (taken)
                         now = shown_bill::stored(db, bill.owner.billNumber);
                 })
        || !taken)
        return;
    // The line is the bill's from now on, and opens as its line.
    m_kept.remove(row - 1);
    // `report` refers to the entry of m_kept removed just above, so from here on only `bill` may
    // be read.
    m_bills[row - 1] = report_list_search::Bill{bill.owner.day, bill.owner.billNumber};
    // The bill as stored after the taking, so that openLine() compares with this state and not
    // with one from an earlier search. A bill no longer found is recorded as nothing.
    m_stored.insert(bill.owner.billNumber, now ? std::optional(report_list_search::StoredBill{now->reference, now->date,
                                                                                               now->name})
                                               : std::nullopt);
    m_grid->setText(row, report_list_search::Columns, QString::number(bill.owner.billNumber));
    // With the entry in m_kept gone, openLine() takes the way of a line with a bill and does not
    // ask again.
    openLine(row);
}
