#pragma once
#include "output/layouts/layout_render.h"
#include "printouts.h"
#include "support/pdf_words.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

// Printouts printed through the printer system and read back from the
// printed PDF, and what is wrong with them as printed.
namespace printed_pages {

// The pages of each printout, in turn, as the engine laid them out and as
// they came out of the printer.
struct Printed
{
    std::vector<RenderedReport> rendered;
    std::vector<std::vector<pdf_words::Page>> pages;
};

// Prints every printout's pages as one job on a queue of `paper` ("A4",
// "Letter", "A5", ...) and reads the printed PDF back. The PDF is left
// beside the test program, named after `tag`, for a person to look at.
Printed print(const QString &paper, const std::vector<printouts::Printout> &all, const QString &tag);

// Nothing placed or printed outside the part of the sheet the printer
// prints on, the sheets of the paper, no word over another, the patient's
// name whole, no letters that no font draws.
QStringList placementFaults(const QString &paper, const printouts::Printout &printout,
                            const RenderedReport &rendered, const std::vector<pdf_words::Page> &pages);

// A word that a line ends inside, going on on the next line.
struct BrokenWord
{
    QString word;
    double widthAtSmallest = 0; // points, whole in the smallest readable type
    double boxWidth = 0;        // points: the width of the box it stands in
};

// The type of a printout as printed: its smallest size in points, the words
// broken over lines, and the faults: a word printed under the smallest
// readable type, a word broken that stands whole in that type in its box.
struct TypeReading
{
    double smallest = 0;
    std::vector<BrokenWord> broken;
    QStringList faults;
};
TypeReading readType(const printouts::Printout &printout, const RenderedReport &rendered,
                     const std::vector<pdf_words::Page> &pages);

// Every figure the printout is given (an amount, a quantity, a number in the
// pattern of its box) printed whole, as one word: a figure broken over lines
// (`reading` found them), or one printed nowhere whole, is a fault.
QStringList figureFaults(const printouts::Printout &printout, const std::vector<pdf_words::Page> &pages,
                         const TypeReading &reading);

// Every sheet after the first holds a word of a result row.
QStringList resultFaults(const printouts::Printout &printout, const std::vector<pdf_words::Page> &pages);

} // namespace printed_pages
