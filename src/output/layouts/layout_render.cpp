#include "output/layouts/layout_render.h"

#include "output/base/drawable_text.h"
#include "output/base/field_text.h"
#include "output/base/output_log.h"
#include "output/base/text_fit.h"
#include "output/base/twips.h"
#include "output/layouts/layout_band.h"
#include "output/layouts/layout_placement.h"

#include <QFontMetricsF>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

std::vector<const PlacedItem *> RenderedPage::named(const QString &name) const
{
    std::vector<const PlacedItem *> found;
    for (const PlacedItem &item : items)
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            found.push_back(&item);
    return found;
}

QStringList RenderedPage::texts() const
{
    std::vector<const PlacedItem *> textual;
    for (const PlacedItem &item : items)
        if (item.kind == ControlKind::Label || item.kind == ControlKind::Field)
            textual.push_back(&item);
    std::stable_sort(textual.begin(), textual.end(), [](const PlacedItem *a, const PlacedItem *b) {
        return a->rect.top() != b->rect.top() ? a->rect.top() < b->rect.top() : a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const PlacedItem *item : textual)
        out << item->text;
    return out;
}

namespace {

// The room left between the texts of two columns, in twips on the sheet,
// besides a blank of their type: the gap as designed at full size, whatever
// the layout's scale.
constexpr int ColumnGap = 60;
// A last group of rows this long, or shorter, goes over whole with the
// report footer; of a longer one, its last rows.
constexpr int ShortGroupRows = 5;
constexpr int RowsKeptWithFooter = 2;
// A band whose texts take this many lines, or fewer, goes to the next page
// whole rather than part; a longer one, such as a long finding, is split
// where the page ends, so that no page is left mostly blank before it.
constexpr qsizetype ShortBandLines = 6;

bool isText(const Control &control)
{
    return control.kind == ControlKind::Label || control.kind == ControlKind::Field;
}

// The room kept between the texts of two columns set in `a` and `b`: the
// gap between columns and a blank of the larger type.
int columnGap(const QFont &a, const QFont &b)
{
    return ColumnGap + std::max(text_fit::blankWidth(a), text_fit::blankWidth(b));
}

// Whether two boxes stand on one row: they share at least half the height
// of the lower one.
bool onOneRow(const QRect &a, const QRect &b)
{
    const int shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return shared > 0 && 2 * shared >= std::min(a.height(), b.height());
}

// Lays out sections at the layout's scale, `width` twips wide, telling once
// per print of each box that had to grow beyond its design or holds what no
// font draws. Texts are set in the type they print in on the sheet.
class BandMaker
{
public:
    BandMaker(const ReportLayout &layout, double scale, int width)
        : m_layout(layout), m_scale(scale), m_width(width)
    {
    }

    // A growing control pushes every control that lies below it down by its
    // growth (and by what pushed it); the band grows by the largest push.
    Band lay(const Section &section, int row)
    {
        struct Entry
        {
            const Control *control = nullptr;
            PlacedItem item;
            int designedBottom = 0;
            int growth = 0;
            int shift = 0;
            QFont designedFont;      // of its text, before it is set
            bool wordBroken = false; // its text breaks a word inside
        };
        // A control lies below another when it starts lower than the other's
        // middle: boxes of one row often reach a few twips into the next.
        const auto startsBelow = [](const Entry &e, const Entry &above) {
            return e.item.rect.top() > above.item.rect.top() + (above.designedBottom - above.item.rect.top()) / 2;
        };
        std::vector<Entry> entries;
        Band band;
        for (const Control &c : section.controls()) {
            if (!c.visible)
                continue;
            Entry e;
            e.control = &c;
            PlacedItem &item = e.item;
            item.kind = c.kind;
            item.name = c.name;
            item.section = section.kind();
            item.rect = scaled(drawnSmaller() && c.rectDrawnSmaller ? *c.rectDrawnSmaller : c.rect);
            item.font = scaled(drawnSmaller() && c.fontDrawnSmaller ? *c.fontDrawnSmaller : m_layout.fontOf(c));
            item.alignment = c.alignment;
            item.colour = c.colour;
            item.picture = c.picture;
            e.designedBottom = item.rect.top() + item.rect.height();
            if (isText(c)) {
                item.text = textOf(c, row);
                emphasise(c, row, item);
                band.printsText = band.printsText || !item.text.trimmed().isEmpty();
            }
            entries.push_back(std::move(e));
        }
        std::vector<const PlacedItem *> texts;
        for (const Entry &e : entries)
            if (isText(*e.control) && !e.item.text.trimmed().isEmpty())
                texts.push_back(&e.item);
        // Each box's width is first cut to the room up to the text to its
        // right, those to the right first, so that where a box is cut, the
        // text in the box on its left knows where that text now stands.
        std::vector<Entry *> rightToLeft;
        for (Entry &e : entries)
            if (isText(*e.control))
                rightToLeft.push_back(&e);
        std::stable_sort(rightToLeft.begin(), rightToLeft.end(),
                         [](const Entry *a, const Entry *b) { return a->item.rect.left() > b->item.rect.left(); });
        for (Entry *e : rightToLeft)
            e->item.rect.setWidth(freeWidth(e->item, texts));
        for (Entry &e : entries) {
            if (!isText(*e.control))
                continue;
            e.designedFont = e.item.font;
            const text_fit::Fitted fitted = setText(*e.control, e.item, texts);
            e.growth = take(*e.control, e.item, fitted);
            e.wordBroken = fitted.wordBroken;
        }
        // A text that breaks a word takes the room the row leaves below the
        // texts beside it, those on the right first, so that each knows
        // where the texts on its right end.
        for (Entry *e : rightToLeft) {
            if (!e->wordBroken || e->item.alignment != Alignment::Left || !e->control->canGrow)
                continue;
            const text_fit::RoomBelow below = roomBelow(e->item, texts);
            if (below.beside.isEmpty())
                continue;
            const text_fit::Fitted fitted =
                text_fit::fit(e->item.text, e->designedFont, e->item.rect.size(), true, below);
            e->item.font = e->designedFont;
            e->growth = take(*e->control, e->item, fitted);
            e->item.rect.setWidth(std::max(e->item.rect.width(), fitted.width));
        }
        band.heading = headingOnly(entries);
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry &a, const Entry &b) { return a.item.rect.top() < b.item.rect.top(); });
        int largestPush = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            Entry &e = entries[i];
            for (size_t j = 0; j < i; ++j) {
                const Entry &above = entries[j];
                if (startsBelow(e, above))
                    e.shift = std::max(e.shift, above.shift + above.growth);
            }
            largestPush = std::max(largestPush, e.shift + e.growth);
        }
        for (Entry &e : entries) {
            e.item.rect.translate(0, e.shift);
            e.item.rect.setHeight(e.item.rect.height() + e.growth);
            band.items.push_back(std::move(e.item));
        }
        band.height = scaled(section.height()) + largestPush;
        return band;
    }

    int scaled(int twips) const { return int(std::lround(twips * m_scale)); }

    // Whether the layout is drawn so much smaller than designed that its
    // type is raised to the smallest readable: its columns share the width
    // otherwise (Control::rectDrawnSmaller). A few percent smaller, as on A4
    // or Letter, it keeps its design.
    bool drawnSmaller() const
    {
        return m_layout.defaultFont().pointSizeF() * m_scale < text_fit::SmallestPoints;
    }

    QStringList undrawable() const { return m_undrawable; }

