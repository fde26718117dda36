/*
 * Turns a list of values into one brace-enclosed array literal, such as {7,NULL,"a"}.
 */
#include "data/server_array.h"

#include <QStringList>

namespace server_array {

QString text(const QList<QVariant> &values)
{
    QStringList items;
    for (const QVariant &value : values) {
        if (value.isNull()) {
            // Left unquoted, so it differs from the text "NULL".
            items << QStringLiteral("NULL");
        } else if (value.typeId() == QMetaType::QString) {
            QString text = value.toString();
            // Backslashes go first, or those added before quotes would be doubled too.
            text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
            items << QLatin1Char('"') + text + QLatin1Char('"');
        } else {
            // A fractional number loses its fraction here.
            items << QString::number(value.toLongLong());
        }
    }
    return QLatin1Char('{') + items.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace server_array
