#pragma once
#include "output/layouts/layout_render.h"
#include "support/pdf_words.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The lines of printed sheets read word by word, each word known by the
// laid-out box whose text it is: how far apart the texts of two columns
// stand, and what a sheet ends with.
namespace sheet_lines {

// Points kept between the texts of two columns besides a blank of their
// type: the gap between columns as designed at full size.
constexpr double ColumnGapPoints = 3;

// The room a reader needs between two words of two columns set in `a` and
// `b` at these sizes on the sheet: the gap between columns and a blank of
// the larger type.
double neededBetween(const QFont &a, double aPoints, const QFont &b, double bPoints);

// A word as printed, with the laid-out box that prints it; none where no
// word of the engine's placing matches it.
struct Word
{
    pdf_words::Word printed;
    const PlacedItem *item = nullptr;
};

// A printed sheet read line by line, top to bottom, each line left to
// right; and the printed words that run the texts of two boxes together.
struct Sheet
{
    std::vector<std::vector<Word>> lines;
    QStringList runTogether;
};

// The printed sheets read against the sheets as the engine laid them out.
std::vector<Sheet> readSheets(const RenderedReport &rendered, const std::vector<pdf_words::Page> &pages);

// Two words of two boxes side by side on a line, and the room between them.
struct Gap
{
    QString left, right;
    size_t sheet = 0; // from 1
    double points = 0;
    double needed = 0;
};

// The texts of two columns as they stand on the sheets: the least room
// between them, and a fault for every two words of two boxes, side by side
// on a line, closer than the room a reader needs between them, or printed
// as one word.
struct Columns
{
    std::optional<Gap> least;
    QStringList faults;
};
Columns readColumns(const QString &name, const std::vector<Sheet> &sheets);

// Whether a text is a heading: it ends with a colon, or a colon and a dash.
bool isHeading(const QString &text);

// A sheet but the last whose rows end with a heading ("COMMENTS :-",
// "MARGINS AND ORIENTATION:-"), or the first lines of one, on lines of its
// own, blank lines after it perhaps, its text gone to the next sheet.
QStringList headingFaults(const QString &name, const std::vector<Sheet> &sheets);

// The sheets after the first whose rows begin with a heading: those that
// went over with their text.
size_t headingsCarried(const std::vector<Sheet> &sheets);

} // namespace sheet_lines
