#pragma once
#include "output/layouts/layout_render.h"
#include "reports/output/lab_report_print.h"

class QTemporaryDir;

// A laboratory report prepared without a window and rendered, and what the
// tests read of its placed items.
namespace lab_report_placed {

// What textOf gives for a control that prints nothing.
inline const QString Hidden = QStringLiteral("<not printed>");

// The print runs' designs: "standard", "standard without method", "medium",
// "big", "medium without method" and "big without method".
const lab_report_print::RunDesign &designNamed(const QString &name);
inline const QStringList designNames{"standard", "standard without method", "medium", "big",
                                     "medium without method", "big without method"};

// The sample's settings (lab_report_sample::applySettings).
Settings reportSettings();

// HAEMOGLOBIN (CYANMETH) and RBC (IMPEDANCE) with their results and ranges.
ReportRows resultRows();

// `in` on `rows` (the two result rows unless given), rendered; nothing for
// no rows.
RenderedReport rendered(const lab_report_print::Inputs &in, const Settings &s, const ReportRows &rows = resultRows());

// The first item of that name on any page, or null.
const PlacedItem *placed(const RenderedReport &report, const QString &name);

// Its text, or Hidden.
QString textOf(const RenderedReport &report, const QString &name);

// A picture file of that size in `folder`.
bool savePicture(const QTemporaryDir &folder, const char *name, const QSize &size);

} // namespace lab_report_placed
