#include "data/database.h"
#include "data/rows.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

// A server connection that is cut (the server restarted, or the connection
// was ended on the server) is made anew at the next piece of work; the work
// that met the cut says plainly that nothing was saved.
class LostConnectionTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Database> m_db;
    std::unique_ptr<Database> m_server;

    void cut()
    {
        const qint64 backend = m_db->scalar("SELECT pg_backend_pid()").toLongLong();
        QVERIFY(m_server->scalar("SELECT pg_terminate_backend(?)", {backend}).toBool());
        QTRY_COMPARE(m_server->scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?", {backend}).toInt(), 0);
    }

    static QVariantList billTotals(qint64 number)
    {
        return {number, "2024-01-01", "10:00:00", "A PATIENT", 300.0, 0.0, 300.0, 300.0, 0.0, 0.0,
                QString::number(number), " ", 0, " ", "2024-01-01", 0.0};
    }

private slots:
    void init()
    {
        if (qEnvironmentVariableIsEmpty("PATHLAB_TEST_PG"))
            QSKIP("no PostgreSQL server");
        m_db = test_databases::freshWithSchema("postgres");
        m_server = std::make_unique<Database>(m_db->location(), "watcher");
    }
    void cleanup()
    {
        m_db.reset();
        m_server.reset();
    }

    // A save that starts after the cut runs on a new connection and is stored.
    void aSaveAfterTheCutIsStored()
    {
        m_db->scalar("SELECT COUNT(*) FROM DSALE");
        cut();
        for (qint64 bill = 1; bill <= 3; ++bill) {
            Transaction tx(*m_db, Transaction::Mode::Writing);
            rows::insert(*m_db, "DSALE", billTotals(bill));
            tx.commit();
        }
        QCOMPARE(m_server->scalar("SELECT COUNT(*) FROM DSALE").toInt(), 3);
    }

    // A reading that meets the cut is asked again on a new connection (it
    // changed nothing); a statement that may change something says that
    // nothing was saved, and the next one works.
    void theWorkThatMeetsTheCutSaysSo()
    {
        m_db->scalar("SELECT COUNT(*) FROM DSALE");
        cut();
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM DSALE").toInt(), 0);
        cut();
        try {
            m_db->exec("UPDATE RPT SET RPTS_TY = ?", {"FOOTER"});
            QFAIL("a cut connection answered");
        } catch (const DbError &error) {
            QVERIFY2(error.message().startsWith("The connection to the test database was lost: this work was not saved. "
                                                "Try it again"),
                     qPrintable(error.message()));
        }
        m_db->exec("UPDATE RPT SET RPTS_TY = ?", {"FOOTER"});

        // Cut in the middle of a save: nothing of it is stored, and the next save is.
        {
            Transaction tx(*m_db, Transaction::Mode::Writing);
            rows::insert(*m_db, "DSALE", billTotals(1));
            cut();
            QVERIFY_THROWS_EXCEPTION(DbError, rows::insert(*m_db, "DSALE", billTotals(2)));
        }
        QCOMPARE(m_server->scalar("SELECT COUNT(*) FROM DSALE").toInt(), 0);
        Transaction tx(*m_db, Transaction::Mode::Writing);
        rows::insert(*m_db, "DSALE", billTotals(3));
        tx.commit();
        QCOMPARE(m_server->scalar("SELECT COUNT(*) FROM DSALE").toInt(), 1);
    }
};

PATHLAB_TEST(LostConnectionTest)
#include "lost_connection_test.moc"
