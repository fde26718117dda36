/*
 * Reads name and number pairs from SALES in one query and drops repeated numbers in memory.
 */
#include "admin/settings/sms_recipients.h"

#include "data/database.h"

#include <QSet>

namespace sms_recipients {

QList<Recipient> all(Database &db)
{
    const auto lines = db.rows(QStringLiteral("SELECT WT_NAME, DMBN FROM SALES WHERE DMBN <> ? ORDER BY DMBN, WT_NAME"),
                               {QStringLiteral("")});
    QList<Recipient> found;
    QSet<QString> seen;
    for (const QSqlRecord &line : lines) {
        // Trimmed before the set is asked, so " 98" and "98" count as one number.
        const QString number = line.value(1).toString().trimmed();
        if (number.isEmpty() || seen.contains(number))
            continue;
        seen.insert(number);
        found.append({line.value(0).toString(), number});
    }
    return found;
}

} // namespace sms_recipients
