#include "common/dates.h"
#include "data/database.h"
#include "data/reference_bills.h"
#include "reports/report_rows_fixture.h"
#include "reports/saved/report_owner.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QSqlRecord>
#include <QTest>

namespace {

const QDate FirstDay(2025, 3, 10);

// Bills of reference 5: ASHA's (1) on the first day, RAVI's (2) two days
// later, one deleted (3) on day 4, GOPI's (4) on day 5.
struct Bill
{
    qint64 number;
    int day;
    const char *name;
};
const Bill Bills[] = {{1, 0, "ASHA SEN"}, {2, 2, "RAVI KUMAR"}, {4, 5, "GOPI NATH"}};

// Reports of reference 5, each kept without a number or under the deleted
// bill: ASHA's under her name as it was before the bill corrected it (day
// 1), RAVI's (day 3), MEENA's under the deleted bill (day 4), GOPI's under
// the deleted bill that an earlier version gave it (day 6).
struct Report
{
    int day;
    const char *name;
    qint64 bill; // 0: none
};
const Report Reports[] = {{1, "ASHA SENN", 0}, {3, "RAVI KUMAR", 0}, {4, "MEENA DAS", 3}, {6, "GOPI NATH", 3}};

report_owner::Owner ownerOf(const Bill &bill)
{
    return {5, FirstDay.addDays(bill.day), bill.number, QString::fromLatin1(bill.name)};
}

// A family and strangers billed under reference 41, whose references
// start again each day, over the days up to the 17th: each patient's bill,
// the name it was billed under and the name on it now, corrected since.
struct FamilyBill
{
    qint64 bill;
    QDate day;
    const char *billedAs, *nowNamed;
};
const FamilyBill Family[] = {
    {101, QDate(2023, 6, 12), "PRAKASH SHARMA", "PRAKASH SHARMA"},
    {102, QDate(2025, 3, 10), "RAJU SHARMA", "RAJU PRASAD SHARMA"},
    {103, QDate(2025, 3, 11), "SUNITA SHARMA", "SUNEETA SHARMA"},
    {104, QDate(2025, 3, 12), "RAJ KUMAR SHARMA", "RAJ KUMAR SHARMA"},
    {105, QDate(2025, 3, 13), "ROHIT KUMAR SHARMA", "ROHIT K. SHARMA"},
    {106, QDate(2025, 3, 14), "SUNITA KUMARI", "SUNITA KUMARI"},
    {107, QDate(2025, 3, 15), "ASHA VERMA", "ASHA VERMA"},
    {108, QDate(2025, 3, 15), "BABY OF ASHA", "ROHAN VERMA"},
    {109, QDate(2025, 3, 16), "PRIYA SINH", "PRIYA SINGH"},
    {110, QDate(2025, 3, 17), "PRIYA MEHTA", "PRIYA MEHTA"},
};
// The reports kept without a bill number, each under the name its bill
// carried, dated a few days after it: all but RAJ KUMAR's bear a name no
// bill carries now.
const std::pair<qint64, int> FamilyReports[] = {{102, 2}, {103, 3}, {104, 1}, {105, 1}, {108, 2}, {109, 1}};

void addReport(Database &db, qint64 reference, const QDate &day, const QString &name, const QVariant &bill = {})
{
    for (int line = 1; line <= 2; ++line)
        db.exec("INSERT INTO PERH_DT (REF_NO, REC_DT, P_NAME, TEST_V, S_CODE, S_PART, BILL_NO) VALUES "
                "(?, ?, ?, 'FINDING', ?, 1, ?)",
                {reference, dates::toIso(day), name, line, bill.isValid() ? bill : QVariant(QMetaType::fromType<qint64>())});
}

void seedFamily(Database &db)
{
    for (const FamilyBill &b : Family) {
        report_fixture::addSales(db, {.bill = b.bill, .date = b.day, .reference = "41",
                                      .name = QString::fromLatin1(b.nowNamed)});
    }
    for (const auto &[bill, days] : FamilyReports)
        for (const FamilyBill &b : Family)
            if (b.bill == bill)
                addReport(db, 41, b.day.addDays(days), QString::fromLatin1(b.billedAs));
}

report_owner::Owner ownerOf(const FamilyBill &bill)
{
    return {41, bill.day, bill.bill, QString::fromLatin1(bill.nowNamed)};
}

// The names of the reports a bill's line reads as its own.
QStringList readFor(Database &db, const report_owner::Owner &bill)
{
    const report_owner::Rows rows = report_owner::rowsOf(db, "PERH_DT", bill);
    QStringList names;
    for (const QSqlRecord &row :
         db.rows(QStringLiteral("SELECT DISTINCT P_NAME FROM PERH_DT WHERE %1 ORDER BY P_NAME").arg(rows.sql), rows.params))
        names << row.value(0).toString();
    return names;
}

// The reports a bill's line asks about, with their days and what they are kept under.
QStringList offeredFor(Database &db, const report_owner::Owner &bill)
{
    QStringList names;
    for (const report_owner::Unclaimed &report : report_owner::unclaimedFor(db, "PERH_DT", bill))
        names << QStringLiteral("%1 %2%3")
                     .arg(report.name, dates::toDisplay(report.day),
                          report.deletedBill ? QStringLiteral(" under %1").arg(*report.deletedBill) : QString());
    return names;
}

} // namespace

