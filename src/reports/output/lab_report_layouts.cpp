/*
 * Builds the laboratory report layouts from tables of measurements. Four kinds of report, three
 * type sizes and a method column shown or left out make 4 x 3 x 2 = 24 layouts, each with its own
 * name. Registration stores a builder under each name; when run, it joins a kind's design with a
 * size's and fills the page header, the detail row and the report footer. Value labels are left
 * empty for the print to fill, found by control name, so a renamed control must be renamed where
 * it is filled too.
 */
#include "reports/output/lab_report_layouts.h"

#include "output/layouts/layout_registry.h"
#include "reports/saved/report_work_tables.h"

namespace lab_report_layouts {

namespace {

// What sets the four kinds apart in every type size.
struct KindDesign
{
    // Repeats the row's place in the table: registerLayouts and letterHeadFont read it, while
    // designOf goes by position.
    Kind kind;
    const char *name;
    int headerHeight;
    double defaultPoints;          // Arial
    const char *titleLabel;        // the hidden "LABORATORY INVESTIGATION REPORT"
    const char *investigationColon;
    // Also the limit for the columns before it: the widened description and the method column
    // drawn smaller are both measured back from here.
    int resultsLeft;               // "Results/ Unit" and the result column
    int regNoWidth;
    bool regNoShown;               // "Reg. No." with the registration number
    int regNumberLeft, regNumberWidth;
    bool letterHeadShown;          // as stored; every print shows or hides it
    int descriptionWidth;
    int resultWidth;
    const char *resultFont;
    // The range column starts at 8700, so a width of 2505 ends at 11205, the right edge of the
    // letter-head's first line.
    int rangeWidth;
    int methodWidth;
    const char *pathologistFont;   // Bookman Old Style light, or Arial
    bool pathologistShown;         // as stored; every print sets it
    // Added to the tops of the footer's labels and its rule, but not to the signature picture,
    // which has its own place for each size.
    int footerShift;               // the signature band lower by this much
    int signatureCaptionTop;
    int signatureCaptionWidth;
};

// The rows must stand in the order of Kind, since designOf uses the enum value as the index
// without a range check. Values are matched to fields by position, so a field added in the middle
// of KindDesign needs a value at the same place in each row.
const KindDesign designs[] = {
    {Kind::Culture, "RPTCU", 5310, 8.25, "Label11", "Label6", 6100, 1100, false, 5700, 1800, false, 3495, 3150,
     "Times New Roman", 2505, 1695, "Bookman Old Style", false, 0, 1701, 4260},
    {Kind::Biochemistry, "RPTBIO", 5205, 9.75, "Label11", "Label6", 6100, 1000, false, 5700, 1800, true, 3500, 3153,
     "Calibri", 2500, 1700, "Arial", true, 0, 1751, 4268},
    {Kind::UrineStool, "RPTUS", 5085, 8.25, "Label5", "Label6", 6100, 1100, true, 5900, 1600, true, 3500, 3153,
     "Times New Roman", 2500, 1700, "Bookman Old Style", true, 0, 1751, 4268},
    {Kind::General, "RPTID", 5100, 8.25, "Label6", "Label1", 5669, 1000, false, 5700, 1800, true, 10871, 5415,
     "Times New Roman", 2500, 1200, "Bookman Old Style", false, 567, 1751, 4268},
};

// What one type size changes in a kind's design.
struct SizedKind
{
    // The least height of a row; its fields may grow beyond it when a text wraps.
    int detailHeight;
    int footerHeight;
    QRect signaturePicture;
    const char *previewTitle;
};

// What sets the three type sizes apart; everything else is one design.
struct SizeDesign
{
    TypeSize size;
    // Follows the kind's name in the layout's name: "RPTBIO" with "_M" gives "RPTBIO_M".
    const char *suffix;
    double detailPoints;
    double nameLinePoints;          // lblhd1, bold
    double addressPoints;           // LBLHD3 and LBLHD4
    const char *biochemistryHead;   // LBLHD2 to LBLHD4 of the biochemistry layout
    SizedKind kinds[4];             // culture, biochemistry, urine and stool, general
};

// Ordered by TypeSize, and within a size by Kind, as both are used as indexes. A new kind needs an
// entry in each size as well as a row in designs.
const SizeDesign sizes[] = {
    {TypeSize::Standard, "", 9.75, 18, 11.25, "Times New Roman",
     {{225, 2985, QRect(8300, 450, 2010, 700), "LABORATORY REPORT"},
      {225, 3255, QRect(7937, 450, 2000, 705), "LABORATORY REPORT"},
      {240, 2955, QRect(8300, 450, 2010, 700), "LABORATORY REPORT"},
      {255, 3450, QRect(8300, 1000, 2010, 700), "LABORATORY REPORT"}}},
    {TypeSize::Medium, "_M", 11.25, 24, 12, "Arial Narrow",
     {{285, 3015, QRect(8504, 450, 2000, 705), "CULTURE"},
      {285, 3015, QRect(8504, 450, 2000, 705), "RPTBIO"},
      {300, 2955, QRect(8300, 450, 2010, 700), "RPTUS"},
      {300, 3450, QRect(7937, 1017, 2000, 705), "RPTID"}}},
    {TypeSize::Big, "_B", 12, 24, 12, "Arial Narrow",
     {{285, 3045, QRect(8504, 450, 2000, 705), "CULTURE"},
      {300, 3015, QRect(7937, 450, 2000, 705), "RPTBIO"},
      {300, 3045, QRect(8300, 450, 2010, 700), "RPTUS"},
      {285, 3450, QRect(8300, 1000, 2010, 700), "RPTID"}}},
};

const KindDesign &designOf(Kind kind)
{
    return designs[size_t(kind)];
}

// Where the layout is drawn smaller on paper much narrower than it (A5),
// its type raised to the smallest readable, the method column takes room
// from the description's: a method word of fourteen capitals
// (CHROMATOGRAPHY) stands whole in it, and it ends the gap between columns
// and a blank before the results.
constexpr int MethodWidthDrawnSmaller = 2200;
constexpr int MethodGapDrawnSmaller = 200;

// Counted back from the results: 6100 - 200 - 2200 = 3700, so the column ends at 5900 with the gap
// of 200 after it. For the general kind it is 5669 - 2400 = 3269. A culture description reaches
// 270 + 3495 = 3765, which is how the column comes to take room from it.
int methodLeftDrawnSmaller(const KindDesign &d)
{
    return d.resultsLeft - MethodGapDrawnSmaller - MethodWidthDrawnSmaller;
}

const SizeDesign &sizeOf(TypeSize size)
{
    return sizes[size_t(size)];
}

// A kind in one type size.
struct Design
{
    const KindDesign &kind;
    const SizeDesign &size;
    const SizedKind &sized;
};

Design designOf(Kind kind, TypeSize size)
{
    // The references in the returned Design point into the constant tables, which last as long as
    // the program, so the copy stays valid wherever it goes.
    const SizeDesign &s = sizeOf(size);
    return {designOf(kind), s, s.kinds[size_t(kind)]};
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

// Headings on the left start at 270, their colons at 1935 and their values at 2220. On the right,
// lbldt holds the collection date and lblrec the reporting date. The doctor and the investigation
// are added in addPatientBlock, because they may grow.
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
enum class HeadLine { Name, SecondName, Address, Last };

struct LetterHeadLine
{
    const char *name;
    int top, width, height;
    const char *caption;
    HeadLine line;
};

const LetterHeadLine letterHead[] = {
    {"lblhd1", 200, 11205, 600, "LABORATORY", HeadLine::Name},
    {"LBLHD2", 700, 11200, 500, "(PATHOLOGY)", HeadLine::SecondName},
    {"LBLHD3", 1200, 11200, 300, "ADDRESS", HeadLine::Address},
    {"LBLHD4", 1500, 11200, 300, "PHONE", HeadLine::Address},
    {"LBLHD5", 1800, 11200, 300, "", HeadLine::Last},
};

QFont letterHeadFont(HeadLine line, const Design &d)
{
    const bool biochemistry = d.kind.kind == Kind::Biochemistry;
    // Only the second name and the address lines use this face; the first and last lines are Times
    // New Roman in each kind. A big biochemistry layout thus has its name in Times New Roman 24
    // bold and its address in Arial Narrow 12.
    const QString face = QString::fromLatin1(biochemistry ? d.size.biochemistryHead : "Times New Roman");
    switch (line) {
    case HeadLine::Name:
        return timesRoman(d.size.nameLinePoints, true);
    case HeadLine::SecondName:
        return layoutFont(face, 14.25, true);
    case HeadLine::Address:
        return layoutFont(face, d.size.addressPoints);
    case HeadLine::Last:
        break;
    }
    return timesRoman(11.25);
}

Control &label(Section &section, const QString &name, const QRect &rect, const QString &caption, const QFont &font)
{
    return section.addLabel(name, rect, caption, font);
}

void addPageHeader(Section &header, const Design &design, MethodColumn method)
{
    const KindDesign &d = design.kind;
    header.setHeight(d.headerHeight);
    addPatientBlock(header);
    // The colon's control name varies because the general kind already uses "Label6" for its
    // title; its colon is "Label1" instead.
    label(header, QString::fromLatin1(d.investigationColon), QRect(1935, 3834, 285, 285), QStringLiteral(":"),
          timesRoman(11.25));
    label(header, QStringLiteral("Label3"), QRect(d.resultsLeft, 4454, 2400, 330), QStringLiteral("Results/ Unit"),
          timesRoman(12));
    // The heading shares its left edge with the Text4 field of the detail row, in the normal place
    // (4164) and in the one drawn smaller. Move one and the other must follow, or the heading no
    // longer stands over its column.
    if (method == MethodColumn::Shown)
        label(header, QStringLiteral("Label12"), QRect(4164, 4454, 990, 330), QStringLiteral("Method"), timesRoman(12))
            .rectDrawnSmaller = QRect(methodLeftDrawnSmaller(d), 4454, 990, 330);

    Control &title = label(header, QString::fromLatin1(d.titleLabel), QRect(0, 2250, 11205, 300),
                           QStringLiteral("LABORATORY INVESTIGATION REPORT"), timesRoman(11.25));
    title.visible = false;
    title.alignment = Alignment::Centre;
    label(header, QStringLiteral("Label14"), QRect(4750, 3434, d.regNoWidth, 270), QStringLiteral("Reg. No."),
          timesRoman(11.25))
        .visible = d.regNoShown;
    // Created even where it is hidden, because each print sets the caption of LBLUHID whatever the
    // kind.
    label(header, QStringLiteral("LBLUHID"), QRect(d.regNumberLeft, 3434, d.regNumberWidth, 285), QString(),
          timesRoman(11.25))
        .visible = d.regNoShown;

    for (const LetterHeadLine &l : letterHead) {
        Control &line = label(header, QString::fromLatin1(l.name), QRect(0, l.top, l.width, l.height),
                              QString::fromLatin1(l.caption), letterHeadFont(l.line, design));
        line.visible = d.letterHeadShown;
        line.alignment = Alignment::Centre;
    }
    // Must follow the loop that adds the label, as the result of find is used without a test.
    // Growing lets a long laboratory name wrap.
    header.find(QStringLiteral("lblhd1"))->canGrow = true;

    // LINE2 and LINE3 enclose the column headings, which reach from 4454 to 4784 at most. LINE3 at
    // 4917 still lies inside the shortest header, 5085.
    header.addLine(QStringLiteral("LINE1"), 210, 2734, 11025);
    header.addLine(QStringLiteral("LINE2"), 210, 4267, 11025);
    header.addLine(QStringLiteral("LINE3"), 210, 4917, 11025);
    // Hidden until a print dresses it: dressLogo gives IMG3 its place, size and file from the
    // settings.
    header.addPicture(QStringLiteral("IMG3"), QRect(0, 0, 1140, 705)).visible = false;
    header.addPicture(QStringLiteral("IMG4"), QRect(9639, 0, 1140, 705)).visible = false;
}

// One line per row. Without the method column the description takes the
// method's room too.
void addDetail(Section &detail, const Design &design, MethodColumn method)
{
    const KindDesign &d = design.kind;
    const int height = design.sized.detailHeight;
    const double points = design.size.detailPoints;
    detail.setHeight(height);
    const QFont font = timesRoman(points);
    int descriptionWidth = d.descriptionWidth;
    // With results at 6100 the room is 6100 - 270 = 5830; a description of 3500 is narrower, so it
    // becomes 5730 and ends at 6000, 100 short of the results. The general kind's 10871 is already
    // wider than its room of 5399 and is kept, since this step would only shrink it.
    if (method == MethodColumn::Left && descriptionWidth < d.resultsLeft - 270)
        descriptionWidth = d.resultsLeft - 270 - 100;
    // Each field starts at the row's height and may grow, so a long text makes the row taller
    // instead of being cut. The column name is the one the field reads from the print's data.
    auto field = [&](const char *name, int left, int width, const char *column, const QFont &f) {
        detail.addField(QString::fromLatin1(name), QRect(left, 0, width, height), QString::fromLatin1(column), f)
            .canGrow = true;
    };
    field("Text1", 270, descriptionWidth, "DESCRIPTION", font);
    field("Text2", d.resultsLeft, d.resultWidth, "TEST_V", layoutFont(QString::fromLatin1(d.resultFont), points));
    // A result the report window marked out of range prints bold.
    detail.find(QStringLiteral("Text2"))->emphasisColumn = QStringLiteral("D_BL_YN");
    field("Text3", 8700, d.rangeWidth, "n_v", font);
    // In the normal place a biochemistry method ends at 4164 + 1700 = 5864, before the results at
    // 6100. Drawn smaller it is widened to 2200 and starts further left.
    if (method == MethodColumn::Shown) {
        field("Text4", 4164, d.methodWidth, "DMETHOD", font);
        detail.find(QStringLiteral("Text4"))->rectDrawnSmaller =
            QRect(methodLeftDrawnSmaller(d), 0, MethodWidthDrawnSmaller, height);
    }
}

// The signature band: pathologist at the right, in-charge line at the left,
// the rule and the three footer statements across the foot.
void addReportFooter(Section &footer, const Design &design)
{
    const KindDesign &d = design.kind;
    // The height must hold the last statement, which ends at 2633 + 250 = 2883 plus the shift.
    // That is within the lowest footer, 2955, and for the general kind comes to 2883 + 567 = 3450,
    // exactly its height.
    footer.setHeight(design.sized.footerHeight);
    const int shift = d.footerShift;
    QFont pathologist = layoutFont(QString::fromLatin1(d.pathologistFont), 9);
    // Compares the text of the font names. Only the biochemistry kind names Arial, so it alone
    // keeps the normal weight.
    if (d.pathologistFont != QLatin1String("Arial"))
        pathologist.setWeight(QFont::Light);
    const QFont arial9 = layoutFont(QStringLiteral("Arial"), 9);
    const QFont statements = layoutFont(QStringLiteral("Arial"), 8.25);

    footer.addLine(QStringLiteral("LINE4"), 210, 2067 + shift, 11019);
    // The shift is not added here: the general kind's rectangles already start lower, at 1000 or
    // 1017 against 450 for the others.
    footer.addPicture(QStringLiteral("Image1"), design.sized.signaturePicture).visible = false;
    Control &name = label(footer, QStringLiteral("lblpn"), QRect(6999, 1067 + shift, 4268, 300),
                          QStringLiteral("PATHOLOGIST"), pathologist);
    Control &degree = label(footer, QStringLiteral("lbldgr"), QRect(6999, 1367 + shift, 4268, 330),
                            QStringLiteral("MBBS, DCP"), pathologist);
    // The reference to the first label is still used after the second was added, so this counts on
    // a section not moving its controls when it gains one.
    for (Control *line : {&name, &degree}) {
        line->visible = d.pathologistShown;
        line->alignment = Alignment::Centre;
    }
    // Visible by design, just under the degree line, which ends at 1367 + 330 = 1697 before the
    // shift. A print hides it only when it shows the pathologist's lines.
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

Kind kindFor(const QString &testName)
{
    // Blanks around the name are ignored, but the rest must match exactly, capitals included: "
    // URINE " gives the urine and stool kind, while "Urine", an empty name and any other test fall
    // through to the general one.
    const QString name = testName.trimmed();
    if (name == QLatin1String("CULTURE"))
        return Kind::Culture;
    if (name == QLatin1String("BIOCHEM"))
        return Kind::Biochemistry;
    if (name == QLatin1String("URINE") || name == QLatin1String("STOOL"))
        return Kind::UrineStool;
    return Kind::General;
}

QString nameOf(Kind kind, LayoutSet set)
{
    // Medium biochemistry without the method column is "RPTBIO_M_WM"; the standard size with it is
    // plain "RPTBIO". Registration and build both take the name from here, so a layout carries the
    // name it is looked up by.
    const QString name = QString::fromLatin1(designOf(kind).name) + QString::fromLatin1(sizeOf(set.size).suffix);
    return set.method == MethodColumn::Shown ? name : name + QStringLiteral("_WM");
}

void addPatientBlock(Section &header)
{
    // The header's height is not set here, so a layout that uses this block by itself has to set
    // its own.
    for (const HeaderLabel &l : patientBlock)
        label(header, QString::fromLatin1(l.name), QRect(l.left, l.top, l.width, l.height),
              QString::fromLatin1(l.caption), timesRoman(l.points));
    // A long name wraps at its own size rather than shrink.
    header.find(QStringLiteral("lbln"))->canGrow = true;
    label(header, QStringLiteral("lbldr"), QRect(2220, 3159, 5655, 285), QString(), timesRoman(11.25)).canGrow = true;
    label(header, QStringLiteral("lblinv"), QRect(2220, 3834, 8205, 300), QString(), timesRoman(11.25)).canGrow = true;
}

std::unique_ptr<ReportLayout> build(Kind kind, LayoutSet set)
{
    const Design d = designOf(kind, set.size);
    // Each call makes a new layout owned by the caller, so whatever a print changes in it does not
    // reach a layout built later.
    auto layout = std::make_unique<ReportLayout>(nameOf(kind, set));
    layout->setTitle(QString::fromLatin1(d.sized.previewTitle));
    layout->setDefaultFont(layoutFont(QStringLiteral("Arial"), d.kind.defaultPoints));
    layout->setGroupColumn(report_work_tables::TestCodeColumn);
    addPageHeader(layout->section(SectionKind::PageHeader), d, set.method);
    addDetail(layout->section(SectionKind::Detail), d, set.method);
    addReportFooter(layout->section(SectionKind::ReportFooter), d);
    return layout;
}

const std::vector<LayoutSet> &drawnSets()
{
    // Made at the first call and kept until the program ends, so the returned reference stays
    // valid. A set missing from this list gets no registered layouts.
    static const std::vector<LayoutSet> sets{{TypeSize::Standard, MethodColumn::Shown},
                                             {TypeSize::Standard, MethodColumn::Left},
                                             {TypeSize::Medium, MethodColumn::Shown},
                                             {TypeSize::Medium, MethodColumn::Left},
                                             {TypeSize::Big, MethodColumn::Shown},
                                             {TypeSize::Big, MethodColumn::Left}};
    return sets;
}

void registerLayouts(LayoutRegistry &registry)
{
    for (const LayoutSet set : drawnSets())
        for (const KindDesign &d : designs) {
            const Kind kind = d.kind;
            // The builder holds copies of kind and set. Both belong to the loops and would be gone
            // when the builder runs later, so they must not be captured by reference.
            registry.add(nameOf(kind, set), [kind, set] { return build(kind, set); });
        }
}

} // namespace lab_report_layouts
