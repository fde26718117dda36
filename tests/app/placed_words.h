#pragma once
#include "output/layouts/layout_render.h"
#include "support/pdf_words.h"

#include <vector>

// The words of a report as the engine placed them, read as the printed PDF
// gives them (pdf_words): each word's box in points from the sheet's
// top-left corner, one line's height tall, and its type size. The page
// checks judge a report laid out in memory by this, without a print.
std::vector<pdf_words::Page> placedWords(const RenderedReport &report);
