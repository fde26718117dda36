/*
 * Builds the printed laboratory report designs in code, measured in twips. Each kind is one row of
 * the constant table designs; build picks that row and hands it to three functions that fill the
 * page header, the detail and the report footer, while MethodColumn decides whether the method
 * column is there. registerLayouts hands the registry functions that build a layout on demand, not
 * finished layouts. Controls are known by name, and some start hidden or without text, because
 * these are design values that each print sets afresh.
 */
#include "reports/lab_report_layouts.h"

#include "output/layout_registry.h"

namespace lab_report_layouts {

namespace {

// What sets the four kinds apart; everything else is one design.
struct KindDesign
{
    // The rows of designs fill these fields by position, so a field added, moved or removed here
    // means the same change in all four rows.
    Kind kind;
    const char *name;
    int headerHeight, detailHeight, footerHeight;
    double defaultPoints;          // Arial
    // Control names differ by kind: Label6 is the hidden title in General but the colon after
    // Investigation in the other three.
    const char *titleLabel;        // the hidden "LABORATORY INVESTIGATION REPORT"
    const char *investigationColon;
    // Places both the heading in addPageHeader and the column in addDetail, and limits how wide
    // the description becomes without the method column.
    int resultsLeft;               // "Results/ Unit" and the result column
    int regNoWidth;
    bool regNoShown;               // "Reg. No." with the registration number
    int regNumberLeft, regNumberWidth;
    bool letterHeadShown;          // as stored; every print shows or hides it
    int descriptionWidth;
    int resultWidth;
    const char *resultFont;
    int rangeWidth;
    int methodWidth;
    const char *pathologistFont;   // Bookman Old Style light, or Arial
    bool pathologistShown;         // as stored; every print sets it
    // Added to the tops of the footer's rules and labels, but not to signaturePicture, whose
    // rectangle is used as it stands; General therefore has its own top of 1000 there instead of
    // 450.
    int footerShift;               // the signature band lower by this much
    int signatureCaptionTop;
    int signatureCaptionWidth;
    QRect signaturePicture;
};

// General has to stay at index 3, the row designOf falls back to.
const KindDesign designs[] = {
    {Kind::Culture, "RPTCU", 5310, 225, 2985, 8.25, "Label11", "Label6", 6100, 1100, false, 5700, 1800, false,
     3495, 3150, "Times New Roman", 2505, 1695, "Bookman Old Style", false, 0, 1701, 4260, QRect(8300, 450, 2010, 700)},
    {Kind::Biochemistry, "RPTBIO", 5205, 225, 3255, 9.75, "Label11", "Label6", 6100, 1000, false, 5700, 1800,
     true, 3500, 3153, "Calibri", 2500, 1700, "Arial", true, 0, 1751, 4268, QRect(7937, 450, 2000, 705)},
    {Kind::UrineStool, "RPTUS", 5085, 240, 2955, 8.25, "Label5", "Label6", 6100, 1100, true, 5900, 1600, true,
     3500, 3153, "Times New Roman", 2500, 1700, "Bookman Old Style", true, 0, 1751, 4268, QRect(8300, 450, 2010, 700)},
    {Kind::General, "RPTID", 5100, 255, 3450, 8.25, "Label6", "Label1", 5669, 1000, false, 5700, 1800, true,
     10871, 5415, "Times New Roman", 2500, 1200, "Bookman Old Style", false, 567, 1751, 4268,
     QRect(8300, 1000, 2010, 700)},
};

const KindDesign &designOf(Kind kind)
{
    for (const KindDesign &design : designs)
        if (design.kind == kind)
            return design;
    return designs[3];
}

QFont timesRoman(double points, bool bold = false) { return layoutFont(QStringLiteral("Times New Roman"), points, bold); }

// A fixed caption or a value label of the patient block and the column
// headings, in Times New Roman.
struct HeaderLabel
{
    const char *name;
    int left, top, width, height;
    const char *caption;
    double points;
};

// Go by the tops, not the names: lbldt at 2834 stands beside Date of Collection, and lblrec at
// 3134 beside Date of Reporting. An empty caption marks a value label. The separate colons start
// at 1935 and are 285 wide, so the values after them begin at 2220.
const HeaderLabel patientBlock[] = {
    {"LBLNR", 8700, 4454, 2505, 255, "Ref Range", 12},
    {"Label2", 270, 4454, 2115, 300, "Test Description", 12},
    {"lblto", 270, 3159, 1710, 285, "Ref. by", 11.25},
    {"Label15", 270, 2834, 1440, 285, "Patient Name ", 11.25},
    {"lbln", 2220, 2834, 2910, 285, "", 11.25},
    {"lblr", 7600, 3434, 1800, 270, "Ref No.               :", 11.25},
    {"lblref", 9450, 3434, 1200, 285, "", 11.25},
    {"LBLTC", 1935, 2834, 285, 285, ":", 11.25},
    {"Label4", 1935, 3159, 285, 285, ":", 11.25},
    {"Label9", 5355, 2834, 915, 300, "Age/Sex :", 11.25},
    {"RPTAGE", 6405, 2834, 1095, 270, "", 11.25},
    {"Label16", 270, 3484, 1305, 300, "Specimen    ", 11.25},
    {"Label17", 270, 3834, 1305, 285, "Investigation  ", 11.25},
    {"lblsp", 2220, 3484, 2505, 285, "", 11.25},
    {"Label8", 1935, 3484, 285, 300, ":", 11.25},
    {"Label13", 7600, 3134, 1800, 270, "Date of Reporting :", 11.25},
    {"lbldt", 9450, 2834, 2100, 270, "", 11.25},
    {"lblrc", 7600, 2834, 1800, 270, "Date of Collection :", 11.25},
    {"lblrec", 9450, 3134, 2100, 285, "", 11.25},
};

// The five letter-head lines; their design captions never reach paper.
struct LetterHeadLine
{
    const char *name;
    int top, width, height;
    const char *caption;
    double points;
    bool bold;
};

const LetterHeadLine letterHead[] = {
    {"lblhd1", 200, 11205, 600, "LABORATORY", 18, true},
    {"LBLHD2", 700, 11200, 500, "(PATHOLOGY)", 14.25, true},
    {"LBLHD3", 1200, 11200, 300, "ADDRESS", 11.25, false},
    {"LBLHD4", 1500, 11200, 300, "PHONE", 11.25, false},
    {"LBLHD5", 1800, 11200, 300, "", 11.25, false},
};

Control &label(Section &section, const QString &name, const QRect &rect, const QString &caption, const QFont &font)
{
    return section.addLabel(name, rect, caption, font);
}

// Rules at 2734, 4267 and 4917 frame the patient block and the column headings, so headerHeight
// must stay above 4917; the smallest, 5085 for UrineStool, does.
void addPageHeader(Section &header, const KindDesign &d, MethodColumn method)
{
    header.setHeight(d.headerHeight);
    for (const HeaderLabel &l : patientBlock)
        label(header, QString::fromLatin1(l.name), QRect(l.left, l.top, l.width, l.height),
              QString::fromLatin1(l.caption), timesRoman(l.points));
    label(header, QStringLiteral("lbldr"), QRect(2220, 3159, 5655, 285), QString(), timesRoman(11.25)).canGrow = true;
    label(header, QStringLiteral("lblinv"), QRect(2220, 3834, 8205, 300), QString(), timesRoman(11.25)).canGrow = true;
    label(header, QString::fromLatin1(d.investigationColon), QRect(1935, 3834, 285, 285), QStringLiteral(":"),
          timesRoman(11.25));
    label(header, QStringLiteral("Label3"), QRect(d.resultsLeft, 4454, 2400, 330), QStringLiteral("Results/ Unit"),
          timesRoman(12));
    if (method == MethodColumn::Shown)
        label(header, QStringLiteral("Label12"), QRect(4164, 4454, 990, 330), QStringLiteral("Method"), timesRoman(12));

    Control &title = label(header, QString::fromLatin1(d.titleLabel), QRect(0, 2250, 11205, 300),
                           QStringLiteral("LABORATORY INVESTIGATION REPORT"), timesRoman(11.25));
    title.visible = false;
    title.alignment = Alignment::Centre;
    // Shown for UrineStool alone. There the caption ends at 4750 + 1100 = 5850, just before the
    // number at 5900, which itself ends at 7500, short of the Ref No. caption at 7600.
    label(header, QStringLiteral("Label14"), QRect(4750, 3434, d.regNoWidth, 270), QStringLiteral("Reg. No."),
          timesRoman(11.25))
        .visible = d.regNoShown;
    label(header, QStringLiteral("LBLUHID"), QRect(d.regNumberLeft, 3434, d.regNumberWidth, 285), QString(),
          timesRoman(11.25))
        .visible = d.regNoShown;

    for (const LetterHeadLine &l : letterHead) {
        Control &line = label(header, QString::fromLatin1(l.name), QRect(0, l.top, l.width, l.height),
                              QString::fromLatin1(l.caption), timesRoman(l.points, l.bold));
        line.visible = d.letterHeadShown;
        line.alignment = Alignment::Centre;
    }
    // Works because the loop above has just added lblhd1; renaming it in letterHead means renaming
    // it here.
    header.find(QStringLiteral("lblhd1"))->canGrow = true;

    header.addLine(QStringLiteral("LINE1"), 210, 2734, 11025);
    header.addLine(QStringLiteral("LINE2"), 210, 4267, 11025);
    header.addLine(QStringLiteral("LINE3"), 210, 4917, 11025);
    header.addPicture(QStringLiteral("IMG3"), QRect(0, 0, 1140, 705)).visible = false;
    header.addPicture(QStringLiteral("IMG4"), QRect(9639, 0, 1140, 705)).visible = false;
}

// One line per row. Without the method column the description takes the
// method's room too.
void addDetail(Section &detail, const KindDesign &d, MethodColumn method)
{
    detail.setHeight(d.detailHeight);
    const QFont font = timesRoman(9.75);
    int descriptionWidth = d.descriptionWidth;
    // With resultsLeft 6100 the limit is 5830, so a width of 3495 or 3500 becomes 5730: starting
    // at 270, the text ends at 6000, 100 short of the results. General's 10871 is above its limit
    // of 5399 and stays.
    if (method == MethodColumn::Left && descriptionWidth < d.resultsLeft - 270)
        descriptionWidth = d.resultsLeft - 270 - 100;
    auto field = [&](const char *name, int left, int width, const char *column, const QFont &f) {
        detail.addField(QString::fromLatin1(name), QRect(left, 0, width, d.detailHeight), QString::fromLatin1(column), f)
            .canGrow = true;
    };
    field("Text1", 270, descriptionWidth, "DESCRIPTION", font);
    field("Text2", d.resultsLeft, d.resultWidth, "TEST_V", layoutFont(QString::fromLatin1(d.resultFont), 9.75));
    field("Text3", 8700, d.rangeWidth, "n_v", font);
    if (method == MethodColumn::Shown)
        field("Text4", 4164, d.methodWidth, "DMETHOD", font);
}

// The signature band: pathologist at the right, in-charge line at the left,
// the rule and the three footer statements across the foot.
void addReportFooter(Section &footer, const KindDesign &d)
{
    // The statements decide the height needed: for General the lowest ends at 2633 + 567 + 250 =
    // 3450, exactly its footerHeight, so a greater shift needs a taller footer.
    footer.setHeight(d.footerHeight);
    const int shift = d.footerShift;
    QFont pathologist = layoutFont(QString::fromLatin1(d.pathologistFont), 9);
    // Going through QLatin1String compares the characters, where two bare char pointers would
    // compare addresses. Only Biochemistry uses Arial and so keeps the weight layoutFont gave.
    if (d.pathologistFont != QLatin1String("Arial"))
        pathologist.setWeight(QFont::Light);
    const QFont arial9 = layoutFont(QStringLiteral("Arial"), 9);
    const QFont statements = layoutFont(QStringLiteral("Arial"), 8.25);

    footer.addLine(QStringLiteral("LINE4"), 210, 2067 + shift, 11019);
    footer.addPicture(QStringLiteral("Image1"), d.signaturePicture).visible = false;
    Control &name = label(footer, QStringLiteral("lblpn"), QRect(6999, 1067 + shift, 4268, 300),
                          QStringLiteral("PATHOLOGIST"), pathologist);
    Control &degree = label(footer, QStringLiteral("lbldgr"), QRect(6999, 1367 + shift, 4268, 330),
                            QStringLiteral("MBBS, DCP"), pathologist);
    for (Control *line : {&name, &degree}) {
        line->visible = d.pathologistShown;
        line->alignment = Alignment::Centre;
    }
    // Follows the two lines above it: the designation ends at 1367 + 330 = 1697, and the caption
    // starts at 1701 or 1751 and ends before the rule at 2067. All of them move by the same shift.
    label(footer, QStringLiteral("LBLDG2"), QRect(6999, d.signatureCaptionTop + shift, d.signatureCaptionWidth, 285),
          QStringLiteral("Signature"), arial9)
        .alignment = Alignment::Centre;
    label(footer, QStringLiteral("LBL_LAB_INCH"), QRect(495, 1367 + shift, 4044, 285), QString(), arial9);
    label(footer, QStringLiteral("LBL_FT1"), QRect(270, 2134 + shift, 10902, 300),
          QStringLiteral("1. Result of tests may vary from  Lab to Lab  and also in some parameters from time to time "
                         "for the same patient         "),
          statements)
        .visible = false;
    label(footer, QStringLiteral("LBL_FT2"), QRect(270, 2367 + shift, 10902, 250),
          QStringLiteral("2.The Report is not valid for medico-legal purpose"), statements)
        .visible = false;
    label(footer, QStringLiteral("LBL_FT3"), QRect(270, 2633 + shift, 10902, 250),
          QStringLiteral("3 The Report is not valid for medico-legal purpose"), statements)
        .visible = false;
}

} // namespace

// The comparison is exact apart from outer spaces, so urine in small letters, like an unknown or
// empty name, gets General.
Kind kindFor(const QString &testName)
{
    const QString name = testName.trimmed();
    if (name == QLatin1String("CULTURE"))
        return Kind::Culture;
    if (name == QLatin1String("BIOCHEM"))
        return Kind::Biochemistry;
    if (name == QLatin1String("URINE") || name == QLatin1String("STOOL"))
        return Kind::UrineStool;
    return Kind::General;
}

// Serves both as the layout's own name and as its key in the registry, so the two agree: Culture
// gives RPTCU with the method column and RPTCU_WM without it.
QString nameOf(Kind kind, MethodColumn method)
{
    const QString name = QString::fromLatin1(designOf(kind).name);
    return method == MethodColumn::Shown ? name : name + QStringLiteral("_WM");
}

// Each call makes a new layout that the caller owns, so changes made to one for a print do not
// reach the next.
std::unique_ptr<ReportLayout> build(Kind kind, MethodColumn method)
{
    const KindDesign &d = designOf(kind);
    auto layout = std::make_unique<ReportLayout>(nameOf(kind, method));
    layout->setTitle(QStringLiteral("LABORATORY REPORT"));
    layout->setDefaultFont(layoutFont(QStringLiteral("Arial"), d.defaultPoints));
    layout->setPageSize(QSize(twips::a4Width, twips::a4Height));
    addPageHeader(layout->section(SectionKind::PageHeader), d, method);
    addDetail(layout->section(SectionKind::Detail), d, method);
    addReportFooter(layout->section(SectionKind::ReportFooter), d);
    return layout;
}

void registerLayouts(LayoutRegistry &registry)
{
    for (const KindDesign &d : designs)
        for (MethodColumn method : {MethodColumn::Shown, MethodColumn::Left}) {
            const Kind kind = d.kind;
            // The function can be called after this loop has ended, so it captures kind and method
            // by value. Four kinds with two method choices give eight entries.
            registry.add(nameOf(kind, method), [kind, method] { return build(kind, method); });
        }
}

} // namespace lab_report_layouts