private:
    // Whether the band prints a heading alone: one text, on one line, that
    // is a heading (isHeading()).
    template <typename Entries>
    static bool headingOnly(const Entries &entries)
    {
        const PlacedItem *only = nullptr;
        for (const auto &e : entries) {
            if (e.item.lines.join(QString()).trimmed().isEmpty())
                continue;
            if (only)
                return false;
            only = &e.item;
        }
        return only && only->lines.size() == 1 && isHeading(only->text);
    }

    QRect scaled(const QRect &r) const
    {
        const int left = scaled(r.left()), top = scaled(r.top());
        return QRect(left, top, scaled(r.left() + r.width()) - left, scaled(r.top() + r.height()) - top);
    }

    QFont scaled(QFont font) const
    {
        if (m_scale != 1)
            font.setPointSizeF(font.pointSizeF() * m_scale);
        return font;
    }

    // The width of a text box up to the nearest text to its right on its
    // row, less the room kept between columns (columnGap()).
    int freeWidth(const PlacedItem &item, const std::vector<const PlacedItem *> &texts) const
    {
        const QRect box = item.rect;
        int right = box.left() + box.width();
        for (const PlacedItem *other : texts) {
            if (other == &item || other->rect.left() <= box.left() || !onOneRow(box, other->rect))
                continue;
            const int gap = columnGap(item.font, other->font);
            const int left = textSpan(*other).first;
            if (left < right + gap)
                right = std::min(right, left - gap);
        }
        return std::max(1, right - box.left());
    }

    QString textOf(const Control &c, int row) const
    {
        return c.kind == ControlKind::Label ? c.caption : fieldText(m_layout.rows().value(row, c.column), c.format);
    }

    void emphasise(const Control &c, int row, PlacedItem &item) const
    {
        if (c.emphasisColumn.isEmpty() || m_layout.rows().value(row, c.emphasisColumn).toString().trimmed() != "1")
            return;
        item.font.setBold(true);
        if (c.emphasisColour)
            item.colour = *c.emphasisColour;
    }

    // Where a box's text stands on its row, from its left to its right end:
    // as wide as its lines, or before it is set its text on one line, but
    // no wider than the box, on the side the box sets it to.
    static std::pair<int, int> textSpan(const PlacedItem &other)
    {
        const QRect box = other.rect;
        const int width = std::min(
            box.width(), text_fit::widestLine(other.lines.isEmpty() ? other.text : other.lines.join('\n'), other.font));
        int left = box.left();
        if (other.alignment == Alignment::Right)
            left += box.width() - width;
        else if (other.alignment == Alignment::Centre)
            left += (box.width() - width) / 2;
        return {left, left + width};
    }

    // The room free beside a box on its row: on each side up to the nearest
    // text there, less the room kept between columns (columnGap()), or up to
    // the edge of the print; and on its left as far, but not into the box of
    // a column on its left that prints text on the row.
    struct Room
    {
        int left = 0, right = 0;
        int leftOfColumn = 0;
    };
    Room roomBeside(const PlacedItem &item, const std::vector<const PlacedItem *> &texts) const
    {
        const QRect box = item.rect;
        int leftmost = 0, columnEnd = 0, rightmost = m_width;
        for (const PlacedItem *other : texts) {
            if (other == &item || !onOneRow(box, other->rect))
                continue;
            const auto [textLeft, textRight] = textSpan(*other);
            const int gap = columnGap(item.font, other->font);
            if (other->rect.left() < box.left()) {
                leftmost = std::max(leftmost, textRight + gap);
                columnEnd = std::max(columnEnd, other->rect.left() + other->rect.width());
            } else {
                rightmost = std::min(rightmost, textLeft - gap);
            }
        }
        return {std::max(0, box.left() - leftmost), std::max(0, rightmost - (box.left() + box.width())),
                std::max(0, box.left() - std::max(leftmost, columnEnd))};
    }

    // How a box may widen: a word keeps the edge its text is set to; a
    // figure, never parted, takes what that side lacks from the other too.
    enum class Widening { Word, Figure };

    // Widens a box that is too narrow for its text, `needed` twips wide,
    // into the room free beside it on its row (roomBeside()): a text set to
    // the left takes the room on its right, one set to the right the room on
    // its left, a centred one both alike, what one side lacks the other
    // giving, but never into the column on its left, where it would be read
    // as that column's. `wholeOnly`: only where the room holds all of it.
    // Whether it is wide enough now.
    bool widen(PlacedItem &item, int needed, const std::vector<const PlacedItem *> &texts, Widening widening,
               bool wholeOnly = false) const
    {
        const int more = needed - item.rect.width();
        if (more <= 0)
            return true;
        const Room room = roomBeside(item, texts);
        int toLeft = 0, toRight = 0;
        switch (item.alignment) {
        case Alignment::Left:
            toRight = std::min(more, room.right);
            break;
        case Alignment::Right:
            toLeft = std::min(more, room.left);
            break;
        case Alignment::Centre:
            toLeft = std::min(more - more / 2, room.leftOfColumn);
            toRight = std::min(more - toLeft, room.right);
            toLeft = std::min(more - toRight, room.leftOfColumn);
            break;
        }
        if (widening == Widening::Figure) {
            const int left = item.alignment == Alignment::Centre ? room.leftOfColumn : room.left;
            toRight += std::min(more - toLeft - toRight, room.right - toRight);
            toLeft += std::min(more - toLeft - toRight, left - toLeft);
        }
        if (wholeOnly && toLeft + toRight < more)
            return false;
        item.rect.adjust(-toLeft, 0, toRight, 0);
        return item.rect.width() >= needed;
    }

    void tellOnce(const Control &c, const char *what)
    {
        if (m_toldOverflow.contains(c.name))
            return;
        m_toldOverflow.insert(c.name);
        qCWarning(lcOutput).noquote() << "layout" << m_layout.name() << "box" << c.name << what
                                      << text_fit::SmallestPoints << "points";
    }

    // Sets the item's text into its box, for take() to give it to the item.
    // A text of one line too wide for its box takes the room free beside it
    // where it then stands on one line, rather than wrap. A word wider than
    // its box takes the room free beside it first, so that it shrinks only
    // as far as that room still needs and breaks only where it is wider than
    // all of it even in the smallest type. A figure keeps to one line; its
    // box is widened when it is too narrow even in the smallest type.
    text_fit::Fitted setText(const Control &c, PlacedItem &item, const std::vector<const PlacedItem *> &texts)
    {
        if (item.text.isEmpty())
            return {};
        const bool figure = text_fit::isFigure(item.text);
        if (!figure) {
            if (!item.text.contains(QLatin1Char('\n')))
                widen(item, text_fit::widestLine(item.text, item.font), texts, Widening::Word, true);
            widen(item, text_fit::widestWord(item.text, item.font), texts, Widening::Word);
        }
        text_fit::Fitted fitted = text_fit::fit(item.text, item.font, item.rect.size(), c.canGrow);
        if (figure) {
            if (fitted.overflows && !widen(item, fitted.width, texts, Widening::Figure))
                tellOnce(c, "too narrow for its figure even in");
            fitted.overflows = false;
        } else if (fitted.overflows) {
            tellOnce(c, "grown: its text does not fit even in");
        }
        if (!m_undrawable.contains(c.name) && !drawable(item.text, twips::sizedInTwips(fitted.font))) {
            m_undrawable << c.name;
            qCWarning(lcOutput).noquote() << "layout" << m_layout.name() << "box" << c.name
                                          << "holds characters that no installed font can draw";
        }
        return fitted;
    }

    // Gives the item its text as `fitted` sets it; the growth the box needs.
    // Text that fits on one line grows the control only by what its line
    // takes more than in the type designed, should that be under the
    // smallest: boxes are drawn about one line high. A box that may not grow
    // grows only when its text does not fit even in the smallest type,
    // rather than lose any of it.
    static int take(const Control &c, PlacedItem &item, const text_fit::Fitted &fitted)
    {
        if (fitted.lines.isEmpty())
            return 0;
        const double designedSpacing = QFontMetricsF(twips::sizedInTwips(item.font)).lineSpacing();
        item.font = fitted.font;
        item.lines = fitted.lines;
        item.beginsParagraph = fitted.beginsParagraph;
        item.lineSpacing = fitted.lineSpacing;
        if (fitted.lines.size() < 2) {
            const double room = std::max<double>(designedSpacing, item.rect.height());
            return std::max(0, int(std::ceil(fitted.lineSpacing - room)));
        }
        if (!(c.canGrow || fitted.overflows))
            return 0;
        return std::max(0, fitted.height - item.rect.height());
    }

    // The room the row leaves lower down beside a text set to the left: each
    // text on its right, which a line of it passes past its foot, and meets
    // no more below the middle of its last line, as each sets its lines
    // (text_fit::Beside), up to the edge of the print where none bounds it.
    // Beside a text, a line keeps the room kept between columns
    // (columnGap()) from it; below the middle of its last line, the gap
    // between columns, never coming under it.
    text_fit::RoomBelow roomBelow(const PlacedItem &item, const std::vector<const PlacedItem *> &texts) const
    {
        text_fit::RoomBelow room{m_width - item.rect.left(), {}};
        for (const PlacedItem *other : texts) {
            if (other == &item || other->rect.left() <= item.rect.left() || !onOneRow(item.rect, other->rect))
                continue;
            const double top = other->rect.top() - item.rect.top();
            const qsizetype lines = std::max<qsizetype>(1, other->lines.size());
            const int left = textSpan(*other).first - item.rect.left();
            room.beside.append({top + (lines - 0.5) * other->lineSpacing,
                                top + std::ceil(lines * other->lineSpacing), left - columnGap(item.font, other->font),
                                left - ColumnGap});
        }
        return room;
    }

    const ReportLayout &m_layout;
    const double m_scale;
    const int m_width;
    QSet<QString> m_toldOverflow;
    QStringList m_undrawable;
};

