#pragma once
#include "output/layouts/report_layout.h"

// What the registers' layouts are built of: Arial texts placed in twips.
namespace layout_parts {

QFont arial(double points, bool bold = false);
// The narrow face of Arial, which sets figures and captions in less room.
QFont arialNarrow(double points, bool bold = false);

// A label showing `caption`.
Control &label(Section &section, const char *name, const QRect &rect, double points, Alignment alignment,
               const QString &caption = QString(), bool bold = false);

// A box showing the bound row's `column`, as stored or in the number pattern `format`.
Control &field(Section &section, const char *name, const QRect &rect, const char *column, double points,
               Alignment alignment, const QString &format = QString());

// Margins of `twips` on every side.
void margins(ReportLayout &layout, int twips);

} // namespace layout_parts
