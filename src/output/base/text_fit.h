#pragma once
#include <QFont>
#include <QSize>
#include <QStringList>

// Setting a text in a box of a layout, in twips.
namespace text_fit {

// The smallest type any text prints in, in points: a box shrinks its text
// down to here and no further, and a text whose own type is smaller prints
// in this one.
constexpr double SmallestPoints = 7.0;

// A text as it prints in its box.
struct Fitted
{
    QFont font;             // the box's font, or a smaller size of it
    QStringList lines;      // the text line by line, trailing blanks dropped
    QList<bool> beginsParagraph; // of each line: whether a paragraph of the text begins there
    double lineSpacing = 0; // twips from one line to the next
    int height = 0;         // twips the lines take
    int width = 0;          // twips the widest line takes
    bool overflows = false; // the lines need more room than a box that may not grow has;
                            // of a figure, more width than the box has
    bool wordBroken = false; // a word is broken over lines inside it
};

// A text beside the one being set, on its right on its row, as the lines of
// the one being set may pass it lower down; twips from the top and the left
// of the box being set.
struct Beside
{
    double lastLineMiddle = 0; // the middle of its last line
    double foot = 0;           // where its lines end
    int besideIt = 0;  // how wide a line may be that stands beside its lines
    int clearOfIt = 0; // how wide a line may be that begins below the middle of
                       // its last line, above its foot: up to its text, not under it
};

// The room a text may take lower down in its box's row: its lines reach as
// far as the texts beside it let them (Beside), or to `edge` where none
// does, and never less far than the box.
struct RoomBelow
{
    int edge = 0;
    QList<Beside> beside;
};

// Whether a text is a figure: digits, with grouping commas and a decimal
// point, and a sign, such as "9,99,999.99", "-12.5" or "300".
bool isFigure(const QString &text);

// The width in twips of the widest of the words `text` holds between blanks,
// in `font` (in SmallestPoints where the font is smaller): what a box needs
// for every word of the text to stand whole in that type.
int widestWord(const QString &text, const QFont &font);

// The width in twips of the widest of the lines `text` holds between line
// feeds, each on one line, in `font` (in SmallestPoints where the font is
// smaller).
int widestLine(const QString &text, const QFont &font);

// The width in twips of a blank in `font` (in SmallestPoints where the font
// is smaller).
int blankWidth(const QFont &font);

// Sets `text` in `font` into `box`; a font smaller than SmallestPoints is
// taken at that size. Lines break at blanks and at every line feed the text
// holds. A word is broken inside only where it cannot stand whole on a line
// even in the smallest type: until then the type shrinks a step at a time,
// so that every word stays whole. Such a word breaks after a hyphen or a
// slash inside it, where its pieces fit a line, before it breaks between
// letters, each piece holding two letters or digits at least. A rule or a
// leader (a run of marks holding three or more of one mark: dashes,
// underscores, equals signs, dots, stars, alone or mixed as "-.-.-.") that
// stands as a word of its own, or that is typed into a word too wide for
// its line even in the smallest type, between a word and its figure,
// breaks between its marks, or beside them, where the line is full, in any
// type: it is not a word to keep whole, and the word and the figure beside
// it stay whole, with a bracket or a sign that stands between it and them.
// Marks that end or begin a word that stands whole in the smallest type
// ("PHOTOMETRY...") are part of that word.
// A box that may grow keeps the largest such size and takes as many lines as
// the text needs. A box that may not grow keeps a text that fits on one line
// or in its height; otherwise its type shrinks until the text fits, down to
// SmallestPoints. A text that does not fit even there keeps all of its lines
// in the smallest type: none is ever cut.
// A figure is never parted: it keeps one line, in the largest type down to
// SmallestPoints in which it fits the box's width, and overflows the box
// when it is wider even in the smallest type.
// Where `below` names texts beside it, its lines lower down take the room
// they leave: a line that begins past the foot of a text beside it reaches
// past that text, one that begins below the middle of its last line, in the
// line spacing of each, reaches up to it.
Fitted fit(const QString &text, const QFont &font, const QSize &box, bool canGrow, const RoomBelow &below = {});

} // namespace text_fit
