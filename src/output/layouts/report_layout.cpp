/*
 * Sets up a layout's sections and default font, finds its controls and guards its margins. The
 * sections stand in the array in the numeric order of SectionKind, so a section's number less one
 * is its index; section() and control() both depend on that order.
 */
#include "output/layouts/report_layout.h"

#include "output/base/output_log.h"

ReportLayout::ReportLayout(const QString &name)
    : m_name(name),
      m_sections{Section(SectionKind::ReportHeader), Section(SectionKind::PageHeader), Section(SectionKind::Detail),
                 Section(SectionKind::PageFooter), Section(SectionKind::ReportFooter)},
      m_defaultFont(layoutFont(QStringLiteral("Arial"), 8.25))
{
}

ControlRef ReportLayout::control(int sectionNumber, const QString &name)
{
    if (sectionNumber < 1 || sectionNumber > int(m_sections.size())) {
        qCDebug(lcOutput) << "layout" << m_name << "has no section" << sectionNumber;
        return ControlRef(nullptr, &m_defaultFont);
    }
    // Section 3 reads index 2, the Detail section. A name not found passes null on, so the caller
    // gets a ControlRef either way.
    return ControlRef(m_sections[size_t(sectionNumber) - 1].find(name), &m_defaultFont);
}

static bool setMargin(int &margin, int value)
{
    // Zero is a valid margin; only negative values are turned away.
    if (value < 0)
        return false;
    margin = value;
    return true;
}

bool ReportLayout::setTopMargin(int twips) { return setMargin(m_margins.top, twips); }
bool ReportLayout::setLeftMargin(int twips) { return setMargin(m_margins.left, twips); }
bool ReportLayout::setRightMargin(int twips) { return setMargin(m_margins.right, twips); }
bool ReportLayout::setBottomMargin(int twips) { return setMargin(m_margins.bottom, twips); }

QFont layoutFont(const QString &family, double points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
