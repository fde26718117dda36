// The stock register's DISPLAY and the report procedures it runs.
#include "purchase/stock/frmstock.h"

#include "common/numbers.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "output/layouts/layout_registry.h"
#include "purchase/stock/stock_layouts.h"
#include "registers/shared/register_preview.h"
#include "registers/bills/register_range.h"
#include "registers/bills/sale_bills.h"
#include "registers/sales/slip_layouts.h"
#include "ui/guarded.h"
#include "ui/message_service.h"

#include <QLineEdit>
#include <QRadioButton>

using namespace stock_reports;

namespace {

const QString NoItemFound = QStringLiteral("no item found");

// The total is a whole number, so the decimals come from the pattern alone; the conversion to
// double is exact up to 2^53.
QString totalText(qint64 total)
{
    return numbers::formatPattern(double(total), QStringLiteral("##,####.00"));
}

// The labels of a report's page header and foot.
void label(ReportLayout &layout, int section, const char *name, const QString &caption)
{
    // The name has to exist in that section of the chosen layout. In the stock layouts the LBLHD
    // labels sit in the page header and LBLTOT in the report footer, the latter only where the
    // layout closes with a total.
    layout.control(section, QString::fromLatin1(name)).setCaption(caption);
}

} // namespace

void FRMSTOCK::Command1_Click()
{
    // Only a check, made before any report is chosen; the range itself is dropped, since run() and
    // datedReport() each take it again.
    if (!range())
        return;
    const double p = percent();
    // Builds a reader of the two-argument shape datedReport() expects. The percentage and the
    // source are captured by value, because `source` is gone once the outer lambda returns.
    const auto billTotals = [p](BillTotals source) {
        return [p, source](Database &db, const Range &r) { return stock_reports::billWise(db, r, p, source); };
    };
    if (Option1->isChecked())
        datedReport(stock_layouts::BillTotals, QStringLiteral("BILL WISE DETAILS FROM"), billTotals(BillTotals::Sales));
    else if (Option2->isChecked())
        datedReport(stock_layouts::OrderTickets, QStringLiteral("KOT WISE DETAILS FROM"), &stock_reports::orderTickets);
    else if (Option3->isChecked())
        ITCAL();
    else if (Option4->isChecked())
        ITST();
    else if (Option5->isChecked()) {
        // An exact comparison: 100 runs the report, while 70 or 99.5 does nothing.
        if (p == 100)
            RPTRM();
    } else if (Option6->isChecked()) {
        // ITCAL() serves this option and Option3, and looks at the buttons itself to tell which
        // sale lines to read.
        if (p == 100)
            ITCAL();
    } else if (Option8->isChecked())
        datedReport(stock_layouts::BillTotals, QStringLiteral("BILL WISE PURCHASE DETAILS FROM"),
                    billTotals(BillTotals::Purchases));
    else if (Option7->isChecked())
        ITCALP();
    else if (Option9->isChecked())
        ITSTD();
    else if (Option10->isChecked())
        ITROD();
    else if (Option11->isChecked())
        ITCLO();
}

std::optional<Range> FRMSTOCK::range()
{
    const auto r = register_range::take(context(), TXTDT1, txtdt2);
    if (!r)
        return std::nullopt;
    // Carries the two ends over into the report functions' own range type.
    return Range{r->from, r->to};
}

// Reads the box at each call, so a changed percentage counts in the next report even before UPDATE
// stores it, and also while the box is hidden.
double FRMSTOCK::percent() const
{
    return numbers::numberOf(TXTDIS->text());
}

// Uses the text of the boxes as it stands, not the range the rows were read with.
QString FRMSTOCK::heading(const QString &words) const
{
    return words + QLatin1Char(' ') + TXTDT1->text() + QStringLiteral(" TO ") + QLatin1Char(' ') + txtdt2->text();
}

QString FRMSTOCK::laboratory() const
{
    return context().settings.D_COMP_NAME.trimmed();
}

// A filled result means that the work ran to its end. It is empty after a bad date or a database
// failure, and callers then simply stop.
std::optional<Result> FRMSTOCK::run(const Work &work)
{
    const std::optional<Range> r = range();
    if (!r)
        return std::nullopt;
    std::optional<Result> result;
    // Read before the guarded block and passed in by value, so the report functions need no access
    // to the window.
    const double p = percent();
    if (!guarded(context().messages, [&] { result = work(context().databases.main(), *r, p); }))
        return std::nullopt;
    return result;
}

// An empty result from run() passes through without a second message. An unlisted one is reported
// here and turned into an empty result, so callers need to test only one thing.
std::optional<Result> FRMSTOCK::runOverItems(const Work &work)
{
    std::optional<Result> result = run(work);
    if (result && !result->listed) {
        context().messages.inform(NoItemFound);
        return std::nullopt;
    }
    return result;
}

// Within this class the name hides the inherited show() without arguments; the calls made through
// a QWidget pointer still reach that one.
void FRMSTOCK::show(const QString &layoutName, ReportRows rows, const std::function<void(ReportLayout &)> &fill)
{
    // Both sets are needed: itemReport() takes its layout from slip_layouts, the other reports
    // theirs from stock_layouts.
    stock_layouts::registerLayouts(layoutRegistry());
    slip_layouts::registerLayouts(layoutRegistry());
    // The rows are moved on, so nothing may read them after this call.
    previewRegister(context(), this, layoutName, std::move(rows), fill);
}

