/*
 * Finds the part of a sheet a layout may use and the scale at which its visible controls fit
 * across it.
 */
#include "output/layouts/layout_placement.h"

#include "output/layouts/report_layout.h"

#include <cmath>

int layoutWidth(const ReportLayout &layout)
{
    int width = 0;
    for (int kind = int(SectionKind::ReportHeader); kind <= int(SectionKind::ReportFooter); ++kind)
        for (const Control &c : layout.section(SectionKind(kind)).controls())
            if (c.visible)
                width = std::max(width, c.rect.left() + c.rect.width());
    return width;
}

Placement placementOf(const ReportLayout &layout, const Paper &paper)
{
    QRect sheet(QPoint(0, 0), paper.sizeInTwips());
    if (const auto own = layout.pageSize())
        sheet = sheet.intersected(QRect(QPoint(0, 0), *own));
    const Margins &m = layout.margins();
    Placement placement;
    const QRect inside = sheet.adjusted(m.left, m.top, -m.right, -m.bottom);
    // Margins that leave no room keep the area empty, and the scale then stays 1.
    if (inside.isValid())
        placement.area = inside.intersected(paper.printable);
    const int width = layoutWidth(layout);
    const int room = placement.area.width();
    if (room <= 0 || width <= room)
        return placement;
    // A width of 12000 in a room of 9000 gives 0.75 and no overflow; a width of 24000 would need
    // 0.375, is held at 0.5 and overflows by 12000 - 9000 = 3000.
    placement.scale = std::max(SmallestScale, double(room) / width);
    placement.overflow = std::max(0, int(std::ceil(width * placement.scale)) - room);
    return placement;
}
