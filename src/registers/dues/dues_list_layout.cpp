#include "registers/dues/dues_list_layout.h"

#include "output/layouts/layout_registry.h"
#include "registers/dues/dues_list.h"
#include "registers/shared/layout_parts.h"

#include <iterator>

namespace dues_list_layout {

namespace {

using namespace layout_parts;

constexpr int RuleLength = 11200;
constexpr double ColumnPoints = 8.25;
constexpr int HeadingTop = 3411;
constexpr int HeadingHeight = 380; // room for a second line, should a heading wrap

// One column: its heading in the page header and its box in the detail band,
// the same left edge and width; where the list is drawn smaller, at another
// left edge and width, its heading as wide as `headingWidthDrawnSmaller`
// where that is given.
struct Column
{
    const char *heading;
    const char *box;
    int left;
    int width;
    Alignment alignment;
    int leftDrawnSmaller;
    int widthDrawnSmaller;
    int headingWidthDrawnSmaller = 0;
};

// The reference, date and name on the left; the eight amounts right-aligned,
// in the narrow face, each box wide enough for 999999.99, and the date's for
// the date; two texts side by side stand the gap between columns and a
// blank apart: the headings on one line at full size, the amounts on A5 too.
// Drawn smaller on paper as narrow as A5, in type raised to the smallest
// readable, the amounts' boxes take the room their figures and their
// headings (then in the narrow face) need and leave the rest to the date,
// which stands on one line, and to the name, whose heading wraps so that the
// first amount's heading stands whole beside it; a name's lines below the
// amounts take the room they leave there.
const Column Columns[] = {
    {"Label4", "SL", 0, 600, Alignment::Left, 0, 600},
    {"Label5", "Text2", 675, 910, Alignment::Left, 740, 1046},
    {"Label12", "Text7", 1617, 1216, Alignment::Left, 1910, 1325, 700},
    {"Label6", "Text1", 2865, 968, Alignment::Right, 3265, 909},
    {"Label8", "Text3", 3865, 898, Alignment::Right, 4204, 912},
    {"Label9", "Text4", 4795, 955, Alignment::Right, 5146, 912},
    {"Label10", "Text5", 5782, 898, Alignment::Right, 6088, 912},
    {"Label11", "Text6", 6712, 898, Alignment::Right, 7030, 912},
    {"Label13", "Text8", 7642, 1267, Alignment::Right, 7972, 912},
    {"Label14", "Text9", 8941, 937, Alignment::Right, 8914, 912},
    {"Label15", "Text10", 9910, 1295, Alignment::Right, 9856, 1349},
};
static_assert(std::size(Columns) == dues_list::Columns);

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
    header.addLine(QStringLiteral("Line5"), 0, 3402, RuleLength);
    header.addLine(QStringLiteral("Line3"), 0, 3801, RuleLength);

    Section &detail = layout->section(SectionKind::Detail);
    detail.setHeight(210);
    const QStringList headings = dues_list::headings();
    const QFont narrow = arialNarrow(ColumnPoints);
    for (int c = 0; c < Fields.size(); ++c) {
        const Column &column = Columns[c];
        Control &heading = label(header, column.heading, {column.left, HeadingTop, column.width, HeadingHeight},
                                 ColumnPoints, column.alignment, headings.at(c));
        heading.canGrow = true;
        heading.rectDrawnSmaller =
            QRect(column.leftDrawnSmaller, HeadingTop,
                  column.headingWidthDrawnSmaller > 0 ? column.headingWidthDrawnSmaller : column.widthDrawnSmaller,
                  HeadingHeight);
        Control &box = field(detail, column.box, {column.left, 0, column.width, 200},
                             Fields.at(c).toLatin1().constData(), ColumnPoints, column.alignment);
        box.canGrow = true;
        box.rectDrawnSmaller = QRect(column.leftDrawnSmaller, 0, column.widthDrawnSmaller, 200);
        if (column.alignment == Alignment::Right) {
            box.font = narrow;
            heading.fontDrawnSmaller = narrow;
        }
    }

    layout->section(SectionKind::PageFooter).setHeight(0);
    Section &footer = layout->section(SectionKind::ReportFooter);
    footer.setHeight(45);
    footer.addLine(QStringLiteral("Line2"), 0, 0, RuleLength);
    return layout;
}

} // namespace

void registerLayout(LayoutRegistry &registry)
{
    registry.add(Name, duesList);
}

} // namespace dues_list_layout
