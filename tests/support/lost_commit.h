#pragma once
#include "support/server_relay.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Database;

// A save whose commit loses its way: each case of a relay that loses the
// COMMIT's answer or the COMMIT itself, with the server up after it or
// down, and what the desk must then find and be told.
namespace lost_commit {

struct Case
{
    const char *name;
    ServerRelay::Fault fault;
    bool serverDown;
    bool stored;     // the save's work is stored, once
    QString failure; // what the desk is told; empty: no failure
};

const QList<Case> &cases();

// What the desk is told of work a lost connection kept from being stored,
// and of work that may or may not have been stored, on the main database.
extern const QString NotSaved;
extern const QString MayBeStored;

// Prepares a server database with `prepare`, then runs `save` on a desk
// connected through a relay whose next COMMIT meets `lost`'s fault, and
// checks what the desk is told and that the server then holds what `held`
// reads after the same save stored once, on a database of its own, or (when
// nothing is stored) what it held before. Needs the PostgreSQL test server.
void check(const Case &lost, const std::function<void(Database &)> &prepare,
           const std::function<void(Database &)> &save, const std::function<QStringList(Database &)> &held);

} // namespace lost_commit
