/*
 * Draws a rendered report, measured in twips, on paged devices and on images. paintAll opens the
 * painter once and starts a new page between sheets, writePdf runs it on a PDF writer, and
 * pageImage makes a single page for the screen. Both routes map the sheet in twips onto the
 * device's pixels and then share paintPage, so paper and screen come from the same drawing code.
 * Failures are returned as text; an empty optional means success.
 */
#include "output/layouts/page_painter.h"

#include "output/base/output_log.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace page_painter {

namespace {

constexpr int lineWidthTwips = 10; // half a point

Qt::Alignment qtAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Centre: return Qt::AlignHCenter;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft;
}

// The lines as the engine set them, one under the other from the top of
// the rectangle.
void paintText(QPainter &painter, const PlacedItem &item)
{
    if (item.lines.isEmpty())
        return;
    painter.setFont(twips::sizedInTwips(item.font));
    const int flags = int(qtAlignment(item.alignment) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip);
    // Each line gets a box one line spacing high, moved down by that much for the next: with top
    // 1000 and spacing 240, the lines start at 1000, 1240 and 1480.
    QRectF line(item.rect.left(), item.rect.top(), item.rect.width(), item.lineSpacing);
    for (const QString &text : item.lines) {
        painter.drawText(line, flags, text);
        line.translate(0, item.lineSpacing);
    }
}

void paintItem(QPainter &painter, const PlacedItem &item)
{
    painter.setPen(QPen(item.colour, lineWidthTwips));
    switch (item.kind) {
    case ControlKind::Label:
    case ControlKind::Field:
        paintText(painter, item);
        break;
    case ControlKind::Picture:
        if (!item.picture.isNull())
            painter.drawImage(item.rect, item.picture);
        break;
    case ControlKind::Line:
        painter.drawLine(item.rect.left(), item.rect.top(), item.rect.left() + item.rect.width(), item.rect.top());
        break;
    case ControlKind::Box:
        painter.drawRect(item.rect);
        break;
    }
}

} // namespace

void paintPage(QPainter &painter, const RenderedReport &report, const RenderedPage &page)
{
    // Paired with restore() below, so the clip, pens and hints set for one page do not stay on the
    // caller's painter, which paintAll uses again for the next.
    painter.save();
    painter.setClipRect(report.printable);
    painter.setPen(QPen(Qt::black, lineWidthTwips));
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PlacedItem &item : page.items)
        paintItem(painter, item);
    painter.restore();
}

std::optional<QString> paintAll(QPagedPaintDevice &device, const RenderedReport &report)
{
    // The pages are painted over the whole sheet: a printer keeps its
    // unprintable edges, which the report already leaves free.
    device.setPageSize(report.paper);
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    // A size the device refuses is only logged. Painting goes on, with the report's sheet scaled
    // to whatever page the device has.
    if (!device.pageLayout().pageSize().isEquivalentTo(report.paper))
        qCWarning(lcOutput) << "the device did not take the page size" << report.paper.name();
    QPainter painter;
    if (!painter.begin(&device))
        return QStringLiteral("The output could not be opened.");
    const QRect paper(QPoint(0, 0), report.pageSize);
    for (size_t i = 0; i < report.pages.size(); ++i) {
        // The device is already on its first page after begin(), so a report of three pages calls
        // newPage() twice.
        if (i > 0 && !device.newPage()) {
            painter.end();
            return QStringLiteral("A new page could not be started.");
        }
        // Window and viewport together do the scaling: on a sheet 12240 twips wide and a device
        // 5100 pixels wide, x = 6120 lands on pixel 2550.
        painter.setViewport(0, 0, device.width(), device.height());
        painter.setWindow(paper);
        paintPage(painter, report, report.pages[i]);
    }
    if (!painter.end())
        return QStringLiteral("The output could not be finished.");
    return std::nullopt;
}

std::optional<QString> writePdf(const RenderedReport &report, const QString &path)
{
    auto failure = [&](const QString &why) {
        qCWarning(lcOutput).noquote() << "PDF not written to" << path << ":" << why;
        return std::optional<QString>(why);
    };
    {
        // The inner block destroys the writer, and so closes the file, before the file is examined
        // below.
        QPdfWriter writer(path);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("pathlab"));
        writer.setResolution(twips::perInch);
        if (auto failed = paintAll(writer, report))
            return failure(*failed);
    }
    // Success from paintAll is not enough: a missing or empty file also counts as a failure.
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
        return failure(QStringLiteral("The file %1 could not be written.").arg(path));
    return std::nullopt;
}

QImage pageImage(const RenderedReport &report, int pageIndex, double pixelsPerInch)
{
    const double scale = pixelsPerInch / twips::perInch;
    // At 96 pixels per inch, a sheet of 12240 by 15840 twips becomes 816 by 1056 pixels. The lower
    // bound of 1 keeps a very small scale from giving an image without pixels.
    QImage image(qMax(1, qRound(report.pageSize.width() * scale)), qMax(1, qRound(report.pageSize.height() * scale)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    // An index outside the report gives a blank white sheet. The preview window depends on this
    // when a report has no pages, as it then asks for page 0.
    if (pageIndex < 0 || pageIndex >= int(report.pages.size()))
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setViewport(image.rect());
    painter.setWindow(QRect(QPoint(0, 0), report.pageSize));
    paintPage(painter, report, report.pages[size_t(pageIndex)]);
    return image;
}

} // namespace page_painter
