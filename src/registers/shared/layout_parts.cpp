/*
 * Builds the parts of a register's layout. The font helpers ask layoutFont for a face, and the
 * label and field helpers add a control to a section and then set its alignment and format through
 * the returned reference. Callers get that same reference, so they can go on changing the control
 * after it has been added.
 */
#include "registers/shared/layout_parts.h"

namespace layout_parts {

QFont arial(double points, bool bold)
{
    return layoutFont(QStringLiteral("Arial"), points, bold);
}

QFont arialNarrow(double points, bool bold)
{
    return layoutFont(QStringLiteral("Arial Narrow"), points, bold);
}

Control &label(Section &section, const char *name, const QRect &rect, double points, Alignment alignment,
               const QString &caption, bool bold)
{
    Control &control = section.addLabel(QString::fromLatin1(name), rect, caption, arial(points, bold));
    control.alignment = alignment;
    return control;
}

Control &field(Section &section, const char *name, const QRect &rect, const char *column, double points,
               Alignment alignment, const QString &format)
{
    // No bold choice is offered here as in label: arial's default gives the regular face.
    Control &control = section.addField(QString::fromLatin1(name), rect, QString::fromLatin1(column), arial(points));
    control.alignment = alignment;
    control.format = format;
    return control;
}

void margins(ReportLayout &layout, int twips)
{
    layout.setTopMargin(twips);
    layout.setLeftMargin(twips);
    layout.setRightMargin(twips);
    layout.setBottomMargin(twips);
}

} // namespace layout_parts
