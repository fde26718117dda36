// OK and DESCRIPTIVE: the run-time questions, the dues rule, the chosen
// tests copied into the print work table and put out on the report layouts
// of the type size or as a named report, and their bill lines marked printed.
#include "reports/results/frmrp.h"

#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "output/layouts/layout_registry.h"
#include "output/print/report_output.h"
#include "reports/output/named_reports.h"
#include "reports/output/lab_report_print.h"
#include "reports/output/report_print_runs.h"
#include "reports/saved/report_print_table.h"
#include "reports/saved/report_work_tables.h"
#include "reports/saved/saved_results_write.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/output_services.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReportOutput, "pathlab.reports.output")

void FRMRP::CMDOK_Click()
{
    dispatch(false);
}

void FRMRP::CMD_R_C_Click()
{
    dispatch(true);
}

// The dues rule, the work table holding the report on screen, and the
// report on screen being the one stored.
bool FRMRP::putOutAllowed()
{
    // dispatch() reads m_savedWork and m_loaded without testing them once this returns true, so a
    // true answer must go on meaning that both are set.
    const Settings &settings = context().settings;
    MessageService &messages = context().messages;
    // Dues hold the report back only while D_DUE_RPT is below 1; from 1 upwards it goes out with
    // dues open.
    if (settings.D_DUE_RPT < 1 && T_DUE_AMT_BL > 0) {
        messages.inform(QStringLiteral("YOUR REPORT IS PENDING CLEAR DUES  Rs./ ") + QString::number(T_DUE_AMT_BL));
        return false;
    }
    // The work table holds the last save: of this bill, and what the grid shows.
    if (!m_savedWork || !m_loaded || m_savedWork->billNumber != m_loaded->billNumber || m_results.hasUnsavedChanges()) {
        messages.inform(QStringLiteral("THE REPORT ON SCREEN IS NOT SAVED. PRESS PRINT OR PRINT PREVIEW FIRST"));
        return false;
    }
    // Another desk may have saved the bill's report since this window loaded
    // or saved it: values that are not the stored ones are never printed.
    saved_versions::Version stored;
    // The version is read from the database at the moment of printing, as the one in m_loaded
    // dates from the last load or save in this window.
    if (!guarded(messages, [&] {
            stored = saved_results_write::storedVersion(context().databases.main(), m_loaded->billNumber);
        }))
        return false;
    if (stored != m_loaded->savedVersion) {
        if (messages.ask(QStringLiteral("THE REPORT OF THIS BILL WAS SAVED ON ANOTHER DESK AFTER IT WAS SAVED HERE. "
                                        "NOTHING IS PRINTED. LOAD THE SAVED REPORT ?")))
            reloadBill();
        // False even after a reload: the person sees the newly loaded values first and has to
        // start the output again.
        return false;
    }
    return true;
}

void FRMRP::dispatch(bool descriptive)
{
    Context &c = context();
    Settings &settings = c.settings;
    MessageService &messages = c.messages;
    QList<report_print_table::Chosen> chosen;
    for (int row = 0; row < RLIST->count(); ++row)
        if (const QListWidgetItem *entry = RLIST->item(row); entry->isSelected())
            chosen.append({entry->text(), entry->data(Qt::UserRole).toString()});
    // With D_END_RPT at 1 or more an empty choice is allowed, because the end row still gives the
    // work table something to hold.
    if (chosen.isEmpty() && settings.D_END_RPT < 1) {
        messages.inform(QStringLiteral("NO TEST IS CHOSEN. NOTHING IS PRINTED."));
        return;
    }
    // -1 stands for yes and 0 for no, here and in RPT_BLACK; SelectPrinter() compares both with
    // -1.
    RPT_DES_P = descriptive ? -1 : 0;
    // The answer is written into the settings themselves, 0 with the header and 1 without, so it
    // still stands for a later descriptive run, which does not ask.
    if (!descriptive && settings.D_RPT_TY_RNTM >= 1)
        settings.D_RPT_TY = messages.ask(QStringLiteral("PRINT WITH HEADER")) ? 0 : 1;
    // The question is put only when D_BL_CL is 1 or more. Yes gives 0; a no, or no question at
    // all, gives -1.
    RPT_BLACK = settings.D_BL_CL >= 1 && messages.ask(QStringLiteral("COLOUR PRINT")) ? 0 : -1;
    if (!putOutAllowed())
        return;

    TXTINV->setText(report_print_table::investigationOf(chosen));
    const QString investigation = TXTINV->text();

    // The header comes from the last save, not from the boxes on screen, so the end row agrees
    // with the saved results.
    const report_work_save::Header &h = m_savedWork->header;
    // The values are matched to the fields of EndRow by position, so their order must follow its
    // declaration. A blank mobile number is replaced by a single space.
    report_print_table::EndRow end{h.specimen, T_S_NAME, CB_AGE, h.reportingDate, m_savedWork->reference,
                                   h.collectionDate, h.doctor, h.mobile.trimmed().isEmpty() ? QStringLiteral(" ") : h.mobile,
                                   h.signatures, h.footers, h.letterHead};
    // Must be finished before putOut(), since the work table filled here is what gets printed. The
    // end row is passed only when the settings ask for it; otherwise fill() receives a null
    // pointer.
    if (!guarded(messages, [&] {
            KE = report_print_table::fill(c.databases.main(), chosen, m_savedWork->reference, investigation,
                                          settings.D_END_RPT >= 1 ? &end : nullptr);
        }))
        return;

    const OutputResult result = putOut();
    // Leaving here keeps the bill lines unmarked, so a report that did not come out does not count
    // as printed.
    if (!result.done()) {
        qCInfo(lcReportOutput).noquote() << "report of bill" << m_savedWork->billNumber << "not put out:" << result.detail;
        return;
    }
    std::optional<QString> refused;
    if (!guarded(messages, [&] { refused = report_print_table::markPrinted(c.databases.main(), m_loaded->shown, chosen); }))
        return;
    // The report is already out at this point; only the marking was refused, and the window stays
    // as it is.
    if (refused) {
        messages.inform(*refused);
        return;
    }
    Frame1->hide();
    if (!descriptive)
        focusByPerson(TXTRDT);
}

