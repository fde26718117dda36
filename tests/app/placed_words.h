#pragma once
#include "output/layouts/layout_render.h"
#include "support/pdf_words.h"

#include <vector>

// A word of a report as the engine placed it, read as the printed PDF gives
// it (pdf_words): its box in points from the sheet's top-left corner, one
// line's height tall, and its type size; with the laid-out item whose text
// it is.
struct PlacedWord
{
    pdf_words::Word word;
    const PlacedItem *item = nullptr;
};

// The placed words of a page, which they point into.
std::vector<PlacedWord> placedWordsOf(const RenderedPage &page);

// The words of a report as the engine placed them: the page checks judge a
// report laid out in memory by this, without a print.
std::vector<pdf_words::Page> placedWords(const RenderedReport &report);
