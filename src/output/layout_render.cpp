#include "output/layout_render.h"

#include "output/field_text.h"

#include <QFontMetricsF>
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
};

// How much a control must grow to show all of its wrapped text. Text that
// fits on one line never grows the control, whatever its designed height:
// boxes are drawn about one line high and print that line as they are.
int growthFor(const QString &text, const QFont &font, const QRect &rect)
{
    if (text.isEmpty() || rect.width() <= 0)
        return 0;
    const QFontMetricsF metrics(twips::sizedInTwips(font));
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, rect.width(), 1e7), Qt::AlignLeft | Qt::TextWordWrap, text);
    if (bounds.height() < 1.5 * metrics.lineSpacing())
        return 0;
    return std::max(0, int(std::ceil(bounds.height())) - rect.height());
}

QString controlText(const ReportLayout &layout, const Control &control, int row)
{
    switch (control.kind) {
    case ControlKind::Label:
        return control.caption;
    case ControlKind::Field:
        return fieldText(layout.rows().value(row, control.column), control.format);
    default:
        return QString();
    }
}

// A growing control pushes every control that starts below its designed
// bottom down by its growth (and by what pushed it); the band grows by the
// largest push.
Band layBand(const ReportLayout &layout, const Section &section, int row)
{
    struct Entry
    {
        const Control *control;
        QString text;
        int growth = 0;
        int shift = 0;
    };
    std::vector<Entry> entries;
    for (const Control &c : section.controls()) {
        if (!c.visible)
            continue;
        Entry e{&c, controlText(layout, c, row)};
        if (c.canGrow && (c.kind == ControlKind::Label || c.kind == ControlKind::Field))
            e.growth = growthFor(e.text, layout.fontOf(c), c.rect);
        entries.push_back(e);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return a.control->rect.top() < b.control->rect.top(); });

    Band band;
    int largestPush = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry &e = entries[i];
        for (size_t j = 0; j < i; ++j) {
            const Entry &above = entries[j];
            if (above.control->rect.top() + above.control->rect.height() <= e.control->rect.top())
                e.shift = std::max(e.shift, above.shift + above.growth);
        }
        largestPush = std::max(largestPush, e.shift + e.growth);
    }
    for (const Entry &e : entries) {
        const Control &c = *e.control;
        PlacedItem item;
        item.kind = c.kind;
        item.name = c.name;
        item.section = section.kind();
        item.text = e.text;
        item.rect = QRect(c.rect.left(), c.rect.top() + e.shift, c.rect.width(), c.rect.height() + e.growth);
        item.font = layout.fontOf(c);
        item.alignment = c.alignment;
        item.colour = c.colour;
        item.picture = c.picture;
        band.items.push_back(item);
    }
    band.height = section.height() + largestPush;
    return band;
}

// Puts bands on pages from top to bottom.
class Pager
{
public:
    Pager(const ReportLayout &layout, RenderedReport &out) : m_layout(layout), m_out(out)
    {
        const QSize page = layout.pageSize();
        const Margins &m = layout.margins();
        m_out.title = layout.title();
        m_out.pageSize = page;
        m_out.printArea = QRect(m.left, m.top, page.width() - m.left - m.right, page.height() - m.top - m.bottom);
        m_footerTop = page.height() - m.bottom - layout.section(SectionKind::PageFooter).height();
    }

    void startPage(int row)
    {
        m_out.pages.emplace_back();
        m_y = m_out.printArea.top();
        if (m_out.pages.size() == 1)
            put(layBand(m_layout, m_layout.section(SectionKind::ReportHeader), row));
        put(layBand(m_layout, m_layout.section(SectionKind::PageHeader), row));
        m_bodyTop = m_y;
    }

    // Places a band, first turning the page when it does not fit below what
    // the page holds already; a band taller than a page goes on a page of
    // its own.
    void place(const Band &band, int row, int lastRowOnPage)
    {
        if (m_y + band.height > m_footerTop && m_y > m_bodyTop) {
            finishPage(lastRowOnPage);
            startPage(row);
        }
        put(band);
    }

    void finishPage(int row)
    {
        m_y = m_footerTop;
        put(layBand(m_layout, m_layout.section(SectionKind::PageFooter), row));
    }

private:
    void put(const Band &band)
    {
        for (PlacedItem item : band.items) {
            item.rect.translate(m_out.printArea.left(), m_y);
            m_out.pages.back().items.push_back(std::move(item));
        }
        m_y += band.height;
    }

    const ReportLayout &m_layout;
    RenderedReport &m_out;
    int m_y = 0;
    int m_bodyTop = 0;
    int m_footerTop = 0;
};

} // namespace

RenderedReport render(const ReportLayout &layout)
{
    RenderedReport out;
    Pager pager(layout, out);
    const int rowCount = layout.rows().count();
    const int lastRow = rowCount - 1;
    pager.startPage(rowCount > 0 ? 0 : -1);
    int lastRowOnPage = -1;
    for (int row = 0; row < rowCount; ++row) {
        pager.place(layBand(layout, layout.section(SectionKind::Detail), row), row, lastRowOnPage);
        lastRowOnPage = row;
    }
    pager.place(layBand(layout, layout.section(SectionKind::ReportFooter), lastRow), lastRow, lastRowOnPage);
    pager.finishPage(lastRow);
    return out;
}