// The group a row belongs to: the value of the layout's group column, or a
// row alone.
struct Group
{
    QString value;
    int row = -1; // of a row that is a group of its own

    bool none() const { return value.isEmpty() && row < 0; }
    bool operator==(const Group &other) const { return value == other.value && row == other.row; }
};

// Puts bands on pages from top to bottom.
class Pager
{
public:
    // `groupOf` gives the group a row belongs to, if any.
    // `closingHeight`: how far down the report footer draws.
    Pager(const ReportLayout &layout, BandMaker &bands, RenderedReport &out, std::function<Group(int)> groupOf,
          int closingHeight)
        : m_layout(layout), m_bands(bands), m_out(out), m_groupOf(std::move(groupOf)), m_closingHeight(closingHeight)
    {
        m_footerTop = out.printArea.top() + out.printArea.height()
                      - bands.scaled(layout.section(SectionKind::PageFooter).height());
    }

    void startPage(int row)
    {
        m_out.pages.emplace_back();
        m_y = m_out.printArea.top();
        if (m_out.pages.size() == 1)
            put(m_bands.lay(m_layout.section(SectionKind::ReportHeader), row));
        put(m_bands.lay(m_layout.section(SectionKind::PageHeader), row));
        m_bodyTop = m_y;
        m_rowsOnPage.clear();
    }

