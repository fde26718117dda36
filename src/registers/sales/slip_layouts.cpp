/*
 * Builds the two slip layouts in code and registers their builder functions under the names the
 * preview asks for. Labels given a text are fixed headings; those without one start blank, and
 * FRMSLR fills several of them by control name just before showing the slip. Fields are bound to
 * column names that must match the ReportRows made in order_slips. Renaming a control or a column
 * therefore means changing it on both sides.
 */
#include "registers/sales/slip_layouts.h"

#include "output/layouts/layout_registry.h"
#include "registers/shared/layout_parts.h"

namespace slip_layouts {

namespace {

using namespace layout_parts;

std::unique_ptr<ReportLayout> itemReceipt()
{
    auto layout = std::make_unique<ReportLayout>(ItemReceipt);
    layout->setTitle(QStringLiteral("ITEM WISE DETAILS"));
    layout->setDefaultFont(arial(8.25));
    margins(*layout, 0);
    const auto L = Alignment::Left, R = Alignment::Right, C = Alignment::Centre;

    layout->section(SectionKind::ReportHeader).setHeight(6);
    Section &header = layout->section(SectionKind::PageHeader);
    header.setHeight(1434);
    // Boxes are given as left, top, width and height. This one ends at 288, where LBLHD2 begins,
    // so a change of its height moves the line below it.
    label(header, "LBLHD1", {0, 0, 3967, 288}, 9, C);
    label(header, "LBLHD2", {0, 288, 3967, 288}, 7, C);
    label(header, "LBLWT", {0, 567, 3966, 300}, 9, C);
    header.addLine(QStringLiteral("Line1"), 0, 1008, 4066);
    label(header, "Label2", {266, 1008, 1435, 285}, 8.25, L, QStringLiteral("ITEM"));
    // The three figure headings share left edge and width with their fields in the detail section,
    // for example 1520 and 640 for QTY. Move both together, or the right-aligned figures no longer
    // stand under their headings. The last column ends at 3020 + 1046 = 4066, the length of the
    // rules.
    label(header, "Label3", {1520, 1034, 640, 285}, 8.25, R, QStringLiteral("QTY"));
    label(header, "Label4", {2220, 1034, 740, 285}, 8.25, R, QStringLiteral("RATE"));
    label(header, "Label5", {3020, 1034, 1046, 162}, 8.25, R, QStringLiteral("AMOUNT"));
    header.addLine(QStringLiteral("Line2"), 0, 1296, 4066);

    Section &detail = layout->section(SectionKind::Detail);
    detail.setHeight(315);
    const QString money = QStringLiteral("#,##0.00");
    // The figures' boxes hold 9,999.999 and 999,999.99 in the narrow face,
    // so that an item's word of fourteen capitals stands whole beside them.
    // A quantity prints with two decimals, or with the third the stock
    // register's quantities may have.
    field(detail, "Text2", {0, 0, 1460, 285}, "ITEM", 8.25, L);
    // The narrow font is set on what field() returns, for the three figure columns only; the
    // item's name in Text2 does not get it.
    field(detail, "Text3", {1520, 0, 640, 288}, "QTY", 8.25, R, QStringLiteral("#,##0.00#")).font = arialNarrow(8.25);
    field(detail, "Text4", {2220, 0, 740, 288}, "RATE", 8.25, R, money).font = arialNarrow(8.25);
    field(detail, "Text5", {3020, 0, 1046, 288}, "AMOUNT", 8.25, R, money).font = arialNarrow(8.25);

    layout->section(SectionKind::PageFooter).setHeight(6);
    // The total is a label, not a field, so it does not come from the rows: ITCAL writes it into
    // LBLTOT. It shows "0" when nothing was sold, although the rows then have no TOTAL line.
    Section &footer = layout->section(SectionKind::ReportFooter);
    footer.setHeight(855);
    footer.addLine(QStringLiteral("Line3"), 0, 0, 4066);
    label(footer, "Label6", {1917, 0, 864, 288}, 11.25, L, QStringLiteral("TOTAL"));
    label(footer, "LBLTOT", {3000, 0, 1008, 288}, 11.25, R);
    footer.addLine(QStringLiteral("Line4"), 0, 432, 4066);
    return layout;
}

std::unique_ptr<ReportLayout> testWiseBills()
{
    auto layout = std::make_unique<ReportLayout>(TestWiseBills);
    layout->setTitle(QStringLiteral("DataReport2"));
    layout->setDefaultFont(arial(9.75));
    margins(*layout, 0);
    const auto L = Alignment::Left, C = Alignment::Centre;

    Section &header = layout->section(SectionKind::PageHeader);
    // The letter-head ends at 1800 + 300 = 2100 and the column headings run from 2844 to 2844 +
    // 279 = 3123, so this height holds both. Moving the headings lower means raising it.
    header.setHeight(3195);
    label(header, "LBLHD1", {0, 200, 11205, 600}, 18, C, QString(), true);
    label(header, "LBLHD2", {0, 700, 11200, 500}, 18, C, QString(), true);
    label(header, "LBLHD3", {0, 1200, 11200, 300}, 11.25, C);
    label(header, "LBLHD4", {0, 1500, 11200, 300}, 11.25, C);
    label(header, "LBLHD5", {0, 1800, 11200, 300}, 11.25, C);
    label(header, "Label4", {100, 2844, 1000, 279}, 9.75, L, QStringLiteral("REF. NO"));
    label(header, "Label5", {1200, 2844, 900, 279}, 9.75, L, QStringLiteral("DATE"));
    label(header, "Label12", {2400, 2844, 3834, 270}, 9.75, L, QStringLiteral("PATIENT NAME"));
    label(header, "GFGFG", {6769, 2844, 4134, 279}, 9.75, L, QStringLiteral("DOCTOR NAME"));

    // Every row from order_slips::details prints through these four fields, including the test
    // headings and the dashes. A test's name therefore appears in the patient column, through
    // Text7. BILL_NO carries the bill's reference, which is why its heading reads REF. NO.
    Section &detail = layout->section(SectionKind::Detail);
    detail.setHeight(200);
    field(detail, "TEXT3", {100, 0, 800, 200}, "BILL_NO", 9.75, L);
    field(detail, "Text2", {1200, 0, 1000, 200}, "BILL_DT", 9.75, L);
    field(detail, "Text7", {2400, 0, 3834, 195}, "WT_NAME", 9.75, L);
    field(detail, "Text1", {6769, 0, 3834, 195}, "DR_NAME", 9.75, L);

    layout->section(SectionKind::PageFooter).setHeight(200);
    layout->section(SectionKind::ReportFooter).setHeight(360);
    return layout;
}

} // namespace

// The registry is given the functions themselves, not finished layouts, and each call of one
// builds a new ReportLayout. The names are the constants FRMSLR passes to preview.
void registerLayouts(LayoutRegistry &registry)
{
    registry.add(ItemReceipt, itemReceipt);
    registry.add(TestWiseBills, testWiseBills);
}

} // namespace slip_layouts
