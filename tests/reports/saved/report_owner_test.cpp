#include "common/dates.h"
#include "billing/bill/shown_bill.h"
#include "data/database.h"
#include "data/report_numbers.h"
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

// A report of two rows, under its own number, on the bill given (none when
// invalid), taken off the bill `untiedFrom` (none when invalid). Its number.
qint64 addReport(Database &db, qint64 reference, const QDate &day, const QString &name, const QVariant &bill = {},
                 const QVariant &untiedFrom = {})
{
    const auto orNull = [](const QVariant &number) {
        return number.isValid() ? number : QVariant(QMetaType::fromType<qint64>());
    };
    const qint64 number = report_numbers::take(db);
    for (int line = 1; line <= 2; ++line)
        db.exec("INSERT INTO PERH_DT (REF_NO, REC_DT, P_NAME, TEST_V, S_CODE, S_PART, BILL_NO, REPORT_NO, "
                "UNTIED_BILL_NO) VALUES (?, ?, ?, 'FINDING', ?, 1, ?, ?, ?)",
                {reference, dates::toIso(day), name, line, orNull(bill), number, orNull(untiedFrom)});
    return number;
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

// A report as the tests name it: its name and day, and where it stands and was taken off.
QString described(const report_owner::Report &report)
{
    return QStringLiteral("%1 %2%3%4")
        .arg(report.name, dates::toDisplay(report.day),
             report.billNumber ? QStringLiteral(" under %1").arg(report.billNumber) : QString(),
             report.untiedFrom ? QStringLiteral(" off %1").arg(*report.untiedFrom) : QString());
}

// The names of the reports a bill's line reads as its own, each once.
QStringList readFor(Database &db, const report_owner::Owner &bill)
{
    QStringList names;
    for (const report_owner::Report &report : report_owner::reportsOf(db, "PERH_DT", bill))
        if (!names.contains(report.name))
            names << report.name;
    names.sort();
    return names;
}

// The reports a bill's line reads as its own, the latest first.
QStringList reportsFor(Database &db, const report_owner::Owner &bill)
{
    QStringList reports;
    for (const report_owner::Report &report : report_owner::reportsOf(db, "PERH_DT", bill))
        reports << described(report);
    return reports;
}

// The reports a bill's line asks about, with their days and what they are kept under.
QStringList offeredFor(Database &db, const report_owner::Owner &bill)
{
    QStringList names;
    for (const report_owner::Report &report : report_owner::unclaimedFor(db, "PERH_DT", bill))
        names << described(report);
    return names;
}

// The bills a kept report may be taken for: number, and whether an upgrade took it off the bill.
QStringList choicesFor(Database &db, const report_owner::Report &report)
{
    QStringList bills;
    for (const report_owner::BillChoice &bill : report_owner::billsToChoose(db, report))
        bills << QString::number(bill.owner.billNumber) + (bill.untiedFrom ? QStringLiteral(" back") : QString());
    return bills;
}

report_owner::Report numbered(Database &db, qint64 number)
{
    return *report_owner::reportNumbered(db, "PERH_DT", number);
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
        const report_owner::Report gopis = report_owner::unclaimedFor(*db, "PERH_DT", ownerOf(Bills[2])).first();
        QCOMPARE(report_owner::claim(*db, "PERH_DT", *shown_bill::stored(*db, 4), gopis).kind,
                 report_owner::Taken::Kind::Taken);
        QCOMPARE(offeredFor(*db, ownerOf(Bills[2])), QStringList());
        QCOMPARE(reportsFor(*db, ownerOf(Bills[2])), QStringList{"GOPI NATH 16/03/2025 under 4"});
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM PERH_DT WHERE BILL_NO = 4").toInt(), 2);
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

    // A bill holds each report saved on it and each read for it, one record
    // each, the latest first: her own, saved on her line, and one typed for
    // her reference on a later day with no bill, on her name.
    void aBillHoldsEachOfItsReports_data() { PATHLAB_ENGINE_ROWS() }
    void aBillHoldsEachOfItsReports()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        const QDate billed(2025, 3, 11);
        report_fixture::addSales(*db, {.bill = 61, .date = billed, .reference = "61", .name = "LALITA JOSHI"});
        addReport(*db, 61, billed, "LALITA JOSHI", 61);
        addReport(*db, 61, billed.addDays(4), "LALITA JOSHI");
        const report_owner::Owner bill{61, billed, 61, QStringLiteral("LALITA JOSHI")};
        QCOMPARE(reportsFor(*db, bill), (QStringList{"LALITA JOSHI 15/03/2025", "LALITA JOSHI 11/03/2025 under 61"}));
        QCOMPARE(reportsFor(*db, {61, billed.addDays(4), 0, QStringLiteral("LALITA JOSHI")}),
                 QStringList{"LALITA JOSHI 15/03/2025"});
    }

    // A report an upgrade took off a bill is read on no line by itself: it is
    // offered first on the bill it was taken off, whatever its day or name,
    // and on its patient's own bill of its days; in the report list, the
    // bill it was taken off comes first, then the bills of its days, then
    // her earlier bills, however long before. Taken back, it is that bill's,
    // and no longer carries the bill it was taken off.
    void aReportTakenOffABill_data() { PATHLAB_ENGINE_ROWS() }
    void aReportTakenOffABill()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        const FamilyBill bills[] = {{201, QDate(2025, 1, 2), "GOPAL DAS", "GOPAL DAS"},
                                    {190, QDate(2024, 6, 2), "GOPAL DAS", "GOPAL DAS"},
                                    {203, QDate(2025, 1, 20), "RITA SEN", "RITA SEN"},
                                    {204, QDate(2025, 2, 5), "GOPAL DAS", "GOPAL DAS"},
                                    {205, QDate(2025, 2, 9), "PAWAN SINGH", "PAWAN SINGH"}};
        for (const FamilyBill &b : bills)
            report_fixture::addSales(*db, {.bill = b.bill, .date = b.day, .reference = "51", .name = b.nowNamed});
        // Saved on his line of 02/01, 40 days after it.
        const qint64 number = addReport(*db, 51, QDate(2025, 2, 11), "GOPAL DAS", {}, 201);
        const report_owner::Owner his{51, QDate(2025, 1, 2), 201, QStringLiteral("GOPAL DAS")};
        const report_owner::Owner sameName{51, QDate(2025, 2, 5), 204, QStringLiteral("GOPAL DAS")};
        QCOMPARE(reportsFor(*db, his), QStringList());
        QCOMPARE(reportsFor(*db, sameName), QStringList());
        QCOMPARE(offeredFor(*db, his), QStringList{"GOPAL DAS 11/02/2025 off 201"});
        QCOMPARE(offeredFor(*db, sameName), QStringList{"GOPAL DAS 11/02/2025 off 201"});
        QCOMPARE(choicesFor(*db, numbered(*db, number)), (QStringList{"201 back", "205", "204", "203", "190"}));

        QCOMPARE(report_owner::claim(*db, "PERH_DT", *shown_bill::stored(*db, 201), numbered(*db, number)).kind,
                 report_owner::Taken::Kind::Taken);
        QCOMPARE(reportsFor(*db, his), QStringList{"GOPAL DAS 11/02/2025 under 201"});
        QCOMPARE(offeredFor(*db, his), QStringList());
        QCOMPARE(offeredFor(*db, sameName), QStringList());
    }

    // A take checks, as it stores, that the bill stands as the question
    // named it and the report stands where it did: a bill changed or deleted
    // meanwhile, or a report another desk took meanwhile, changes nothing.
    void aTakeChangesNothingOnceEitherChanged_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("kind");
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s, bill deleted", qPrintable(engine))
                << engine << "bill deleted" << int(report_owner::Taken::Kind::BillChanged);
            QTest::addRow("%s, patient renamed", qPrintable(engine))
                << engine << "patient renamed" << int(report_owner::Taken::Kind::BillChanged);
            QTest::addRow("%s, taken for another bill", qPrintable(engine))
                << engine << "taken for another bill" << int(report_owner::Taken::Kind::ReportMoved);
            QTest::addRow("%s, nothing", qPrintable(engine)) << engine << "nothing" << int(report_owner::Taken::Kind::Taken);
        }
    }
    void aTakeChangesNothingOnceEitherChanged()
    {
        QFETCH(QString, engine);
        QFETCH(QString, meanwhile);
        QFETCH(int, kind);
        auto db = test_databases::freshWithSchema(engine);
        seedFamily(*db);
        const qint64 babys = db->scalar("SELECT MIN(REPORT_NO) FROM PERH_DT WHERE P_NAME = 'BABY OF ASHA'").toLongLong();
        const report_owner::Report asked = numbered(*db, babys);
        const shown_bill::Identity rohans = *shown_bill::stored(*db, 108);
        {
            Database other(db->location(), QStringLiteral("other desk"));
            if (meanwhile == QLatin1String("bill deleted"))
                other.exec("DELETE FROM SALES WHERE BILL_NO = 108");
            else if (meanwhile == QLatin1String("patient renamed"))
                other.exec("UPDATE SALES SET WT_NAME = 'ROHAN KUMAR VERMA' WHERE BILL_NO = 108");
            else if (meanwhile == QLatin1String("taken for another bill"))
                QCOMPARE(report_owner::claim(other, "PERH_DT", *shown_bill::stored(other, 107), asked).kind,
                         report_owner::Taken::Kind::Taken);
        }
        const QVariant before = db->scalar("SELECT MIN(BILL_NO) FROM PERH_DT WHERE REPORT_NO = ?", {babys});
        const report_owner::Taken taken = report_owner::claim(*db, "PERH_DT", rohans, asked);
        QCOMPARE(int(taken.kind), kind);
        const QVariant after = db->scalar("SELECT MIN(BILL_NO) FROM PERH_DT WHERE REPORT_NO = ?", {babys});
        if (taken.kind == report_owner::Taken::Kind::Taken)
            QCOMPARE(after.toLongLong(), qint64(108));
        else
            QCOMPARE(after, before);
        if (taken.kind == report_owner::Taken::Kind::ReportMoved)
            QCOMPARE(taken.now->billNumber, qint64(107));
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM PERH_DT WHERE REPORT_NO = ?", {babys}).toInt(), 2);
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
    // first; then the earlier ones of its patient's name, however long
    // before; never a deleted one, a later one, or another name's of an
    // earlier year.
    void theBillsAPersonChoosesFrom_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("bills");
        for (const QString &engine : test_databases::engines()) {
            const QStringList ofTheDays{"106", "105", "104", "103", "102"};
            QTest::addRow("%s, a stranger's", qPrintable(engine)) << engine << "NOBODY" << QDate(2025, 3, 14) << ofTheDays;
            QTest::addRow("%s, of a name billed 21 months before", qPrintable(engine))
                << engine << "Mr. prakash  SHARMA" << QDate(2025, 3, 14) << ofTheDays + QStringList{"101"};
            QTest::addRow("%s, before every bill", qPrintable(engine))
                << engine << "PRAKASH SHARMA" << QDate(2023, 6, 11) << QStringList();
        }
    }
    void theBillsAPersonChoosesFrom()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        QFETCH(QDate, day);
        QFETCH(QStringList, bills);
        auto db = test_databases::freshWithSchema(engine);
        seedFamily(*db);
        db->exec("INSERT INTO DELETED_BILLS (BILL_NO, DREF, BILL_DT) VALUES (100, '41', '2025-03-13')");
        QCOMPARE(choicesFor(*db, numbered(*db, addReport(*db, 41, day, name))), bills);
    }
};

PATHLAB_TEST(ReportOwnerTest)
#include "report_owner_test.moc"
