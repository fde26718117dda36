#pragma once
#include "output/layouts/layout_control.h"

#include <deque>

// The five sections of a layout, numbered in their fixed order.
enum class SectionKind {
    ReportHeader = 1, // once, at the top of the first page
    PageHeader = 2,   // at the top of every page
    Detail = 3,       // once for every bound row
    PageFooter = 4,   // at the bottom of every page
    ReportFooter = 5, // once, after the last row
};

// A section as designed: its height in twips and its controls. Controls are
// kept in a deque so that a reference returned by an add stays valid while
// more are added.
class Section
{
public:
    explicit Section(SectionKind kind) : m_kind(kind) {}

    SectionKind kind() const { return m_kind; }
    int height() const { return m_height; }
    void setHeight(int twips) { m_height = twips; }

    Control &addLabel(const QString &name, const QRect &rect, const QString &caption,
                      const std::optional<QFont> &font = std::nullopt);
    Control &addField(const QString &name, const QRect &rect, const QString &column,
                      const std::optional<QFont> &font = std::nullopt);
    Control &addPicture(const QString &name, const QRect &rect, const QImage &picture = QImage());
    Control &addLine(const QString &name, int left, int top, int length);
    Control &addBox(const QString &name, const QRect &rect);

    // The control of that name, letter case not considered; null when none.
    Control *find(const QString &name);
    const std::deque<Control> &controls() const { return m_controls; }

private:
    Control &add(Control control);

    SectionKind m_kind;
    int m_height = 0;
    std::deque<Control> m_controls;
};
