#pragma once
#include "output/base/paper.h"

class ReportLayout;

// Where a layout goes on a sheet: inside its margins and the part of the
// paper the device prints on, at a scale that fits its width there.
struct Placement
{
    QRect area;         // twips of the sheet; its top-left corner is the layout's
    double scale = 1;   // the layout is drawn at this fraction of its size
    int overflow = 0;   // twips of the layout's width that still lie beyond the area
};

// A layout wider than the area is scaled down as a whole, never below
// SmallestScale; one narrower keeps its size. A layout with a page of its
// own is placed on that page in the sheet's top-left corner.
Placement placementOf(const ReportLayout &layout, const Paper &paper);

constexpr double SmallestScale = 0.5;

// How far the visible controls of a layout reach to the right, in twips of
// its design.
int layoutWidth(const ReportLayout &layout);
