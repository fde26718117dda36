/*
 * Builds a family of report layouts in code, registers a factory for each under a name made from
 * its features, and picks the name and margins for a given print. A Design value ties this
 * together: nameOf turns it into the name and make into the drawing. Registration and choice both
 * go through nameOf, so a chosen name matches a registered one as long as both allow the same
 * combinations. The page header is drawn from the top down, each step taking the height reached so
 * far and returning the next free position.
 */
#include "reports/output/named_reports.h"

#include "data/settings.h"
#include "output/layouts/layout_registry.h"
#include "output/layouts/report_layout.h"
#include "reports/saved/report_work_tables.h"

#include <QHash>
#include <vector>

namespace named_reports {

namespace {

struct Design
{
    bool letterHead = true;
    bool method = false;
    bool background = false;
    bool colour = false;
    bool descriptive = false;
};

// The suffixes have a fixed order: letter head, background and colour give REPORT15_BG_C. The
// method variant returns early and leaves the other features out of its name, so a method design
// must keep them false, as both callers do; otherwise two different drawings would share one name.
QString nameOf(const Design &d)
{
    QString name = d.letterHead ? QStringLiteral("REPORT15") : QStringLiteral("REPORT6");
    if (d.method)
        return name + QStringLiteral("_M");
    if (d.background)
        name += QStringLiteral("_BG");
    if (d.colour)
        name += QStringLiteral("_C");
    if (d.descriptive)
        name += QStringLiteral("_DES");
    return name;
}

QFont font(double points, bool bold = false)
{
    return layoutFont(QStringLiteral("Arial"), points, bold);
}

const QColor HeadBlue(0, 0, 128);
const QColor ResultRed(192, 0, 0);
constexpr int Width = 9906; // A4 inside one-inch margins

// The laboratory's name and address lines, centred.
int addLetterHead(Section &header, const Design &d)
{
    Control &name = header.addField(QStringLiteral("HD1"), QRect(0, 0, Width, 400), QStringLiteral("D_HD1"), font(16, true));
    name.alignment = Alignment::Centre;
    if (d.colour)
        name.colour = HeadBlue;
    // The five lines start at 400, 640, 880, 1120 and 1360, so the last ends at 1600, just above
    // the rule at 1650.
    for (int k = 2; k <= 6; ++k) {
        Control &line = header.addField(QStringLiteral("HD%1").arg(k), QRect(0, 400 + (k - 2) * 240, Width, 240),
                                        QStringLiteral("D_HD%1").arg(k), font(9));
        line.alignment = Alignment::Centre;
    }
    Control &rule = header.addLine(QStringLiteral("LINE1"), 0, 1650, Width);
    if (d.colour)
        rule.colour = HeadBlue;
    return 1700;
}

// The patient block: two columns of captions and bound fields.
int addPatientBlock(Section &header, int top)
{
    const struct
    {
        const char *caption, *column;
        int left, row;
    } entries[] = {
        {"Name", "D_P_NAME", 0, 0},          {"Age/Sex", "D_AGE", 5400, 0},
        {"Ref. By", "D_REF_DR", 0, 1},       {"Lab No./Ref. No.", "DREF", 5400, 1},
        {"Specimen", "D_SPECI", 0, 2},       {"Collected on", "D_COL_DT", 5400, 2},
        {"Investigation", "D_INVESTI", 0, 3}, {"Reported on", "D_RPT_DT", 5400, 3},
    };
    for (const auto &e : entries) {
        const int y = top + e.row * 260;
        // The caption takes the LBL_ prefix because the field beside it is named after the bare
        // column.
        header.addLabel(QStringLiteral("LBL_%1").arg(QString::fromLatin1(e.column)), QRect(e.left, y, 1500, 250),
                        QString::fromLatin1(e.caption) + QStringLiteral(" :"), font(9, true));
        header.addField(QString::fromLatin1(e.column), QRect(e.left + 1550, y, 2900, 250),
                        QString::fromLatin1(e.column), font(9));
    }
    // Four rows of 260 and a gap of 60 bring the rule to 2800 under a letter head ending at 1700,
    // and the column heads start at 2860.
    const int below = top + 4 * 260 + 60;
    header.addLine(QStringLiteral("LINE2"), 0, below, Width);
    return below + 60;
}

// Where a result column stands, left edge and width. Where the report with
// the method column is drawn so much smaller that its type is raised to the
// smallest readable (on A5, inside margins of an inch too), the method
// column takes room from the columns before it, so that a method word of
// fourteen capitals stands whole in it.
struct Column
{
    const char *column;
    int left, width;
    // A width of 0 means there is no second box, and place then sets only the designed one.
    int leftDrawnSmaller = 0, widthDrawnSmaller = 0; // with the method column
};

// The column heads and the detail fields both take their places from here, which keeps each head
// over its values. The method column is tested before the descriptive form, and the descriptive
// form gives the room of n_v to the result. The last column ends at 9900 in each form, just inside
// Width.
std::vector<Column> columnsOf(const Design &d)
{
    if (d.method)
        return {{"DESCRIPTION", 0, 3400, 0, 2700},
                {"TEST_V", 3500, 2000, 2800, 1900},
                {"n_v", 5600, 2300, 4800, 2300},
                {"DMETHOD", 8000, 1900, 7200, 2700}};
    if (d.descriptive)
        return {{"DESCRIPTION", 0, 3400}, {"TEST_V", 3500, 6400}};
    return {{"DESCRIPTION", 0, 3400}, {"TEST_V", 3500, 2000}, {"n_v", 5600, 4300}};
}

// A column's box on a row `top` twips down, `height` high: as designed and,
// where it is given one, where the report is drawn smaller.
void place(Control &c, const Column &column, int top, int height)
{
    c.rect = QRect(column.left, top, column.width, height);
    if (column.widthDrawnSmaller > 0)
        c.rectDrawnSmaller = QRect(column.leftDrawnSmaller, top, column.widthDrawnSmaller, height);
}

// The column heads over the results.
int addColumnHeads(Section &header, int top, const Design &d)
{
    // Keyed by the exact column name, including the lower-case n_v; a column added to columnsOf
    // without an entry here would get an empty caption.
    const QHash<QString, QString> captions{{"DESCRIPTION", "INVESTIGATION"},
                                           {"TEST_V", "RESULT"},
                                           {"n_v", "NORMAL VALUE"},
                                           {"DMETHOD", "METHOD"}};
    for (const Column &column : columnsOf(d)) {
        const QString name = QString::fromLatin1(column.column);
        // The label is created with an empty rectangle because place sets its box, and the second
        // one where the column has it.
        place(header.addLabel(QStringLiteral("LBL_") + name.toUpper(), QRect(), captions.value(name), font(9, true)),
              column, top, 260);
    }
    header.addLine(QStringLiteral("LINE3"), 0, top + 280, Width);
    return top + 320;
}

void addDetail(Section &detail, const Design &d)
{
    detail.setHeight(260);
    for (const Column &column : columnsOf(d)) {
        const QString name = QString::fromLatin1(column.column);
        Control &c = detail.addField(name, QRect(), name, font(9));
        place(c, column, 0, 250);
        c.canGrow = true;
        // A result marked out of range prints bold, and red in colour.
        if (name == QLatin1String("TEST_V")) {
            c.emphasisColumn = QStringLiteral("D_BL_YN");
            if (d.colour)
                c.emphasisColour = ResultRed;
        }
    }
}

// The signatures and the footer statements after the last row.
void addSignatures(Section &footer)
{
    // The height has to hold the lowest footer statement, which starts at 1560 and ends at 1790.
    footer.setHeight(1800);
    for (int k = 1; k <= 3; ++k)
        footer.addField(QStringLiteral("SIG%1").arg(k), QRect(6400, 500 + (k - 1) * 240, 3500, 240),
                        QStringLiteral("D_SIG%1").arg(k), font(9, k == 1));
    footer.addField(QStringLiteral("LAB_INCH"), QRect(0, 500, 3500, 240), QStringLiteral("D_LAB_INCH"), font(9, true));
    for (int k = 1; k <= 3; ++k)
        footer.addField(QStringLiteral("FT%1").arg(k), QRect(0, 1100 + (k - 1) * 230, Width, 230),
                        QStringLiteral("D_FT%1").arg(k), font(8));
}

std::unique_ptr<ReportLayout> make(const Design &d)
{
    auto layout = std::make_unique<ReportLayout>(nameOf(d));
    layout->setDefaultFont(font(9));
    layout->setGroupColumn(report_work_tables::TestCodeColumn);
    Section &header = layout->section(SectionKind::PageHeader);
    // With a letter head the running top goes 1700, 2860, 3180; without one it goes 0, 1160, 1480.
    int top = d.letterHead ? addLetterHead(header, d) : 0;
    top = addPatientBlock(header, top);
    top = addColumnHeads(header, top, d);
    // Set only now, because the height is known once the column heads are in.
    header.setHeight(top);
    if (d.background) {
        Section &page = layout->section(SectionKind::PageFooter);
        page.setHeight(120);
        page.addLine(QStringLiteral("LINE4"), 0, 60, Width);
        // The frame belongs to the page header and is as high as the header, so it encloses the
        // heading block and not the result rows.
        Control &frame = header.addBox(QStringLiteral("FRAME"), QRect(0, 0, Width, top));
        if (d.colour)
            frame.colour = HeadBlue;
    }
    addDetail(layout->section(SectionKind::Detail), d);
    addSignatures(layout->section(SectionKind::ReportFooter));
    return layout;
}

} // namespace

std::optional<QString> reportName(const Choice &c)
{
    // The descriptive form needs both the pressed button and a setting of 1 or more.
    const bool descriptive = c.descriptivePressed && c.descriptiveSetting >= 1;
    Design d;
    d.letterHead = c.reportType < 1;
    if (c.methodShown >= 1) {
        // No layout combines the method column with the descriptive form, so this pair has no name
        // and the caller must handle the empty result.
        if (descriptive)
            return std::nullopt;
        d.method = true;
        return nameOf(d);
    }
    d.background = c.background >= 1;
    // Colour is dropped without the letter head, matching the variants that registerLayouts skips;
    // otherwise a name such as REPORT6_C would be chosen with nothing registered under it.
    d.colour = d.letterHead && !c.black;
    d.descriptive = descriptive;
    return nameOf(d);
}

void registerLayouts(LayoutRegistry &registry)
{
    // With the letter head this registers one method layout and eight others, without it one and
    // four, 14 names in total.
    for (bool letterHead : {true, false}) {
        Design method{letterHead, true};
        // The design is captured by value because the local one is gone after this pass of the
        // loop, while the factory is called later.
        registry.add(nameOf(method), [method] { return make(method); });
        for (bool background : {false, true})
            for (bool colour : {false, true})
                for (bool descriptive : {false, true}) {
                    if (colour && !letterHead)
                        continue; // printed stationery has no colour variants
                    const Design d{letterHead, false, background, colour, descriptive};
                    registry.add(nameOf(d), [d] { return make(d); });
                }
    }
}

// The results are joined with &=, which does not short-circuit, so a false from one setter still
// lets the remaining margins be set, and the function then returns false.
bool applyMargins(ReportLayout &layout, const Settings &s)
{
    bool all = true;
    // This branch sets three margins and leaves the right one as the layout already has it.
    if (s.D_RPT_TY < 1) {
        all &= layout.setTopMargin(s.D_TOP_MRJ_WHD);
        all &= layout.setBottomMargin(s.D_BOTT_MRJ_WHD);
        all &= layout.setLeftMargin(s.D_LEFT_MRJ_WHD);
    } else {
        all &= layout.setTopMargin(s.DTPM);
        all &= layout.setBottomMargin(s.DftM);
        all &= layout.setLeftMargin(s.DlFM);
        all &= layout.setRightMargin(s.DrTM);
    }
    return all;
}

} // namespace named_reports