// Whose a report kept without a bill number is: a bill's line reads it only
// where the data names that bill (its patient's name, its reference, a bill
// made on the report's day or within the days a laboratory takes to report
// before it), and asks about it only where a deleted bill may be its owner;
// never for a bill of another name, however many parts the names share.
class ReportOwnerTest : public QObject
{
    Q_OBJECT
private slots:
    // The old reports a bill's line offers: one of its own patient under a
    // deleted bill, on her latest stored bill of the reference up to its
    // day. Never a report of another name (ASHA SENN's, kept without a
    // number, on ASHA SEN's bill; MEENA's under the deleted bill), nor one
    // the bill reads itself. Taken, the report is the bill's.
    void theOldReportsABillMayTake_data() { PATHLAB_ENGINE_ROWS() }
    void theOldReportsABillMayTake()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        for (const Bill &bill : Bills)
            report_fixture::addSales(*db, {.bill = bill.number, .date = FirstDay.addDays(bill.day), .reference = "5",
                                           .name = QString::fromLatin1(bill.name)});
        db->exec("INSERT INTO DELETED_BILLS (BILL_NO, DREF, BILL_DT) VALUES (3, '5', ?)",
                 {dates::toIso(FirstDay.addDays(4))});
        for (const Report &report : Reports)
            addReport(*db, 5, FirstDay.addDays(report.day), QString::fromLatin1(report.name),
                      report.bill ? QVariant(report.bill) : QVariant());

        QCOMPARE(offeredFor(*db, ownerOf(Bills[0])), QStringList());
        QCOMPARE(readFor(*db, ownerOf(Bills[0])), QStringList());
        QCOMPARE(offeredFor(*db, ownerOf(Bills[1])), QStringList());
        QCOMPARE(readFor(*db, ownerOf(Bills[1])), QStringList{"RAVI KUMAR"});
        QCOMPARE(offeredFor(*db, ownerOf(Bills[2])), QStringList{"GOPI NATH 16/03/2025 under 3"});

