#pragma once
#include <QFont>
#include <QSize>
#include <QStringList>

// Setting a text in a box of a layout, in twips.
namespace text_fit {

// The smallest type any text prints in, in points: a box shrinks its text
// down to here and no further.
constexpr double SmallestPoints = 7.0;

// A text as it prints in its box.
struct Fitted
{
    QFont font;             // the box's font, or a smaller size of it
    QStringList lines;      // the text line by line, trailing blanks dropped
    double lineSpacing = 0; // twips from one line to the next
    int height = 0;         // twips the lines take
    bool overflows = false; // the lines need more room than a box that may not grow has
};

// Sets `text` in `font` into `box`. Lines break at blanks and at every line
// feed the text holds. A word is broken inside only where it cannot stand
// whole on a line even in the smallest type: until then the type shrinks a
// step at a time, so that every word stays whole.
// A box that may grow keeps the largest such size and takes as many lines as
// the text needs. A box that may not grow keeps a text that fits on one line
// or in its height; otherwise its type shrinks until the text fits, down to
// SmallestPoints (or the font's own size when that is smaller). A text that
// does not fit even there keeps all of its lines in the smallest type: none
// is ever cut.
Fitted fit(const QString &text, const QFont &font, const QSize &box, bool canGrow);

} // namespace text_fit
