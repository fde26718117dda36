/*
 * Builds the RPTIB layout and fills in its page header. build places the sections and controls at
 * fixed positions and leaves the captions that change per report empty; dress later finds those
 * controls by name and sets them. A name in the label table and the name used in dress must
 * therefore agree. Both registerLayout and create hand over build itself, not a finished layout.
 */
#include "reports/descriptive/blood_picture_layout.h"

#include "common/dates.h"
#include "output/layouts/layout_registry.h"

namespace blood_picture_layout {

namespace {

QFont arial(double points)
{
    return layoutFont(QStringLiteral("Arial"), points);
}

// A page-header label; a size of 0 takes the layout's font.
struct HeaderLabel
{
    const char *name;
    int left, top, width, height;
    double points;
    Alignment alignment;
    const char *caption;
};

constexpr Alignment L = Alignment::Left, R = Alignment::Right, C = Alignment::Centre;

// Positions and sizes are in twips, 1440 to the inch: lbldr2 starts at 6912 and is 4026 wide, so
// it ends at 10938. The rows with an empty caption are those dress fills.
const HeaderLabel headerLabels[] = {
    {"lbldr1", 144, 1584, 3015, 285, 12, C, ""},
    {"lbldrd1", 144, 1872, 2445, 285, 0, R, ""},
    {"lbldrd2", 144, 2160, 3015, 300, 9.75, C, ""},
    {"lbldrd3", 144, 2448, 2880, 285, 9.75, C, ""},
    {"lbldr2", 6912, 1584, 4026, 285, 12, R, ""},
    {"lbldrd11", 6912, 1872, 4035, 285, 0, R, ""},
    {"lbldrd22", 6912, 2160, 4041, 300, 9.75, C, ""},
    {"lbldrd33", 6912, 2448, 4041, 285, 9.75, C, ""},
    {"Label13", 8352, 3024, 585, 285, 11.25, L, "Date :"},
    {"lbldt", 9648, 3024, 1305, 285, 11.25, L, ""},
    {"lblr", 576, 3168, 2160, 288, 11.25, L, "Ref No."},
    {"lblrefc", 2880, 3168, 288, 288, 0, L, ":"},
    {"lblref", 3168, 3168, 1575, 285, 11.25, L, ""},
    {"Label14", 576, 3456, 420, 285, 11.25, L, "To :"},
    {"Label3", 2880, 3456, 288, 288, 0, L, ":"},
    {"Label15", 576, 3744, 2160, 288, 11.25, L, "Name of the Patient    :"},
    {"Label4", 2880, 3744, 288, 288, 0, L, ":"},
    {"lbln", 3168, 3744, 4890, 285, 11.25, L, ""},
    {"lblrc", 8352, 3888, 1146, 285, 11.25, L, "Recd. on"},
    {"lblrec", 9648, 3888, 1296, 285, 11.25, L, ""},
    {"Label16", 576, 4032, 2160, 288, 11.25, L, "Nature of Specimen    :"},
    {"Label5", 2880, 4032, 288, 288, 0, L, ":"},
    {"lblsp", 3168, 4032, 4890, 285, 11.25, L, ""},
    {"Label17", 576, 4320, 2160, 288, 11.25, L, "Investigation Desired   :"},
    {"Label6", 2880, 4320, 288, 288, 0, L, ":"},
    {"lblinv", 3168, 4320, 4890, 300, 11.25, L, ""},
    {"lblrp", 144, 4896, 10800, 435, 12, C, ""},
};

std::unique_ptr<ReportLayout> build()
{
    auto layout = std::make_unique<ReportLayout>(Name);
    layout->setTitle(QStringLiteral("BLOOD PICTURE REPORT"));
    layout->setDefaultFont(arial(7.5));
    // The design is 11190 twips wide: narrow side margins keep it on A4 paper.
    layout->setTopMargin(600);
    layout->setBottomMargin(400);
    // A4 is 11906 twips wide, so 200 on each side leaves 11506 between the margins, above the
    // 11190 of the design.
    layout->setLeftMargin(200);
    layout->setRightMargin(200);

    layout->section(SectionKind::ReportHeader).setHeight(6);
    // The band above the signature blocks and the page footer are left free
    // for the laboratory's own letter-head and footer.
    Section &header = layout->section(SectionKind::PageHeader);
    // The lowest label, lblrp, ends at 4896 + 435 = 5331, just inside this height. A label placed
    // lower needs a taller header.
    header.setHeight(5334);
    for (const HeaderLabel &l : headerLabels) {
        // It takes nullopt, not a font of 0 points, to leave a label such as lblrefc in the
        // default Arial 7.5 set above.
        Control &label = header.addLabel(QString::fromLatin1(l.name), QRect(l.left, l.top, l.width, l.height),
                                         QString::fromLatin1(l.caption),
                                         l.points > 0 ? std::optional<QFont>(arial(l.points)) : std::nullopt);
        label.alignment = l.alignment;
    }
    // A long name wraps at its own size rather than shrink.
    header.find(QStringLiteral("lbln"))->canGrow = true;
    // lbldr stands on the row of Label14, at 3456, and starts at 3168 like the other values. It is
    // added outside the table because it grows, which the table has no column for.
    header.addLabel(QStringLiteral("lbldr"), QRect(3168, 3456, 7604, 285), QString(), arial(11.25)).canGrow = true;
    header.addLine(QStringLiteral("Line1"), 144, 2880, 10791);
    header.addLine(QStringLiteral("Line2"), 144, 4752, 10656);

    Section &detail = layout->section(SectionKind::Detail);
    detail.setHeight(285);
    // The field runs from 576 to 576 + 10614 = 11190, the full width of the design.
    detail.addField(QStringLiteral("Text1"), QRect(576, 0, 10614, 285), QStringLiteral("TEST_V"), arial(10.5)).canGrow =
        true;

    layout->section(SectionKind::PageFooter).setHeight(1005);

    Section &footer = layout->section(SectionKind::ReportFooter);
    footer.setHeight(1605);
    // These two captions are fixed: dress works on the page header alone, where lbldr1 and lbldr2
    // are other controls.
    footer.addLabel(QStringLiteral("LBLDR11"), QRect(720, 1008, 3030, 435), QStringLiteral("(Medical Patho Technologist )"),
                    arial(10.5));
    footer.addLabel(QStringLiteral("LBLDR22"), QRect(9216, 1008, 2445, 435), QStringLiteral("( Pathologist )"),
                    arial(10.5));
    return layout;
}

} // namespace

void registerLayout(LayoutRegistry &registry)
{
    registry.add(Name, &build);
}

std::unique_ptr<ReportLayout> create()
{
    return createRegistered(Name, &build);
}

void dress(ReportLayout &layout, const Page &page)
{
    constexpr int PageHeader = int(SectionKind::PageHeader);
    auto caption = [&layout](const QString &name, const QString &text) {
        layout.control(PageHeader, name).setCaption(text);
    };
    const QStringList first{"lbldr1", "lbldrd1", "lbldrd2", "lbldrd3"};
    const QStringList second{"lbldr2", "lbldrd11", "lbldrd22", "lbldrd33"};
    // Line k of a signature goes to entry k of its list, so index 0 lands in lbldr1 at the top and
    // index 3 in lbldrd3 at the bottom. The lists must keep that order.
    for (int k = 0; k < 4; ++k) {
        caption(first.at(k), page.firstSignature[size_t(k)]);
        caption(second.at(k), page.secondSignature[size_t(k)]);
    }
    // Without a reference the words "Ref No." and their colon are blanked too, because build has
    // given both a caption; lblref is empty already.
    if (page.reference.isEmpty()) {
        caption(QStringLiteral("lblrefc"), QString());
        caption(QStringLiteral("lblr"), QString());
    } else {
        caption(QStringLiteral("lblref"), page.reference);
    }
    caption(QStringLiteral("lbldt"), dates::toDisplay(page.printed));
    caption(QStringLiteral("lbldr"), page.doctor);
    caption(QStringLiteral("lbln"), page.name);
    caption(QStringLiteral("lblsp"), page.specimen);
    caption(QStringLiteral("lblinv"), page.investigation);
    // lblrc carries "Recd. on" from the table, so it must be blanked here, or the words would
    // print with no date beside them.
    if (page.received.isEmpty())
        caption(QStringLiteral("lblrc"), QString());
    caption(QStringLiteral("lblrec"), page.received);
    // A specimen of "BLOOD" gives "REPORT ON EXAMINATION OF BLOOD"; an empty one leaves the words
    // with nothing after them.
    caption(QStringLiteral("lblrp"), QStringLiteral("REPORT ON EXAMINATION OF ") + page.specimen);
}

} // namespace blood_picture_layout
