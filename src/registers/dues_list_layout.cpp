/*
 * Builds the printed page of the dues list and registers its builder under Name. The page header
 * carries the letter-head labels, the title and the column headings, and the detail band carries
 * one box per field. Heading texts come from dues_list::headings(), the same function the list
 * itself exposes. Columns and Fields are walked side by side by index, so their order must agree.
 * Measures are in twips.
 */
#include "registers/dues_list_layout.h"

#include "output/layout_registry.h"
#include "registers/dues_list.h"
#include "registers/layout_parts.h"

namespace dues_list_layout {

namespace {

using namespace layout_parts;

// The last column ends at 9851 + 1000 = 10851, so a rule of 10900 spans all the columns.
constexpr int RuleLength = 10900;
constexpr double ColumnPoints = 9.75;

// One column: its heading in the page header and its box in the detail band.
struct Column
{
    // Name of the heading's label, not its text; the text is headings.at(c).
    const char *heading;
    int headingLeft;
    int headingWidth;
    int headingHeight;
    const char *box;
    int boxLeft;
    int boxWidth;
    int boxHeight;
    Alignment alignment;
};

// The reference, date and name on the left; the five amounts right-aligned,
// each wide enough for its heading and figures.
const Column Columns[] = {
    {"Label4", 100, 800, 279, "SL", 0, 800, 200, Alignment::Left},
    {"Label5", 1000, 900, 279, "Text2", 1000, 1000, 200, Alignment::Left},
    {"Label12", 2233, 2700, 270, "Text7", 2233, 2700, 195, Alignment::Left},
    {"Label6", 5000, 1350, 279, "Text1", 5000, 1350, 200, Alignment::Right},
    {"Label8", 6450, 950, 279, "Text3", 6450, 950, 200, Alignment::Right},
    {"Label9", 7500, 1100, 279, "Text4", 7500, 1100, 200, Alignment::Right},
    {"Label10", 8701, 1000, 279, "Text5", 8701, 1000, 200, Alignment::Right},
    {"Label11", 9851, 1000, 279, "Text6", 9851, 1000, 195, Alignment::Right},
};

std::unique_ptr<ReportLayout> duesList()
{
    auto layout = std::make_unique<ReportLayout>(Name);
    layout->setTitle(QStringLiteral("DUES LIST"));
    layout->setDefaultFont(arial(8.25));
    // The letter-head is 11205 twips wide: centred on A4.
    margins(*layout, 350);
    const auto C = Alignment::Centre;

    layout->section(SectionKind::ReportHeader).setHeight(0);
    Section &header = layout->section(SectionKind::PageHeader);
    header.setHeight(3801);
    header.addPicture(QStringLiteral("Image3"), {0, 0, 1140, 705});
    header.addPicture(QStringLiteral("Image2"), {9639, 0, 1140, 705});
    label(header, "lblhd1", {0, 200, 11205, 600}, 18, C, QString(), true);
    label(header, "Label2", {0, 700, 11200, 500}, 14.25, C, QString(), true);
    label(header, "LBLHD3", {0, 1200, 11200, 300}, 11.25, C);
    label(header, "Label19", {0, 1500, 11200, 300}, 11.25, C);
    label(header, "Label20", {0, 1800, 11200, 300}, 11.25, C);
    label(header, "Label1", {0, 2250, 11200, 300}, 11.25, C, QStringLiteral("LABORATORY INVESTIGATION REPORT"), true);
    label(header, "lblHD", {0, 2700, 11200, 300}, 11.25, C, QString(), true);
    // The heading labels stand at 3411 between this rule and the one at 3801; the tallest, 279,
    // ends at 3690.
    header.addLine(QStringLiteral("Line5"), 0, 3402, RuleLength);
    header.addLine(QStringLiteral("Line3"), 0, 3801, RuleLength);

    Section &detail = layout->section(SectionKind::Detail);
    detail.setHeight(210);
    const QStringList headings = dues_list::headings();
    // Fields sets the count, so it may not have more entries than Columns, nor more than headings.
    for (int c = 0; c < Fields.size(); ++c) {
        const Column &column = Columns[c];
        label(header, column.heading, {column.headingLeft, 3411, column.headingWidth, column.headingHeight},
              ColumnPoints, column.alignment, headings.at(c));
        // The Latin-1 bytes are a temporary that lives only until this statement ends.
        field(detail, column.box, {column.boxLeft, 0, column.boxWidth, column.boxHeight},
              Fields.at(c).toLatin1().constData(), ColumnPoints, column.alignment);
    }

    // The closing rule sits in the report footer, so it follows the last row once instead of
    // ending each page.
    layout->section(SectionKind::PageFooter).setHeight(0);
    Section &footer = layout->section(SectionKind::ReportFooter);
    footer.setHeight(45);
    footer.addLine(QStringLiteral("Line2"), 0, 0, RuleLength);
    return layout;
}

} // namespace

void registerLayout(LayoutRegistry &registry)
{
    // The builder itself is handed over, not a finished layout, so a new one can be made for each
    // run.
    registry.add(Name, duesList);
}

} // namespace dues_list_layout