    bool fits(int height) const { return m_y + height <= m_footerTop; }

    // Places a row's band below what the page holds. A short band (a row
    // of a few lines) that does not fit goes to the next page whole when a
    // page's rows can hold it, so that no line of a row is parted from its
    // test; a longer one is split between its lines where the page ends, the
    // rest going on on the next page. A short closing row (after the last
    // row in a group) that does not fit takes the last group's rows, or its
    // last rows, over with it, or else the last lines of a long row.
    void placeRow(Band band, int row, bool closing)
    {
        bool carried = false;
        while (!fits(band.height)) {
            const bool whole = mostLines(band) <= ShortBandLines && band.height <= m_footerTop - m_bodyTop;
            if (closing && !carried && whole && m_y > m_bodyTop && carryResults(band.height + m_closingHeight)) {
                carried = true;
            } else if (m_y > m_bodyTop && whole) {
                turnPageBefore(band, row);
            } else if (auto parts = splitBand(band, m_footerTop - m_y)) {
                if (mostLines(parts->second) == 0) {
                    // All its lines fit; only the room below them did not.
                    band = std::move(parts->first);
                    break;
                }
                placeOnPage(parts->first, row);
                turnPage(row, row);
                band = std::move(parts->second);
            } else if (m_y > m_bodyTop) {
                turnPageBefore(band, row);
            } else {
                break;
            }
        }
        tellOverflow(band, "detail");
        placeOnPage(band, row);
    }

