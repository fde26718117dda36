/*
 * Answers whether a server table is small enough, keeping each size, even an unknown one, for a
 * minute in a mutex-guarded cache keyed by database and table.
 */
#include "data/table_size.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>

namespace table_size {

namespace {

// How long a size the server told stands.
constexpr qint64 KeptMilliseconds = 60000;

struct Told
{
    qint64 bytes; // -1 when the server could not tell
    QDeadlineTimer until;
};

} // namespace

bool atMost(Database &db, const QString &table, qint64 bytes)
{
    static QMutex guard;
    static QHash<QString, Told> told;
    const QString key = db.location() + QLatin1Char('\n') + table;
    {
        // The lock ends with this block, so a slow server question holds up no other thread; two
        // threads may then both ask, and the later insert stands.
        const QMutexLocker locked(&guard);
        const auto found = told.constFind(key);
        if (found != told.constEnd() && !found->until.hasExpired())
            return found->bytes >= 0 && found->bytes <= bytes;
    }
    const QVariant size = db.scalar(QStringLiteral("SELECT pg_relation_size(to_regclass(?))"), {table});
    const qint64 now = size.isNull() ? -1 : size.toLongLong();
    const QMutexLocker locked(&guard);
    told.insert(key, {now, QDeadlineTimer(KeptMilliseconds)});
    return now >= 0 && now <= bytes;
}

} // namespace table_size
