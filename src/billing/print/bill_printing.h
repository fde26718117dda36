#pragma once
#include "billing/print/bill_print_fill.h"
#include "output/layouts/report_rows.h"

#include <functional>

class Database;
class QWidget;
class ReportLayout;
struct Context;

// Puts a saved bill on paper: the bill on one of its two letter-heads and the
// requisition slips, read back from the bill's SALES rows and filled from the
// billing window's boxes. A bill goes to the printer the settings name, or
// into a preview window; a print or preview that fails has been told to the
// person and does not count as printed.
namespace bill_printing {

using bill_print_fill::BillScreen;
using bill_print_fill::Mode;

// What finished the bill: PRINT, PRINT PREVIEW or F2 in the discount box.
enum class Command { Print, Preview, DiscountF2 };

// The saved lines of the bill whose number a box holds (with their remark
// RPT_REM), in SL order; none
// when the text is not a whole number. Throws DbError when the database fails.
ReportRows billLines(Database &db, const QString &billNumber);

class BillPrinting
{
public:
    // Preview windows open as windows of their own over `window`.
    BillPrinting(Context &context, QWidget *window);

    // After the bill was saved: asks "PRINT BILL" and prints the bill
    // (PRINT PREVIEW takes the picture letter-head when D_BILL_IMG is 1 or
    // more), then for the two buttons, when D_REQ_P is above 0, offers the
    // long or the short requisition slip. BILL_PRINTED is 0 unless the bill
    // was printed or shown.
    void offerAfterSave(Command command, const BillScreen &screen, Mode mode);

    // The bill with text letter-head: previewed when D_BILL_PP is 1 or more
    // (always in the edit mode), else printed. True when printed or shown;
    // then BILL_PRINTED is -1.
    bool PRT(const BillScreen &screen, Mode mode);
    // The bill with picture letter-head, previewed or printed by D_BILL_PP.
    bool PRTBL(const BillScreen &screen);
    // The long and the short requisition slip, always previewed.
    bool prt2(const BillScreen &screen);
    bool prt3(const BillScreen &screen);
    // The edit mode's PRINT: the saved bill printed at once on the text
    // letter-head, without questions.
    bool printSavedBill(const BillScreen &screen);

    // The bill edit window's PRINT PREVIEW: the saved bill shown at once on
    // the text letter-head, bill and reference number together, with its
    // discount lines. True when shown; then BILL_PRINTED is -1.
    bool previewEditedBill(const BillScreen &screen);

    // The cancel window's PRINT PREVIEW: the saved bill shown at once on the
    // text letter-head with its lines' remark. True when shown; then
    // BILL_PRINTED is -1.
    bool previewCancelledBill(const BillScreen &screen);

    // The dues window's bill with its new balance, previewed or printed. True
    // when put out; then BILL_PRINTED is -1.
    bool duesBill(const BillScreen &screen, bool preview);

private:
    enum class Output { Print, Preview };
    using Fill = std::function<void(ReportLayout &)>;

    // A new layout of that name bound to the bill's lines, filled and put
    // out. Nothing when the bill has no saved lines.
    bool put(const QString &layoutName, const QString &billNumber, Output output, const Fill &fill);
    bool markedPrinted(bool done);
    Output byPreviewSetting() const;

    Context &m_context;
    QWidget *m_window;
};

} // namespace bill_printing
