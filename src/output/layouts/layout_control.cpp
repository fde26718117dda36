/*
 * Changes single controls of a layout at run time through a pointer that may be null. Each setter
 * checks the pointer and its value before it touches the control, and hands what it cannot carry
 * out to refused(), which logs it and supplies the false to return. The font setters change a copy
 * from currentFont() and store it as the control's own, so the layout's font stays as it is for
 * the other controls.
 */
#include "output/layouts/layout_control.h"

#include "output/base/output_log.h"

#include <QSet>

// `control` may be null, as the setters pass theirs on unchecked.
static bool refused(const Control *control, const char *what)
{
    qCDebug(lcOutput) << "layout setting passed over:" << what << "on"
                      << (control ? control->name : QStringLiteral("(no such control)"));
    return false;
}

bool ControlRef::setCaption(const QString &text)
{
    if (!m_control || m_control->kind != ControlKind::Label)
        return refused(m_control, "Caption");
    m_control->caption = text;
    return true;
}

bool ControlRef::setVisible(bool visible)
{
    if (!m_control)
        return refused(m_control, "Visible");
    m_control->visible = visible;
    return true;
}

bool ControlRef::setAlignment(int value)
{
    if (!m_control || value < 0 || value > 2)
        return refused(m_control, "Alignment");
    // The range check above makes sure that the cast gives one of the three enumerators.
    m_control->alignment = Alignment(value);
    return true;
}

bool ControlRef::setLeft(int value)
{
    if (!m_control || value < 0)
        return refused(m_control, "Left");
    // moveLeft() keeps the width; setLeft() would hold the right edge and resize the control.
    m_control->rect.moveLeft(value);
    return true;
}

bool ControlRef::setTop(int value)
{
    if (!m_control || value < 0)
        return refused(m_control, "Top");
    m_control->rect.moveTop(value);
    return true;
}

bool ControlRef::setWidth(int value)
{
    if (!m_control || value < 0)
        return refused(m_control, "Width");
    m_control->rect.setWidth(value);
    return true;
}

bool ControlRef::setHeight(int value)
{
    // A line is refused because its height is 0 by design.
    if (!m_control || value < 0 || m_control->kind == ControlKind::Line)
        return refused(m_control, "Height");
    m_control->rect.setHeight(value);
    return true;
}

bool ControlRef::setPicture(const QString &filePath)
{
    if (!m_control || m_control->kind != ControlKind::Picture)
        return refused(m_control, "Picture");
    // A file that will not load is logged once, not at every print, until
    // it loads again.
    static QSet<QString> reported;
    // Loaded into a local image first, so that a failed load leaves the control's picture alone.
    QImage loaded;
    if (!loaded.load(filePath)) {
        if (!reported.contains(filePath)) {
            reported.insert(filePath);
            qCWarning(lcOutput).noquote() << "picture not loaded for" << m_control->name << "from" << filePath;
        }
        return false;
    }
    // Forgetting the path lets a later failure of the same file be logged again.
    reported.remove(filePath);
    m_control->picture = loaded;
    return true;
}

bool ControlRef::setPicture(const QImage &picture)
{
    if (!m_control || m_control->kind != ControlKind::Picture || picture.isNull())
        return refused(m_control, "Picture");
    m_control->picture = picture;
    return true;
}

QFont ControlRef::currentFont() const
{
    // Reads the control without a check, so callers test `m_control` first.
    if (m_control->font)
        return *m_control->font;
    return m_layoutFont ? *m_layoutFont : QFont();
}

bool ControlRef::setFontSize(double points)
{
    // Written as a negation so that NaN is refused too; `points <= 0` would let it through.
    if (!m_control || !(points > 0))
        return refused(m_control, "FontSize");
    QFont font = currentFont();
    font.setPointSizeF(points);
    // From here on the control has a font of its own and no longer follows the layout's default.
    m_control->font = font;
    return true;
}

bool ControlRef::setBold(bool bold)
{
    if (!m_control)
        return refused(m_control, "Bold");
    QFont font = currentFont();
    font.setBold(bold);
    m_control->font = font;
    return true;
}

bool ControlRef::setFontName(const QString &family)
{
    if (!m_control || family.trimmed().isEmpty())
        return refused(m_control, "FontName");
    QFont font = currentFont();
    font.setFamily(family);
    m_control->font = font;
    return true;
}
