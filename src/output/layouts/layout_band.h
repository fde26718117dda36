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
    bool heading = false; // it prints a heading alone, which stays with the text after it
};

// Whether a text is a heading: one that ends with a colon, or a colon and
// a dash ("COMMENTS :-", "MICROSCOPY :").
bool isHeading(const QString &text);

// The most lines any text of the band takes.
qsizetype mostLines(const Band &band);

// How far down from its top the band draws: to the foot of the lowest of
// its lines of text, rules, pictures and boxes; 0 where it draws nothing.
int drawnHeight(const Band &band);

// The band as far as `height` from its top, where it draws nothing lower:
// the boxes without text below it left out, those reaching past it ended
// there.
Band cutAt(const Band &band, int height);

// A band cut where `space` twips from its top run out, for a band taller
// than the space left on a page: the first part holds every line of text and
// every other item that ends within the space, the second the rest, moved up
// to start at its own top. Texts part between their lines, so nothing of the
// first part reaches below the space, and never right after a heading line
// (with the blank lines after it): that goes with the lines it heads. Nothing
// when no line or item fits in the space, or the rest would not be shorter
// than the band.
std::optional<std::pair<Band, Band>> splitBand(const Band &band, int space);
