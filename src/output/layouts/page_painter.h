#pragma once
#include "output/layouts/layout_render.h"

#include <QImage>
#include <optional>

class QPagedPaintDevice;
class QPainter;

namespace page_painter {

// Draws one page on a painter whose coordinates are twips of the paper.
void paintPage(QPainter &painter, const RenderedReport &report, const RenderedPage &page);

// Draws every page on a printer or PDF writer, one sheet each, in the
// report's page size with no margin of the device's own. Returns the
// failure, if any.
std::optional<QString> paintAll(QPagedPaintDevice &device, const RenderedReport &report);

// Writes the report as a PDF file; returns the failure, if any.
std::optional<QString> writePdf(const RenderedReport &report, const QString &path);

// One page as a picture on a white sheet, `pixelsPerInch` the scale.
QImage pageImage(const RenderedReport &report, int pageIndex, double pixelsPerInch);

} // namespace page_painter
