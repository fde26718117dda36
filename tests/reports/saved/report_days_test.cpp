#include "data/database.h"
#include "data/rows.h"
#include "reports/report_rows_fixture.h"
#include "reports/saved/report_days.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

using namespace report_fixture;

// The days a descriptive report of a bill is saved under: references start
// again each day, so the report of a later patient of the same reference is
// never taken for an earlier bill's.
class ReportDaysTest : public QObject
{
    Q_OBJECT
private slots:
    void theLatestReportOfTheBill_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QDate>("billDay");
        QTest::addColumn<QDate>("until");  // invalid: the reference is not billed again
        QTest::addColumn<QDate>("latest"); // invalid: none saved
        for (const QString &engine : test_databases::engines()) {
            auto row = [&](const char *name, QDate billDay, QDate until, QDate latest) {
                QTest::addRow("%s, %s", qPrintable(engine), name) << engine << billDay << until << latest;
            };
            row("the day after the bill, not the next patient's", QDate(2026, 3, 5), QDate(2026, 3, 8),
                QDate(2026, 3, 6));
            row("the next patient's own", QDate(2026, 3, 9), QDate(2026, 3, 11), QDate(2026, 3, 10));
            row("a bill with no report", QDate(2026, 3, 12), QDate(), QDate());
        }
    }
    void theLatestReportOfTheBill()
    {
        QFETCH(QString, engine);
        QFETCH(QDate, billDay);
        QFETCH(QDate, until);
        QFETCH(QDate, latest);
        auto db = test_databases::freshWithSchema(engine);
        // Reference 12 billed on 5 and 9 March, and (as 12A, read as 12) on 12 March; reference 13 on 7 March.
        addSales(*db, {.bill = 20, .date = QDate(2026, 3, 5), .reference = "12", .item = "HISTOPATH"});
        addSales(*db, {.bill = 21, .date = QDate(2026, 3, 7), .reference = "13", .item = "HISTOPATH"});
        addSales(*db, {.bill = 22, .date = QDate(2026, 3, 9), .reference = "12", .item = "HISTOPATH"});
        addSales(*db, {.bill = 23, .date = QDate(2026, 3, 12), .reference = "12A", .item = "HISTOPATH"});
        // Reports of reference 12 on 4, 5 and 6 March (the first before the
        // bill), and on 10 March; of reference 13 on 8 March.
        const std::pair<int, const char *> reports[] = {
            {12, "2026-03-04"}, {12, "2026-03-05"}, {12, "2026-03-06"}, {13, "2026-03-08"}, {12, "2026-03-10"}};
        for (const auto &[reference, day] : reports)
            db->run("INSERT INTO PERH_DT (REF_NO, REC_DT, TEST_V, S_CODE, S_PART) VALUES (?, ?, 'TEXT', 1, 1)",
                    {reference, day});
        const report_days::Days days = report_days::ofBill(*db, 12, billDay);
        QCOMPARE(days.from, billDay);
        QCOMPARE(days.until, until);
        QCOMPARE(report_days::latestSaved(*db, "PERH_DT", "REF_NO = ?", {12}, days).value_or(QDate()), latest);
    }

    // A deleted bill of the reference ends the days of the bill before it as
    // a bill does: the reports saved for the deleted one stay its own.
    void aDeletedBillEndsTheDaysBeforeIt_data() { PATHLAB_ENGINE_ROWS() }
    void aDeletedBillEndsTheDaysBeforeIt()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        addSales(*db, {.bill = 20, .date = QDate(2026, 3, 5), .reference = "12", .item = "HISTOPATH"});
        db->run("INSERT INTO DELETED_BILLS (BILL_NO, DREF, BILL_DT) VALUES (21, '12', '2026-03-07')");
        for (const char *day : {"2026-03-06", "2026-03-07"})
            db->run("INSERT INTO PERH_DT (REF_NO, REC_DT, TEST_V, S_CODE, S_PART) VALUES (12, ?, 'TEXT', 1, 1)",
                    {QString::fromLatin1(day)});
        const report_days::Days days = report_days::ofBill(*db, 12, QDate(2026, 3, 5));
        QCOMPARE(days.until, QDate(2026, 3, 6));
        QCOMPARE(report_days::latestSaved(*db, "PERH_DT", "REF_NO = ?", {12}, days).value_or(QDate()),
                 QDate(2026, 3, 6));
    }
};

PATHLAB_TEST(ReportDaysTest)
#include "report_days_test.moc"
