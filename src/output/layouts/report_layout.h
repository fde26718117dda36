#pragma once
#include "output/layouts/layout_section.h"
#include "output/layouts/report_rows.h"
#include "output/base/twips.h"

#include <QSize>
#include <array>

struct Margins
{
    int top = twips::perInch;
    int left = twips::perInch;
    int right = twips::perInch;
    int bottom = twips::perInch;
};

// A banded report layout: five sections of controls, a page and its
// margins in twips, a default font and the rows its detail band prints.
// Layouts are made afresh by a factory for every print, so whatever one
// print sets never reaches the next.
class ReportLayout
{
public:
    explicit ReportLayout(const QString &name);

    QString name() const { return m_name; }
    // The preview window's title; the layout's name unless set.
    QString title() const { return m_title.isEmpty() ? m_name : m_title; }
    void setTitle(const QString &title) { m_title = title; }

    Section &section(SectionKind kind) { return m_sections[size_t(kind) - 1]; }
    const Section &section(SectionKind kind) const { return m_sections[size_t(kind) - 1]; }

    // A control by section number (1 to 5) and name, letter case not
    // considered. An unknown section or name gives a reference that does
    // nothing.
    ControlRef control(int sectionNumber, const QString &name);

    void bind(ReportRows rows) { m_rows = std::move(rows); }
    const ReportRows &rows() const { return m_rows; }

    // Rows holding one value of this column are one group, such as the lines
    // of one test. A row that prints text without a value, or any such row of
    // a layout without the column, is a group of its own. The report footer
    // takes the last group, or its last rows, to a new page with it, and the
    // rows after it (render()).
    QString groupColumn() const { return m_groupColumn; }
    void setGroupColumn(const QString &column) { m_groupColumn = column; }

    const Margins &margins() const { return m_margins; }
    // Margins in twips; a negative value is refused and the margin kept.
    bool setTopMargin(int twips);
    bool setLeftMargin(int twips);
    bool setRightMargin(int twips);
    bool setBottomMargin(int twips);

    // The sheet of a layout drawn for paper of its own size, such as a slip:
    // on larger paper it keeps that size in the top-left corner. Without
    // one, the layout takes the whole paper it prints on.
    std::optional<QSize> pageSize() const { return m_pageSize; }
    void setPageSize(const QSize &twips) { m_pageSize = twips; }

    QFont defaultFont() const { return m_defaultFont; }
    void setDefaultFont(const QFont &font) { m_defaultFont = font; }
    QFont fontOf(const Control &control) const { return control.font.value_or(m_defaultFont); }

private:
    QString m_name;
    QString m_title;
    std::array<Section, 5> m_sections;
    ReportRows m_rows;
    QString m_groupColumn;
    Margins m_margins;
    std::optional<QSize> m_pageSize;
    QFont m_defaultFont;
};

// Builds a font for a layout: family, size in points, bold or not.
QFont layoutFont(const QString &family, double points, bool bold = false);