    // Places the report footer after the last row; when what it draws does
    // not fit, on the next page with the last group's rows, or with the last
    // lines of a row too tall to go over whole, so that no page holds the
    // footer without rows. Its blank foot ends with the page.
    void placeReportFooter(const Band &footer, int row)
    {
        if (!fits(m_closingHeight) && m_y > m_bodyTop && !carryResults(m_closingHeight))
            turnPage(lastRowOnPage(), row);
        tellOverflow(footer, "report footer");
        put(fits(footer.height) ? footer : cutAt(footer, std::max(m_closingHeight, m_footerTop - m_y)));
    }

    void finishPage(int row)
    {
        m_y = m_footerTop;
        put(m_bands.lay(m_layout.section(SectionKind::PageFooter), row));
    }

private:
    struct RowOnPage
    {
        int row = -1;
        size_t firstItem = 0; // of the page's items
        int top = 0;
        bool printsText = false;
        qsizetype lines = 0; // of its text of most lines
        bool heading = false;
    };

    int lastRowOnPage() const { return m_rowsOnPage.empty() ? -1 : m_rowsOnPage.back().row; }

    // Turns the page before `band` of `row`, which does not fit below the
    // rows on it. A heading at the foot of the page, with the blank rows
    // typed after it, goes over with it, so that it stands with the first
    // lines of its text: where the band goes over whole, when they fit a
    // page together; where it is long, always.
    void turnPageBefore(const Band &band, int row)
    {
        if (const std::optional<size_t> heading = headingBefore(m_rowsOnPage.size()); heading && *heading > 0) {
            const int headingHeight = m_y - m_rowsOnPage[*heading].top;
            const bool whole = mostLines(band) <= ShortBandLines;
            if (!whole || headingHeight + band.height <= m_footerTop - m_bodyTop) {
                carryRowsFrom(*heading);
                return;
            }
        }
        turnPage(lastRowOnPage(), row);
    }

