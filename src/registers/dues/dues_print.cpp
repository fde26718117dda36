/*
 * Turns the grid's cells into print rows and fills in the captions that depend on the settings and
 * the range. rows() reads cells through a callback and so knows nothing of the grid itself;
 * dress() finds its labels by the names dues_list_layout gives them in the page header.
 */
#include "registers/dues/dues_print.h"

#include "data/settings.h"
#include "output/layouts/report_layout.h"
#include "registers/dues/dues_list_layout.h"

#include <algorithm>

namespace dues_print {

namespace {

constexpr int PageHeader = 2;
const QString End = QStringLiteral("END");

// A row without values counts as blank too, since all_of holds for an empty range.
bool blank(const QVariantList &values)
{
    return std::all_of(values.cbegin(), values.cend(), [](const QVariant &v) { return v.toString().isEmpty(); });
}

} // namespace

ReportRows rows(const std::function<QString(int row, int column)> &cell, int lastRow, int lastColumn)
{
    const QStringList &fields = dues_list_layout::Fields;
    std::vector<QVariantList> taken;
    bool ended = false;
    for (int row = 1; row <= lastRow && !ended; ++row) {
        QVariantList values;
        for (int column = 1; column <= lastColumn; ++column) {
            const QString text = cell(row, column);
            // Checked before the field count, so the mark also ends the copy in a column that has
            // no field. In the dues list it stands in column 1, so its row is taken with no
            // values.
            if (text == End) {
                ended = true;
                break;
            }
            if (column <= fields.size())
                values << text;
        }
        taken.push_back(values);
    }
    // Only a grid without the mark is trimmed, and only from the bottom: blank rows between the
    // blocks are kept as spacing.
    if (!ended)
        while (!taken.empty() && blank(taken.back()))
            taken.pop_back();
    ReportRows printed(fields);
    for (const QVariantList &values : taken)
        printed.append(values);
    return printed;
}

QString title(const QString &from, const QString &to)
{
    return QStringLiteral("DUES LIST FROM") + QLatin1Char(' ') + from + QStringLiteral(" TO ") + to;
}

void dress(ReportLayout &layout, const Settings &settings, const QString &title)
{
    const std::pair<const char *, const QString &> captions[] = {
        {"lblhd1", settings.D_COMP_NAME}, {"Label2", settings.D_COMP_AD1}, {"LBLHD3", settings.D_COMP_AD2},
        {"Label19", settings.D_COMP_AD3}, {"lblHD", title}};
    // The names must match the layout's labels; a label renamed there has to be renamed here as
    // well.
    for (const auto &[name, caption] : captions)
        layout.control(PageHeader, QString::fromLatin1(name)).setCaption(caption);
}

} // namespace dues_print
