#pragma once
#include "output/layouts/layout_render.h"

#include <optional>
#include <utility>
#include <vector>

// A section laid out for one row: items placed from the band's top-left
// corner, and the band's height after growing.
struct Band
{
    std::vector<PlacedItem> items;
    int height = 0;
    bool printsText = false;
};

// A band cut where `space` twips from its top run out, for a band taller
// than the space left on a page: the first part holds every line of text and
// every other item that ends within the space, the second the rest, moved up
// to start at its own top. Texts part between their lines, so nothing of the
// first part reaches below the space. Nothing when no line or item fits in
// the space, or the rest would not be shorter than the band.
std::optional<std::pair<Band, Band>> splitBand(const Band &band, int space);
