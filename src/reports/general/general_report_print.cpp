#include "reports/general/general_report_print.h"

#include "common/dates.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "masters/lists/signature_blocks.h"
#include "output/layouts/layout_registry.h"
#include "output/print/report_output.h"
#include "reports/general/general_report_bill.h"
#include "reports/general/general_report_layout.h"
#include "reports/saved/report_bill.h"
#include "reports/shared/report_choices.h"
#include "reports/shared/whose_bill.h"
#include "reports/general/saved_general_reports.h"
#include "ui/context.h"
#include "ui/guarded.h"
#include "ui/output_services.h"

#include <QLoggingCategory>
#include <QSqlRecord>

Q_LOGGING_CATEGORY(lcGeneralReportPrint, "pathlab.reports.general")

namespace general_report {

namespace {

LayoutRegistry &registered()
{
    static const bool once = (registerLayouts(layoutRegistry()), true);
    Q_UNUSED(once);
    return layoutRegistry();
}

// The pathologist's lines as the window loaded them; the in-charge line
// from the second signature block, read now.
lab_report_dressing::Signatures signaturesOf(Context &context)
{
    const QString inCharge = signature_blocks::read(context.databases.main()).second[0];
    return {context.session.DOCTOR1_LINE[1], context.session.DOCTOR1_LINE[2], inCharge};
}

// The header the person left blank filled from the bill the report is
// written for: the investigation with the bill's test, the date of
// collection with the day of the bill (the bill stored under, else the one
// the reference and report date name). Throws DbError.
Screen withBillHeader(Database &db, Screen screen)
{
    if (screen.investigation.trimmed().isEmpty())
        screen.investigation = screen.testName;
    if (screen.receivingDate.trimmed().isEmpty() && screen.owner && screen.owner->hasBill()) {
        screen.receivingDate = dates::toDisplay(screen.owner->day);
    } else if (screen.receivingDate.trimmed().isEmpty()) {
        const QDate reportDay = dates::parseDayMonthYear(screen.reportDate).value_or(QDate());
        const BillLookup bill = findBill(db, screen.testName, screen.reference, reportDay);
        if (bill.kind == BillLookup::Kind::Found && bill.billDate.isValid())
            screen.receivingDate = dates::toDisplay(bill.billDate);
    }
    return screen;
}

// The named layout dressed over the work table's rows; nothing when the
// table is empty or cannot be read.
std::unique_ptr<ReportLayout> prepared(Context &context, const QString &name, const Screen &typed)
{
    ReportRows rows;
    lab_report_dressing::Signatures signatures;
    Screen screen;
    if (!guarded(context.messages, [&] {
            rows = readForPrint(context.databases.main());
            signatures = signaturesOf(context);
            screen = withBillHeader(context.databases.main(), typed);
        }))
        return nullptr;
    if (rows.count() == 0) {
        qCInfo(lcGeneralReportPrint) << "general report not put out: the print work table holds no rows";
        return nullptr;
    }
    std::unique_ptr<ReportLayout> layout = registered().create(name);
    layout->bind(printRows(std::move(rows)));
    dress(*layout, screen, context.settings, signatures, context.databases.dataFolder());
    return layout;
}

OutputResult notPutOut()
{
    return {OutputOutcome::NotDone, QStringLiteral("nothing to put out")};
}

// The bill the report is stored under, known to the person where it is
// another patient's (whose_bill): the bill shown, or the one the reference
// and date typed name. False when the person keeps the report from it.
// Throws DbError.
bool ownerSettled(Context &context, Screen &screen)
{
    if (screen.owner)
        return whose_bill::mayStoreUnder(context.messages, *screen.owner, screen.name);
    const std::optional<report_owner::TypedReport> typed = typedReport(screen);
    if (!typed)
        return true; // the owner says nothing is saved
    const std::optional<whose_bill::Choice> choice =
        whose_bill::typedOwner(context.databases.main(), context.messages, *typed);
    if (!choice)
        return false;
    screen.owner = choice->owner;
    screen.shownBill = choice->bill;
    return true;
}

// What the save stores over: the report the screen shows, or a new one of
// the owner's. A report shown on no bill's line is saved where it stands,
// with no bill looked for. Nothing when the person keeps the report from
// another patient's bill. Throws DbError.
std::optional<held_reports::Target> saveTarget(Context &context, Screen &screen)
{
    held_reports::Target target{{}, {}, rowsOfTest(screen.testName)};
    const std::optional<qint64> reference = report_bill::referenceNumber(screen.reference);
    if ((target.held = held_reports::over(screen.held, reference)))
        return target;
    if (!ownerSettled(context, screen))
        return std::nullopt;
    const std::optional<report_owner::Owner> owner = ownerOf(context.databases.main(), screen);
    if (!owner)
        return std::nullopt;
    target.owner = *owner;
    target.held = held_reports::over(screen.held, reference, owner);
    return target;
}

// SAVE, then savep. False when nothing is to be put out: SAVE failed, or
// savep failed, or the person kept the report from another patient's bill
// or a report saved elsewhere.
bool saveBoth(Context &context, Screen &screen, Saving &saving)
{
    Database &db = context.databases.main();
    saving.stored = false;
    if (!guarded(context.messages, [&] { SAVE(db, screen, letterheadOf(context)); }))
        return false;
    if (const std::optional<QString> refusal = saveRefusal(screen)) {
        context.messages.inform(*refusal);
        return true;
    }
    std::optional<held_reports::Target> target;
    if (!guarded(context.messages, [&] { target = saveTarget(context, screen); }) || !target)
        return false;
    const std::optional<held_reports::Held> stored = report_choices::storeAsking(
        context.messages, *target, [&](const held_reports::Target &t) { return savep(db, screen, t).outcome; });
    if (!stored)
        return false;
    saving.held = stored;
    saving.stored = true;
    return true;
}

} // namespace

Letterhead letterheadOf(const Context &context)
{
    const Session &s = context.session;
    const Settings &t = context.settings;
    Letterhead l;
    l.signatures = {s.DOCTOR1_LINE[1], s.DOCTOR1_LINE[2], s.DOCTOR1_LINE[3], s.LAB_INCHARGE_LINE};
    l.footers = {t.D_FT_ST1, t.D_FT_ST2, t.D_FT_ST3};
    l.company = {t.D_COMP_NAME, t.D_COMP_AD1, t.D_COMP_AD2, t.D_COMP_AD3, t.D_COMP_AD4, t.D_COMP_AD5};
    l.endOfReport = t.D_END_RPT;
    return l;
}

OutputResult PRT1(Context &context, QWidget *window, const Screen &screen)
{
    std::optional<QSqlRecord> paper;
    if (!guarded(context.messages, [&] { paper = context.databases.main().firstRow(QStringLiteral("SELECT RPT_TYPE FROM COMPD")); }))
        return notPutOut();
    if (paper && !paper->isNull(0))
        context.settings.D_RPT_TY = qint16(paper->value(0).toInt());
    const std::unique_ptr<ReportLayout> layout = prepared(context, LayoutName, screen);
    if (!layout)
        return notPutOut();
    ReportOutput out(context.printers, outputPrompts(context.messages), context.settings.d_kot_printer,
                     context.databases.dataFolder());
    const OutputResult result = context.session.PREVIEW_FLAG == -1 ? out.preview(*layout, window) : out.print(*layout);
    if (!result.done())
        qCWarning(lcGeneralReportPrint).noquote() << layout->name() << "not put out:" << result.detail;
    return result;
}

OutputResult SelectPrinter(Context &context, const Screen &screen, const QString &printerName)
{
    const Settings &s = context.settings;
    if (context.printers.installed().contains(printerName)) {
        context.messages.inform(printerName);
        if (s.D_RPT_TY >= 1)
            context.messages.inform(printerName);
    }
    const std::unique_ptr<ReportLayout> layout = prepared(context, namedReportName(s.D_RPT_TY, s.D_BG), screen);
    if (!layout)
        return notPutOut();
    ReportOutput out(context.printers, outputPrompts(context.messages), printerName, context.databases.dataFolder());
    return out.print(*layout);
}

OutputResult printReport(Context &context, QWidget *window, Screen &screen, Saving &saving)
{
    if (!saveBoth(context, screen, saving))
        return notPutOut();
    context.session.PREVIEW_FLAG = 0;
    return PRT1(context, window, screen);
}

OutputResult previewReport(Context &context, QWidget *window, Screen &screen, Saving &saving)
{
    if (!saveBoth(context, screen, saving))
        return notPutOut();
    if (context.settings.D_PRINT_MOD == QLatin1String("D")) {
        context.session.PREVIEW_FLAG = -1;
        return PRT1(context, window, screen);
    }
    return SelectPrinter(context, screen, context.settings.d_kot_printer);
}

} // namespace general_report
