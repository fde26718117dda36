#include "output/layouts/layout_render.h"

#include "output/base/field_text.h"
#include "output/layouts/layout_placement.h"
#include "output/base/output_log.h"
#include "output/base/text_fit.h"

#include <QSet>
#include <algorithm>
#include <cmath>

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

// A section laid out for one row: items placed from the band's top-left
// corner, and the band's height after growing.
struct Band
{
    std::vector<PlacedItem> items;
    int height = 0;
    bool printsText = false;
};

bool isText(const Control &control)
{
    return control.kind == ControlKind::Label || control.kind == ControlKind::Field;
}

// Lays out sections at the layout's scale, telling once per print of each
// box that had to grow beyond its design.
class BandMaker
{
public:
    BandMaker(const ReportLayout &layout, double scale) : m_layout(layout), m_scale(scale) {}

    // A growing control pushes every control that lies below it down by its
    // growth (and by what pushed it); the band grows by the largest push.
    Band lay(const Section &section, int row)
    {
        struct Entry
        {
            PlacedItem item;
            int designedBottom = 0;
            int growth = 0;
            int shift = 0;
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
            PlacedItem &item = e.item;
            item.kind = c.kind;
            item.name = c.name;
            item.section = section.kind();
            item.rect = scaled(c.rect);
            item.font = scaled(m_layout.fontOf(c));
            item.alignment = c.alignment;
            item.colour = c.colour;
            item.picture = c.picture;
            e.designedBottom = item.rect.top() + item.rect.height();
            if (isText(c)) {
                item.text = textOf(c, row);
                emphasise(c, row, item);
                e.growth = setText(c, item);
                band.printsText = band.printsText || !item.text.trimmed().isEmpty();
            }
            entries.push_back(std::move(e));
        }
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

private:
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

    // Sets the item's text into its box; the growth the box needs. Text
    // that fits on one line never grows the control, whatever its designed
    // height: boxes are drawn about one line high. A box that may not grow
    // grows only when its text does not fit even in the smallest type,
    // rather than lose any of it.
    int setText(const Control &c, PlacedItem &item)
    {
        if (item.text.isEmpty())
            return 0;
        const text_fit::Fitted fitted = text_fit::fit(item.text, item.font, item.rect.size(), c.canGrow);
        item.font = fitted.font;
        item.lines = fitted.lines;
        item.lineSpacing = fitted.lineSpacing;
        if (fitted.overflows && !m_toldOverflow.contains(c.name)) {
            m_toldOverflow.insert(c.name);
            qCWarning(lcOutput).noquote() << "layout" << m_layout.name() << "box" << c.name
                                          << "grown: its text does not fit even in" << text_fit::SmallestPoints
                                          << "points";
        }
        if (!(c.canGrow || fitted.overflows) || fitted.lines.size() < 2)
            return 0;
        return std::max(0, fitted.height - item.rect.height());
    }

    const ReportLayout &m_layout;
    const double m_scale;
    QSet<QString> m_toldOverflow;
};

// Puts bands on pages from top to bottom.
class Pager
{
public:
    Pager(const ReportLayout &layout, BandMaker &bands, RenderedReport &out)
        : m_layout(layout), m_bands(bands), m_out(out)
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
        m_last = {};
        m_lastRowOnPage = -1;
    }

    bool fits(int height) const { return m_y + height <= m_footerTop; }

    // Places a row's band, first turning the page when it does not fit below
    // what the page holds already; a band taller than a page goes on a page
    // of its own.
    void placeRow(const Band &band, int row)
    {
        if (!fits(band.height) && m_y > m_bodyTop)
            turnPage(m_lastRowOnPage, row);
        tellOverflow(band, "detail");
        m_last = {row, m_out.pages.back().items.size(), band.height, m_lastRowOnPage, m_y};
        put(band);
        m_lastRowOnPage = row;
    }

    // Places the report footer after the last row. When it does not fit, the
    // page's last row goes over with it, so that no page holds the footer
    // alone, unless that row is the page's only one.
    void placeReportFooter(const Band &footer, int row)
    {
        if (!fits(footer.height) && m_y > m_bodyTop) {
            if (m_last.row >= 0 && m_last.rowBefore >= 0) {
                const Last last = m_last;
                std::vector<PlacedItem> &page = m_out.pages.back().items;
                std::vector<PlacedItem> moved(std::make_move_iterator(page.begin() + qsizetype(last.firstItem)),
                                              std::make_move_iterator(page.end()));
                page.erase(page.begin() + qsizetype(last.firstItem), page.end());
                turnPage(last.rowBefore, last.row);
                for (PlacedItem &item : moved)
                    item.rect.translate(0, m_y - last.top);
                putItems(std::move(moved), last.height);
                m_lastRowOnPage = last.row;
            } else {
                turnPage(m_lastRowOnPage, row);
            }
        }
        tellOverflow(footer, "report footer");
        put(footer);
    }

    void finishPage(int row)
    {
        m_y = m_footerTop;
        put(m_bands.lay(m_layout.section(SectionKind::PageFooter), row));
    }

private:
    struct Last
    {
        int row = -1;
        size_t firstItem = 0;
        int height = 0;
        int rowBefore = -1; // the row before it on the same page
        int top = 0;
    };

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
    int m_y = 0;
    int m_bodyTop = 0;
    int m_footerTop = 0;
    int m_lastRowOnPage = -1;
    Last m_last;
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

    BandMaker bands(layout, placement.scale);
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

    Pager pager(layout, bands, out);
    pager.startPage(rowCount > 0 ? 0 : -1);
    for (int row = 0; row < rowCount; ++row) {
        const Band &band = details[size_t(row)];
        // Blank rows after the last that prints fill the page, and stop
        // where the report footer would no longer fit below them.
        if (row > lastPrinting && !pager.fits(band.height + footer.height))
            break;
        pager.placeRow(band, row);
    }
    pager.placeReportFooter(footer, lastRow);
    pager.finishPage(lastRow);
    return out;
}
