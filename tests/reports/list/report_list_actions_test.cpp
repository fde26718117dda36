/*
 * Checks the decisions behind the report list: which window a test name opens, who may see the
 * delete-data choice, which typed text counts as a bill number, and what deleting a bill removes.
 * The first three are plain functions fed from tables of input and expected answer. The deletion
 * cases run once per engine row on a fresh database: they seed it, count a bill's rows in five
 * tables, delete, and count again.
 */
#include "reports/list/report_list_actions.h"

#include "reports/list/report_list_fixture.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

// Totals, a report's notes and a collection for each of bills 125 and 126 beside their lines and results.
void seedBillData(Database &db)
{
    report_list_fixture::seedPatients(db);
    report_list_fixture::addResultLine(db, 8, 126, "2026-03-07", "ASHA D'SOUZA", "102", 1, "ESR", "E");
    // Totals and notes carry the reference seedPatients gave the bill, and subtracting 118 yields
    // it: 125 gives 7 and 126 gives 8. Another bill added here would need its reference worked out
    // separately.
    for (const qint64 bill : {125, 126}) {
        db.exec("INSERT INTO DSALE (BILL_NO, DREF, net_amount) VALUES (?, ?, 300)", {bill, QString::number(bill - 118)});
        db.exec("INSERT INTO DNOTE_PER (DNT1, DREF, BILL_NO) VALUES ('FASTING', ?, ?)", {QString::number(bill - 118), bill});
        db.exec("INSERT INTO RECEIVE (NAME, DUES_RECE, DREC_NO) VALUES ('ASHA', 50, ?)", {bill});
    }
}

QStringList rowsPerTable(Database &db, qint64 bill)
{
    QStringList counts;
    // A table name cannot be bound as a parameter, so it goes into the statement text from this
    // fixed list, while the bill is bound. The expected lists below follow this order. RECEIVE
    // stays outside the loop because it holds the bill number in DREC_NO.
    for (const char *table : {"SALES", "DSALE", "PER_DT", "DNOTE_PER"})
        counts << QStringLiteral("%1 %2").arg(QLatin1String(table)).arg(
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE BILL_NO = ?").arg(QLatin1String(table)), {bill}).toInt());
    counts << QStringLiteral("RECEIVE %1").arg(db.scalar("SELECT COUNT(*) FROM RECEIVE WHERE DREC_NO = ?", {bill}).toInt());
    return counts;
}

} // namespace

// What the report list does with a line and with a bill's data.
class ReportListActionsTest : public QObject
{
    Q_OBJECT
private slots:
    void theTestNameChoosesTheWindow_data()
    {
        QTest::addColumn<QString>("testName");
        QTest::addColumn<QString>("window");
        // The match is exact in case and blanks, so "HISTOPATH " falls back to FRMRP just as an
        // unknown test does.
        QTest::newRow("histopathology") << "HISTOPATH" << "FRMHIST";
        QTest::newRow("general") << "GENERAL" << "FRMGN";
        QTest::newRow("lower case") << "histopath" << "FRMRP";
        QTest::newRow("trailing blank") << "HISTOPATH " << "FRMRP";
        QTest::newRow("leading blank") << " GENERAL" << "FRMRP";
        QTest::newRow("another test") << "CBC" << "FRMRP";
        QTest::newRow("empty") << "" << "FRMRP";
    }
    void theTestNameChoosesTheWindow()
    {
        QFETCH(QString, testName);
        QFETCH(QString, window);
        QCOMPARE(report_list_actions::windowFor(testName), window);
    }

    void deleteDataIsForAdministrators_data()
    {
        QTest::addColumn<QString>("loginType");
        QTest::addColumn<bool>("sees");
        QTest::newRow("SADM") << "SADM" << true;
        QTest::newRow("SUADM") << "SUADM" << true;
        QTest::newRow("ADM") << "ADM" << false;
        QTest::newRow("blank") << "    " << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("sadm") << "sadm" << false;
        QTest::newRow("SADM with a blank") << "SADM " << false;
    }
    void deleteDataIsForAdministrators()
    {
        QFETCH(QString, loginType);
        QFETCH(bool, sees);
        QCOMPARE(report_list_actions::maySeeDeleteData(loginType), sees);
    }

    void theBillNumberToDelete_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("number"); // 0: refused
        // Blanks around the digits are dropped, but what remains must be a whole positive number:
        // 125A is refused outright, not cut down to 125.
        QTest::newRow("number") << "125" << qint64(125);
        QTest::newRow("blanks around") << " 125 " << qint64(125);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("negative") << "-125" << qint64(0);
        QTest::newRow("decimal") << "12.5" << qint64(0);
        QTest::newRow("letters after") << "125A" << qint64(0);
        QTest::newRow("statement") << "125 OR 1=1" << qint64(0);
    }
    void theBillNumberToDelete()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, number);
        QCOMPARE(report_list_actions::billNumberToDelete(typed).value_or(0), number);
    }

    // Every row of the bill goes, its receipts too; the other bill keeps all of its rows.
    void aBillsDataIsDeleted_data() { PATHLAB_ENGINE_ROWS() }
    void aBillsDataIsDeleted()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        seedBillData(*db);
        // Counted before the deletion, so the last comparison can show bill 126 unchanged. The six
        // results of bill 125 are two lines of LIPID PROFILE, three of CBC and one without a code.
        const QStringList other = rowsPerTable(*db, 126);
        QCOMPARE(rowsPerTable(*db, 125), QStringList({"SALES 3", "DSALE 1", "PER_DT 6", "DNOTE_PER 1", "RECEIVE 1"}));
        QVERIFY(report_list_actions::deleteBill(*db, 125));
        QCOMPARE(rowsPerTable(*db, 125), QStringList({"SALES 0", "DSALE 0", "PER_DT 0", "DNOTE_PER 0", "RECEIVE 0"}));
        QCOMPARE(rowsPerTable(*db, 126), other);
    }

    // A number no bill carries removes nothing, not even results or receipts filed under it.
    void anUnknownBillDeletesNothing_data() { PATHLAB_ENGINE_ROWS() }
    void anUnknownBillDeletesNothing()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        seedBillData(*db);
        // Bill 127 has two seeded result lines but no line in SALES. Results alone do not make a
        // bill, so deleteBill must return false and leave them.
        const QStringList before = rowsPerTable(*db, 127);
        QCOMPARE(before.at(2), QStringLiteral("PER_DT 2"));
        QVERIFY(!report_list_actions::deleteBill(*db, 127));
        QCOMPARE(rowsPerTable(*db, 127), before);
        // Three lines of bill 125 and one each of bills 126 and 130.
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM SALES").toInt(), 5);
    }
};

PATHLAB_TEST(ReportListActionsTest)
#include "report_list_actions_test.moc"
