#include "data/database.h"
#include "data/rows.h"
#include "support/lost_commit.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

QVariantList billTotals(qint64 number)
{
    return {number, "2024-01-01", "10:00:00", "A PATIENT", 300.0, 0.0, 300.0, 300.0, 0.0, 0.0,
            QString::number(number), " ", 0, " ", "2024-01-01", 0.0};
}

} // namespace

// A commit whose answer never comes back: the connection is cut after the
// server got the COMMIT, or before. The server is asked on a new connection
// what became of the work, and the person is told that: stored (no failure),
// not stored, or, when the server cannot be reached, that it may or may not
// have been stored. Writing and other transactions alike; the next work runs
// on the new connection.
class LostCommitTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Database> m_server; // straight to the server, past the relay
    std::unique_ptr<ServerRelay> m_relay;
    std::unique_ptr<Database> m_db;     // through the relay

    int stored() { return m_server->scalar("SELECT COUNT(*) FROM DSALE").toInt(); }

private slots:
    void init()
    {
        if (qEnvironmentVariableIsEmpty("PATHLAB_TEST_PG"))
            QSKIP("no PostgreSQL server");
        m_server = test_databases::freshWithSchema("postgres");
        m_relay = std::make_unique<ServerRelay>(m_server->location());
        m_db = std::make_unique<Database>(m_relay->location(), "main");
    }
    void cleanup()
    {
        m_db.reset();
        m_relay.reset();
        m_server.reset();
    }

    void theOutcomeIsLearnt_data()
    {
        QTest::addColumn<bool>("writing");
        QTest::addColumn<int>("lost");
        for (const bool writing : {true, false})
            for (int lost = 0; lost < lost_commit::cases().size(); ++lost)
                QTest::addRow("%s, %s", writing ? "writing" : "default", lost_commit::cases().at(lost).name)
                    << writing << lost;
    }
    void theOutcomeIsLearnt()
    {
        QFETCH(bool, writing);
        QFETCH(int, lost);
        const lost_commit::Case &c = lost_commit::cases().at(lost);
        {
            Transaction tx(*m_db);
            rows::insert(*m_db, "DSALE", billTotals(1));
            tx.commit();
        }
        QString told;
        {
            Transaction tx(*m_db, writing ? Transaction::Mode::Writing : Transaction::Mode::Default);
            rows::insert(*m_db, "DSALE", billTotals(2));
            m_relay->failNextCommit(c.fault, c.serverDown);
            try {
                tx.commit();
            } catch (const DbError &error) {
                told = error.message();
            }
        }
        QVERIFY(m_relay->faultMet());
        QCOMPARE(told, c.failure);
        QVERIFY(!m_db->inTransaction());
        QCOMPARE(stored(), c.stored ? 2 : 1);
        if (c.serverDown)
            return;
        Transaction tx(*m_db, Transaction::Mode::Writing);
        rows::insert(*m_db, "DSALE", billTotals(3));
        tx.commit();
        QCOMPARE(stored(), c.stored ? 3 : 2);
    }
};

PATHLAB_TEST(LostCommitTest)
#include "lost_commit_test.moc"
