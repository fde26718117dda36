/*
 * Works out a sheet's size and printable area in whole twips. Both factories end in withMargins(),
 * which measures the edges from sizeInTwips().
 */
#include "output/base/paper.h"

#include "output/base/twips.h"

#include <QLocale>

// Taken from the size as the page size defines it, which may be in points,
// inches or millimetres: A4 is 11906 by 16838 twips, Letter 12240 by 15840.
QSize Paper::sizeInTwips() const
{
    double perUnit = 1440 / 25.4;
    QSizeF defined = size.definitionSize();
    switch (size.definitionUnits()) {
    case QPageSize::Point: perUnit = twips::perPoint; break;
    case QPageSize::Inch: perUnit = twips::perInch; break;
    case QPageSize::Millimeter: break;
    // Any other unit is asked for in millimetres, which the starting perUnit already converts.
    default: defined = size.size(QPageSize::Millimeter); break;
    }
    return QSize(qRound(defined.width() * perUnit), qRound(defined.height() * perUnit));
}

Paper Paper::whole(const QPageSize &size)
{
    return withMargins(size, QMarginsF());
}

Paper Paper::withMargins(const QPageSize &size, const QMarginsF &margins)
{
    Paper paper{size, QRect()};
    const QSize sheet = paper.sizeInTwips();
    // A negative margin counts as 0, so the area never reaches past the sheet.
    const auto inTwips = [](double points) { return qMax(0, qRound(points * twips::perPoint)); };
    // QRect includes its bottom-right corner, hence the - 1: A4 with 18-point margins runs from
    // 360 to 11545 across, 11186 twips wide.
    paper.printable = QRect(QPoint(inTwips(margins.left()), inTwips(margins.top())),
                            QPoint(sheet.width() - inTwips(margins.right()) - 1,
                                   sheet.height() - inTwips(margins.bottom()) - 1));
    return paper;
}

Paper localePaper()
{
    // Imperial UK locales are not matched, so they get A4.
    const bool inches = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return Paper::whole(QPageSize(inches ? QPageSize::Letter : QPageSize::A4));
}