// By the print mode: "D" the report layouts of the type size, anything else
// the named reports.
OutputResult FRMRP::putOut()
{
    Context &c = context();
    const Settings &settings = c.settings;
    const std::optional<lab_report_layouts::LayoutSet> set =
        lab_report_print::runFor(settings.D_PRINT_MOD, settings.D_MTHD_SHOW, settings.D_FT_SZ);
    // No layout set for these settings means the named reports, which go to the printer from
    // d_kot_printer.
    if (!set)
        return SelectPrinter(settings.d_kot_printer);
    const report_print_runs::Run *run = report_print_runs::find(*set);
    // A set can be asked for that has no run; the person is told, and the same text goes back as
    // the detail that dispatch() logs.
    if (!run) {
        const QString message = report_print_runs::notAvailableMessage(*set);
        c.messages.inform(message);
        return {OutputOutcome::NotDone, message};
    }
    return (*run)(c, this, c.databases.main());
}

OutputResult FRMRP::SelectPrinter(const QString &printerName)
{
    Context &c = context();
    const Settings &settings = c.settings;
    // Filled by position as well, so the order must follow the declaration of Choice; the two
    // flags turn -1 into true.
    named_reports::Choice choice{settings.D_RPT_TY, settings.D_MTHD_SHOW, settings.D_BG, settings.D_RPT_DES,
                                 RPT_DES_P == -1, RPT_BLACK == -1};
    const std::optional<QString> name = named_reports::reportName(choice);
    // Must come before create(), which looks the layout up by name. A choice without a name and a
    // name without a layout both end in the message below.
    named_reports::registerLayouts(layoutRegistry());
    std::unique_ptr<ReportLayout> layout = name ? layoutRegistry().create(*name) : nullptr;
    if (!layout) {
        const QString message = QStringLiteral("THE DESCRIPTIVE REPORT WITH METHOD IS NOT AVAILABLE. NOTHING IS PRINTED.");
        c.messages.inform(message);
        return {OutputOutcome::NotDone, message};
    }
    // Margins are settled before any row is read, so wrong settings stop the output without
    // touching the work table.
    if (!named_reports::applyMargins(*layout, settings)) {
        const QString message = QStringLiteral("THE REPORT MARGINS IN THE SETTINGS ARE NOT CORRECT. NOTHING IS PRINTED.");
        c.messages.inform(message);
        return {OutputOutcome::NotDone, message};
    }
    ReportRows rows;
    if (!guarded(c.messages, [&] {
            // Reads back the rows that dispatch() has just put into the work table, in print
            // order.
            rows = ReportRows::fromRecords(
                c.databases.main().rows(report_work_tables::selectInPrintOrder(QStringLiteral("TEMP_DT_PRINT"))));
        }))
        return {OutputOutcome::NotDone, QStringLiteral("the print work table could not be read")};
    // The rows are moved into the layout, so `rows` must not be used after this.
    layout->bind(std::move(rows));
    ReportOutput out(c.printers, outputPrompts(c.messages), printerName, c.databases.dataFolder());
    return out.print(*layout);
}
