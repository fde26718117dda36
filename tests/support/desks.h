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

// Another desk runs `write` in a writing transaction and keeps it open a
// while before committing; `meanwhile` runs on this thread as soon as the
// other desk has written. The other desk's failure, if any.
QString whileAnotherDeskWrites(const QString &location, const std::function<void(Database &db)> &write,
                               const std::function<void()> &meanwhile);

} // namespace desks