    // The heading on the page that the rows before `end` end with, but for
    // blank rows after it: the row it stands on. None where they end with
    // another row that prints.
    std::optional<size_t> headingBefore(size_t end) const
    {
        while (end > 0 && !m_rowsOnPage[end - 1].printsText)
            --end;
        if (end == 0 || !m_rowsOnPage[end - 1].heading)
            return std::nullopt;
        return end - 1;
    }

    // Turns the page taking results over to the top of the next, where
    // `need` twips follow them: the last group's rows, else the last lines
    // of a long row, else the closing rows that print. False, with nothing
    // done, when nothing can go.
    bool carryResults(int need)
    {
        return carryLastGroup(need, Carried::GroupRows) || carryLastLines(need)
               || carryLastGroup(need, Carried::ClosingRows);
    }

    // The rows that go over with the closing rows: the last group's, or the
    // closing rows that print.
    enum class Carried { GroupRows, ClosingRows };

    // Where on the page the rows that go over with the closing rows begin:
    // of the last group, its first row on the page when the group is short,
    // else its last rows; of the closing rows, the first that prints. Only
    // as many as fit on a
    // page with `need` twips below them, none before a long row (a finding,
    // which would leave the page mostly blank; its last lines go instead),
    // and never the page's first row, which would leave the page without
    // rows, nor blank rows alone, which would leave the next without a result.
    // Nothing when no row can go.
    std::optional<size_t> firstRowCarried(int need, Carried which) const
    {
        const size_t count = m_rowsOnPage.size();
        const auto fits = [&](size_t first) { return m_y - m_rowsOnPage[first].top + need <= m_footerTop - m_bodyTop; };
        const auto fitting = [&](size_t first, size_t end) -> std::optional<size_t> {
            first = std::max<size_t>(first, 1);
            for (size_t r = first; r < end; ++r)
                if (m_rowsOnPage[r].lines > ShortBandLines)
                    first = r + 1;
            while (first < end && !fits(first))
                ++first;
            // A heading, with the blank rows after it, goes with its text,
            // or they all stay.
            if (const std::optional<size_t> heading = first < end ? headingBefore(first) : std::nullopt) {
                if (*heading > 0 && fits(*heading)) {
                    first = *heading;
                } else {
                    while (first < end && !m_rowsOnPage[first].printsText)
                        ++first;
                    ++first;
                }
            }
            // Blank rows alone would leave the next page without a result.
            size_t printing = first;
            while (printing < end && !m_rowsOnPage[printing].printsText)
                ++printing;
            return printing < end ? std::optional<size_t>(first) : std::nullopt;
        };
        const size_t last = lastGroupedRow();
        if (which == Carried::GroupRows) {
            if (last == 0)
                return std::nullopt;
            const Group group = m_groupOf(m_rowsOnPage[last - 1].row);
            size_t first = last - 1;
            while (first > 0 && m_groupOf(m_rowsOnPage[first - 1].row) == group)
                --first;
            if (last - first > size_t(ShortGroupRows))
                first = last - size_t(RowsKeptWithFooter);
            return fitting(first, last);
        }
        size_t closing = last;
        while (closing < count && !m_rowsOnPage[closing].printsText)
            ++closing;
        return fitting(closing, count);
    }

