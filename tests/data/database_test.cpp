/*
 * Tests the database layer through real SQL on fresh databases that hold the schema. Most tests
 * take an engine name from their rows and run once for each engine, so the SQL in them has to suit
 * all engines or branch on db->engine(). Rows go in through rows::insert, which takes values by
 * position, and are read back with scalar or firstRow. Failures are expected as DbError, and after
 * one the tests look at what is stored and whether the connection still works.
 */
#include "data/database.h"
#include "data/rows.h"
#include "data/schema.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QSqlField>
#include <QTest>

// The database layer on every engine: the schema, bound values, case-blind
// text comparison, transactions and 64-bit keys.
class DatabaseTest : public QObject
{
    Q_OBJECT
private slots:
    void everyTableHasItsColumnsInOrder_data() { PATHLAB_ENGINE_ROWS() }
    void everyTableHasItsColumnsInOrder()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // rows::insert is given values without column names, so the order of columns in the
        // database matters as much as their names. The count is compared first, which keeps the
        // index into table.columns within range.
        for (const schema::Table &table : schema::tables()) {
            QSqlQuery query = db->exec(QStringLiteral("SELECT * FROM %1").arg(table.name));
            const QSqlRecord record = query.record();
            QCOMPARE(record.count(), int(table.columns.size()));
            for (int i = 0; i < record.count(); ++i)
                QCOMPARE(record.fieldName(i).toUpper(), table.columns[size_t(i)].name.toUpper());
        }
        // Bringing an older database (one that recorded no version) up to
        // date keeps what it holds and adds what it lacks.
        db->exec("DROP TABLE SCHEMA_VERSION");
        // The old database is made up of a table the schema does not know and a COMPD without its
        // proper column. The second schema::create must add RPT_TYPE to that COMPD instead of
        // replacing the table, so the old row survives with a null there.
        db->exec("CREATE TABLE OLD_STYLE (A TEXT)");
        db->exec("DROP TABLE COMPD");
        db->exec("CREATE TABLE COMPD (SOMETHING_OLD TEXT)");
        db->exec("INSERT INTO COMPD (SOMETHING_OLD) VALUES ('kept')");
        schema::create(*db);
        QCOMPARE(db->scalar("SELECT SOMETHING_OLD FROM COMPD").toString(), QStringLiteral("kept"));
        QVERIFY(db->firstRow("SELECT RPT_TYPE FROM COMPD")->value(0).isNull());
    }

    void tableSizes()
    {
        // These counts are written out by hand and not taken from the schema, so adding or
        // removing a column in one of these tables means changing its number here too.
        const QHash<QString, int> expected{{"TNMK", 14}, {"BNMK", 20}, {"TSDT", 25}, {"TSDT1", 25},
                                           {"DNOTE", 11}, {"RPTSS", 138}, {"COMPD", 1}, {"RPT", 4}, {"USM", 3}};
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            const schema::Table *table = schema::find(it.key());
            QVERIFY2(table, qPrintable(it.key()));
            QCOMPARE(int(table->columns.size()), it.value());
        }
    }

    void textIsStoredAsTypedAndComparedWithoutCase_data() { PATHLAB_ENGINE_ROWS() }
    void textIsStoredAsTypedAndComparedWithoutCase()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // The apostrophe, semicolons and comment marks would end or alter a statement if the text
        // were pasted into it. As a bound value it has to come back unchanged, and tableExists
        // below shows that TNMK is still there.
        const QString name = QStringLiteral("Jaffe's kinetic; DROP TABLE TNMK; -- µl");
        rows::insert(*db, "TNMK", {name, 7, "K", " ", " ", "Single", 150.0, "A", "", "SADM", "10:00:00",
                                   "BIO", "01", "Value Based"});
        QCOMPARE(db->scalar("SELECT TEST_NAME FROM TNMK WHERE T_CODE = ?", {7}).toString(), name);
        QCOMPARE(db->scalar("SELECT T_CODE FROM TNMK WHERE TEST_NAME = ?", {"jaffe's KINETIC; drop table tnmk; -- µl"}).toLongLong(), 7LL);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM TNMK WHERE TEST_NAME LIKE ?", {"jaffe%"}).toInt(), 1);
        QVERIFY(db->tableExists("tnmk"));
    }

    void keysAreSixtyFourBit_data() { PATHLAB_ENGINE_ROWS() }
    void keysAreSixtyFourBit()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // 5000000123 is above 2^32, so a step that narrowed the key to 32 bits would give back
        // 705032827. The MAX query checks that arithmetic inside the database keeps the width too.
        const qint64 code = 5'000'000'123LL;
        rows::insert(*db, "TNMK", {"BIG", code, "", "", "", "", 0, "", "", "", "", "", "", ""});
        QCOMPARE(db->scalar("SELECT T_CODE FROM TNMK WHERE TEST_NAME = 'BIG'").toLongLong(), code);
        QCOMPARE(db->scalar("SELECT MAX(T_CODE) + 1 FROM TNMK").toLongLong(), code + 1);
    }

    void aFailedChangeLeavesNothing_data() { PATHLAB_ENGINE_ROWS() }
    void aFailedChangeLeavesNothing()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        bool thrown = false;
        try {
            // The transaction lives inside the try block, so the exception destroys it before the
            // handler runs. With commit() not reached, that is what has to undo the DNOTE row and
            // leave no transaction open.
            Transaction tx(*db);
            rows::insert(*db, "DNOTE", {"1", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
            db->exec("INSERT INTO NO_SUCH_TABLE VALUES (1)");
            tx.commit();
        } catch (const DbError &error) {
            thrown = true;
            QVERIFY(!error.message().isEmpty());
            QVERIFY(error.detail().contains("NO_SUCH_TABLE", Qt::CaseInsensitive));
        }
        QVERIFY(thrown);
        QVERIFY(!db->inTransaction());
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM DNOTE").toInt(), 0);
        // The connection goes on working after the failure.
        rows::insert(*db, "DNOTE", {"2", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM DNOTE").toInt(), 1);
    }

    // A commit the database refuses (a constraint checked at the end) stores
    // nothing, says so, and leaves the connection for the next transactions.
    void aRefusedCommitStoresNothing_data() { PATHLAB_ENGINE_ROWS() }
    void aRefusedCommitStoresNothing()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // SQLite checks foreign keys only on connections that turn this on, and ignores the
        // setting inside a transaction, so it comes before the first one.
        if (db->engine() == Engine::Sqlite)
            db->exec("PRAGMA foreign_keys = ON");
        db->exec("CREATE TABLE PARENT_ROWS (ID INTEGER PRIMARY KEY)");
        // INITIALLY DEFERRED puts the check off until commit. The insert of a child with no parent
        // 5 therefore succeeds, and it is tx.commit() that fails.
        db->exec("CREATE TABLE CHILD_ROWS (PARENT_ID INTEGER REFERENCES PARENT_ROWS (ID) DEFERRABLE INITIALLY DEFERRED)");
        bool thrown = false;
        try {
            Transaction tx(*db);
            db->run("INSERT INTO CHILD_ROWS (PARENT_ID) VALUES (?)", {5});
            tx.commit();
        } catch (const DbError &error) {
            thrown = true;
            QVERIFY(error.message().startsWith("The database could not store the work"));
        }
        QVERIFY(thrown);
        // SQLite leaves a transaction open when a deferred constraint makes its commit fail, so
        // the layer has to roll it back itself.
        QVERIFY(!db->inTransaction());
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM CHILD_ROWS").toInt(), 0);
        // 5 is used again on purpose: had the refused child row stayed behind, the count at the
        // end would be 3 and not 2.
        for (int id : {5, 6}) {
            Transaction tx(*db);
            db->run("INSERT INTO PARENT_ROWS (ID) VALUES (?)", {id});
            db->run("INSERT INTO CHILD_ROWS (PARENT_ID) VALUES (?)", {id});
            tx.commit();
        }
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM CHILD_ROWS").toInt(), 2);
    }

    void aRowThatDoesNotFitIsRefused_data() { PATHLAB_ENGINE_ROWS() }
    void aRowThatDoesNotFitIsRefused()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // USM has three columns, as tableSizes states, so two values must be refused rather than
        // filled up with nulls. An unknown table is a DbError as well.
        QVERIFY_THROWS_EXCEPTION(DbError, rows::insert(*db, "USM", {"ONLY", "TWO"}));
        QVERIFY_THROWS_EXCEPTION(DbError, rows::insert(*db, "NOPE", {1}));
    }

    void nullsComeBackAsNull_data() { PATHLAB_ENGINE_ROWS() }
    void nullsComeBackAsNull()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // Null and empty text go in side by side, because the layer must keep them apart: DPASS
        // comes back null, RPTS_TY as an empty text that is not null.
        rows::insert(*db, "RPT", {QVariant(), "", QVariant(), 12.5});
        const auto row = db->firstRow("SELECT * FROM RPT");
        QVERIFY(row);
        QVERIFY(row->value("DPASS").isNull());
        QVERIFY(!row->value("RPTS_TY").isNull());
        QCOMPARE(row->value("RPTS_TY").toString(), QString());
        QCOMPARE(row->value("vatp").toDouble(), 12.5);
    }

    // A text longer than a field holds, and a number no field holds, are
    // refused with a plain message before anything is stored.
    void valuesNoFieldHoldsAreRefused_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QVariant>("reference");
        QTest::addColumn<QVariant>("gross");
        QTest::addColumn<QString>("message");
        for (const QString &e : test_databases::engines()) {
            const char *en = qPrintable(e);
            QTest::addRow("%s long reference", en) << e << QVariant(QString(100000, 'R')) << QVariant(300.0)
                                                   << "A text of 100000 characters is too long";
            QTest::addRow("%s infinite gross", en) << e << QVariant("7") << QVariant(qInf())
                                                   << "A number too large to hold, or no number at all";
            QTest::addRow("%s no number", en) << e << QVariant("7") << QVariant(qQNaN())
                                              << "A number too large to hold, or no number at all";
        }
    }
    void valuesNoFieldHoldsAreRefused()
    {
        QFETCH(QString, engine);
        QFETCH(QVariant, reference);
        QFETCH(QVariant, gross);
        QFETCH(QString, message);
        auto db = test_databases::freshWithSchema(engine);
        // Builds the sixteen values of a DSALE row in column order; only the number, the reference
        // and the gross differ between bills.
        auto bill = [](qint64 number, const QVariant &reference, const QVariant &gross) {
            return QVariantList{number, "2024-01-01", "10:00:00", "A PATIENT", gross, 0.0, 300.0, 300.0, 0.0, 0.0,
                                reference, " ", 0, " ", "2024-01-01", 0.0};
        };
        try {
            Transaction tx(*db, Transaction::Mode::Writing);
            // The first bill is valid and goes in before the refused one, so the count of 0 below
            // shows that the whole transaction was undone and not just the second insert.
            rows::insert(*db, "DSALE", bill(1, "1", 300.0));
            rows::insert(*db, "DSALE", bill(2, reference, gross));
            tx.commit();
            QFAIL("the value was stored");
        } catch (const DbError &error) {
            QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
            QVERIFY(error.message().contains("Nothing was saved"));
        }
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM DSALE").toInt(), 0);
        // As long a text as a field holds is stored as it is.
        const QString longest(Database::TextLimit, QChar(0x0915));
        // The letter U+0915 takes three bytes in UTF-8, so TextLimit has to count characters; a
        // limit in bytes would refuse this text.
        rows::insert(*db, "DSALE", bill(3, longest, 1e15));
        QCOMPARE(db->scalar("SELECT DREF FROM DSALE").toString(), longest);
    }

    void aMissingFileIsNotCreated()
    {
        const QString path = test_databases::scratchFolder() + "/missing.db";
        // SQLite by default creates a file that is not there when it opens it, so the constructor
        // has to prevent that and throw. The next check looks at the disk itself.
        QVERIFY_THROWS_EXCEPTION(DbError, Database(path, "test"));
        QVERIFY(!QFile::exists(path));
    }
};

PATHLAB_TEST(DatabaseTest)
#include "database_test.moc"
