/*
 * Follows the deletion of one bill from the log-in to the stored tables. The billing window makes
 * bill 1, while the helpers store its report, and a second bill with the same reference, directly
 * through the save code. The delete window then has to find bill 1 by date and reference together,
 * and another connection reads what is left in SALES, DSALE and PER_DT. The order matters: the
 * reference is read from the billing window before it closes, and both bills and reports must be
 * stored before the delete window looks one up.
 */
#include "app/window_registry.h"
#include "billing/bill/bill_save.h"
#include "billing/window/frmbill.h"
#include "data/database.h"
#include "data/session.h"
#include "data/users.h"
#include "program_run.h"
#include "reports/saved/saved_results_write.h"
#include "road_steps.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>

namespace {

// Another bill of `reference` on 3 May 2024, number 2, with a saved report.
void billOfMay(Database &db, const QString &reference)
{
    bill_save::Bill bill;
    bill_save::Header &h = bill.header;
    h.billNumber = QStringLiteral("2");
    h.reference = reference;
    h.billDate = h.medicalDate = QDate(2024, 5, 3);
    h.name = QStringLiteral("MAY PATIENT");
    h.total = h.net = h.paid = QStringLiteral("300");
    bill_lines::Line line;
    // The cells go in from index 1: test, quantity, rate and amount at 1 to 4. Index 0 stays
    // empty.
    const QStringList cells{"CBC", "1", "300", "300"};
    for (int c = 1; c <= cells.size(); ++c)
        line[size_t(c)] = cells.at(c - 1);
    bill.lines << line;
    // The bill is filled up with blank lines until it has bill_lines::Lines of them.
    while (bill.lines.size() < bill_lines::Lines)
        bill.lines << bill_lines::Line{};
    // A failing QVERIFY leaves only this helper: the test is marked as failed, but the caller runs
    // on.
    QVERIFY(!bill_save::save(db, bill, {"ADMIN", "SADM", QTime(9, 0)}, {}).refusal);
}

// The report of bill `billNumber` saved on `day` as the report window saves it: one result.
void saveReport(Database &db, qint64 reference, qint64 billNumber, const QDate &day)
{
    saved_results_write::Report report;
    report.reference = reference;
    report.billNumber = billNumber;
    report.day = day;
    report.name = QStringLiteral("ASHA RAO");
    saved_results_write::GridLine haemoglobin{};
    haemoglobin[1] = QStringLiteral("HAEMOGLOBIN");
    haemoglobin[3] = QStringLiteral("13.5");
    // The version passed to replace is looked up by bill number just before the write, so the save
    // starts from what the database now holds.
    saved_results_write::replace(db, report, saved_results_write::build(report, {haemoglobin}),
                                 saved_results_write::storedVersion(db, billNumber));
}

// Each record becomes one text with its fields joined by a blank, so a whole result can be
// compared with a list, as in "2 2024-05-03".
QStringList rowsOf(Database &db, const QString &sql)
{
    QStringList rows;
    for (const QSqlRecord &row : db.rows(sql)) {
        QStringList values;
        for (int i = 0; i < row.count(); ++i)
            values << row.value(i).toString();
        rows << values.join(QLatin1Char(' '));
    }
    return rows;
}

} // namespace

