/*
 * Builds four print layouts, two bills and two requisition slips, and registers a builder for each
 * under its layout's name. Positions are fixed here in twips, but a bill's own data is not: many
 * labels are built without a caption, and the detail fields only name the column they read. The
 * bills share their line band and totals, moved right by a shift that has to agree with the column
 * heads each bill places itself. The slips share page, margins and header. A control name has its
 * meaning only within one layout: Label9 heads the rate on a bill but captions the date on a slip.
 */
#include "billing/print/bill_layouts.h"

#include "output/layouts/layout_registry.h"

#include <functional>

namespace bill_layouts {

namespace {

// The size is a double because the layouts use fractions of a point, such as 9.75 and 14.25.
QFont arial(double points, bool bold = false) { return layoutFont(QStringLiteral("Arial"), points, bold); }
QFont arialNarrow(double points, bool bold = false) { return layoutFont(QStringLiteral("Arial Narrow"), points, bold); }
QFont calibri(double points, bool bold = false) { return layoutFont(QStringLiteral("Calibri"), points, bold); }

// Takes the font before the caption, the reverse of addLabel, so that a label with no caption can
// leave its last arguments out. The control comes back by reference, which lets a caller go on to
// set canGrow on the one just added.
Control &label(Section &section, const char *name, const QRect &rect, const std::optional<QFont> &font,
               const QString &caption = QString(), Alignment alignment = Alignment::Left)
{
    Control &control = section.addLabel(QString::fromLatin1(name), rect, caption, font);
    control.alignment = alignment;
    return control;
}

// The bill's margins but the left one, which the print takes from the settings.
void setBillMargins(ReportLayout &layout, int right)
{
    layout.setTopMargin(720);
    // The right margin is the one that differs: 720 on the text letter head, 360 on the picture
    // one.
    layout.setRightMargin(right);
    layout.setBottomMargin(720);
}

// One band per bill line: serial, test name (wrapping), quantity, rate and
// amount, `shift` twips from the band's left edge. The rate and the amount
// hold 999999.99 whole, on paper as narrow as A5 too.
void addBillLines(Section &detail, int shift)
{
    detail.setHeight(200);
    const QFont font = calibri(9);
    // The shift moves the left edge only, and every field starts at the top of the band. With a
    // shift of 567 the quantity goes from 4700 to 5267, exactly where the picture letter head puts
    // its "Qty." head.
    auto field = [&](const char *name, int left, int width, int height, const char *column) -> Control & {
        return detail.addField(QString::fromLatin1(name), QRect(shift + left, 0, width, height),
                               QString::fromLatin1(column), font);
    };
    field("Text2", 0, 400, 200, "SL");
    field("Text1", 600, 4000, 200, "ITEM").canGrow = true;
    // These three references are used after further fields have been added, so the section must
    // not move its controls in memory as it grows.
    Control &quantity = field("Text3", 4700, 500, 195, "QTY");
    Control &rate = field("Text4", 5300, 867, 200, "RATE");
    Control &amount = field("Text5", 6500, 1134, 200, "AMOUNT");
    quantity.format = QStringLiteral("0");
    rate.format = amount.format = QStringLiteral("0.00");
    // The list holds pointers because the alignment has to reach the controls in the section, not
    // copies of them.
    for (Control *number : {&quantity, &rate, &amount})
        number->alignment = Alignment::Right;
}

// The totals after the last line: captions right-aligned against their
// amounts, then the signature line.
void addTotals(Section &footer, int shift, int height)
{
    footer.setHeight(height);
    const Alignment right = Alignment::Right;
    // Moves a rectangle right by the shift and leaves its size alone. The amounts start at 6500,
    // as the AMOUNT field does, so with a shift of 567 both start at 7067 and the totals stand
    // under their column.
    auto at = [shift](int left, int top, int width, int height) { return QRect(shift + left, top, width, height); };
    // This rule lies at the very top of the footer and so closes off the last bill line.
    footer.addLine(QStringLiteral("Line4"), shift, 0, 8000);
    label(footer, "Label14", at(4198, 0, 1707, 300), calibri(9, true), QStringLiteral("TOTAL"), right);
    label(footer, "LBLAMT", at(6500, 0, 1125, 300), arialNarrow(9, true), QString(), right);
    label(footer, "lbldis", at(4198, 300, 1707, 300), calibri(9, true), QStringLiteral("Disc. "), right);
    label(footer, "lbldisamt", at(6500, 300, 1125, 300), arialNarrow(9), QString(), right);
    label(footer, "Label1", at(4265, 630, 1707, 300), calibri(9, true), QStringLiteral("Collection Charge"), right);
    label(footer, "LBL_COL_CH_AMT", at(6500, 630, 1125, 300), arialNarrow(9), QString(), right);
    label(footer, "lbldist", at(4198, 950, 1707, 300), calibri(9, true), QStringLiteral("TOTAL"), right);
    label(footer, "lbldistot", at(6500, 950, 1125, 300), arialNarrow(9), QString(), right);
    label(footer, "Label11", at(4198, 1300, 1707, 300), calibri(9, true), QStringLiteral("Amount Paid"), right);
    label(footer, "lblpay", at(6500, 1300, 1125, 300), arialNarrow(9, true), QString(), right);
    // This pair and the next two, lblhb with lblhbm and lbldr with lbldrm, take the same place at
    // 1650, and all are built empty. Only one pair may be given text for a bill, or they print
    // over each other.
    label(footer, "lblrc", at(3064, 1650, 2844, 300), calibri(9, true), QString(), right);
    label(footer, "lblrcm", at(6500, 1650, 1125, 300), arialNarrow(9), QString(), right);
    label(footer, "lblhb", at(3064, 1650, 2844, 300), calibri(9, true), QString(), right);
    label(footer, "lblhbm", at(6500, 1650, 1125, 300), arialNarrow(9), QString(), right);
    label(footer, "lbldr", at(3064, 1650, 2844, 300), arial(9, true), QString(), right);
    label(footer, "lbldrm", at(6500, 1650, 1125, 300), arial(9, true), QString(), right);
    // The lowest control, ending at 2500 + 285 = 2785. The footer height passed in has to cover
    // that: 2815 leaves 30 below it, 3352 leaves 567.
    label(footer, "LBLFOR", at(3474, 2500, 4611, 285), std::nullopt, QString(), right);
}

// The header of a slip; `lastLine` is the slip's own control between the
// two rules.
void addSlipHeader(Section &header, int height, const std::function<void(Section &)> &lastLine)
{
    // The height must reach the second rule at 1149, the lowest control placed here.
    header.setHeight(height);
    const QFont font = arial(9.75);
    label(header, "LBLBN", QRect(45, 0, 1200, 225), font, QStringLiteral("REF./ID No"));
    label(header, "lblkot", QRect(1500, 0, 1617, 255), font);
    label(header, "Label12", QRect(45, 300, 700, 225), font, QStringLiteral("Name"));
    // The control that reaches furthest right, to 800 + 2850 = 3650. That is still inside the
    // slip's printed width, so a wider name box would soon run into the right margin.
    label(header, "lbln", QRect(800, 300, 2850, 210), font).canGrow = true;
    label(header, "Label9", QRect(0, 567, 630, 225), font, QStringLiteral("Date"));
    label(header, "lbldt", QRect(700, 567, 1095, 225), font);
    label(header, "Label3", QRect(1956, 567, 500, 240), font, QStringLiteral("Time :"));
    label(header, "lbltm", QRect(2550, 567, 1095, 225), font);
    header.addLine(QStringLiteral("Line2"), 45, 849, 3600);
    // The callback has the space between the rules at 849 and 1149; both slips put a label there
    // from 899 to 1124. It must not be an empty function, since calling one throws.
    lastLine(header);
    header.addLine(QStringLiteral("Line3"), 45, 1149, 3600);
}

// A slip is a narrow strip: 80 mm wide, 3750 twips printed.
std::unique_ptr<ReportLayout> slip(const QString &name)
{
    auto layout = std::make_unique<ReportLayout>(name);
    layout->setDefaultFont(arial(9.75));
    // The slips fix their own page size and left margin, which the bills leave unset here.
    layout->setPageSize(QSize(4535, 8391));
    layout->setTopMargin(360);
    layout->setLeftMargin(390);
    layout->setRightMargin(390);
    layout->setBottomMargin(360);
    return layout;
}

} // namespace

std::unique_ptr<ReportLayout> textLetterHeadBill()
{
    auto layout = std::make_unique<ReportLayout>(TextLetterHead);
    layout->setDefaultFont(arial(9.75));
    setBillMargins(*layout, 720);

    Section &header = layout->section(SectionKind::PageHeader);
    header.setHeight(3330);
    // Both pictures start hidden because they share the top of the header with the heading lines:
    // IMG1 covers 0 to 1140 and IMG2 6803 to 7943 of the 8000 twips that LBLHD1 is centred over.
    header.addPicture(QStringLiteral("IMG1"), QRect(0, 0, 1140, 705)).visible = false;
    header.addPicture(QStringLiteral("IMG2"), QRect(6803, 0, 1140, 705)).visible = false;
    const Alignment centre = Alignment::Centre;
    label(header, "LBLHD1", QRect(0, 0, 8000, 600), arial(18, true), QString(), centre).canGrow = true;
    label(header, "LBLHD2", QRect(0, 700, 8000, 500), arial(14.25, true), QString(), centre);
    label(header, "LBLHD3", QRect(0, 1200, 8000, 300), arial(11.25), QString(), centre);
    label(header, "LBLHD4", QRect(0, 1500, 8000, 300), arial(11.25), QString(), centre);
    header.addLine(QStringLiteral("Line1"), 0, 1884, 8000);
    // The rows below share three columns: the caption from 3, a narrow label at 2313 that is built
    // empty, and the value from about 2600. Moving one row's edge alone breaks the alignment down
    // the header.
    label(header, "lblr", QRect(3, 1984, 2160, 270), calibri(11.25), QStringLiteral("BILL NO."));
    label(header, "lblrefc", QRect(2313, 1984, 285, 270), arial(9));
    label(header, "lblref", QRect(2601, 1984, 1575, 270), calibri(11.25, true));
    label(header, "BILLREM", QRect(4299, 1984, 1370, 270), calibri(9.75));
    label(header, "Label13", QRect(6000, 1984, 585, 270), calibri(11.25), QStringLiteral("Date :"));
    label(header, "lbldt", QRect(6803, 1984, 1200, 270), calibri(9));
    label(header, "Label15", QRect(3, 2284, 2160, 285), calibri(11.25), QStringLiteral("Name of the Patient    :"));
    label(header, "Label4", QRect(2313, 2284, 285, 285), arial(9));
    label(header, "lbln", QRect(2598, 2284, 3189, 285), calibri(11.25, true));
    label(header, "LBLAGE", QRect(6000, 2284, 2000, 270), calibri(9));
    label(header, "Label2", QRect(3, 2584, 2160, 270), calibri(11.25), QStringLiteral("Doctor  Name    :"));
    label(header, "Label3", QRect(2313, 2584, 285, 285), arial(9));
    label(header, "lblinv", QRect(2598, 2584, 4890, 285), calibri(11.25));
    header.addLine(QStringLiteral("Line2"), 0, 2900, 8000);
    const QFont heads = calibri(11.25, true);
    // The heads repeat the left edges used in addBillLines (0, 600, 4700, 5300 and 6500), so a
    // column moved there has to be moved here and in the other bill too.
    label(header, "Label5", QRect(0, 2950, 400, 300), heads, QStringLiteral("Sl."));
    label(header, "Label6", QRect(600, 2950, 4000, 300), heads, QStringLiteral("Description"));
    label(header, "Label8", QRect(4700, 2950, 500, 300), heads, QStringLiteral("Qty."), Alignment::Right);
    label(header, "Label9", QRect(5300, 2950, 870, 300), heads, QStringLiteral("Rate"), Alignment::Right);
    label(header, "Label10", QRect(6500, 2950, 1140, 300), heads, QStringLiteral("Amount"), Alignment::Right);
    header.addLine(QStringLiteral("Line3"), 0, 3300, 8000);

    // The heads above start at 0, hence no shift for the lines or the totals.
    addBillLines(layout->section(SectionKind::Detail), 0);
    addTotals(layout->section(SectionKind::ReportFooter), 0, 2815);
    return layout;
}

std::unique_ptr<ReportLayout> pictureLetterHeadBill()
{
    auto layout = std::make_unique<ReportLayout>(PictureLetterHead);
    layout->setTitle(QStringLiteral("BILL"));
    setBillMargins(*layout, 360);

    Section &header = layout->section(SectionKind::PageHeader);
    header.setHeight(3630);
    header.addLine(QStringLiteral("Line1"), 567, 2000, 7995);
    label(header, "Label13", QRect(6567, 2125, 585, 270), calibri(11.25), QStringLiteral("Date :"));
    label(header, "lbldt", QRect(7370, 2125, 1200, 270), calibri(9));
    label(header, "Label15", QRect(570, 2425, 2160, 285), calibri(11.25), QStringLiteral("Name of the Patient    :"));
    label(header, "lbln", QRect(3165, 2425, 3195, 285), calibri(11.25, true));
    label(header, "lblr", QRect(570, 2125, 2160, 270), calibri(11.25), QStringLiteral("BILL NO."));
    label(header, "lblref", QRect(3168, 2125, 1575, 270), calibri(11.25, true));
    label(header, "lblrefc", QRect(2880, 2125, 285, 270), arial(9));
    label(header, "Label4", QRect(2880, 2425, 285, 285), arial(9));
    header.addLine(QStringLiteral("Line2"), 567, 3050, 7995);
    header.addLine(QStringLiteral("Line3"), 567, 3534, 7995);
    const QFont heads = calibri(11.25, true);
    // The same heads as on the text letter head with 567 added to each left edge, for instance 600
    // + 567 = 1167 for the description. The two calls at the end pass the same 567, and all of
    // them must change together.
    label(header, "Label5", QRect(567, 3150, 390, 300), heads, QStringLiteral("sl."));
    label(header, "Label6", QRect(1167, 3150, 3990, 300), heads, QStringLiteral("Description"));
    label(header, "Label8", QRect(5267, 3150, 500, 300), heads, QStringLiteral("Qty."), Alignment::Right);
    label(header, "Label9", QRect(5867, 3150, 870, 300), heads, QStringLiteral("Rate"), Alignment::Right);
    label(header, "Label10", QRect(7067, 3150, 1140, 300), heads, QStringLiteral("Amount"), Alignment::Right);
    label(header, "Label2", QRect(570, 2725, 2160, 270), calibri(11.25), QStringLiteral("Doctor  Name    :"));
    label(header, "lblinv", QRect(3165, 2725, 4890, 285), calibri(11.25));
    label(header, "Label3", QRect(2880, 2725, 285, 285), arial(9));
    label(header, "BILLREM", QRect(4866, 2125, 1380, 270), calibri(9.75));
    label(header, "LBLAGE", QRect(6567, 2425, 1995, 270), calibri(9));
    // One visible picture takes the place of the heading lines. It ends at 1830, clear of the
    // first rule at 2000, and is wider than the bill's columns, whose rules end at 567 + 7995 =
    // 8562.
    header.addPicture(QStringLiteral("IMG1"), QRect(0, 0, 10215, 1830));

    addBillLines(layout->section(SectionKind::Detail), 567);
    addTotals(layout->section(SectionKind::ReportFooter), 567, 3352);
    return layout;
}

std::unique_ptr<ReportLayout> longRequisitionSlip()
{
    auto layout = slip(LongSlip);
    layout->section(SectionKind::ReportHeader).setHeight(6);
    addSlipHeader(layout->section(SectionKind::PageHeader), 1149, [](Section &header) {
        label(header, "Label6", QRect(0, 899, 3600, 225), std::nullopt, QStringLiteral("Test Description"));
    });
    Section &detail = layout->section(SectionKind::Detail);
    detail.setHeight(225);
    // Text3 is the test name here, while on the bills that name belongs to the quantity. The tests
    // are listed one to a band, so this slip grows with the bill.
    detail.addField(QStringLiteral("Text3"), QRect(0, 0, 2385, 225), QStringLiteral("ITEM")).canGrow = true;
    layout->section(SectionKind::ReportFooter).setHeight(210);
    return layout;
}

std::unique_ptr<ReportLayout> shortRequisitionSlip()
{
    auto layout = slip(ShortSlip);
    layout->setTitle(QStringLiteral("REQUISITION"));
    addSlipHeader(layout->section(SectionKind::PageHeader), 1155, [](Section &header) {
        // In place of the fixed "Test Description" heading this slip has a label built without a
        // caption, and no field is added for the single tests.
        label(header, "LBL_TEST_D", QRect(0, 899, 3600, 225), std::nullopt);
    });
    return layout;
}

void registerLayouts(LayoutRegistry &registry)
{
    // The builder itself is handed over, not a finished layout, so nothing is built here and each
    // call of a builder makes a new layout that its caller owns. The name given must be the one
    // the builder puts on its layout.
    registry.add(TextLetterHead, textLetterHeadBill);
    registry.add(PictureLetterHead, pictureLetterHeadBill);
    registry.add(LongSlip, longRequisitionSlip);
    registry.add(ShortSlip, shortRequisitionSlip);
}

} // namespace bill_layouts
