#pragma once
#include "billing/print/bill_print_fill.h"
#include "output/layouts/layout_render.h"
#include "output/layouts/report_rows.h"

// The billing window's boxes as they stand once the sample bill (see
// sample_bill.h) is saved: bill 15, reference 7, 10 percent off, a
// collection charge of 50, 900 paid and 54 due.
bill_print_fill::BillScreen sampleScreen();

// Bill lines as SALES gives them: "TEST 1", "TEST 2", ... at 100 each.
ReportRows numberedLines(int count);

// The text of the one item of that name on the page; "<none>" when the page
// does not show it, "<many>" when it shows several.
QString textOn(const RenderedPage &page, const QString &name);
