#include "purchase/stock/stock_layouts.h"

#include "output/layouts/layout_registry.h"
#include "registers/shared/layout_parts.h"

#include <vector>

namespace stock_layouts {

namespace {

enum class Kind { Text, Quantity, Amount };

// A column of a report: amounts print with two decimals, quantities with
// up to three; each is wide enough for its caption and for figures such as
// "-12,345.678" and "-9,999,999.99", and for "99,999.999" and "999,999.99",
// its caption and a unit such as "BOTTLE" also where the report is drawn
// smaller on paper as narrow as A5, its texts in type raised to the
// smallest readable and two figures side by side the gap between columns
// and a blank apart. The item column holds names of some fifteen letters on
// one line on A4 and Letter. Drawn smaller, every column prints in the
// narrow face, its caption too, so that the figures leave the item and the
// name the room of a word of fourteen capitals whole in its column, beside
// the widest figures; a date stands on one line.
struct ColumnSpec
{
    const char *field;
    const char *caption;
    int width; // twips
    Kind kind;
    int widthDrawnSmaller = 0; // where the report is drawn smaller; 0: `width`
};

constexpr int PageWidth = 9000; // twips between the margins of an A4 page
constexpr int Gap = 60;

using layout_parts::arial;
using layout_parts::arialNarrow;

enum class Foot { Line, LineAndTotal };

// A layout of one detail line per row over `columns`, left to right, closed
// by a line; the caption "TOTAL" and the total LBLTOT only where the report
// has a total to show.
std::unique_ptr<ReportLayout> columnsLayout(const QString &name, const QString &title,
                                            const std::vector<ColumnSpec> &columns, Foot foot)
{
    auto layout = std::make_unique<ReportLayout>(name);
    layout->setTitle(title);
    layout->setDefaultFont(arial(9));
    Section &header = layout->section(SectionKind::PageHeader);
    header.setHeight(1300);
    header.addLabel(QStringLiteral("LBLHD1"), {0, 0, PageWidth, 400}, QString(), arial(12, true)).alignment =
        Alignment::Centre;
    header.addLabel(QStringLiteral("LBLHD2"), {0, 420, PageWidth, 300}, QString(), arial(9)).alignment =
        Alignment::Centre;
    header.addLine(QStringLiteral("Line1"), 0, 800, PageWidth);
    header.addLine(QStringLiteral("Line2"), 0, 1150, PageWidth);
    Section &detail = layout->section(SectionKind::Detail);
    detail.setHeight(300);
    int left = 0, leftDrawnSmaller = 0;
    for (const ColumnSpec &c : columns) {
        const QString field = QString::fromLatin1(c.field);
        const bool text = c.kind == Kind::Text;
        const Alignment alignment = text ? Alignment::Left : Alignment::Right;
        // A gap of `Gap` on the right of every column, and on the left of a
        // text column after a figure, so that neighbours never touch.
        const auto place = [&](int columnLeft, int width) {
            const int pad = text && columnLeft > 0 ? Gap : 0;
            return QRect(columnLeft + pad, 0, width - Gap - pad, 280);
        };
        const int widthDrawnSmaller = c.widthDrawnSmaller > 0 ? c.widthDrawnSmaller : c.width;
        const QRect designed = place(left, c.width), drawnSmaller = place(leftDrawnSmaller, widthDrawnSmaller);
        Control &caption = header.addLabel(QStringLiteral("cap") + field, designed.translated(0, 850),
                                           QString::fromLatin1(c.caption), arial(9, true));
        caption.alignment = alignment;
        caption.fontDrawnSmaller = arialNarrow(9, true);
        Control &value = detail.addField(field, designed, field, arial(9));
        value.alignment = alignment;
        value.fontDrawnSmaller = arialNarrow(9);
        if (drawnSmaller != designed) {
            caption.rectDrawnSmaller = drawnSmaller.translated(0, 850);
            value.rectDrawnSmaller = drawnSmaller;
        }
        leftDrawnSmaller += widthDrawnSmaller;
        value.canGrow = text; // a long name wraps onto more lines
        if (c.kind == Kind::Amount)
            value.format = QStringLiteral("#,##0.00");
        else if (c.kind == Kind::Quantity)
            value.format = QStringLiteral("#,##0.###");
        left += c.width;
    }
    Section &footer = layout->section(SectionKind::ReportFooter);
    footer.setHeight(600);
    footer.addLine(QStringLiteral("Line3"), 0, 0, PageWidth);
    if (foot == Foot::Line)
        return layout;
    footer.addLabel(QStringLiteral("Label6"), {0, 60, 2000, 300}, QStringLiteral("TOTAL"), arial(11, true));
    footer.addLabel(QStringLiteral("LBLTOT"), {PageWidth - 2500, 60, 2440, 300}, QString(), arial(11, true)).alignment =
        Alignment::Right;
    return layout;
}

} // namespace

void registerLayouts(LayoutRegistry &registry)
{
    const auto T = Kind::Text, Q = Kind::Quantity, A = Kind::Amount;
    registry.add(Stock, [=] {
        return columnsLayout(Stock, QStringLiteral("STOCK DETAILS"),
                             {{"ITEM", "ITEM", 1800, T, 2000}, {"OP", "OPENING", 1120, Q, 1160},
                              {"PUR", "PURCHASE", 1360, Q, 1210}, {"SALE", "USED", 1220, Q, 1160},
                              {"STOCK", "STOCK", 1120, Q, 1190}, {"UNIT", "UNIT", 960, T, 960},
                              {"STOCK_VALUE", "VALUE", 1400, A, 1310}},
                             Foot::LineAndTotal);
    });
    registry.add(Reorder, [=] {
        return columnsLayout(Reorder, QStringLiteral("REORDER LIST"),
                             {{"ITEM", "ITEM", 3000, T, 2900}, {"STOCK", "STOCK", 1400, Q},
                              {"UNIT", "UNIT", 1000, T, 1100},
                              {"MINST", "REORDER LEVEL", 1800, Q}, {"ODQTY", "TO ORDER", 1800, Q}},
                             Foot::Line);
    });
    registry.add(BillTotals, [=] {
        return columnsLayout(BillTotals, QStringLiteral("BILL WISE DETAILS"),
                             {{"BILL_NO", "BILL NO", 1100, T}, {"BILL_DT", "DATE", 1300, T},
                              {"GROSS", "GROSS", 1600, A}, {"DISCOUNT", "DISCOUNT", 1600, A},
                              {"SV_AMT", "TAX", 1600, A}, {"NET_AMOUNT", "NET AMOUNT", 1800, A}},
                             Foot::Line);
    });
    registry.add(OrderTickets, [=] {
        return columnsLayout(OrderTickets, QStringLiteral("KOT WISE DETAILS"),
                             {{"kot_no", "KOT NO", 1000, T, 960}, {"BILL_DT", "DATE", 1300, T, 1150},
                              {"wt_name", "WAITER", 1800, T, 2250}, {"item", "ITEM", 2100, T, 2140},
                              {"qty", "QTY", 1100, Q, 1190}, {"amount", "AMOUNT", 1700, A, 1310}},
                             Foot::Line);
    });
}

} // namespace stock_layouts