    // The end of the rows on the page that belong to a group: the closing
    // rows follow it.
    size_t lastGroupedRow() const
    {
        size_t last = m_rowsOnPage.size();
        while (last > 0 && m_groupOf(m_rowsOnPage[last - 1].row).none())
            --last;
        return last;
    }

    // Turns the page, taking the rows from firstRowCarried() on with it to
    // the top of the next. False, with nothing done, when there are none.
    bool carryLastGroup(int need, Carried which)
    {
        const std::optional<size_t> from = firstRowCarried(need, which);
        if (!from)
            return false;
        carryRowsFrom(*from);
        return true;
    }

    // Turns the page, taking the rows on it from the one at `from` on with
    // it to the top of the next.
    void carryRowsFrom(size_t from)
    {
        std::vector<RowOnPage> carried(m_rowsOnPage.begin() + qsizetype(from), m_rowsOnPage.end());
        const int top = carried.front().top;
        const int height = m_y - top;
        const size_t firstItem = carried.front().firstItem;
        std::vector<PlacedItem> &page = m_out.pages.back().items;
        std::vector<PlacedItem> moved(std::make_move_iterator(page.begin() + qsizetype(firstItem)),
                                      std::make_move_iterator(page.end()));
        page.erase(page.begin() + qsizetype(firstItem), page.end());
        m_rowsOnPage.resize(from);
        turnPage(lastRowOnPage(), carried.front().row);
        const size_t newFirst = m_out.pages.back().items.size();
        for (RowOnPage &r : carried) {
            r.firstItem = r.firstItem - firstItem + newFirst;
            r.top = r.top - top + m_y;
            m_rowsOnPage.push_back(r);
        }
        for (PlacedItem &item : moved)
            item.rect.translate(0, m_y - top);
        putItems(std::move(moved), height);
    }

    // Parts the last row on the page that prints before the closing rows
    // (or the last that prints, where no row belongs to a group) between
    // its lines: the last lines of its longest text, with what lies beside
    // and below them and the rows after it, go to the next page, where
    // `need` twips follow them. False, with nothing done, when the row has
    // no text of more lines than those, or what goes over and `need` do not
    // fit a page.
    bool carryLastLines(int need)
    {
        size_t r = lastGroupedRow();
        if (r == 0)
            r = m_rowsOnPage.size();
        while (r > 0 && !m_rowsOnPage[r - 1].printsText)
            --r;
        if (r == 0)
            return false;
        const RowOnPage from = m_rowsOnPage[r - 1];
        std::vector<PlacedItem> &page = m_out.pages.back().items;
        Band band;
        band.items.assign(page.begin() + qsizetype(from.firstItem), page.end());
        band.height = m_y - from.top;
        band.printsText = true;
        const PlacedItem *longest = nullptr;
        for (PlacedItem &item : band.items) {
            item.rect.translate(-m_out.printArea.left(), -from.top);
            if (!longest || item.lines.size() > longest->lines.size())
                longest = &item;
        }
        if (!longest || longest->lines.size() <= RowsKeptWithFooter)
            return false;
        const int space = longest->rect.top()
                          + int(std::floor((longest->lines.size() - RowsKeptWithFooter) * longest->lineSpacing)) + 1;
        std::optional<std::pair<Band, Band>> parts = splitBand(band, space);
        if (!parts || parts->second.height + need > m_footerTop - m_bodyTop)
            return false;
        page.erase(page.begin() + qsizetype(from.firstItem), page.end());
        m_rowsOnPage.resize(r - 1);
        m_y = from.top;
        placeOnPage(parts->first, from.row);
        turnPage(from.row, from.row);
        placeOnPage(parts->second, from.row);
        return true;
    }

    void placeOnPage(const Band &band, int row)
    {
        m_rowsOnPage.push_back(
            {row, m_out.pages.back().items.size(), m_y, band.printsText, mostLines(band), band.heading});
        put(band);
    }

    void turnPage(int lastRow, int nextRow)
    {
        finishPage(lastRow);
        startPage(nextRow);
    }

