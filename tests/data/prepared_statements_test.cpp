#include "data/database.h"
#include "data/rows.h"
#include "data/schema.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QSqlRecord>
#include <QTest>

// Statements kept prepared for their repeats: each run sees the data as it
// stands, and a failure leaves no broken statement behind.
class PreparedStatementsTest : public QObject
{
    Q_OBJECT
private slots:
    void repeatsSeeTheCurrentData_data() { PATHLAB_ENGINE_ROWS() }
    void repeatsSeeTheCurrentData()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        const QString count = QStringLiteral("SELECT COUNT(*) FROM GN_MAST WHERE GN_CODE = ?");
        for (int i = 1; i <= 3; ++i) {
            db->run("INSERT INTO GN_MAST (GN_CODE, GN_NAME, GN_SL) VALUES (?, ?, ?)", {"F", QString("T%1").arg(i), i});
            QCOMPARE(db->scalar(count, {"F"}).toInt(), i);
        }
        QCOMPARE(db->scalar(count, {"M"}).toInt(), 0);
        const QList<QSqlRecord> all = db->rows("SELECT GN_NAME FROM GN_MAST ORDER BY GN_SL");
        QCOMPARE(all.size(), 3);
        QCOMPARE(db->firstRow("SELECT GN_NAME FROM GN_MAST WHERE GN_SL = ?", {2})->value(0).toString(), QStringLiteral("T2"));
        db->run("DELETE FROM GN_MAST WHERE GN_SL = ?", {2});
        QVERIFY(!db->firstRow("SELECT GN_NAME FROM GN_MAST WHERE GN_SL = ?", {2}));
    }

    void aFailedRunIsReportedAndTheNextOneWorks_data() { PATHLAB_ENGINE_ROWS() }
    void aFailedRunIsReportedAndTheNextOneWorks()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        const QString insert = QStringLiteral("INSERT INTO USM (USER_NAME, PASS, P_TYPE) VALUES (?, ?, ?)");
        db->run(insert, {"ANNA", "x", "ADM"});
        QVERIFY_THROWS_EXCEPTION(DbError, db->run(insert, {"anna", "y", "ADM"})); // the name is unique
        db->run(insert, {"BOB", "z", "ADM"});
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM USM").toInt(), 2);
        {
            Transaction tx(*db);
            db->run(insert, {"CARL", "z", "ADM"});
        } // rolled back
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM USM").toInt(), 2);
        QVERIFY_THROWS_EXCEPTION(DbError, db->scalar("SELECT NO_SUCH_COLUMN FROM USM"));
    }

    // A kept statement binds each run's own values: one left bound from the
    // run before stands only where it binds the same, so an empty text never
    // becomes a null one, nor a null a zero.
    void eachRunStoresItsOwnValues_data() { PATHLAB_ENGINE_ROWS() }
    void eachRunStoresItsOwnValues()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        db->exec("CREATE TABLE BOUND_VALUES (N BIGINT, S VARCHAR(20), D DOUBLE PRECISION)");
        const QVariant nullText{QString()}, nullNumber{QMetaType::fromType<double>()};
        const QList<QVariantList> runs{{1, "", 0.0},     {2, nullText, nullNumber}, {3, "", 0.0},
                                       {4, "A", QVariant()}, {5, "A", 2.5},          {6, "a", 2.5},
                                       {7, "a", 2.5},    {8, nullText, 0.0}};
        for (const QVariantList &run : runs)
            db->run("INSERT INTO BOUND_VALUES (N, S, D) VALUES (?, ?, ?)", run);
        const QList<QSqlRecord> stored = db->rows("SELECT N, S, D FROM BOUND_VALUES ORDER BY N");
        QCOMPARE(stored.size(), runs.size());
        for (qsizetype i = 0; i < runs.size(); ++i) {
            const QVariantList &run = runs.at(i);
            const QSqlRecord &row = stored.at(i);
            const bool nullS = !run.at(1).isValid() || run.at(1).toString().isNull();
            QVERIFY2(row.isNull(1) == nullS, qPrintable(QString("text of run %1").arg(i + 1)));
            QCOMPARE(row.value(1).toString(), run.at(1).toString());
            QVERIFY2(row.isNull(2) == run.at(2).isNull(), qPrintable(QString("number of run %1").arg(i + 1)));
            QCOMPARE(row.value(2).toDouble(), run.at(2).toDouble());
        }
    }

    // Rows handed out one at a time carry each column's value and null-ness
    // as the copied rows do; the same statement run again while its rows are
    // being read (for each row, its neighbours) leaves the outer reading where
    // it was.
    void eachRowReadsColumnsInPlace_data() { PATHLAB_ENGINE_ROWS() }
    void eachRowReadsColumnsInPlace()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        const QList<QVariantList> stored{{"F", "Mrs. ", 1.0}, {"M", QVariant(), 2.0}, {"K", "", QVariant()}};
        for (const QVariantList &row : stored)
            rows::insert(*db, "GN_MAST", row);
        const QString sql = QStringLiteral("SELECT GN_CODE, GN_NAME, GN_SL FROM GN_MAST WHERE GN_CODE <> ? ORDER BY GN_CODE");
        const QList<QSqlRecord> copied = db->rows(sql, {""});
        QCOMPARE(copied.size(), stored.size());
        qsizetype at = 0;
        QStringList others;
        db->eachRow(sql, {""}, [&](const Database::Row &row) {
            const QSqlRecord &expected = copied.at(at++);
            for (int column = 0; column < expected.count(); ++column) {
                QCOMPARE(row.isNull(column), expected.isNull(column));
                QCOMPARE(row.value(column), expected.value(column));
            }
            QStringList neighbours;
            db->eachRow(sql, {row.value(0)}, [&](const Database::Row &other) { neighbours << other.value(0).toString(); });
            others << neighbours.join(',');
        });
        QCOMPARE(at, copied.size());
        QCOMPARE(others, QStringList({"K,M", "F,M", "F,K"}));
        QCOMPARE(db->rows(sql, {"F"}).size(), 2); // kept and whole after the nested use
    }

    // A reading given up part way (the reader threw) is ended: the
    // connection reads what another one wrote since, not the data as it
    // stood when the reading began, and the statement can be run again.
    void aReadingGivenUpHoldsNothing()
    {
        const QString location = test_databases::freshLocation("sqlite");
        Database first(location, "first", true);
        schema::create(first);
        for (int i = 1; i <= 3; ++i)
            rows::insert(first, "GN_MAST", {"M", QString("T%1").arg(i), i});
        const QString sql = QStringLiteral("SELECT GN_NAME FROM GN_MAST WHERE GN_SL > ? ORDER BY GN_SL");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 first.eachRow(sql, {0}, [](const Database::Row &) { throw std::runtime_error("stop"); }));
        Database second(location, "second");
        rows::insert(second, "GN_MAST", {"F", "T4", 4});
        QCOMPARE(second.scalar("PRAGMA wal_checkpoint(TRUNCATE)").toInt(), 0); // no reader held it back
        QStringList names;
        first.eachRow(sql, {0}, [&](const Database::Row &row) { names << row.value(0).toString(); });
        QCOMPARE(names, QStringList({"T1", "T2", "T3", "T4"}));
    }

    // A reading statement does not hold the database: another connection can
    // write while the first one keeps its statements.
    void keptStatementsHoldNoLock()
    {
        const QString location = test_databases::freshLocation("sqlite");
        Database first(location, "first", true);
        schema::create(first);
        rows::insert(first, "GN_MAST", {"M", "Mr. ", 1});
        QCOMPARE(first.scalar("SELECT COUNT(*) FROM GN_MAST").toInt(), 1);
        Database second(location, "second");
        Transaction tx(second, Transaction::Mode::Writing);
        rows::insert(second, "GN_MAST", {"F", "Mrs. ", 2});
        tx.commit();
        QCOMPARE(first.scalar("SELECT COUNT(*) FROM GN_MAST WHERE GN_SL > 0").toInt(), 2);
    }
};

PATHLAB_TEST(PreparedStatementsTest)
#include "prepared_statements_test.moc"
