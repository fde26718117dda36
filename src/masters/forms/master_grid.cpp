/*
 * Turns stored values into cell texts and answers small questions about grid lines. It keeps no
 * state, so the grid windows and the table code can share it freely.
 */
#include "masters/forms/master_grid.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "data/session.h"

#include <QSqlRecord>
#include <QTime>

namespace master_grid {

QString orBlank(const QString &cell)
{
    return cell.isEmpty() ? QStringLiteral(" ") : cell;
}

bool isBlank(const QString &cell)
{
    return orBlank(cell) == QLatin1String(" ");
}

QString cellText(const QVariant &value, const QString &nullText)
{
    // Tested before the type, because a Null of a number type would otherwise show as 0.
    if (value.isNull())
        return nullText;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return numbers::numberText(value.toDouble());
    default:
        return value.toString();
    }
}

Line lineOf(const QSqlRecord &record, const QStringList &nullTexts)
{
    Line line;
    for (int i = 0; i < record.count(); ++i)
        line << cellText(record.value(i), nullTexts.value(i));
    return line;
}

int markerIndex(const Lines &lines, const EndMarker &marker)
{
    // Columns count from 1, so a marker in column 2 is looked up at index 1.
    for (int i = 0; i < lines.size(); ++i)
        if (marker.texts.contains(lines.at(i).value(marker.column - 1)))
            return i;
    return -1;
}

QVariantList administratorStamp(const Session &session, const QTime &now)
{
    // The order must match USER_NAME, USER_PASS, USER_TYPE, SAVE_TIME, because master_table binds
    // these values by position.
    return {session.ADM_USER, QStringLiteral(""), session.ADM_TYPE, dates::timeText(now)};
}

} // namespace master_grid
