#pragma once
#include "output/layouts/report_rows.h"

#include <QString>
#include <functional>

class ReportLayout;
struct Settings;

// The printed dues list: what the grid shows, as rows of the layout RPTSLR.
namespace dues_print {

// The print rows of a grid whose cells `cell(row, column)` gives: one per
// grid row from row 1, every column the layout has a field for (1 to 11)
// into its field. A cell reading exactly "END", in any column up to
// `lastColumn`, ends the copy: its row keeps only the cells before it. A grid
// without one ends at its last row that holds a text.
ReportRows rows(const std::function<QString(int row, int column)> &cell, int lastRow, int lastColumn);

// "DUES LIST FROM <first> TO <last>".
QString title(const QString &from, const QString &to);

// The laboratory's name and address lines of the settings, and the title.
void dress(ReportLayout &layout, const Settings &settings, const QString &title);

} // namespace dues_print
