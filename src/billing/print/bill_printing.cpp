/*
 * Puts a bill or a requisition slip out on the printer or in a preview window. Each print method
 * picks a layout name, an output and a fill function from bill_print_fill, and hands them to
 * put(), which reads the saved lines, builds the layout, binds, fills and outputs it. The lines
 * come from the database while the captions come from the BillScreen, so a bill must be saved
 * before it can print. The session's BILL_PRINTED carries the outcome of most bill prints; slips
 * leave it alone.
 */
#include "billing/print/bill_printing.h"

#include "billing/print/bill_layouts.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "output/layouts/layout_registry.h"
#include "output/print/preview_window.h"
#include "output/print/report_output.h"
#include "ui/context.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/output_services.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcBillPrint, "pathlab.billing.print")

namespace bill_printing {

// The number must be whole once trimmed: " 125 " finds bill 125, while "125/7" or an empty box
// gives no rows without a query. RPT_REM is read for cancelledBillShown(), which takes the remark
// from the first row.
ReportRows billLines(Database &db, const QString &billNumber)
{
    bool whole = false;
    const qint64 number = billNumber.trimmed().toLongLong(&whole);
    if (!whole)
        return ReportRows();
    return ReportRows::fromRecords(
        db.rows(QStringLiteral("SELECT SL, ITEM, QTY, RATE, AMOUNT, RPT_REM FROM SALES WHERE BILL_NO = ? ORDER BY SL"), {number}));
}

BillPrinting::BillPrinting(Context &context, QWidget *window) : m_context(context), m_window(window)
{
    // put() creates layouts by name, so the names must be registered before the first print.
    bill_layouts::registerLayouts(layoutRegistry());
}

void BillPrinting::offerAfterSave(Command command, const BillScreen &screen, Mode mode)
{
    const Settings &settings = m_context.settings;
    MessageService &messages = m_context.messages;
    // Cleared before the question, so a declined or failed print leaves 0; markedPrinted() sets -1
    // only on success.
    m_context.session.BILL_PRINTED = 0;
    if (messages.ask(QStringLiteral("PRINT BILL"))) {
        if (command == Command::Preview && settings.D_BILL_IMG >= 1)
            PRTBL(screen);
        else
            PRT(screen, mode);
    }
    // The slips are offered even when the bill was declined or did not print.
    if (command == Command::DiscountF2 || settings.D_REQ_P <= 0)
        return;
    if (!messages.ask(QStringLiteral("PRINT Requisition Slip")))
        return;
    if (messages.ask(QStringLiteral("LONG REQUISITION")))
        prt2(screen);
    else
        prt3(screen);
}

BillPrinting::Output BillPrinting::byPreviewSetting() const
{
    return m_context.settings.D_BILL_PP >= 1 ? Output::Preview : Output::Print;
}

bool BillPrinting::markedPrinted(bool done)
{
    // A failure leaves the flag as it stands, so an earlier success in the session value is not
    // undone here.
    if (done)
        m_context.session.BILL_PRINTED = -1;
    return done;
}

bool BillPrinting::PRT(const BillScreen &screen, Mode mode)
{
    // Only a new bill follows D_BILL_PP; a bill from edit or cancel is always previewed.
    const Output output = mode == Mode::NewBill ? byPreviewSetting() : Output::Preview;
    const QString pictures = m_context.databases.dataFolder();
    // The fill captures by reference, which holds because put() runs it before returning.
    return markedPrinted(put(bill_layouts::TextLetterHead, screen.billNumber, output, [&](ReportLayout &layout) {
        bill_print_fill::textLetterHead(layout, screen, m_context.settings, mode, pictures);
    }));
}

bool BillPrinting::PRTBL(const BillScreen &screen)
{
    const QString pictures = m_context.databases.dataFolder();
    return markedPrinted(put(bill_layouts::PictureLetterHead, screen.billNumber, byPreviewSetting(), [&](ReportLayout &layout) {
        bill_print_fill::pictureLetterHead(layout, screen, m_context.settings, pictures);
    }));
}

bool BillPrinting::prt2(const BillScreen &screen)
{
    return put(bill_layouts::LongSlip, screen.billNumber, Output::Preview,
               [&](ReportLayout &layout) { bill_print_fill::longSlip(layout, screen); });
}

bool BillPrinting::prt3(const BillScreen &screen)
{
    return put(bill_layouts::ShortSlip, screen.billNumber, Output::Preview,
               [&](ReportLayout &layout) { bill_print_fill::shortSlip(layout, screen); });
}

bool BillPrinting::printSavedBill(const BillScreen &screen)
{
    // Does not go through markedPrinted(), so BILL_PRINTED keeps its value.
    return put(bill_layouts::TextLetterHead, screen.billNumber, Output::Print,
               [&](ReportLayout &layout) { bill_print_fill::savedBillAtOnce(layout, screen, m_context.settings); });
}

bool BillPrinting::previewEditedBill(const BillScreen &screen)
{
    return markedPrinted(put(bill_layouts::TextLetterHead, screen.billNumber, Output::Preview,
                             [&](ReportLayout &layout) { bill_print_fill::savedBillShown(layout, screen, m_context.settings); }));
}

bool BillPrinting::previewCancelledBill(const BillScreen &screen)
{
    return markedPrinted(put(bill_layouts::TextLetterHead, screen.billNumber, Output::Preview,
                             [&](ReportLayout &layout) {
                                 bill_print_fill::cancelledBillShown(layout, screen, m_context.settings);
                             }));
}

bool BillPrinting::duesBill(const BillScreen &screen, bool preview)
{
    const QString pictures = m_context.databases.dataFolder();
    return markedPrinted(put(bill_layouts::TextLetterHead, screen.billNumber, preview ? Output::Preview : Output::Print,
                             [&](ReportLayout &layout) {
                                 bill_print_fill::duesBill(layout, screen, m_context.settings, pictures);
                             }));
}

bool BillPrinting::put(const QString &layoutName, const QString &billNumber, Output output, const Fill &fill)
{
    ReportRows lines;
    if (!guarded(m_context.messages, [&] { lines = billLines(m_context.databases.main(), billNumber); }))
        return false;
    // An unsaved bill and an unreadable number both end here, before a layout is made.
    if (lines.count() == 0) {
        qCInfo(lcBillPrint).noquote() << layoutName << "not put out: no saved lines under bill number" << billNumber;
        return false;
    }
    // The fill moves the totals rows relative to where they stand, so filling one layout twice
    // would shift them twice.
    std::unique_ptr<ReportLayout> layout = layoutRegistry().create(layoutName);
    // Binding comes before the fill, which may read the layout's rows.
    layout->bind(std::move(lines));
    fill(*layout);
    ReportOutput out(m_context.printers, outputPrompts(m_context.messages), m_context.settings.d_bill_printer,
                     m_context.databases.dataFolder());
    const OutputResult result =
        output == Output::Preview ? out.preview(*layout, m_window) : out.print(*layout);
    if (!result.done())
        qCWarning(lcBillPrint).noquote() << layoutName << "of bill" << billNumber << "not put out:" << result.detail;
    return result.done();
}

} // namespace bill_printing
