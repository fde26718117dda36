/*
 * Checks what a save reports, and what the database then holds, when the connection breaks around
 * its commit. check() first saves directly to learn what a successful save leaves, then saves
 * through a ServerRelay told to fail the next commit, and compares message and contents with the
 * Case. The contents are read over the direct connection, not through the relay.
 */
#include "support/lost_commit.h"

#include "data/database.h"
#include "support/test_databases.h"

#include <QTest>

namespace lost_commit {

const QString NotSaved = QStringLiteral("The connection to the main database was lost: this work was not saved. Try "
                                        "it again; the connection is then made anew.");
const QString MayBeStored = QStringLiteral("The connection to the main database was lost while the work was being "
                                           "stored: it may or may not have been stored. Look it up before you try "
                                           "again.");

const QList<Case> &cases()
{
    using F = ServerRelay::Fault;
    // With the server still up the outcome must be told exactly: no message when the work was
    // stored, NotSaved when it was not. With it down, both faults must give MayBeStored.
    static const QList<Case> all{{"answer lost", F::AnswerLost, false, true, QString()},
                                 {"answer lost, server down", F::AnswerLost, true, true, MayBeStored},
                                 {"commit lost", F::CommitLost, false, false, NotSaved},
                                 {"commit lost, server down", F::CommitLost, true, false, MayBeStored}};
    return all;
}

void check(const Case &lost, const std::function<void(Database &)> &prepare,
           const std::function<void(Database &)> &save, const std::function<QStringList(Database &)> &held)
{
    QStringList once;
    {
        const auto alone = test_databases::freshWithSchema(QStringLiteral("postgres"));
        prepare(*alone);
        save(*alone);
        once = held(*alone);
    }
    const auto server = test_databases::freshWithSchema(QStringLiteral("postgres"));
    prepare(*server);
    const QStringList before = held(*server);
    // If the save changed nothing, stored and not stored would look alike and the last comparison
    // would prove nothing.
    QVERIFY2(once != before, "the save stores nothing to look for");

    ServerRelay relay(server->location());
    Database desk(relay.location(), QStringLiteral("main"));
    // Set only once the desk is connected, just before the save whose commit is to fail.
    relay.failNextCommit(lost.fault, lost.serverDown);
    QString told;
    try {
        save(desk);
    } catch (const DbError &error) {
        told = error.message();
    }
    // Without this, a save that never met the fault would pass as "answer lost", which expects no
    // message and the work stored.
    QVERIFY(relay.faultMet());
    QCOMPARE(told, lost.failure);
    QCOMPARE(held(*server), lost.stored ? once : before);
}

} // namespace lost_commit
