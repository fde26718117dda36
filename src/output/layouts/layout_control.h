#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <optional>

enum class ControlKind { Label, Field, Picture, Line, Box };

// Alignment values as the layouts set them: 0 left, 1 right, 2 centred.
enum class Alignment { Left = 0, Right = 1, Centre = 2 };

// One control of a layout section as designed; positions and sizes in
// twips from the section's top-left corner. A line is horizontal: its
// width is its length and its height 0.
struct Control
{
    ControlKind kind = ControlKind::Label;
    QString name;
    QRect rect;
    // Where the control stands instead where the layout is drawn so much
    // smaller than designed, on paper much narrower than it (A5), that its
    // type (the layout's default) is raised to the smallest readable:
    // columns may share the width otherwise there. None: at `rect`.
    std::optional<QRect> rectDrawnSmaller;
    QString caption;           // a label's text
    QString column;            // a field's bound column
    QString format;            // a field's number pattern ("0.00", "#,##0.00"); empty: as stored
    std::optional<QFont> font; // none: the layout's default font
    // The font a text prints in instead where the layout is drawn smaller
    // (as for rectDrawnSmaller), such as the narrow face of a heading whose
    // column gives its figures the room. None: `font`.
    std::optional<QFont> fontDrawnSmaller;
    Alignment alignment = Alignment::Left;
    bool visible = true;
    bool canGrow = false;      // grows downwards to fit its text, pushing what lies below
    QColor colour = Qt::black; // of a text, line or box
    // A field that stands out on the rows whose `emphasisColumn` holds 1:
    // bold, and in `emphasisColour` when one is given.
    QString emphasisColumn;
    std::optional<QColor> emphasisColour;
    QImage picture;            // drawn stretched over the control's rectangle
};

// A control reached at run time. A setting that cannot be carried out (no
// such control, a value refused, a picture that does not load) is passed
// over and leaves the control as it was; each setter tells whether it took.
class ControlRef
{
public:
    ControlRef() = default;
    ControlRef(Control *control, const QFont *layoutFont) : m_control(control), m_layoutFont(layoutFont) {}

    bool exists() const { return m_control != nullptr; }
    const Control *control() const { return m_control; }

    bool setCaption(const QString &text);          // labels only
    bool setVisible(bool visible);
    bool setAlignment(int value);                   // 0 left, 1 right, 2 centred
    bool setLeft(int value);                        // twips, not negative
    bool setTop(int value);
    bool setWidth(int value);
    bool setHeight(int value);
    bool setPicture(const QString &filePath);       // read afresh from the file
    bool setPicture(const QImage &picture);
    bool setFontSize(double points);                // above 0
    bool setBold(bool bold);
    bool setFontName(const QString &family);

private:
    QFont currentFont() const;

    Control *m_control = nullptr;
    const QFont *m_layoutFont = nullptr;
};
