#pragma once
#include <QFont>
#include <QString>

// Whether every character of `text` can be drawn in `font`: by the font
// itself or by an installed font the font falls back to for it (the Noto
// faces of the Indian scripts among them). Blanks and control characters
// need no glyph.
bool drawable(const QString &text, const QFont &font);
