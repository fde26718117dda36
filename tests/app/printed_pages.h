#pragma once
#include "output/layouts/layout_render.h"
#include "printouts.h"
#include "sheet_lines.h"
#include "support/pdf_words.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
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
// The same of reports laid out already, on the sheet of `paper`.
Printed print(const QString &paper, std::vector<RenderedReport> reports, const QString &tag);

// Nothing placed or printed outside the part of the sheet the printer
// prints on, the sheets of the paper, no word over another, the patient's
// name whole, no letters that no font draws.
QStringList placementFaults(const QString &paper, const printouts::Printout &printout,
                            const RenderedReport &rendered, const std::vector<pdf_words::Page> &pages);

// The sheet a queue of the test printer description prints on, read from
// the description: what the printer system gives a print on `paper`.
Paper sheetOf(const QString &paper);

// A word that a line ends inside, going on on the next line.
struct BrokenWord
{
    QString word;
    QStringList pieces;         // as the lines part it
    double widthAtSmallest = 0; // points, whole in the smallest readable type
    // Points the widest of its parts takes in that type, the word parted
    // after each hyphen or slash inside it that leaves two letters or digits
    // on each side: all of it where it holds none.
    double widestPartAtSmallest = 0;
    // Points free on the sheet for the word on the side its box sets it to
    // grow, up to the nearest text on its row, less the gap between columns
    // and a blank, or to the edge of the print; 0 where no box holds the
    // word.
    double room = 0;
    QString box; // the name of the laid-out box that holds it; empty where none does
};

// The type of a printout as printed: its smallest size in points, the words
// broken over lines, the least room between the texts of two columns, and
// the faults: a word printed under the smallest readable type, a word
// broken that stands whole in that type in the room free for it on the
// sheet, a word broken between letters where it breaks after a hyphen or a
// slash inside it into parts that stand whole there, a line that begins
// with a hyphen or a slash of a word broken before it, or with one letter
// of such a word, alone or with a mark ("THROMBOPLASTI" / "N",
// "BROMOCRESO" / "L-GREEN", "(MULTIWAVELENGT" / "H)"), a break after a
// hyphen or a slash that parts one letter or digit from its word ("p-" /
// "NITROPHENOL", "ANTI-" / "D"), a line that goes on with the digits of a
// figure ("1" / "3.5"). A rule or a leader (a run of marks holding three or
// more of one mark, alone or mixed) that stands as a word of its own, or
// that is typed into a word that does not stand whole in the smallest type
// in its room, breaks where its line is full, in any type: a word broken
// there alone is none of these. Marks that end or begin a word that stands
// whole there are part of it.
struct TypeReading
{
    double smallest = 0;
    std::vector<BrokenWord> broken;
    std::optional<sheet_lines::Gap> leastGap;
    QStringList faults;
};
TypeReading readType(const printouts::Printout &printout, const RenderedReport &rendered,
                     const std::vector<pdf_words::Page> &pages);

// Every word of up to `letters` characters in the boxes named `box` (in
// every box where it is empty) whole: each such word broken over lines, as
// `reading` found them, is a fault of the printout `name`.
QStringList wordFaults(const QString &name, const TypeReading &reading, const QString &box, qsizetype letters);

// Every figure the printout is given (an amount, a quantity, a number in the
// pattern of its box) printed whole, as one word: a figure broken over lines
// (`reading` found them), or one printed nowhere whole, is a fault.
QStringList figureFaults(const printouts::Printout &printout, const RenderedReport &rendered,
                         const std::vector<pdf_words::Page> &pages, const TypeReading &reading);

// Every sheet after the first holds a word of a result row: none holds only
// the end line, the signature and blank rows.
QStringList resultFaults(const printouts::Printout &printout, const std::vector<pdf_words::Page> &pages);

// No sheet but the last is mostly blank where the line that begins the next
// sheet would have fit in its blank; only the last rows that go over with
// the signature, when the blank cannot hold them with it, may leave it so.
QStringList blankSheetFaults(const printouts::Printout &printout, const RenderedReport &rendered,
                             const std::vector<pdf_words::Page> &pages);

// Tells, for a person reading the run, the smallest type of a print, the
// least room between the texts of two columns, and the words broken over
// lines in it, where, with how often each, then every fault.
void tell(const QString &what, const std::vector<TypeReading> &readings, const QStringList &faults);

// Every check above of one printout's sheets on `paper`, and those of its
// lines (sheet_lines): no texts of two columns closer than the gap between
// columns and a blank, no heading at the foot of a sheet apart from its
// text.
struct Judged
{
    QStringList faults;
    TypeReading type;
    size_t headingsCarried = 0; // sheets that begin with a heading gone over with its text
};
Judged judge(const QString &paper, const printouts::Printout &printout, const RenderedReport &rendered,
             const std::vector<pdf_words::Page> &pages);

// Every printout of a print on `paper` judged (judge()), with the faults
// `more` finds in the n-th besides, given the type as it read it, told for
// a person reading the run under `what` (tell()): every fault.
using MoreFaults = std::function<QStringList(size_t n, const TypeReading &type)>;
QStringList judgeAll(const QString &paper, const std::vector<printouts::Printout> &all, const Printed &printed,
                     const QString &what, const MoreFaults &more = {});

// The printout laid out in memory on the sheet of `paper` and judged as
// printed, its words read from where the engine placed them (placedWords()).
struct JudgedInMemory : Judged
{
    size_t sheets = 0;
};
JudgedInMemory judgeInMemory(const QString &paper, const printouts::Printout &printout);

} // namespace printed_pages
