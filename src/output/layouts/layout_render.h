#pragma once
#include "output/base/paper.h"
#include "output/layouts/report_layout.h"

#include <vector>

// One control placed on a page: what tests look at and painters draw.
// The rectangle is in twips from the paper's top-left corner, scaled with the
// layout and grown when the control grew with its text; the font is the one
// the text prints in.
struct PlacedItem
{
    ControlKind kind = ControlKind::Label;
    QString name;
    SectionKind section = SectionKind::Detail;
    QString text;
    QStringList lines;        // the text as it prints, line by line
    QList<bool> beginsParagraph; // of each line: whether a paragraph of the text begins there
    double lineSpacing = 0;   // twips from one line to the next
    QRect rect;
    QFont font;
    Alignment alignment = Alignment::Left;
    QColor colour = Qt::black;
    QImage picture;
};

struct RenderedPage
{
    std::vector<PlacedItem> items;

    // Items of that name (letter case not considered), in page order.
    std::vector<const PlacedItem *> named(const QString &name) const;
    // Texts of the labels and fields, top to bottom.
    QStringList texts() const;
};

struct RenderedReport
{
    QString title;
    QPageSize paper;  // the sheet, as the printer names it
    QSize pageSize;   // the sheet, twips
    QRect printable;  // where the device prints, twips
    QRect printArea;  // where the layout goes: inside its margins and the printable part
    double scale = 1; // the layout's size on paper
    std::vector<RenderedPage> pages;
    // The boxes holding characters that no installed font can draw, by name.
    QStringList undrawable;
};

// Lays the layout out on pages of `paper`: the report header once on the
// first page, the page header at the top and the page footer at the bottom
// of every page, a detail band for every bound row and the report footer
// once after the last row. Blank rows at the end of the rows fill the page
// only as far as the report footer still fits below them.
//
// Texts are set in the type and the width they print in on the sheet, the
// layout's scale taken first: nothing prints under text_fit::SmallestPoints,
// and a row grows with the lines its texts take there. Between the texts of
// two boxes side by side on a row stands at least the gap between columns
// as designed at full size (three points, whatever the scale) and a blank
// of the larger type of the two. A text is set in the width free up to the
// next text to its right on its row, less that room (text_fit::fit() wraps
// and shrinks it there). A text of one line too wide for its box, such as a
// name a little longer than its column, takes the room free beside it on
// its row where it then stands on one line, rather than wrap. A word wider
// than its box takes the room free beside it (up to the next text there,
// less that room) before its type shrinks for it, keeping the edge its
// text is set to: a box set to the left grows to the right, one set to the
// right to the left, a centred one on both sides alike, but never into the
// box of a column on its left that prints text on the row, so that it is
// not read as that column's. Only a word wider than that room even in the
// smallest type is broken, after a hyphen or a slash inside it before
// between letters; a growing text set to the left that breaks a word takes
// for its lines lower down the room its row leaves below the texts on its
// right, where those have ended (up to the next text that goes on lower,
// less the room between columns, or to the edge of the print), so that its
// words there stand whole; a line of it that begins below the middle of the
// last line of a text on its right, in the line spacing of each, such as
// the second line of a method in small type beside a result of one line in
// larger type, reaches up to that text less the gap between columns, never
// under it. A figure never
// wraps; a box too narrow for it even in the smallest type is widened into
// the room free beside it on its row, on both sides where one lacks. A band
// of a few lines taller than the space left on a page goes to the next page
// whole; a longer one, such as a long finding, is split between lines of its
// texts where the page ends and goes on at the top of the next page, under
// the page header. A row that prints a heading alone (one line ending with
// a colon, such as "COMMENTS :-") is never left at the foot of a page apart
// from its text: with the blank rows after it, it goes over with the row
// that prints after them, or with that row's first lines. When the report
// footer does not fit below the last row, it takes with it to the next page
// the last group of rows (ReportLayout's group column; a row without a value
// is a group of its own) when that group is short, else the group's last
// rows, with the rows after them (blank rows of that group among them), so
// that no page holds the footer without a result, nor blank rows without
// one. Where no row
// gives a group, the last row that prints (such as the end line), with the
// blank rows before it, goes with the row before them.
RenderedReport render(const ReportLayout &layout, const Paper &paper = localePaper());
