#include "data/database.h"
#include "data/provisioning.h"
#include "data/report_numbers.h"
#include "data/rows.h"
#include "data/schema.h"
#include "support/captured_log.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QSemaphore>
#include <QSqlRecord>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <optional>
#include <tuple>

// A desk's start brings the database up to date: once, when several start
// together on a new database, and without touching a database already up to
// date, so that a start never waits for another desk's bill save.
class SchemaVersionTest : public QObject
{
    Q_OBJECT

    static QVariantList billTotals(qint64 number)
    {
        return {number, "2024-01-01", "10:00:00", "A PATIENT", 300.0, 0.0, 300.0, 300.0, 0.0, 0.0,
                QString::number(number), " ", 0, " ", "2024-01-01", 0.0};
    }

private slots:
    void desksStartingTogetherOnANewDatabase_data() { PATHLAB_ENGINE_ROWS() }
    void desksStartingTogetherOnANewDatabase()
    {
        QFETCH(QString, engine);
        const QString location = test_databases::freshLocation(engine);
        { Database(location, "create", true); } // an empty file or server database
        constexpr int Desks = 8;
        QSemaphore ready;
        QSemaphore go;
        std::atomic<int> started = 0;
        QStringList failures;
        QMutex failuresMutex;
        std::vector<std::unique_ptr<QThread>> desks;
        for (int i = 0; i < Desks; ++i) {
            desks.emplace_back(QThread::create([&] {
                try {
                    Database db(location, "desk", Database::Opening::MayBeNew);
                    ready.release();
                    go.acquire();
                    provisioning::prepare(db, location);
                    ++started;
                } catch (const DbError &error) {
                    QMutexLocker lock(&failuresMutex);
                    failures << error.message();
                }
            }));
            desks.back()->start();
        }
        QVERIFY(ready.tryAcquire(Desks, 30000));
        go.release(Desks);
        for (auto &desk : desks)
            QVERIFY(desk->wait(60000));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        QCOMPARE(started.load(), Desks);

        Database db(location, "check");
        for (const char *oneRow : {"RPTSS", "COMPD", "RPT", "DOCTOR1", "DOCTOR2"})
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(oneRow)).toInt(), 1);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM SCHEMA_VERSION").toInt(), 1);
    }

    // Another desk holds a bill save open; a desk that starts meanwhile is
    // not kept waiting, and both go on.
    void aStartDuringABillSaveWaitsForNothing_data() { PATHLAB_ENGINE_ROWS() }
    void aStartDuringABillSaveWaitsForNothing()
    {
        QFETCH(QString, engine);
        const QString location = test_databases::freshLocation(engine);
        {
            Database db(location, "prepare", true);
            provisioning::prepare(db, location);
        }
        Database saving(location, "saving desk");
        Transaction save(saving, Transaction::Mode::Writing);
        rows::insert(saving, "DSALE", billTotals(1));

        QString failure;
        std::unique_ptr<QThread> start(QThread::create([&] {
            try {
                Database db(location, "starting desk", Database::Opening::MayBeNew);
                provisioning::prepare(db, location);
                db.scalar("SELECT COUNT(*) FROM SALES");
            } catch (const DbError &error) {
                failure = error.message();
            }
        }));
        start->start();
        // The start ends while the save is still open: it waited for nothing
        // (one that waited would end only with the save, or fail when tired of waiting).
        const bool finished = start->wait(120000);
        // The save goes on and is stored, whatever the start did.
        rows::insert(saving, "SALES", QVariantList(41, QVariant()));
        save.commit();
        QVERIFY(start->wait(120000));
        QVERIFY2(finished, "the start waited for the save");
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(saving.scalar("SELECT COUNT(*) FROM DSALE").toInt(), 1);
    }

    static bool hasIndex(Database &db, const QString &name)
    {
        const QString sql = db.engine() == Engine::Postgres
                                ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE lower(indexname) = lower(?)")
                                : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?");
        return db.scalar(sql, {name}).toInt() > 0;
    }

    // A database of the first version, which indexed the bill lines by
    // reference alone, gets the index of reference and day in its place,
    // and keeps its bills.
    void aFirstVersionDatabaseIsBroughtUpToDate_data() { PATHLAB_ENGINE_ROWS() }
    void aFirstVersionDatabaseIsBroughtUpToDate()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        rows::insert(*db, "DSALE", billTotals(7));
        const qint64 current = db->scalar("SELECT VERSION_NO FROM SCHEMA_VERSION").toLongLong();
        db->exec("DROP INDEX SALES_REF_DAY");
        db->exec("CREATE INDEX SALES_DREF ON SALES (DREF)");
        db->exec("UPDATE SCHEMA_VERSION SET VERSION_NO = 1");

        schema::create(*db);
        QVERIFY(hasIndex(*db, "SALES_REF_DAY"));
        QVERIFY(!hasIndex(*db, "SALES_DREF"));
        QCOMPARE(db->scalar("SELECT VERSION_NO FROM SCHEMA_VERSION").toLongLong(), current);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM DSALE").toInt(), 1);
    }

    // A database of the third version gets the bill totals table beside
    // DSALE, in DSALE's layout, and keeps its bills.
    void aThirdVersionDatabaseGetsTheSecondTotalsTable_data() { PATHLAB_ENGINE_ROWS() }
    void aThirdVersionDatabaseGetsTheSecondTotalsTable()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        rows::insert(*db, "DSALE", billTotals(7));
        db->exec("DROP TABLE dueS_rec");
        db->exec("UPDATE SCHEMA_VERSION SET VERSION_NO = 3");

        schema::create(*db);
        QVERIFY(db->tableExists("dueS_rec"));
        rows::insert(*db, "dueS_rec", billTotals(8));
        const QSqlRecord totals = db->exec("SELECT * FROM DSALE").record();
        const QSqlRecord copy = db->exec("SELECT * FROM dueS_rec").record();
        QCOMPARE(copy.count(), totals.count());
        for (int i = 0; i < totals.count(); ++i)
            QCOMPARE(copy.fieldName(i).toLower(), totals.fieldName(i).toLower());
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM DSALE").toInt(), 1);
    }

    // A database of the version before the saved general reports gets their table.
    void theSavedGeneralReportsAreAdded_data() { PATHLAB_ENGINE_ROWS() }
    void theSavedGeneralReportsAreAdded()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        db->exec("DROP TABLE PERG_DT");
        db->exec("UPDATE SCHEMA_VERSION SET VERSION_NO = 4");
        schema::create(*db);
        QVERIFY(db->tableExists("PERG_DT"));
        QVERIFY(hasIndex(*db, "PERG_DT_DAY_REPORT"));
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM PERG_DT").toInt(), 0);
    }

    // A database of version 8 gets the part number of the saved general
    // report rows, one of version 11 that of the saved histopathology report
    // rows, their reports kept.
    void theSavedReportRowsGetTheirPartNumber_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("table");
        QTest::addColumn<qint64>("version");
        QTest::addColumn<QString>("insert");
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s, general reports", qPrintable(engine))
                << engine << "PERG_DT" << qint64(8)
                << "INSERT INTO PERG_DT (REF_NO, REC_DT, P_NAME, TEST_V, S_CODE, PAD, TEST_NAME) "
                   "VALUES ('12', '2026-03-05', 'ASHA', '12.5', 2, 'FNAC', 'SIZE')";
            QTest::addRow("%s, histopathology reports", qPrintable(engine))
                << engine << "PERH_DT" << qint64(11)
                << "INSERT INTO PERH_DT (REF_NO, REC_DT, P_NAME, TEST_V, S_CODE, TEST_NAME) "
                   "VALUES (12, '2026-03-05', 'ASHA', '12.5', 2, 'HISTOPATH')";
        }
    }
    void theSavedReportRowsGetTheirPartNumber()
    {
        QFETCH(QString, engine);
        QFETCH(QString, table);
        QFETCH(qint64, version);
        QFETCH(QString, insert);
        auto db = test_databases::freshWithSchema(engine);
        db->exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN S_PART").arg(table));
        db->exec(insert);
        db->exec("UPDATE SCHEMA_VERSION SET VERSION_NO = ?", {version});
        schema::create(*db);
        const QSqlRecord row = *db->firstRow(QStringLiteral("SELECT TEST_V, S_PART FROM %1 WHERE S_CODE = 2").arg(table));
        QCOMPARE(row.value(0).toString(), QStringLiteral("12.5"));
        QVERIFY(row.isNull(1));
        QCOMPARE(declaredType(*db, table, "S_PART"), declaredType(*db, table, "S_CODE"));
    }

    static QString declaredType(Database &db, const QString &table, const QString &column)
    {
        const QString sql = db.engine() == Engine::Postgres
                                ? QStringLiteral("SELECT data_type FROM information_schema.columns"
                                                 " WHERE lower(table_name) = lower(?) AND lower(column_name) = lower(?)")
                                : QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ?");
        return db.scalar(sql, {table, column}).toString().toLower();
    }

    static QStringList groups(Database &db)
    {
        QStringList all;
        for (const QSqlRecord &row : db.rows("SELECT TEST_GROUP, TEST_GROUP_CODE, TEST_GROUP_SL, TEST_GROUP_PRINT_NAME"
                                             " FROM TMGP ORDER BY TEST_GROUP_CODE")) {
            QStringList cells;
            for (int i = 0; i < row.count(); ++i)
                cells << (row.isNull(i) ? QStringLiteral("<null>") : row.value(i).toString());
            all << cells.join('|');
        }
        return all;
    }

    // A database of version 5 kept the test groups' print order as whole
    // numbers: brought up to date it keeps its groups, and the print order
    // keeps decimals from then on.
    void aGroupPrintOrderTakesDecimalsAfterTheUpgrade_data() { PATHLAB_ENGINE_ROWS() }
    void aGroupPrintOrderTakesDecimalsAfterTheUpgrade()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        const qint64 current = db->scalar("SELECT VERSION_NO FROM SCHEMA_VERSION").toLongLong();
        db->exec("DROP TABLE TMGP");
        db->exec(QStringLiteral("CREATE TABLE TMGP (TEST_GROUP %1, TEST_GROUP_CODE %2, TEST_GROUP_SL %2,"
                                " TEST_GROUP_PRINT_NAME %1)")
                     .arg(schema::sqlType(*db, schema::Type::Text), schema::sqlType(*db, schema::Type::Integer)));
        rows::insert(*db, "TMGP", {"HAEMATOLOGY", 1, 2, "HAEMATOLOGY"});
        rows::insert(*db, "TMGP", {"SEROLOGY", 3, QVariant(), QVariant()});
        db->exec("UPDATE SCHEMA_VERSION SET VERSION_NO = 5");

        schema::create(*db);
        QCOMPARE(db->scalar("SELECT VERSION_NO FROM SCHEMA_VERSION").toLongLong(), current);
        QCOMPARE(declaredType(*db, "TMGP", "TEST_GROUP_SL"), schema::sqlType(*db, schema::Type::Real).toLower());
        QCOMPARE(groups(*db), QStringList({"HAEMATOLOGY|1|2|HAEMATOLOGY", "SEROLOGY|3|<null>|<null>"}));
        Database desk(db->location(), "desk"); // a desk started on the upgraded database
        rows::insert(desk, "TMGP", {"BIOCHEMISTRY", 2, 1.5, "BIOCHEMISTRY"});
        QCOMPARE(groups(desk), QStringList({"HAEMATOLOGY|1|2|HAEMATOLOGY", "BIOCHEMISTRY|2|1.5|BIOCHEMISTRY",
                                            "SEROLOGY|3|<null>|<null>"}));
        // The group names still compare without regard to case, as in a new
        // database: the test editor finds a group typed in small letters.
        QCOMPARE(desk.scalar("SELECT TEST_GROUP_CODE FROM TMGP WHERE TEST_GROUP = ?", {"haematology"}).toInt(), 1);
        QCOMPARE(desk.scalar("SELECT COUNT(*) FROM TMGP WHERE TEST_GROUP_PRINT_NAME = ?", {"Biochemistry"}).toInt(), 1);
    }

    // A database of an earlier version gets the indexes added since: in
    // version 7 those by which the report list finds bill lines and saved
    // results by name and mobile number; in version 11 those by which the
    // purges find a month's saved results, the collections list a day's
    // receipts and the stock register an item's bill lines.
    void anEarlierDatabaseGetsTheIndexesAddedSince_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<qint64>("version");
        QTest::addColumn<QStringList>("indexes");
        const QList<std::pair<qint64, QStringList>> cases{
            {6, {"SALES_WT_NAME", "SALES_DMBN", "PER_DT_P_NAME"}},
            {10, {"PER_DT_DAY", "RECEIVE_DAY", "SALES_ITEM_DAY"}}};
        for (const QString &engine : test_databases::engines())
            for (const auto &[version, indexes] : cases)
                QTest::newRow(qPrintable(QStringLiteral("%1 version %2").arg(engine).arg(version)))
                    << engine << version << indexes;
    }
    void anEarlierDatabaseGetsTheIndexesAddedSince()
    {
        QFETCH(QString, engine);
        QFETCH(qint64, version);
        QFETCH(QStringList, indexes);
        auto db = test_databases::freshWithSchema(engine);
        for (const QString &index : indexes)
            db->exec(QStringLiteral("DROP INDEX %1").arg(index));
        const qint64 current = db->scalar("SELECT VERSION_NO FROM SCHEMA_VERSION").toLongLong();
        QVERIFY(current > version);
        db->exec("UPDATE SCHEMA_VERSION SET VERSION_NO = ?", {version});

        schema::create(*db);
        for (const QString &index : indexes)
            QVERIFY2(hasIndex(*db, index), qPrintable(index));
        QCOMPARE(db->scalar("SELECT VERSION_NO FROM SCHEMA_VERSION").toLongLong(), current);
    }

    // Leaves the report tables as version `version` kept them: without the
    // report numbers and the bill an upgrade took a report off, and before
    // version 15 without the bill's number.
    static void leaveReportsAsVersion(Database &db, qint64 version)
    {
        QStringList dropped{"REPORT_NO", "UNTIED_BILL_NO"};
        if (version < 15)
            dropped << "BILL_NO";
        for (const char *reports : {"PERH_DT", "PERG_DT"})
            for (const QString &column : dropped) {
                db.exec(QStringLiteral("DROP INDEX %1_%2").arg(QLatin1String(reports), column));
                db.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(QLatin1String(reports), column));
            }
        db.exec("DROP TABLE REPORT_NUMBERS");
        db.exec("UPDATE SCHEMA_VERSION SET VERSION_NO = ?", {version});
    }

    // The reference mode of a database's laboratory, as its settings row says.
    static void setReferences(Database &db, bool perDay)
    {
        db.exec("INSERT INTO RPTSS (D_REF_DT) VALUES (?)", {perDay ? 1 : 0});
    }

    // Where each report of `table` named `name` and dated `day` stands: its
    // bill and the bill an upgrade took it off ("-" for none), and how many
    // numbers its rows carry.
    static QString standing(Database &db, const QString &table, const QString &day, const QString &name)
    {
        const QSqlRecord row = *db.firstRow(
            QStringLiteral("SELECT MIN(BILL_NO), MIN(UNTIED_BILL_NO), COUNT(DISTINCT REPORT_NO), COUNT(*) FROM %1 "
                           "WHERE REC_DT = ? AND P_NAME = ?")
                .arg(table),
            {day, name});
        const auto number = [&](int k) { return row.isNull(k) ? QStringLiteral("-") : row.value(k).toString(); };
        return QStringLiteral("%1 off %2, %3 of %4 rows").arg(number(0), number(1), number(2), number(3));
    }

    // A database of version 14 kept its histopathology and general reports
    // by reference and day alone, and version 15 gave them the bill of their
    // reference made on the latest day up to theirs, whoever's it was.
    // Brought up to date, each report is one record of its own number. A
    // report of version 14 holds the bill of its reference, made on its day
    // or within the days a laboratory takes to report before it, whose
    // patient is the one it names (blanks, letter case and a title aside),
    // where exactly one bill is, and no deleted bill that keeps no name
    // could be. A report version 15 put on another patient's stored bill
    // stays there where references run (a reference names one bill); where
    // they start again each day it is taken off that bill, which it keeps,
    // and put on no other: the person puts it back, or takes it for another,
    // in one step. A bill of the same name an earlier year, under a
    // reference that has come round again, is never its bill. Every row
    // stays as it was but for its numbers.
    void theSavedReportsGetTheirPatientsBill_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("perDay");
        for (const QString &engine : test_databases::engines())
            for (const char *table : {"PERH_DT", "PERG_DT"})
                for (int version : {14, 15})
                    for (bool perDay : {true, false})
                        QTest::addRow("%s, %s, version %d, references %s", qPrintable(engine), table, version,
                                      perDay ? "per day" : "running")
                            << engine << table << version << perDay;
    }
    void theSavedReportsGetTheirPatientsBill()
    {
        QFETCH(QString, engine);
        QFETCH(QString, table);
        QFETCH(int, version);
        QFETCH(bool, perDay);
        auto db = test_databases::freshWithSchema(engine);
        const qint64 current = db->scalar("SELECT VERSION_NO FROM SCHEMA_VERSION").toLongLong();
        leaveReportsAsVersion(*db, version);
        setReferences(*db, perDay);
        const std::tuple<qint64, const char *, const char *, const char *> bills[] = {
            {201, "1", "2025-03-10", "ASHA SEN"},  {202, "1", "2025-03-11", "RAVI KUMAR"},
            {203, "2", "2025-03-10", "KIRAN DAS"}, {204, "2", "2025-03-11", "MEERA ROY"},
            {205, "3", "2025-03-10", "GOPI NATH"}, {206, "3", "2025-03-11", "HARI PAL"},
            {211, "5", "2025-03-10", "ANIL JHA"},  {212, "5", "2025-03-11", "ANIL JHA"},
            {213, "5", "2025-03-12", "SUNIL JHA"}, {160, "04", "2025-03-10", "LATA DEVI"},
            {121, "43", "2023-06-01", "SUNITA DEVI"}, {122, "43", "2025-03-10", "SUNITA KUMARI DEVI"},
            {305, "46", "2025-03-05", "MOHAN LAL"}, {310, "46", "2025-03-10", "MOHAN LAL GUPTA"}};
        for (const auto &[number, reference, day, name] : bills)
            db->exec("INSERT INTO SALES (BILL_NO, DREF, BILL_DT, WT_NAME, SL) VALUES (?, ?, ?, ?, 1)",
                     {number, reference, day, name});
        // Bill 150 deleted, its patient no longer known; of bill 151 its totals row alone is left.
        db->exec("INSERT INTO DELETED_BILLS (BILL_NO, DREF, BILL_DT) VALUES (150, '9', '2025-03-10')");
        db->exec("INSERT INTO DSALE (BILL_NO, DREF, BILL_DT, name) VALUES (151, '9', '2025-03-11', 'PREM LAL')");
        struct Report
        {
            qint64 reference;
            const char *day;
            const char *name;
            std::optional<qint64> givenBefore; // by version 15
            const char *fromVersion14, *fromVersion15; // where it stands brought up to date, references per day
        };
        const Report reports[] = {
            // After her bill's day, another patient billed under the reference between.
            {1, "2025-03-12", "ASHA SEN", 202, "201 off -", "- off 202"},
            // On the bill's day.
            {1, "2025-03-11", "RAVI KUMAR", 202, "202 off -", "202 off -"},
            {2, "2025-03-11", "KIRAN DAS", 204, "203 off -", "- off 204"},
            {3, "2025-03-11", "GOPI NATH", 206, "205 off -", "- off 206"},
            // A title, letter case and blanks aside; the reference read as a number.
            {4, "2025-03-15", "Mrs.  lata devi", 160, "160 off -", "160 off -"},
            // Two bills of his name: neither.
            {5, "2025-03-12", "ANIL JHA", 213, "- off -", "- off 213"},
            // A deleted bill whose patient is not known could be hers; one
            // version 15 gave it stays its own.
            {9, "2025-03-10", "USHA RANI", 150, "- off -", "150 off -"},
            {9, "2025-03-11", "PREM LAL", 151, "- off -", "151 off -"},
            // Her name corrected on her bill since; another woman of that
            // name billed under the reference 21 months before: neither.
            {43, "2025-03-11", "SUNITA DEVI", 122, "- off -", "- off 122"},
            // His name corrected on his bill since (version 15 gave it his
            // bill); a stranger of his name billed under the reference five
            // days before: never the stranger's.
            {46, "2025-03-11", "MOHAN LAL", 310, "305 off -", "- off 310"},
            // No bill of the reference, and a day before any.
            {7, "2025-03-11", "NOBODY", std::nullopt, "- off -", "- off -"},
            {1, "2025-03-09", "ASHA SEN", std::nullopt, "- off -", "- off -"},
        };
        const bool text = table == QLatin1String("PERG_DT");
        const auto referenceOf = [&](const Report &report) {
            return text ? QVariant(QString::number(report.reference)) : QVariant(report.reference);
        };
        const auto numberOf = [](const std::optional<qint64> &bill) {
            return bill ? QVariant(*bill) : QVariant(QMetaType::fromType<qint64>());
        };
        for (const Report &report : reports)
            for (qint64 code : {1, 2}) {
                const QString name = QString::fromLatin1(report.name);
                const QVariantList values{referenceOf(report), QString::fromLatin1(report.day), name, code, name};
                if (version == 14)
                    db->exec(QStringLiteral("INSERT INTO %1 (REF_NO, REC_DT, P_NAME, S_CODE, TEST_V) "
                                            "VALUES (?, ?, ?, ?, ?)")
                                 .arg(table),
                             values);
                else
                    db->exec(QStringLiteral("INSERT INTO %1 (REF_NO, REC_DT, P_NAME, S_CODE, TEST_V, BILL_NO) "
                                            "VALUES (?, ?, ?, ?, ?, ?)")
                                 .arg(table),
                             values + QVariantList{numberOf(report.givenBefore)});
            }

        CapturedLog log;
        schema::create(*db);
        QCOMPARE(db->scalar("SELECT VERSION_NO FROM SCHEMA_VERSION").toLongLong(), current);
        QVERIFY(hasIndex(*db, table + QStringLiteral("_BILL_NO")));
        QVERIFY(hasIndex(*db, table + QStringLiteral("_REPORT_NO")));
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 2 * int(std::size(reports)));
        // Each report one record: its two rows under one number of its own.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(DISTINCT REPORT_NO) FROM %1").arg(table)).toInt(),
                 int(std::size(reports)));
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM REPORT_NUMBERS").toInt(), int(std::size(reports)));
        int untied = 0;
        for (const Report &report : reports) {
            const QString what = QStringLiteral("%1's report on %2").arg(report.name, report.day);
            QString expected = QString::fromLatin1(version == 14 ? report.fromVersion14 : report.fromVersion15);
            if (version == 15 && !perDay && report.givenBefore)
                expected = QStringLiteral("%1 off -").arg(*report.givenBefore); // a reference names one bill
            untied += expected.startsWith(QLatin1String("- off ")) && !expected.endsWith(QLatin1String("off -"));
            QCOMPARE(standing(*db, table, QString::fromLatin1(report.day), QString::fromLatin1(report.name)),
                     expected + QStringLiteral(", 1 of 2 rows"));
            const QList<QSqlRecord> rows = db->rows(
                QStringLiteral("SELECT TEST_V FROM %1 WHERE REF_NO = ? AND REC_DT = ? AND P_NAME = ?").arg(table),
                {referenceOf(report), QString::fromLatin1(report.day), QString::fromLatin1(report.name)});
            QVERIFY2(rows.size() == 2, qPrintable(what));
            for (const QSqlRecord &row : rows)
                QCOMPARE(row.value(0).toString(), QString::fromLatin1(report.name));
        }
        // The log tells how many were taken off their bills and how to find
        // them, by reference and day: no patient's name.
        if (untied > 0) {
            QVERIFY2(log.text().contains(QStringLiteral("took %1 saved reports off the bill").arg(untied)),
                     qPrintable(log.text()));
            QVERIFY(log.text().contains(QStringLiteral("REPORTS KEPT WITHOUT A BILL")));
            QVERIFY(log.text().contains(QStringLiteral("%1 REF NO 46 of 2025-03-11 off bill 310").arg(table)));
        }
        for (const Report &report : reports)
            for (const QString &part : QString::fromLatin1(report.name).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (part.size() > 4)
                    QVERIFY2(!log.text().contains(part), qPrintable(part));
    }

    // A database of version 16 or 17, whose upgrade gave a report kept
    // without a number the bill of its patient's name made any time before
    // it, or whose person saved a report on a bill's line weeks after the
    // bill: where references run, every report stays on its bill; where they
    // start again each day, a report on a stored bill made more than the
    // days to report before it is taken off it, keeps it, and is kept apart.
    // One within those days, one dated before its bill (the bill's day
    // corrected since) and one under a deleted bill keep theirs. Every row
    // stays as it was but for its numbers.
    void reportsTiedToADistantBillAreKeptApart_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("perDay");
        for (const QString &engine : test_databases::engines())
            for (const char *table : {"PERH_DT", "PERG_DT"})
                for (int version : {16, 17})
                    for (bool perDay : {true, false})
                        QTest::addRow("%s, %s, version %d, references %s", qPrintable(engine), table, version,
                                      perDay ? "per day" : "running")
                            << engine << table << version << perDay;
    }
    void reportsTiedToADistantBillAreKeptApart()
    {
        QFETCH(QString, engine);
        QFETCH(QString, table);
        QFETCH(int, version);
        QFETCH(bool, perDay);
        auto db = test_databases::freshWithSchema(engine);
        const qint64 current = db->scalar("SELECT VERSION_NO FROM SCHEMA_VERSION").toLongLong();
        leaveReportsAsVersion(*db, version);
        setReferences(*db, perDay);
        const std::tuple<qint64, const char *, const char *> bills[] = {
            {121, "2023-06-01", "SUNITA DEVI"}, {122, "2025-03-10", "SUNITA KUMARI DEVI"}, {123, "2025-03-20", "RAVI"},
            {201, "2025-01-02", "GOPAL DAS"}, {202, "2025-01-15", "RITA SEN"}, {203, "2025-02-01", "PAWAN SINGH"}};
        for (const auto &[number, day, name] : bills)
            db->exec("INSERT INTO SALES (BILL_NO, DREF, BILL_DT, WT_NAME, SL) VALUES (?, '43', ?, ?, 1)", {number, day, name});
        db->exec("INSERT INTO DELETED_BILLS (BILL_NO, DREF, BILL_DT) VALUES (90, '43', '2022-01-05')");
        const struct
        {
            const char *day, *name;
            qint64 bill;
            bool keeps; // where references start again each day
        } reports[] = {{"2025-03-11", "SUNITA DEVI", 121, false},
                       {"2023-07-02", "SUNITA DEVI", 121, true},
                       {"2023-07-03", "SUNITA DEVI", 121, false},
                       {"2025-03-12", "SUNITA KUMARI DEVI", 122, true},
                       {"2025-03-18", "RAVI", 123, true},
                       {"2025-03-11", "GOPAL", 90, true},
                       // GOPAL DAS's, saved on his line 20, 32, 40 and 150 days after his bill.
                       {"2025-01-22", "GOPAL DAS", 201, true},
                       {"2025-02-03", "GOPAL DAS", 201, false},
                       {"2025-02-11", "GOPAL DAS", 201, false},
                       {"2025-06-01", "GOPAL DAS", 201, false}};
        const bool text = table == QLatin1String("PERG_DT");
        for (const auto &report : reports)
            for (qint64 code : {1, 2})
                db->exec(QStringLiteral("INSERT INTO %1 (REF_NO, REC_DT, P_NAME, S_CODE, TEST_V, BILL_NO) "
                                        "VALUES (?, ?, ?, ?, ?, ?)")
                             .arg(table),
                         {text ? QVariant("43") : QVariant(43), report.day, report.name, code, report.name, report.bill});

        CapturedLog log;
        schema::create(*db);
        QCOMPARE(db->scalar("SELECT VERSION_NO FROM SCHEMA_VERSION").toLongLong(), current);
        for (const auto &report : reports) {
            const bool keeps = report.keeps || !perDay;
            const QString expected = keeps ? QStringLiteral("%1 off -").arg(report.bill)
                                           : QStringLiteral("- off %1").arg(report.bill);
            QCOMPARE(standing(*db, table, report.day, report.name), expected + QStringLiteral(", 1 of 2 rows"));
            const QList<QSqlRecord> rows = db->rows(
                QStringLiteral("SELECT TEST_V FROM %1 WHERE REC_DT = ? AND P_NAME = ?").arg(table), {report.day, report.name});
            for (const QSqlRecord &row : rows)
                QCOMPARE(row.value(0).toString(), QString::fromLatin1(report.name));
        }
        QCOMPARE(log.text().contains(QStringLiteral("took 5 saved reports off the bill made more than 31 days before them")),
                 perDay);
        QCOMPARE(log.text().contains(QStringLiteral("%1 REF NO 43 of 2025-06-01 off bill 201").arg(table)), perDay);
        QVERIFY(!log.text().contains(QStringLiteral("SUNITA")) && !log.text().contains(QStringLiteral("GOPAL")));
    }

    // A database of version 18, whose upgrade took reports off the bills
    // made more than the days to report before them and kept no trace of the
    // bill: brought up to date, each report is numbered and stays where it
    // stands, and the log tells how many reports on no bill a bill of their
    // reference and patient's name made longer before may be the bill of,
    // and where the person takes them for it.
    void reportsVersion18KeptApartAreTold_data() { PATHLAB_ENGINE_ROWS() }
    void reportsVersion18KeptApartAreTold()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        leaveReportsAsVersion(*db, 18);
        setReferences(*db, true);
        db->exec("INSERT INTO SALES (BILL_NO, DREF, BILL_DT, WT_NAME, SL) VALUES (201, '51', '2025-01-02', 'GOPAL DAS', 1)");
        for (const char *day : {"2025-02-11", "2025-01-10"})
            db->exec("INSERT INTO PERH_DT (REF_NO, REC_DT, P_NAME, S_CODE, TEST_V) VALUES (51, ?, 'GOPAL DAS', 1, 'X')",
                     {QString::fromLatin1(day)});
        CapturedLog log;
        schema::create(*db);
        QCOMPARE(standing(*db, "PERH_DT", "2025-02-11", "GOPAL DAS"), QStringLiteral("- off -, 1 of 1 rows"));
        QVERIFY2(log.text().contains(QStringLiteral("1 saved reports of the test database stand on no bill")),
                 qPrintable(log.text()));
        QVERIFY(log.text().contains(QStringLiteral("PERH_DT REF NO 51 of 2025-02-11")));
        QVERIFY(!log.text().contains(QStringLiteral("2025-01-10")));
        QVERIFY(!log.text().contains(QStringLiteral("GOPAL")));
    }

    // The rows of each saved report take one number of their own, as the
    // reports were read before: those of one bill, reference, day and name
    // (and of a general report, test) together; a new report then takes a
    // number none has, and the database refuses a number given twice.
    void eachSavedReportTakesANumberOfItsOwn_data() { PATHLAB_ENGINE_ROWS() }
    void eachSavedReportTakesANumberOfItsOwn()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        leaveReportsAsVersion(*db, 18);
        // Rows of PERG_DT: bill, reference, day, name, test; three parts of one report, two reports of one bill.
        const std::tuple<QVariant, const char *, const char *, const char *, const char *> rows[] = {
            {5, "12", "2026-03-05", "ASHA", "FNAC"}, {5, "12", "2026-03-05", "ASHA", "FNAC"},
            {5, "12", "2026-03-05", "ASHA", "FNAC"}, {5, "12", "2026-03-05", "ASHA", "PAP SMEAR"},
            {5, "12", "2026-03-05", "RAVI", "FNAC"}, {5, "12", "2026-03-09", "ASHA", "FNAC"},
            {QVariant(), "12", "2026-03-05", "ASHA", "FNAC"}, {QVariant(), "12", "2026-03-05", "ASHA", "FNAC"},
            {QVariant(), "13", "2026-03-05", "ASHA", "FNAC"}};
        for (const auto &[bill, reference, day, name, test] : rows)
            db->exec("INSERT INTO PERG_DT (BILL_NO, REF_NO, REC_DT, P_NAME, PAD, S_CODE) VALUES (?, ?, ?, ?, ?, 1)",
                     {bill.isValid() ? bill : QVariant(QMetaType::fromType<qint64>()), reference, day, name, test});
        schema::create(*db);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM PERG_DT WHERE REPORT_NO IS NULL").toInt(), 0);
        QCOMPARE(db->scalar("SELECT COUNT(DISTINCT REPORT_NO) FROM PERG_DT").toInt(), 6);
        QCOMPARE(db->scalar("SELECT COUNT(DISTINCT REPORT_NO) FROM PERG_DT WHERE BILL_NO = 5 AND PAD = 'FNAC' AND "
                            "P_NAME = 'ASHA' AND REC_DT = '2026-03-05'")
                     .toInt(),
                 1);
        const qint64 highest = db->scalar("SELECT MAX(REPORT_NO) FROM PERG_DT").toLongLong();
        Transaction taking(*db, Transaction::Mode::Writing);
        QCOMPARE(report_numbers::take(*db), highest + 1);
        taking.commit();
        QVERIFY_THROWS_EXCEPTION(DbError, db->exec("INSERT INTO REPORT_NUMBERS (REPORT_NO) VALUES (?)", {highest}));
    }

    // A database of a newer version is left alone.
    void aNewerDatabaseIsRefused_data() { PATHLAB_ENGINE_ROWS() }
    void aNewerDatabaseIsRefused()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        db->exec("UPDATE SCHEMA_VERSION SET VERSION_NO = 99");
        db->exec("DROP TABLE DNOTE");
        try {
            schema::create(*db);
            QFAIL("a newer database was taken");
        } catch (const DbError &error) {
            QVERIFY2(error.message().contains("newer version"), qPrintable(error.message()));
        }
        QVERIFY(!db->tableExists("DNOTE"));
    }
};

PATHLAB_TEST(SchemaVersionTest)
#include "schema_version_test.moc"
