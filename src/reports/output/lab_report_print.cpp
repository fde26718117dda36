/*
 * Turns the rows of the print work table into one laboratory report and sends it to the preview or
 * the printer. The run gathers the window's boxes, the session's values, the rows and the
 * signature lines first, then hands them to prepare, which works from its arguments without
 * touching the window or a printer. The six PRT entry points differ only in the design they pass
 * on, and runFor followed by runOf leads from a settings row to one of them. The work table has to
 * be filled before a run starts, because it is read once.
 */
#include "reports/output/lab_report_print.h"

#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "masters/lists/signature_blocks.h"
#include "output/layouts/layout_registry.h"
#include "output/print/report_output.h"
#include "reports/results/frmrp.h"
#include "reports/output/lab_report_rows.h"
#include "ui/context.h"
#include "ui/guarded.h"
#include "ui/output_services.h"

#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>

Q_LOGGING_CATEGORY(lcLabReportPrint, "pathlab.reports.print")

namespace lab_report_print {

namespace {

const QColor MarkedResultColour(192, 0, 0);

} // namespace

// The order fixed by this query is the printed order, since completing the rows later only appends
// after them.
ReportRows workTableRows(Database &workTables)
{
    return ReportRows::fromRecords(workTables.rows(QStringLiteral("SELECT * FROM TEMP_DT_PRINT ORDER BY S_CODE")));
}

Prepared prepare(const Inputs &inputs, const Settings &settings, ReportRows rows)
{
    // Tested before the rows are completed, because complete adds spacers and an end-of-report
    // line even to nothing, and an empty report would then count as printable. The null layout
    // returned here is what run tests for.
    if (rows.count() == 0)
        return {};
    lab_report_rows::Completed completed =
        lab_report_rows::complete(std::move(rows), inputs.notes, inputs.testName, settings.DBDL);
    const lab_report_layouts::Kind kind = lab_report_layouts::kindFor(inputs.testName);
    // The comma expression makes registration the initializer of a static, so it happens once, on
    // the first call that has rows, and before create looks a name up below.
    static const bool registered = (lab_report_layouts::registerLayouts(layoutRegistry()), true);
    Q_UNUSED(registered);
    // A culture test in medium type without the method column, for instance, asks for RPTCU_M_WM.
    std::unique_ptr<ReportLayout> layout =
        layoutRegistry().create(lab_report_layouts::nameOf(kind, inputs.design.layouts));
    // Only the rows member is moved away, so completed.lineCount is still good for the return
    // below.
    layout->bind(std::move(completed.rows));
    layout->setTopMargin(settings.DTPM);
    layout->setLeftMargin(settings.DlFM);
    layout->setRightMargin(settings.DrTM);
    layout->setBottomMargin(settings.DftM);
    // The quirk table is indexed by the numeric value of the kind, Culture 0 to General 3, so
    // reordering the Kind enumerators means reordering the tables too.
    lab_report_dressing::dress(*layout, (*inputs.design.quirks)[size_t(kind)], inputs.screen, settings,
                               inputs.signatures, inputs.pictureFolder, inputs.now);
    if (inputs.colour)
        layout->section(SectionKind::Detail).find(QStringLiteral("Text2"))->emphasisColour = MarkedResultColour;
    return {std::move(layout), completed.lineCount};
}

// The title and the age-sex text come from the session and the time from a member of the window;
// the other values are the boxes' text at the moment of the call.
lab_report_dressing::Screen screenOf(const FRMRP &window, const Context &context)
{
    lab_report_dressing::Screen screen;
    screen.reference = window.TXTREF->text();
    screen.billNumber = window.TXTBILL->text();
    screen.billDate = window.TXTRDT->text();
    screen.billTime = window.CTM;
    screen.reportingDate = window.txtcdt->text();
    screen.doctor = window.TXTDR->text();
    screen.title = context.session.CUR_TITLE;
    screen.name = window.txtname->text();
    screen.age = window.txtage->text();
    screen.ageSex = context.session.CUR_AGE_SEX;
    screen.specimen = window.TXTSPECI->text();
    screen.card = window.TXTCARD->text();
    screen.investigation = window.TXTINV->text();
    return screen;
}

namespace {

// The pathologist's lines as the report window loaded them; the in-charge
// line from the window's own source, the second signature block, read now,
// so that another window's load of the shared line never reaches this report.
lab_report_dressing::Signatures signaturesFor(Context &context)
{
    lab_report_dressing::Signatures signatures;
    signatures.pathologist = context.session.DOCTOR1_LINE[1];
    signatures.designation = context.session.DOCTOR1_LINE[2];
    const QString inCharge = signature_blocks::read(context.databases.main()).second[0];
    // An empty in-charge line is replaced by one space, so the dressing gets a non-empty string.
    signatures.inCharge = inCharge.isEmpty() ? QStringLiteral(" ") : inCharge;
    return signatures;
}

void focusPrintButton(QWidget *window)
{
    // The cast gives null for another kind of window or for no window, and the focus then stays
    // where it is.
    if (auto *report = qobject_cast<FRMRP *>(window))
        report->Command1->setFocus(Qt::OtherFocusReason);
}

} // namespace

OutputResult run(Context &context, QWidget *window, Database &workTables, const RunDesign &design)
{
    // Constructing the inputs also takes the clock time, through the default initializer of now.
    Inputs inputs;
    inputs.design = design;
    inputs.testName = context.session.PICK_TEXT;
    // The test of the bill the report window loaded chooses the layout:
    // PICK_TEXT may hold what another window (the utilities list) wrote into
    // it since.
    if (const auto *report = qobject_cast<const FRMRP *>(window)) {
        // Without a loaded bill the name from PICK_TEXT stands.
        if (report->loadedBill())
            inputs.testName = report->loadedBill()->testName;
        inputs.notes = report->notes();
        inputs.screen = screenOf(*report, context);
        inputs.colour = report->RPT_BLACK == 0;
    }
    inputs.pictureFolder = context.databases.dataFolder();

    ReportRows rows;
    // Both reads share one guarded call, so a failure while reading the signatures stops the
    // report even when the rows were already read.
    const bool read = guarded(context.messages, [&] {
        rows = workTableRows(workTables);
        inputs.signatures = signaturesFor(context);
    });
    // A failed read and an empty table both end in a null layout and share the exit below; there,
    // read tells them apart for the log and the returned detail.
    Prepared prepared = read ? prepare(inputs, context.settings, std::move(rows)) : Prepared{};
    if (!prepared.layout) {
        if (read)
            qCInfo(lcLabReportPrint) << "laboratory report not put out: the print work table holds no rows";
        focusPrintButton(window);
        return {OutputOutcome::NotDone, read ? QStringLiteral("no rows to print") : QStringLiteral("not read")};
    }
    ReportOutput out(context.printers, outputPrompts(context.messages), context.settings.d_kot_printer,
                     context.databases.dataFolder());
    const OutputResult result =
        context.session.PREVIEW_FLAG == -1 ? out.preview(*prepared.layout, window) : out.print(*prepared.layout);
    if (!result.done())
        qCWarning(lcLabReportPrint).noquote() << prepared.layout->name() << "not put out:" << result.detail;
    focusPrintButton(window);
    return result;
}

OutputResult PRT1(Context &context, QWidget *window, Database &workTables)
{
    return run(context, window, workTables, standardWithMethod);
}

OutputResult PRT_WM(Context &context, QWidget *window, Database &workTables)
{
    return run(context, window, workTables, standardWithoutMethod);
}

OutputResult PRT_M(Context &context, QWidget *window, Database &workTables)
{
    return run(context, window, workTables, mediumWithMethod);
}

OutputResult PRT_B(Context &context, QWidget *window, Database &workTables)
{
    return run(context, window, workTables, bigWithMethod);
}

OutputResult PRT_M_WM(Context &context, QWidget *window, Database &workTables)
{
    return run(context, window, workTables, mediumWithoutMethod);
}

OutputResult PRT_B_WM(Context &context, QWidget *window, Database &workTables)
{
    return run(context, window, workTables, bigWithoutMethod);
}

std::optional<LayoutSet> runFor(const QString &printMode, qint16 methodSwitch, qint16 typeSize)
{
    if (printMode != QLatin1String("D"))
        return std::nullopt;
    // Type size 10 with method switch 0 gives the standard set without the method column, which
    // runOf turns into PRT_WM; size 11 falls to medium.
    const TypeSize size = typeSize == 10 ? TypeSize::Standard : typeSize == 12 ? TypeSize::Big : TypeSize::Medium;
    return LayoutSet{size, methodSwitch >= 1 ? MethodColumn::Shown : MethodColumn::Left};
}

Run runOf(LayoutSet set)
{
    struct Route
    {
        const RunDesign &design;
        Run run;
    };
    // Each entry has to pair a design with the function that passes that same design to run;
    // otherwise a set would print in another set's layouts.
    static const Route routes[] = {{standardWithMethod, PRT1}, {standardWithoutMethod, PRT_WM},
                                   {mediumWithMethod, PRT_M},  {mediumWithoutMethod, PRT_M_WM},
                                   {bigWithMethod, PRT_B},     {bigWithoutMethod, PRT_B_WM}};
    for (const Route &route : routes)
        if (route.design.layouts == set)
            return route.run;
    // Three sizes times two method choices make the six routes above, so this is reached only by a
    // set that has no route, such as a newly added type size.
    return PRT1;
}

} // namespace lab_report_print
