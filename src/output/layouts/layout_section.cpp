/*
 * Builds the controls of a section. Each public add fills in the members its kind needs, leaves
 * the rest at Control's defaults and passes the result to the private add, which stores it and
 * returns the stored element. A caller can go on changing the control through that reference, and
 * find reaches the same object.
 */
#include "output/layouts/layout_section.h"

Control &Section::add(Control control)
{
    m_controls.push_back(std::move(control));
    return m_controls.back();
}

Control &Section::addLabel(const QString &name, const QRect &rect, const QString &caption,
                           const std::optional<QFont> &font)
{
    Control c;
    c.kind = ControlKind::Label;
    c.name = name;
    c.rect = rect;
    c.caption = caption;
    c.font = font;
    return add(std::move(c));
}

Control &Section::addField(const QString &name, const QRect &rect, const QString &column,
                           const std::optional<QFont> &font)
{
    Control c;
    c.kind = ControlKind::Field;
    c.name = name;
    c.rect = rect;
    c.column = column;
    c.font = font;
    return add(std::move(c));
}

Control &Section::addPicture(const QString &name, const QRect &rect, const QImage &picture)
{
    Control c;
    c.kind = ControlKind::Picture;
    c.name = name;
    c.rect = rect;
    c.picture = picture;
    return add(std::move(c));
}

Control &Section::addLine(const QString &name, int left, int top, int length)
{
    Control c;
    c.kind = ControlKind::Line;
    c.name = name;
    // A line is a rectangle of no height: left 100, top 200 and length 500 give QRect(100, 200,
    // 500, 0).
    c.rect = QRect(left, top, length, 0);
    return add(std::move(c));
}

Control &Section::addBox(const QString &name, const QRect &rect)
{
    Control c;
    c.kind = ControlKind::Box;
    c.name = name;
    c.rect = rect;
    return add(std::move(c));
}

Control *Section::find(const QString &name)
{
    // Adding does not check for repeated names; of two equal ones, the first added is found.
    for (Control &c : m_controls)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}
