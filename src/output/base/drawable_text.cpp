#include "output/base/drawable_text.h"

#include <QFontMetricsF>
#include <QList>

namespace {

// The faces the layouts name all hold the Latin letters: a text of only
// those is not looked up glyph by glyph.
bool onlyLatin(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() > 0x17F)
            return false;
    return true;
}

bool needsNoGlyph(uint character)
{
    switch (QChar::category(character)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
        return true;
    default:
        return false;
    }
}

} // namespace

bool drawable(const QString &text, const QFont &font)
{
    if (onlyLatin(text))
        return true;
    // The metrics' font falls back, character by character, to the
    // installed fonts that have what it lacks.
    const QFontMetricsF metrics(font);
    const QList<uint> characters = text.toUcs4();
    for (const uint character : characters)
        if (!needsNoGlyph(character) && !metrics.inFontUcs4(character))
            return false;
    return true;
}
