#pragma once
#include <QFont>
#include <QSize>
#include <QStringList>

// Setting a text in a box of a layout, in twips.
namespace text_fit {

// The smallest type a box that may not grow shrinks its text to, in points.
constexpr double SmallestPoints = 6.0;

// A text as it prints in its box.
struct Fitted
{
    QFont font;             // the box's font, or a smaller size of it
    QStringList lines;      // the text line by line, trailing blanks dropped
    double lineSpacing = 0; // twips from one line to the next
    int height = 0;         // twips the lines take
    bool overflows = false; // the lines need more room than a box that may not grow has
};

// Sets `text` in `font` into `box`. Lines break at blanks where they can,
// inside a word longer than the box, and at every line feed. A box that may
// grow keeps its font and takes as many lines as the text needs. A box that
// may not grow keeps a text that fits on one line or in its height;
// otherwise its type shrinks until the text fits, down to SmallestPoints (or
// the font's own size when that is smaller). A text that does not fit even
// there keeps all of its lines in the smallest type: none is ever cut.
Fitted fit(const QString &text, const QFont &font, const QSize &box, bool canGrow);

} // namespace text_fit
