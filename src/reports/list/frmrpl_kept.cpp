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
    return QStringLiteral("THE REPORT OF %1 DATED %2 UNDER REF NO %3 IS ON NO BILL.")
        .arg(report.name.trimmed(), dates::toDisplay(report.day), QString::number(report.reference));
}

QString billOption(const report_owner::Owner &bill)
{
    return QStringLiteral("TAKE IT FOR BILL NO %1 OF %2, %3")
        .arg(QString::number(bill.billNumber), dates::toDisplay(bill.day), bill.name.trimmed());
}

} // namespace

void FRMRPL::openKeptReport(int row, const kept_reports::Report &report)
{
    Context &c = context();
    QList<report_owner::Owner> bills;
    if (!guarded(c.messages,
                 [&] { bills = report_owner::billsToChoose(c.databases.main(), report.reference, report.day); }))
        return;
    if (!bills.isEmpty()) {
        QStringList options{QStringLiteral("SHOW THE REPORT")};
        for (const report_owner::Owner &bill : bills)
            options << billOption(bill);
        const int chosen = c.messages.choose(choiceText(report), options);
        if (chosen < 0 || chosen > bills.size())
            return;
        if (chosen > 0) {
            takeKeptReport(row, report, bills.at(chosen - 1));
            return;
        }
    }
    // Shown as saved, by its reference and day under its own name: no bill is handed over.
    report_windows::handOverLine(c.session, QString::number(report.reference), report.name,
                                 report_list_search::Bill{report.day, 0}, std::nullopt);
    showWindowOf(row, report_list_actions::windowForKept(report));
}

void FRMRPL::takeKeptReport(int row, const kept_reports::Report &report, const report_owner::Owner &bill)
{
    Context &c = context();
    Database &db = c.databases.main();
    bool taken = false;
    std::optional<shown_bill::Identity> now;
    if (!guarded(c.messages,
                 [&] {
                     taken = claimed_reports::take(db, c.messages, report.table, bill, report.unclaimed(),
                                                   report.within());
                     if (taken)
                         now = shown_bill::stored(db, bill.billNumber);
                 })
        || !taken)
        return;
    // The line is the bill's from now on, and opens as its line.
    m_kept.remove(row - 1);
    m_bills[row - 1] = report_list_search::Bill{bill.day, bill.billNumber};
    m_stored.insert(bill.billNumber, now ? std::optional(report_list_search::StoredBill{now->reference, now->date,
                                                                                        now->name})
                                         : std::nullopt);
    m_grid->setText(row, report_list_search::Columns, QString::number(bill.billNumber));
    openLine(row);
}
