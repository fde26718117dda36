#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class Database;

// Several desks working on one database at the same moment, each on a thread
// and a connection of its own.
namespace desks {

// Runs `work` once for every name, all desks at once; the failures they met.
QStringList atOnce(const QString &location, const QStringList &names,
                   const std::function<void(Database &db, const QString &name)> &work);

// Another desk runs `write` in a writing transaction and keeps it open while
// `meanwhile` runs on this thread, from the moment the other desk has
// written: until `meanwhile` ends, or, when `meanwhile` waits for that
// transaction, a few seconds, which a waiting save outlasts. The other
// desk's failure, if any.
QString whileAnotherDeskWrites(const QString &location, const std::function<void(Database &db)> &write,
                               const std::function<void()> &meanwhile);

} // namespace desks