void FRMSTOCK::datedReport(const QString &layoutName, const QString &words, const ReadRows &read)
{
    const std::optional<Range> r = range();
    if (!r)
        return;
    ReportRows rows;
    if (!guarded(context().messages, [&] { rows = read(context().databases.main(), *r); }))
        return;
    // Tested after the guarded read, so a database failure is not also announced as missing data.
    if (rows.count() == 0) {
        context().messages.inform(QStringLiteral("NO DATA FOUND"));
        return;
    }
    // Rewrites each row's date in place from its stored form to the one shown. Both layouts used
    // with this method print BILL_DT, and it has to happen before the rows are moved away.
    for (int row = 0; row < rows.count(); ++row)
        rows.setValue(row, QStringLiteral("BILL_DT"), sale_bills::shownDate(rows.value(row, "BILL_DT").toString()));
    // The lambda captures by reference, `words` included, so it is valid only until this method
    // returns.
    show(layoutName, std::move(rows), [&](ReportLayout &layout) {
        label(layout, 2, "LBLHD1", laboratory());
        label(layout, 2, "LBLHD2", heading(words));
    });
}

// An item-wise register through the item receipt layout, its total in txttot.
void FRMSTOCK::itemReport(const Result &result, const QString &words, const QString &waiterLine)
{
    // Set before show(), because the footer label below takes its text back from this box.
    txttot->setText(totalText(result.total));
    show(slip_layouts::ItemReceipt, result.rows, [&](ReportLayout &layout) {
        label(layout, 2, "LBLHD1", laboratory());
        label(layout, 2, "LBLHD2", heading(words));
        label(layout, 2, "LBLWT", waiterLine);
        label(layout, 5, "LBLTOT", txttot->text());
    });
}

void FRMSTOCK::ITCAL()
{
    // True only for Option6; with Option3, or neither of the two, the lines of the bills are read.
    const bool free = Option6->isChecked() && !Option3->isChecked();
    const auto result = run([free](Database &db, const Range &r, double p) {
        return stock_reports::ITCAL(db, r, p, free ? SaleLines::NonChargeable : SaleLines::Bills);
    });
    // Goes through run() and not runOverItems(), so an empty list ends here without a message.
    if (!result || !result->listed)
        return;
    itemReport(*result, QStringLiteral("ITEM WISE SALE DETAILS FROM"),
               free ? QStringLiteral("NONE CHARGEABLE SALE DETAILS") : QString());
}

void FRMSTOCK::RPTRM()
{
    if (TXTWT->text().isEmpty()) {
        context().messages.inform(QStringLiteral("Waiter Name is Not Selected"));
        return;
    }
    // Copied once, so the query and the line printed on the report name the same waiter even if
    // the box changes in between.
    const QString waiter = TXTWT->text();
    const auto result =
        runOverItems([&](Database &db, const Range &r, double p) { return stock_reports::RPTRM(db, r, p, waiter); });
    if (!result)
        return;
    itemReport(*result, QStringLiteral("WAITER WISE ITEM WISE SALE DETAILS FROM"),
               QStringLiteral("WAITER NAME : ") + QLatin1Char(' ') + waiter);
}

void FRMSTOCK::ITCALP()
{
    // The report function already has the shape of Work and is passed as it is; RPTRM() needs a
    // lambda only to add the waiter.
    const auto result = runOverItems(&stock_reports::ITCALP);
    if (!result)
        return;
    itemReport(*result, QStringLiteral("ITEM WISE PURCHASE DETAILS FROM"), QString());
}

void FRMSTOCK::ITCLO()
{
    const auto result = runOverItems(&stock_reports::ITCLO);
    if (!result)
        return;
    // The empty last argument leaves the waiter line of the shared item layout blank.
    itemReport(*result, QStringLiteral("ITEM WISE RAW MATERIAL OUT FROM"), QString());
}

void FRMSTOCK::ITST()
{
    const auto result = runOverItems(&stock_reports::ITST);
    if (!result)
        return;
    // Kept in the member as well as in txttot, so the number stays available after the preview
    // without parsing text.
    STVALTOT = result->total;
    txttot->setText(totalText(STVALTOT));
    show(stock_layouts::Stock, result->rows, [&](ReportLayout &layout) {
        label(layout, 2, "LBLHD1", laboratory());
        label(layout, 2, "LBLHD2", heading(QStringLiteral("STOCK DETAILS FROM")));
        label(layout, 5, "LBLTOT", txttot->text());
    });
}

void FRMSTOCK::ITSTD()
{
    const auto result = runOverItems(&stock_reports::ITSTD);
    if (!result)
        return;
    // Unlike ITST(), this leaves txttot as it was and formats the footer total straight from
    // STVALTOT.
    STVALTOT = result->total;
    show(stock_layouts::Stock, result->rows, [&](ReportLayout &layout) {
        label(layout, 2, "LBLHD1", laboratory());
        label(layout, 2, "LBLHD2", heading(QStringLiteral("STOCK DETAILS FROM")));
        label(layout, 5, "LBLTOT", totalText(STVALTOT));
    });
}

void FRMSTOCK::ITROD()
{
    const auto result = runOverItems(&stock_reports::ITROD);
    if (!result)
        return;
    // Sets no LBLTOT, because the reorder layout closes with a line only and has no such label.
    show(stock_layouts::Reorder, result->rows, [&](ReportLayout &layout) {
        label(layout, 2, "LBLHD1", laboratory());
        label(layout, 2, "LBLHD2", heading(QStringLiteral("REORDER LIST FROM")));
    });
}