        // Taken: both rows of GOPI's report are his bill's, read as his.
        report_owner::claim(*db, "PERH_DT", ownerOf(Bills[2]),
                            report_owner::unclaimedFor(*db, "PERH_DT", ownerOf(Bills[2])).first());
        QCOMPARE(offeredFor(*db, ownerOf(Bills[2])), QStringList());
        const report_owner::Rows his = report_owner::rowsOf(*db, "PERH_DT", ownerOf(Bills[2]));
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM PERH_DT WHERE %1").arg(his.sql), his.params).toInt(), 2);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM PERH_DT WHERE BILL_NO = 3").toInt(), 2); // MEENA's stays
    }

    // A family on one reference, a first name shared by strangers, a newborn
    // named since, a patient of the same name billed 21 months before: each
    // line reads its own patient's report alone (RAJ KUMAR's), and asks about
    // none; every report whose name no bill carries now is read and offered
    // on no line at all.
    void aFamilyOnOneReference_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<qint64>("bill");
        QTest::addColumn<QStringList>("read");
        for (const QString &engine : test_databases::engines())
            for (const FamilyBill &b : Family)
                QTest::addRow("%s, %s", qPrintable(engine), b.nowNamed)
                    << engine << b.bill << (b.bill == 104 ? QStringList{"RAJ KUMAR SHARMA"} : QStringList());
    }
    void aFamilyOnOneReference()
    {
        QFETCH(QString, engine);
        QFETCH(qint64, bill);
        QFETCH(QStringList, read);
        auto db = test_databases::freshWithSchema(engine);
        seedFamily(*db);
        for (const FamilyBill &b : Family)
            if (b.bill == bill) {
                QCOMPARE(readFor(*db, ownerOf(b)), read);
                QCOMPARE(offeredFor(*db, ownerOf(b)), QStringList());
            }
    }

    // A report kept without a number is read on its patient's bill when it
    // is dated from the bill's day to the last of the days to report after
    // it; a day later, or on the bill of the same name an earlier year under
    // a reference that has come round again, it is kept apart. A report
    // typed for the reference, day and name (references running, not
    // starting again each day) does not take the earlier year's bill either.
    void theDaysToReport_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("read");
        for (const QString &engine : test_databases::engines())
            for (const auto &[days, read] : {std::pair{0, true}, {reference_bills::DaysToReport, true},
                                              {reference_bills::DaysToReport + 1, false}, {640, false}})
                QTest::addRow("%s, %d days after the bill", qPrintable(engine), days) << engine << days << read;
    }
    void theDaysToReport()
    {
        QFETCH(QString, engine);
        QFETCH(int, days);
        QFETCH(bool, read);
        auto db = test_databases::freshWithSchema(engine);
        const QDate billed(2023, 6, 1);
        report_fixture::addSales(*db, {.bill = 121, .date = billed, .reference = "43", .name = "SUNITA DEVI"});
        addReport(*db, 43, billed.addDays(days), "Mrs. sunita  devi");
        const report_owner::Owner bill{43, billed, 121, QStringLiteral("SUNITA DEVI")};
        QCOMPARE(readFor(*db, bill), read ? QStringList{"Mrs. sunita  devi"} : QStringList());
        QCOMPARE(offeredFor(*db, bill), QStringList());

        const report_owner::Typed typed = report_owner::typedFor(
            *db, {43, billed.addDays(days), QStringLiteral("SUNITA DEVI"), false, QStringLiteral("PERH_DT"), {}});
        QCOMPARE(typed.kind, read ? report_owner::Typed::Kind::PatientsBill : report_owner::Typed::Kind::NoBill);
    }

    // Two patients' reports kept without a bill under one reference and day
    // (SUNITA's and ROHIT's, their names corrected on their bills since):
    // each is read under its own name alone; a name kept there by nobody
    // reads none of them; where one other patient's report alone is kept
    // there, the name reads it, so that a save over it asks first.
    void twoReportsKeptUnderOneReferenceAndDay_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("rohitsToo");
        QTest::addColumn<QStringList>("read");
        for (const QString &engine : test_databases::engines()) {
            auto row = [&](const char *what, const char *name, bool rohitsToo, const QStringList &read) {
                QTest::addRow("%s, %s", qPrintable(engine), what) << engine << QString::fromLatin1(name) << rohitsToo << read;
            };
            row("hers", "Mrs. SUNITA SHARMA", true, {"SUNITA SHARMA"});
            row("his", "ROHIT KUMAR SHARMA", true, {"ROHIT KUMAR SHARMA"});
            row("a name kept there by nobody", "RAVI", true, {});
            row("the one other patient's", "RAVI", false, {"SUNITA SHARMA"});
        }
    }
    void twoReportsKeptUnderOneReferenceAndDay()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        QFETCH(bool, rohitsToo);
        QFETCH(QStringList, read);
        auto db = test_databases::freshWithSchema(engine);
        const QDate day(2025, 3, 14);
        addReport(*db, 41, day, "SUNITA SHARMA");
        if (rohitsToo)
            addReport(*db, 41, day, "ROHIT KUMAR SHARMA");
        QCOMPARE(readFor(*db, {41, day, 0, name}), read);
    }

    // The bills a kept report may be taken for by the person's choice: the
    // stored bills of its reference made on its day or within the days to
    // report before it, whatever their patients are called, the latest
    // first; never a deleted one, a later one, or one of an earlier year.
    void theBillsAPersonChoosesFrom_data() { PATHLAB_ENGINE_ROWS() }
    void theBillsAPersonChoosesFrom()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        seedFamily(*db);
        db->exec("INSERT INTO DELETED_BILLS (BILL_NO, DREF, BILL_DT) VALUES (100, '41', '2025-03-13')");
        QList<qint64> bills;
        for (const report_owner::Owner &bill : report_owner::billsToChoose(*db, 41, QDate(2025, 3, 14)))
            bills << bill.billNumber;
        QCOMPARE(bills, (QList<qint64>{106, 105, 104, 103, 102}));
        QVERIFY(report_owner::billsToChoose(*db, 41, QDate(2025, 3, 9)).isEmpty());
    }
};

PATHLAB_TEST(ReportOwnerTest)
#include "report_owner_test.moc"
