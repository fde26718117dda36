#pragma once
#include <QFont>
#include <QtGlobal>

// Report positions, sizes and margins are whole twips: 1440 to the inch,
// 20 to the point.
namespace twips {

constexpr int perInch = 1440;
constexpr int perPoint = 20;

constexpr double toInches(int value) { return double(value) / perInch; }

// The font sized in twips instead of points, for drawing and measuring on a
// painter whose coordinates are twips. Letters are set one by one, without
// ligatures, so that every character of a PDF can be found and copied.
inline QFont sizedInTwips(QFont font)
{
    font.setPixelSize(qMax(1, qRound(font.pointSizeF() * perPoint)));
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace twips