    void tellOverflow(const Band &band, const char *what) const
    {
        const int over = m_y + band.height - m_footerTop;
        if (over > 0 && m_y == m_bodyTop)
            qCWarning(lcOutput).noquote() << "layout" << m_layout.name() << ":" << what << "band" << over
                                          << "twips taller than the page";
    }

    void put(const Band &band)
    {
        std::vector<PlacedItem> items = band.items;
        for (PlacedItem &item : items)
            item.rect.translate(m_out.printArea.left(), m_y);
        putItems(std::move(items), band.height);
    }

    void putItems(std::vector<PlacedItem> items, int height)
    {
        std::vector<PlacedItem> &page = m_out.pages.back().items;
        std::move(items.begin(), items.end(), std::back_inserter(page));
        m_y += height;
    }

    const ReportLayout &m_layout;
    BandMaker &m_bands;
    RenderedReport &m_out;
    std::function<Group(int)> m_groupOf;
    const int m_closingHeight;
    int m_y = 0;
    int m_bodyTop = 0;
    int m_footerTop = 0;
    std::vector<RowOnPage> m_rowsOnPage;
};

} // namespace

RenderedReport render(const ReportLayout &layout, const Paper &paper)
{
    RenderedReport out;
    out.title = layout.title();
    out.paper = paper.size;
    out.pageSize = paper.sizeInTwips();
    out.printable = paper.printable;
    const Placement placement = placementOf(layout, paper);
    out.printArea = placement.area;
    out.scale = placement.scale;
    if (placement.overflow > 0)
        qCWarning(lcOutput).noquote() << "layout" << layout.name() << "does not fit the paper:" << placement.overflow
                                      << "twips too wide at the smallest scale";

    BandMaker bands(layout, placement.scale, placement.area.width());
    const int rowCount = layout.rows().count();
    const int lastRow = rowCount - 1;
    std::vector<Band> details;
    details.reserve(size_t(rowCount));
    int lastPrinting = -1;
    for (int row = 0; row < rowCount; ++row) {
        details.push_back(bands.lay(layout.section(SectionKind::Detail), row));
        if (details.back().printsText)
            lastPrinting = row;
    }
    const Band footer = bands.lay(layout.section(SectionKind::ReportFooter), lastRow);

    // The rows after the last that prints and holds a value of the group
    // column close the report, a blank row of the last group among them;
    // where no row holds one, the last row that prints (such as the end
    // line), the blank rows before it and those after it do, so that a
    // blank row before the end line never turns the page alone.
    // Before them, a row that prints text without a value is a group of its
    // own; closing and blank rows belong to none.
    const QString groupColumn = layout.groupColumn();
    auto valueOf = [&](int row) {
        return groupColumn.isEmpty() ? QString() : layout.rows().value(row, groupColumn).toString().trimmed();
    };
    int closingRow = rowCount;
    while (closingRow > 0 && (valueOf(closingRow - 1).isEmpty() || !details[size_t(closingRow - 1)].printsText))
        --closingRow;
    if (closingRow == 0) {
        closingRow = std::max(lastPrinting, 0);
        while (closingRow > 0 && !details[size_t(closingRow - 1)].printsText)
            --closingRow;
    }
    auto groupOf = [&](int row) {
        Group group{valueOf(row)};
        if (group.value.isEmpty() && row < closingRow && details[size_t(row)].printsText)
            group.row = row;
        return group;
    };
    // The report footer needs room only as far down as it draws: what it
    // leaves blank below may reach into the page's end.
    const int footerNeeds = drawnHeight(footer);
    Pager pager(layout, bands, out, groupOf, footerNeeds);
    pager.startPage(rowCount > 0 ? 0 : -1);
    for (int row = 0; row < rowCount; ++row) {
        const Band &band = details[size_t(row)];
        // Blank rows after the last that prints fill the page, and stop
        // where the report footer would no longer fit below them.
        if (row > lastPrinting && !pager.fits(band.height + footerNeeds))
            break;
        pager.placeRow(band, row, row >= closingRow && closingRow > 0);
    }
    pager.placeReportFooter(footer, lastRow);
    pager.finishPage(lastRow);
    out.undrawable = bands.undrawable();
    return out;
}
