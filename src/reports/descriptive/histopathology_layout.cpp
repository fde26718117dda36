/*
 * Builds the fixed design of the RPTHS report and writes one report's details into its page
 * header. build() lays out a page header, a detail band and a report footer, with positions and
 * sizes in twips. registerLayout() and create() both hand that same builder over under the same
 * name. dress() then works on a finished layout and finds its labels by name, so a label renamed
 * in the design must be renamed there too. titleFor() chooses a title, which a Page can carry to
 * dress().
 */
#include "reports/descriptive/histopathology_layout.h"

#include "common/dates.h"
#include "output/layouts/layout_registry.h"

namespace histopathology_layout {

namespace {

QFont timesRoman(double points)
{
    return layoutFont(QStringLiteral("Times New Roman"), points);
}

// A page-header label in Times New Roman 11.25 point.
struct HeaderLabel
{
    const char *name;
    int left, top, width, height;
    const char *caption;
};

// Labels with an empty caption such as lbln or lblref get their text from dress(). LBLTC, Label4,
// Label6 and Label8 are not set there and stay blank.
const HeaderLabel headerLabels[] = {
    {"Label15", 495, 566, 1440, 285, "Patient Name :"},
    {"LBLTC", 1935, 566, 285, 285, ""},
    {"lbln", 2280, 566, 2910, 285, ""},
    {"Label9", 5355, 566, 915, 300, "Age/Sex"},
    {"RPTAGE", 6405, 566, 1350, 270, ""},
    {"Label13", 7935, 566, 585, 270, "Date :"},
    {"lbldt", 8655, 566, 1200, 270, ""},
    {"lblto", 495, 891, 1707, 285, "Ref. by"},
    {"Label4", 1935, 891, 285, 285, ""},
    {"lblr", 7980, 891, 870, 270, "Ref No."},
    {"lblref", 8910, 891, 1005, 285, ""},
    {"Label16", 495, 1216, 1300, 300, "Specimen    "},
    {"Label8", 1935, 1216, 285, 300, ""},
    {"lblsp", 2220, 1216, 7725, 285, ""},
    {"Label17", 495, 1566, 1300, 285, "Investigation  "},
    {"Label6", 1935, 1566, 285, 285, ""},
};

// The report footer's captions, centred in Arial 11.25 point; the footnotes bold.
struct FooterLabel
{
    const char *name;
    int left, top, width;
    const char *caption;
    bool bold;
};

const FooterLabel footerLabels[] = {
    {"LBLFD1", 495, 1864, 3477, "(Medical Patho Technologist )", false},
    {"LBLFD2", 6732, 1864, 2910, "( Pathologist )", false},
    {"lblfd3", 288, 2764, 10205,
     "Biochemical tests done on Semi -Automated Analyzer ERBA CHEM-7 , ERBA CHEM-7 Touch.", true},
    {"lblfd4", 288, 3064, 10209, "Electrolytes(Na, K, Cl, Ca )done on CARETIUM XI-921F.", true},
    {"lblfd5", 288, 3364, 10205,
     "Haematological  tests (CBC) done on Fully -Automated  Analyzer SYSMEX XP-100", true},
    {"Lblfd6", 288, 3664, 10209,
     "ASO,CRP,RF,HbA1c , Microalbumin etc. done on Serum Protein Analyzer MISPA- I.", true},
    {"Lblfd7", 288, 3964, 10205,
     "URINE tests done on Fully- Automated  Urine Chemistry Analyzer   URISKAN-100.", true},
    {"Lblfd8", 288, 4264, 10209,
     "ESR tests done on Modified Westergren Automation By Fully Automated ESR Analyzer XC-A30", true},
};

std::unique_ptr<ReportLayout> build()
{
    auto layout = std::make_unique<ReportLayout>(Name);
    layout->setTitle(QStringLiteral("HISTOPATHOLOGY REPORT"));
    layout->setDefaultFont(timesRoman(11.25));
    // The design is 10497 twips wide: narrower margins keep it on A4 paper.
    layout->setTopMargin(720);
    layout->setBottomMargin(720);
    // A4 is 210 mm or about 11906 twips wide. The two side margins and the design take 700 + 700 +
    // 10497 = 11897, which leaves about 9 twips, so a wider margin or control would no longer fit
    // across the page.
    layout->setLeftMargin(700);
    layout->setRightMargin(700);

    Section &header = layout->section(SectionKind::PageHeader);
    header.setHeight(3405);
    // The last rule, at 3399, lies just inside the section height of 3405; a rule moved lower
    // needs a taller header.
    const std::pair<const char *, int> rules[] = {{"Line6", 466}, {"Line3", 1999}, {"Line4", 2649}, {"Line1", 3399}};
    for (const auto &[name, top] : rules)
        header.addLine(QString::fromLatin1(name), 210, top, 10152);
    for (const HeaderLabel &l : headerLabels)
        header.addLabel(QString::fromLatin1(l.name), QRect(l.left, l.top, l.width, l.height),
                        QString::fromLatin1(l.caption), timesRoman(11.25));
    // A long name wraps at its own size rather than shrink.
    header.find(QStringLiteral("lbln"))->canGrow = true;
    // The doctor and the investigation may also run over several lines, so both labels grow
    // downwards like the name.
    header.addLabel(QStringLiteral("lbldr"), QRect(2220, 891, 5655, 285), QString(), timesRoman(11.25)).canGrow = true;
    header.addLabel(QStringLiteral("lblinv"), QRect(2268, 1566, 7605, 300), QString(), timesRoman(11.25)).canGrow =
        true;
    header
        .addLabel(QStringLiteral("Label2"), QRect(270, 2186, 2115, 300), QStringLiteral("Test Description"),
                  layoutFont(QStringLiteral("Bookman Old Style"), 12))
        .alignment = Alignment::Right;
    // The title takes 2835 to 3285, between the rules at 2649 and 3399. A larger font or height
    // has to stay within that gap.
    header.addLabel(QStringLiteral("lblrp"), QRect(228, 2835, 9660, 450), QString(), timesRoman(15.75)).alignment =
        Alignment::Centre;

    Section &detail = layout->section(SectionKind::Detail);
    detail.setHeight(225);
    // TEST_V must match the column name that histopathology_save::storedRows() gives its rows. The
    // band starts one line high and grows with a long paragraph. Courier New gives each character
    // the same width, so text lined up with blanks stays lined up in print.
    detail.addField(QStringLiteral("Text2"), QRect(317, 0, 9465, 225), QStringLiteral("TEST_V"),
                    layoutFont(QStringLiteral("Courier New"), 11.25))
        .canGrow = true;

    Section &footer = layout->section(SectionKind::ReportFooter);
    footer.setHeight(4837);
    // The rule at 2565 parts the two signature captions, which end at 1864 + 285 = 2149, from the
    // footnotes, which begin at 2764. The last footnote ends at 4264 + 285 = 4549, inside the
    // footer's 4837.
    footer.addLine(QStringLiteral("Line5"), 210, 2565, 9720);
    for (const FooterLabel &l : footerLabels)
        footer
            .addLabel(QString::fromLatin1(l.name), QRect(l.left, l.top, l.width, 285), QString::fromLatin1(l.caption),
                      layoutFont(QStringLiteral("Arial"), 11.25, l.bold))
            .alignment = Alignment::Centre;
    return layout;
}

} // namespace

void registerLayout(LayoutRegistry &registry)
{
    registry.add(Name, &build);
}

std::unique_ptr<ReportLayout> create()
{
    // Passes the same name and builder as registerLayout(), so the design is the same whichever of
    // the two comes first.
    return createRegistered(Name, &build);
}

// The test name is compared exactly, so other capitals or a trailing blank fall through to the
// last case. There a specimen "LIVER" gives "REPORT ON EXAMINATION OF LIVER", and an empty
// specimen leaves the title ending after "OF ".
QString titleFor(const QString &testName, const QString &printValue, const QString &specimen)
{
    if (testName == QLatin1String("HISTOPATH"))
        return printValue;
    if (testName == QLatin1String("CULTURE"))
        return QStringLiteral("REPORT ON BACTERIOLOGICAL EXAMINATION ");
    if (testName == QLatin1String("GENERAL"))
        return QStringLiteral("REPORT ON PATHOLOGICAL EXAMINATION ");
    return QStringLiteral("REPORT ON EXAMINATION OF ") + specimen;
}

// Expects a layout with build()'s control names in its page header. The captions are replaced
// outright, so dressing the same layout again leaves nothing of the former patient in these
// labels.
void dress(ReportLayout &layout, const Page &page)
{
    constexpr int PageHeader = int(SectionKind::PageHeader);
    auto caption = [&layout](const char *name, const QString &text) {
        layout.control(PageHeader, QString::fromLatin1(name)).setCaption(text);
    };
    caption("lblr", QStringLiteral("Ref No."));
    caption("lblref", page.reference);
    caption("lbldt", dates::toDisplay(page.printed));
    // Both labels are set in either case, so the caption lblto has in the design does not reach a
    // dressed report. A doctor of blanks alone counts as none.
    const bool referred = !page.doctor.trimmed().isEmpty();
    caption("lblto", referred ? QStringLiteral("Refered by") : QString());
    caption("lbldr", referred ? page.doctor : QString());
    caption("lbln", page.name);
    caption("RPTAGE", page.age);
    caption("lblsp", page.specimen);
    caption("lblinv", page.investigation);
    caption("lblrp", page.title);
}

} // namespace histopathology_layout
