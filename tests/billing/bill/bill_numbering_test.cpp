#include "billing/bill/bill_cancel.h"
#include "billing/bill/bill_numbering.h"
#include "data/database.h"
#include "data/schema.h"
#include "billing/sample_bill.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QSqlQuery>
#include <QTest>

// The next bill and reference numbers, over every bill or over one day.
class BillNumberingTest : public QObject
{
    Q_OBJECT

    // A reference the save no longer takes is given to the stored bill
    // afterwards, as an older program stored it.
    static void save(Database &db, int number, const QString &reference, const QDate &date = QDate(2024, 3, 5),
                     bool perDay = false)
    {
        const bool old = bill_numbering::referenceRefusal(reference).has_value();
        const bill_save::Outcome outcome =
            saveNew(db, sampleBill(QString::number(number), old ? QStringLiteral("1") : reference, date), perDay);
        QVERIFY(!outcome.refusal);
        QCOMPARE(outcome.billNumber, qint64(number));
        if (old)
            giveOldReference(db, number, reference);
    }

    // Bills 1 and 2 of 5 March 2024, references 1 and 2 of that day; the day.
    static QDate billReferencesOneAndTwo(Database &db)
    {
        const QDate day(2024, 3, 5);
        save(db, 1, "1", day, true);
        save(db, 2, "2", day, true);
        return day;
    }

private slots:
    void noBillYetGivesOne_data() { PATHLAB_ENGINE_ROWS() }
    void noBillYetGivesOne()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        QCOMPARE(bill_numbering::nextBillNumber(*db), qint64(1));
        QCOMPARE(bill_numbering::nextReference(*db, false, {}), qint64(1));
        QCOMPARE(bill_numbering::nextReference(*db, true, QDate(2024, 3, 5)), qint64(1));
    }

    void theHighestPlusOne_data() { PATHLAB_ENGINE_ROWS() }
    void theHighestPlusOne()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        for (int number = 1; number <= 57; ++number)
            save(*db, number, QString::number(number <= 50 ? number : 63 + number)); // up to 120
        QCOMPARE(bill_numbering::nextBillNumber(*db), qint64(58));
        QCOMPARE(bill_numbering::nextReference(*db, false, {}), qint64(121));
    }

    void referencesCountByTheNumberTheyBeginWith_data() { PATHLAB_ENGINE_ROWS() }
    void referencesCountByTheNumberTheyBeginWith()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        save(*db, 1, "9");
        save(*db, 2, "A15");
        save(*db, 3, " 12B");
        QCOMPARE(bill_numbering::nextReference(*db, false, {}), qint64(13));
        save(*db, 4, "10");
        QCOMPARE(bill_numbering::nextReference(*db, false, {}), qint64(13)); // 12 ranks above 10 and 9 as a number
    }

    void perDayReferencesStartAgainEachDay_data() { PATHLAB_ENGINE_ROWS() }
    void perDayReferencesStartAgainEachDay()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        save(*db, 1, "1", QDate(2024, 3, 5), true);
        save(*db, 2, "2", QDate(2024, 3, 5), true);
        QCOMPARE(bill_numbering::nextReference(*db, true, QDate(2024, 3, 6)), qint64(1));
        save(*db, 3, "1", QDate(2024, 3, 6), true);
        QCOMPARE(bill_numbering::nextReference(*db, true, QDate(2024, 3, 6)), qint64(2));
        QCOMPARE(bill_numbering::nextReference(*db, true, QDate(2024, 3, 5)), qint64(3));
        QCOMPARE(bill_numbering::nextReference(*db, true, std::nullopt), qint64(1)); // no date to count on
        QCOMPARE(bill_numbering::nextReference(*db, false, {}), qint64(3));
        QCOMPARE(bill_numbering::nextBillNumber(*db), qint64(4));
    }

    void takenNumbersAndReferences_data() { PATHLAB_ENGINE_ROWS() }
    void takenNumbersAndReferences()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        save(*db, 15, "a7");
        QVERIFY(bill_numbering::taken(*db, 15, "B9", {}).billNumber);
        QVERIFY(!bill_numbering::taken(*db, 16, "B9", {}).billNumber);
        QVERIFY(!bill_numbering::taken(*db, 15, "B9", {}, 15).billNumber); // the bill itself
        QVERIFY(bill_numbering::referenceTaken(*db, "A7", {}));
        QVERIFY(!bill_numbering::referenceTaken(*db, "A7", {}, 15));
        QVERIFY(bill_numbering::referenceTaken(*db, "A7", QDate(2024, 3, 5)));
        QVERIFY(!bill_numbering::referenceTaken(*db, "A7", QDate(2024, 3, 6)));
        QVERIFY(!bill_numbering::referenceTaken(*db, "7", {}));
    }

    // Old data may hold a bill's lines without its totals row, or the totals
    // without lines: a number or reference either table holds counts.
    void eitherTableAloneHoldsANumber_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("table");
        for (const QString &engine : test_databases::engines())
            for (const char *table : {"SALES", "DSALE"})
                QTest::newRow(qPrintable(engine + ": " + table)) << engine << QString::fromLatin1(table);
    }
    void eitherTableAloneHoldsANumber()
    {
        QFETCH(QString, engine);
        QFETCH(QString, table);
        auto db = test_databases::freshWithSchema(engine);
        save(*db, 3, "4");
        const QString date = QStringLiteral("2024-03-05");
        if (table == "SALES")
            db->exec("INSERT INTO SALES (BILL_NO, BILL_DT, DREF) VALUES (40, ?, ?)", {date, QStringLiteral("90")});
        else
            db->exec("INSERT INTO DSALE (BILL_NO, BILL_DT, DREF) VALUES (40, ?, ?)", {date, QStringLiteral("90")});

        const bill_numbering::Next next = bill_numbering::nextNumbers(*db, true, QDate(2024, 3, 5));
        QCOMPARE(next.billNumber, qint64(41));
        QCOMPARE(next.reference, qint64(91));
        QCOMPARE(bill_numbering::nextNumbers(*db, true, QDate(2024, 3, 6)).reference, qint64(1));
        QCOMPARE(bill_numbering::nextNumbers(*db, false, {}).reference, qint64(91));

        const bill_numbering::Taken both = bill_numbering::taken(*db, 40, "90", QDate(2024, 3, 5));
        QVERIFY(both.billNumber && both.reference);
        const bill_numbering::Taken otherDay = bill_numbering::taken(*db, 40, "90", QDate(2024, 3, 6));
        QVERIFY(otherDay.billNumber && !otherDay.reference);
        const bill_numbering::Taken ownBill = bill_numbering::taken(*db, 40, "90", QDate(2024, 3, 5), 40);
        QVERIFY(!ownBill.billNumber && !ownBill.reference);
        const bill_numbering::Taken free = bill_numbering::taken(*db, 41, "91", std::nullopt);
        QVERIFY(!free.billNumber && !free.reference);
        QVERIFY(bill_numbering::taken(*db, 41, "90", std::nullopt).reference);

        // A bill typed under both gives way on both, in the save's own check.
        const bill_save::Outcome outcome = saveNew(*db, sampleBill("40", "90", QDate(2024, 3, 5)), true);
        QVERIFY(!outcome.refusal);
        QCOMPARE(outcome.billNumber, qint64(41));
        QCOMPARE(outcome.reference, QString("91"));
        QCOMPARE(outcome.notices.size(), 2);
    }

    // The rows that stay when a bill's lines and totals go (a purge, a
    // delete) keep its number from every new bill, numbered at the desk or at
    // the save, so that none of them is ever taken for the new bill's; the
    // bill itself, saved again in its place, keeps its number.
    void aNumberAKeptRowCarriesIsNeverGivenAgain_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        for (const QString &engine : test_databases::engines())
            for (const auto &[table, column] : {std::pair{"RECEIVE", "DREC_NO"}, {"PER_DT", "BILL_NO"},
                                                {"DNOTE_PER", "BILL_NO"}, {"PERH_DT", "BILL_NO"},
                                                {"PERG_DT", "BILL_NO"}, {"PERH_DT", "UNTIED_BILL_NO"},
                                                {"PERG_DT", "UNTIED_BILL_NO"}, {"dueS_rec", "BILL_NO"},
                                                {"CANCELLED_BILLS", "BILL_NO"}, {"DELETED_BILLS", "BILL_NO"}})
                QTest::addRow("%s: %s %s", qPrintable(engine), table, column) << engine << table << column;
    }
    void aNumberAKeptRowCarriesIsNeverGivenAgain()
    {
        QFETCH(QString, engine);
        QFETCH(QString, table);
        QFETCH(QString, column);
        auto db = test_databases::freshWithSchema(engine);
        save(*db, 3, "4");
        db->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (40)").arg(table, column));
        QCOMPARE(bill_numbering::nextBillNumber(*db), qint64(41));
        QCOMPARE(bill_numbering::nextNumbers(*db, true, QDate(2024, 3, 5)).billNumber, qint64(41));
        QVERIFY(bill_numbering::taken(*db, 40, "90", {}).billNumber);
        QVERIFY(!bill_numbering::taken(*db, 40, "90", {}, 40).billNumber); // the bill itself
        QVERIFY(!bill_numbering::taken(*db, 39, "90", {}).billNumber);

        const bill_save::Outcome typed = saveNew(*db, sampleBill("40", "90"));
        QCOMPARE(typed.billNumber, qint64(41));
        QCOMPARE(typed.notices, QStringList{"BILL NO 40 IS ALREADY TAKEN: THE BILL IS SAVED AS BILL NO 41"});
        bill_save::Numbering atSave;
        atSave.atSave = true;
        QCOMPARE(bill_save::save(*db, sampleBill("0", ""), sampleStamp(), atSave).billNumber, qint64(42));

        // Bill 3 carried by the kept table too: saved again in its place, under its number.
        db->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (3)").arg(table, column));
        bill_save::Numbering replacing;
        replacing.replacing = 3;
        const bill_save::Outcome again = bill_save::save(*db, sampleBill("3", "4"), sampleStamp(), replacing);
        if (table == QLatin1String("CANCELLED_BILLS")) {
            // A number kept as cancelled names a cancelled bill, which no save rewrites.
            QCOMPARE(again.refusal.value_or(QString()), bill_cancel::cancelledMessage());
            QCOMPARE(db->scalar("SELECT COUNT(*) FROM DSALE").toInt(), 3);
            return;
        }
        QCOMPARE(again.billNumber, qint64(3));
        QVERIFY(again.notices.isEmpty());
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM DSALE").toInt(), 3);
    }

    // A reference a deleted bill, or a saved histopathology or general report
    // without a bill number (read by its reference and day), carries on a day
    // is not given to a new bill of that day, at the desk, at the save or
    // typed, and the deleted bills' count as the highest of the day; a saved
    // report of a day counts on that day alone. An edited bill may take a
    // reference only a saved report carries, never a deleted bill's.
    void aReferenceAKeptRowCarriesIsNeverGivenAgain_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("dayColumn");
        QTest::addColumn<qint64>("next"); // with references 1 and 2 billed and 3 and 5 kept
        QTest::addColumn<bool>("takenByAnEdit");
        for (const QString &engine : test_databases::engines()) {
            auto row = [&](const char *table, const char *column, const char *day, qint64 next, bool edit) {
                QTest::addRow("%s: %s", qPrintable(engine), table) << engine << table << column << day << next << edit;
            };
            row("DELETED_BILLS", "DREF", "BILL_DT", 6, true);
            row("PERH_DT", "REF_NO", "REC_DT", 4, false);
            row("PERG_DT", "REF_NO", "REC_DT", 4, false);
        }
    }
    void aReferenceAKeptRowCarriesIsNeverGivenAgain()
    {
        QFETCH(QString, engine);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, dayColumn);
        QFETCH(qint64, next);
        QFETCH(bool, takenByAnEdit);
        auto db = test_databases::freshWithSchema(engine);
        const QDate day = billReferencesOneAndTwo(*db);
        const bool numeric = table == QLatin1String("PER_DT") || table == QLatin1String("PERH_DT");
        for (const qint64 reference : {3, 5})
            db->exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(table, column, dayColumn),
                     {numeric ? QVariant(reference) : QVariant(QString::number(reference)), QStringLiteral("2024-03-05")});

        QCOMPARE(bill_numbering::nextReference(*db, true, day), next);
        QCOMPARE(bill_numbering::nextReference(*db, false, {}), next);
        QCOMPARE(bill_numbering::nextReference(*db, true, day.addDays(1)), qint64(1));
        QVERIFY(bill_numbering::referenceTaken(*db, "3", day));
        QVERIFY(bill_numbering::referenceTaken(*db, "03", day)); // by the number it reads as
        QVERIFY(bill_numbering::referenceTaken(*db, "5", {}));
        QVERIFY(!bill_numbering::referenceTaken(*db, "4", day));
        QVERIFY(!bill_numbering::referenceTaken(*db, "3", day.addDays(1)));
        QCOMPARE(bill_numbering::referenceTaken(*db, "3", day, 2), takenByAnEdit);

        const bill_save::Outcome typed = saveNew(*db, sampleBill("9", "3", day), true);
        QCOMPARE(typed.reference, QString::number(next));
        QCOMPARE(typed.notices,
                 QStringList{QStringLiteral("REF NO 3 IS ALREADY TAKEN: THE BILL IS SAVED WITH REF NO %1").arg(next)});
        bill_save::Numbering atSave;
        atSave.atSave = true;
        atSave.referencePerDay = true;
        const qint64 after = next == 4 ? 6 : next + 1; // past the bill just saved, and 5 where it is kept
        QCOMPARE(bill_save::save(*db, sampleBill("0", "", day), sampleStamp(), atSave).reference, QString::number(after));
    }

    // A saved report found by its bill's number (laboratory results, and
    // histopathology and general reports saved with their bill's number)
    // holds no reference: a new bill of its day may take the reference it
    // carries, whose report it never reads.
    void aReportOfABillNumberHoldsNoReference_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("table");
        for (const QString &engine : test_databases::engines())
            for (const char *table : {"PER_DT", "PERH_DT", "PERG_DT"})
                QTest::addRow("%s: %s", qPrintable(engine), table) << engine << table;
    }
    void aReportOfABillNumberHoldsNoReference()
    {
        QFETCH(QString, engine);
        QFETCH(QString, table);
        auto db = test_databases::freshWithSchema(engine);
        const QDate day = billReferencesOneAndTwo(*db);
        const QVariant reference = table == QLatin1String("PERG_DT") ? QVariant(QStringLiteral("3")) : QVariant(3);
        db->exec(QStringLiteral("INSERT INTO %1 (REF_NO, REC_DT, BILL_NO) VALUES (?, '2024-03-05', 40)").arg(table),
                 {reference});
        QCOMPARE(bill_numbering::nextReference(*db, true, day), qint64(3));
        QVERIFY(!bill_numbering::referenceTaken(*db, "3", day));
        QCOMPARE(saveNew(*db, sampleBill("9", "3", day), true).reference, QStringLiteral("3"));
    }

    // A database without statistics still finds a day's reference on the
    // bill lines through the index of reference and day, not by walking the day.
    void aDaysReferenceIsFoundThroughItsIndex()
    {
        auto db = test_databases::freshWithSchema("sqlite");
        QSqlQuery plan = db->exec("EXPLAIN QUERY PLAN SELECT 1 FROM SALES WHERE DREF = 'X' AND BILL_DT = '2024-03-05' "
                                  "AND BILL_NO <> 1");
        QString steps;
        while (plan.next())
            steps += plan.value(3).toString() + QLatin1Char('\n');
        QVERIFY2(steps.contains(QLatin1String("(DREF=? AND BILL_DT=?)")), qPrintable(steps));
    }

    // The numbering reads the highest numbers through indexes, so that it
    // costs the same however many bills are stored.
    void theNumberingIsServedByIndexes()
    {
        auto db = test_databases::freshWithSchema("sqlite");
        const QString number = schema::leadingNumberSql(*db, "DREF");
        const QStringList queries{QStringLiteral("SELECT MAX(%1) FROM SALES").arg(number),
                                  QStringLiteral("SELECT MAX(%1) FROM SALES WHERE BILL_DT = '2024-03-05'").arg(number),
                                  QStringLiteral("SELECT MAX(%1) FROM DSALE").arg(number),
                                  QStringLiteral("SELECT MAX(BILL_NO) FROM SALES"),
                                  QStringLiteral("SELECT BILL_NO FROM SALES WHERE DREF = 'X' AND BILL_NO <> 1"),
                                  QStringLiteral("SELECT BILL_NO FROM DSALE WHERE DREF = 'X' AND BILL_NO <> 1"),
                                  QStringLiteral("SELECT BILL_NO FROM DSALE WHERE DREF = 'X' AND BILL_DT = '2024-03-05'"),
                                  QStringLiteral("SELECT BILL_NO FROM DSALE WHERE BILL_NO = 1"),
                                  QStringLiteral("SELECT MAX(%1) FROM DELETED_BILLS").arg(number),
                                  QStringLiteral("SELECT MAX(%1) FROM DELETED_BILLS WHERE BILL_DT = '2024-03-05'").arg(number),
                                  QStringLiteral("SELECT 1 FROM DELETED_BILLS WHERE %1 = 3 AND BILL_DT = '2024-03-05'").arg(number),
                                  QStringLiteral("SELECT MIN(BILL_DT) FROM DELETED_BILLS WHERE %1 = 3 AND BILL_DT > '2024-03-05'")
                                      .arg(number),
                                  QStringLiteral("SELECT MAX(BILL_NO) FROM DELETED_BILLS"),
                                  QStringLiteral("SELECT REF_NO FROM PERH_DT WHERE REF_NO > 2 AND REC_DT = '2024-03-05'"
                                                 " AND BILL_NO IS NULL"),
                                  QStringLiteral("SELECT REF_NO FROM PERG_DT WHERE %1 > 2 AND REC_DT = '2024-03-05'"
                                                 " AND BILL_NO IS NULL")
                                      .arg(schema::leadingNumberSql(*db, "REF_NO")),
                                  QStringLiteral("SELECT REF_NO FROM PERG_DT WHERE %1 > 2 AND BILL_NO IS NULL")
                                      .arg(schema::leadingNumberSql(*db, "REF_NO")),
                                  QStringLiteral("SELECT MAX(BILL_NO) FROM PERH_DT"),
                                  QStringLiteral("SELECT MAX(BILL_NO) FROM PERG_DT")};
        for (const QString &query : queries) {
            QSqlQuery plan = db->exec(QStringLiteral("EXPLAIN QUERY PLAN ") + query);
            QString steps;
            while (plan.next())
                steps += plan.value(3).toString() + QLatin1Char('\n');
            QVERIFY2(steps.contains(QLatin1String("INDEX")), qPrintable(query + " -> " + steps));
        }
    }
};

PATHLAB_TEST(BillNumberingTest)
#include "bill_numbering_test.moc"