// A user new to the laboratory bills a patient on 5 March 2024, the report
// is saved, and she deletes the bill from the utilities' BILL DELETE.
class BillDeleteRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void aNewUserDeletesABillWithItsReport_data() { PATHLAB_ENGINE_ROWS() }
    void aNewUserDeletesABillWithItsReport()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        registerWindows(t.windows);
        users::create(t.program(), "NINA", "Nina's pass", "SADM");
        t.main().exec("INSERT INTO TNMK (TEST_NAME, T_CODE, AKEY) VALUES ('BILL DELETE', 91, 'K')");
        priceCbcAndEsr(t.main());
        logIn(t, "NINA", "Nina's pass");
        QCOMPARE(t.session.LOGIN_USER, QStringLiteral("NINA"));

        // The bill: 5 March 2024, CBC and ESR, 400 paid.
        auto *bill = qobject_cast<FRMBILL *>(t.windows.show("FRMBILL"));
        QVERIFY(activated(bill));
        QTRY_VERIFY(bill->TXTRDT->hasFocus());
        // Selecting the old text first makes the typed digits replace it.
        bill->TXTRDT->selectAll();
        typeAndEnter(bill->TXTRDT, "05032024");
        QCOMPARE(bill->TXTRDT->text(), QStringLiteral("05/03/2024"));
        const QString reference = bill->TXTREF->text();
        QVERIFY(!reference.isEmpty());
        billCbcAndEsr(*bill);
        // DREF holds the reference read from the window, the same text that is typed into the
        // delete window later.
        QCOMPARE(rowsOf(t.main(), "SELECT BILL_NO, DREF FROM DSALE"), QStringList{"1 " + reference});
        QTest::mouseClick(bill->Command2, Qt::LeftButton);

        // Its report saved that day; a bill of the same reference on 3 May 2024 with its report.
        saveReport(t.main(), reference.toLongLong(), 1, QDate(2024, 3, 5));
        // 3 May is 5 March with day and month swapped, and the reference is the same. A lookup
        // that ignored the date, or read 05/03 month first, could therefore land on bill 2.
        billOfMay(t.main(), reference);
        saveReport(t.main(), reference.toLongLong(), 2, QDate(2024, 5, 3));
        QCOMPARE(t.main().scalar("SELECT COUNT(*) FROM PER_DT").toInt(), 2);

        // BILL DELETE: the date, the reference and Enter, then DELETE and Yes.
        auto *del = qobject_cast<FRMBILL *>(openFromUtilities(t, "K-BILL DELETE", "FRMBILLD"));
        QVERIFY(del);
        QCOMPARE(del->windowTitle(), QStringLiteral("BILL DELETE"));
        QTRY_VERIFY(del->TXTREF->hasFocus());
        QTest::mouseClick(del->TXTRDT, Qt::LeftButton);
        QTRY_VERIFY(del->TXTRDT->hasFocus());
        // Home puts the cursor at the start, wherever the click left it, so the eight digits go in
        // from the first place.
        QTest::keyClick(del->TXTRDT, Qt::Key_Home);
        QTest::keyClicks(del->TXTRDT, "05032024");
        QTest::mouseClick(del->TXTREF, Qt::LeftButton);
        QTRY_VERIFY(del->TXTREF->hasFocus());
        QTest::keyClicks(del->TXTREF, reference);
        QTest::keyClick(del->TXTREF, Qt::Key_Return);
        QTRY_VERIFY(del->TXTSAMP->hasFocus());
        // Number 1 shows that the date has told the two bills of this reference apart.
        QCOMPARE(del->txtkot->text(), QStringLiteral("1"));
        QCOMPARE(del->txtname->text(), QStringLiteral("ASHA RAO"));
        // The answer is set before the click because the question comes up while the click is
        // still being handled.
        t.messages.answer(true);
        QTest::mouseClick(del->Command6, Qt::LeftButton);
        QCOMPARE(t.messages.questions.last(), QStringLiteral("DELETE BILL"));
        // These lists hold question texts, so an equal last entry ties the default of No to DELETE
        // BILL itself and not to some earlier question.
        QCOMPARE(t.messages.questionsDefaultNo.last(), t.messages.questions.last());
        QCOMPARE(t.messages.questionsAnsweredOnceShown.last(), t.messages.questions.last());
        QCOMPARE(t.messages.shown.last(), QStringLiteral("BILL IS DELETED SUCCESSFULLY"));
        QVERIFY(del->txtname->text().isEmpty());

        // A second connection sees only committed work, so a deletion still pending on the first
        // one would fail the checks below.
        Database otherDesk(t.main().location(), QStringLiteral("other desk"));
        QCOMPARE(rowsOf(otherDesk, "SELECT DISTINCT BILL_NO FROM SALES"), QStringList{"2"});
        QCOMPARE(rowsOf(otherDesk, "SELECT BILL_NO FROM DSALE"), QStringList{"2"});
        QCOMPARE(rowsOf(otherDesk, "SELECT DISTINCT BILL_NO, REC_DT FROM PER_DT"), QStringList{"2 2024-05-03"});
        QTest::mouseClick(del->Command2, Qt::LeftButton); // QUIT, to the utilities
        QVERIFY(!del->isVisible());
    }
};

PATHLAB_TEST(BillDeleteRoadTest)
#include "bill_delete_road_test.moc"
