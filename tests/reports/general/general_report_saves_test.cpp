#include "common/dates.h"
#include "data/database.h"
#include "output/layouts/report_rows.h"
#include "data/rows.h"
#include "reports/general/general_report_sample.h"
#include "reports/report_rows_fixture.h"
#include "reports/general/general_report_bill.h"
#include "reports/general/general_report_work_table.h"
#include "reports/general/saved_general_reports.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QSqlRecord>
#include <QTest>

using general_report::BillLookup;
using general_report::Screen;
namespace sample = general_report_sample;

namespace {

// The saved rows of a report key, in line order: "S_CODE|TEST_NAME|TEST_V|S_TYPE".
QStringList savedLines(Database &db, const QString &reference = "12", const QString &test = "FNAC",
                       const QString &day = "2026-03-05")
{
    QStringList lines;
    for (const QSqlRecord &row :
         db.rows("SELECT S_CODE, TEST_NAME, TEST_V, S_TYPE FROM PERG_DT WHERE REF_NO = ? AND PAD = ? AND REC_DT = ?"
                 " ORDER BY S_CODE",
                 {reference, test, day}))
        lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(row.value(0).toString(), row.value(1).toString(), row.value(2).toString())
                     .arg(row.value(3).toDouble());
    return lines;
}

// The owner of a report of reference 12 typed for a day no bill of the reference has.
report_owner::Owner typedOwner(const QDate &day)
{
    return report_owner::Owner{12, day};
}

// The latest report of the owner's of test `test`, read back through the
// copy (emptied when there is none); nothing when the owner holds none.
std::optional<general_report::SavedReport> loadFor(Database &db, const report_owner::Owner &owner, const QString &test)
{
    const QList<report_owner::Report> reports =
        report_owner::reportsOf(db, general_report::Table, owner, general_report::rowsOfTest(test));
    return general_report::loadSaved(db, reports.isEmpty() ? 0 : reports.first().number);
}

// savep by a desk that shows the latest report saved for the report's
// owner, if any, and saves over it: the refusal, if any.
std::optional<QString> save(Database &db, Screen &screen)
{
    held_reports::Target target{std::nullopt, {}, general_report::rowsOfTest(screen.testName)};
    if (const std::optional<report_owner::Owner> owner = general_report::ownerOf(db, screen)) {
        target.owner = *owner;
        const QList<report_owner::Report> reports =
            report_owner::reportsOf(db, general_report::Table, *owner, target.within);
        if (!reports.isEmpty())
            target.held = held_reports::held(db, general_report::Table, reports.first(), owner->billNumber);
    }
    return general_report::savep(db, screen, target).refusal;
}

// The work table in print order: "S_CODE|D_HEAD|TEST_NAME|TEST_V|D_BL_YN" (a Null flag empty).
QStringList workLines(Database &db)
{
    QStringList lines;
    for (const QSqlRecord &row : db.rows(general_report::workTableInPrintOrder()))
        lines << QStringList{row.value("S_CODE").toString(), row.value("D_HEAD").toString(),
                             row.value("TEST_NAME").toString(), row.value("TEST_V").toString(),
                             row.value("D_BL_YN").isNull() ? QString() : row.value("D_BL_YN").toString()}
                     .join('|');
    return lines;
}

void writeWorkTable(Database &db, const Screen &screen, int endOfReport = 1)
{
    general_report::writeWorkTable(db, general_report::workTableRows(screen, sample::letterhead(endOfReport)));
}

// A second connection to the same database, as another desk has.
std::unique_ptr<Database> secondDesk(Database &db)
{
    return std::make_unique<Database>(db.location(), QStringLiteral("second desk"));
}

QString tooLong()
{
    return QString(300, QLatin1Char('x'));
}

} // namespace

// The general report's bill lookup, its saved rows in PERG_DT (savep), its
// print work table TEMPG_DT (SAVE) and the saved report read back.
class GeneralReportSavesTest : public QObject
{
    Q_OBJECT

private slots:
    void billOfTheReportDayElseTheLatest_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("test");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        for (const QString &e : test_databases::engines()) {
            const QByteArray n = e.toLatin1();
            QTest::addRow("%s: the report day's bill", n.data()) << e << "FNAC" << "12" << QDate(2026, 3, 5)
                                                                  << int(BillLookup::Kind::Found) << "FIFTH";
            QTest::addRow("%s: no bill that day, the one before it", n.data())
                << e << "FNAC" << " 12" << QDate(2026, 3, 7) << int(BillLookup::Kind::Found) << "SIXTH";
            QTest::addRow("%s: a day after the last bill", n.data())
                << e << "FNAC" << "12" << QDate(2026, 4, 1) << int(BillLookup::Kind::Found) << "TENTH";
            QTest::addRow("%s: a day before every bill, the latest", n.data())
                << e << "FNAC" << "12" << QDate(2026, 3, 1) << int(BillLookup::Kind::Found) << "TENTH";
            QTest::addRow("%s: no report day, the latest", n.data()) << e << "FNAC" << "12" << QDate()
                                                                      << int(BillLookup::Kind::Found) << "TENTH";
            QTest::addRow("%s: another test", n.data()) << e << "PAP SMEAR" << "12" << QDate(2026, 3, 5)
                                                         << int(BillLookup::Kind::NotFound) << "";
            QTest::addRow("%s: another reference", n.data()) << e << "FNAC" << "13" << QDate(2026, 3, 5)
                                                              << int(BillLookup::Kind::NotFound) << "";
            QTest::addRow("%s: a reference in words", n.data()) << e << "FNAC" << "AB" << QDate(2026, 3, 5)
                                                                 << int(BillLookup::Kind::NotFound) << "";
            QTest::addRow("%s: a test the names do not hold", n.data()) << e << "ULTRA" << "12" << QDate(2026, 3, 5)
                                                         << int(BillLookup::Kind::NotFound) << "";
            QTest::addRow("%s: an empty reference", n.data()) << e << "FNAC" << "  " << QDate(2026, 3, 5)
                                                               << int(BillLookup::Kind::NothingLookedUp) << "";
        }
    }
    // The bill a report day belongs to: the last one of the reference
    // billed on or before it (its report days run to the day before the
    // reference is billed again), else the latest.
    void billOfTheReportDayElseTheLatest()
    {
        QFETCH(QString, engine);
        QFETCH(QString, test);
        QFETCH(QString, reference);
        QFETCH(QDate, day);
        QFETCH(int, kind);
        QFETCH(QString, name);
        auto db = test_databases::freshWithSchema(engine);
        sample::addTest(*db, "FNAC", 301);
        sample::addTest(*db, "PAP SMEAR", 302);
        report_fixture::addSales(*db, {.bill = 5, .date = QDate(2026, 3, 5), .reference = "12", .item = "FNAC",
                                       .lineCode = "301", .name = "FIFTH"});
        report_fixture::addSales(*db, {.bill = 9, .date = QDate(2026, 3, 10), .reference = "12", .item = "FNAC",
                                       .lineCode = "301", .name = "TENTH", .age = "50", .ageSex = "Yrs./M"});
        report_fixture::addSales(*db, {.bill = 7, .date = QDate(2026, 3, 6), .reference = "12", .item = "FNAC",
                                       .lineCode = "301", .name = "SIXTH"});
        report_fixture::addSales(*db, {.bill = 8, .date = QDate(2026, 3, 6), .reference = "13", .item = "PAP",
                                       .lineCode = "302", .name = "OTHER"});
        const BillLookup found = general_report::findBill(*db, test, reference, day);
        QCOMPARE(int(found.kind), kind);
        QCOMPARE(found.patient.name.value_or(QString()), name);
        if (name == "FIFTH")
            QCOMPARE(found.billDate, QDate(2026, 3, 5));
        if (name == "TENTH") {
            QCOMPARE(found.billDate, QDate(2026, 3, 10));
            QCOMPARE(*found.patient.age, QStringLiteral("50"));
            QCOMPARE(*found.patient.ageSex, QStringLiteral("Yrs./M"));
            QCOMPARE(*found.patient.doctor, QStringLiteral("Dr. ROY"));
        }
    }

    // A bill handed over by its number is that bill, whatever the day and
    // whatever reference it has taken since; a number whose bill has not the
    // test finds nothing.
    void theBillOfANumberHandedOver_data() { PATHLAB_ENGINE_ROWS() }
    void theBillOfANumberHandedOver()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        sample::addTest(*db, "FNAC", 301);
        sample::addTest(*db, "PAP SMEAR", 302);
        report_fixture::addSales(*db, {.bill = 5, .date = QDate(2026, 3, 5), .reference = "12", .item = "FNAC",
                                       .lineCode = "301", .name = "FIFTH"});
        report_fixture::addSales(*db, {.bill = 6, .date = QDate(2026, 3, 5), .reference = "12", .item = "FNAC",
                                       .lineCode = "301", .name = "ALSO FIFTH"});
        report_fixture::addSales(*db, {.bill = 8, .date = QDate(2026, 3, 6), .reference = "13", .item = "PAP",
                                       .lineCode = "302", .name = "OTHER"});
        const QDate today = QDate::currentDate();
        for (const auto &[bill, name] : {std::pair{5, "FIFTH"}, std::pair{6, "ALSO FIFTH"}}) {
            const BillLookup found = general_report::findBill(*db, "FNAC", "12", today, bill);
            QCOMPARE(int(found.kind), int(BillLookup::Kind::Found));
            QCOMPARE(*found.patient.name, QString::fromLatin1(name));
            QCOMPARE(found.billNumber, bill);
            QCOMPARE(found.billDate, QDate(2026, 3, 5));
        }
        db->exec("UPDATE SALES SET DREF = '14' WHERE BILL_NO = 5");
        const BillLookup moved = general_report::findBill(*db, "FNAC", "12", today, 5);
        QCOMPARE(int(moved.kind), int(BillLookup::Kind::Found));
        QCOMPARE(moved.shown->reference, QStringLiteral("14"));
        QCOMPARE(int(general_report::findBill(*db, "FNAC", "12", today, 8).kind), int(BillLookup::Kind::NotFound));
        QCOMPARE(int(general_report::findBill(*db, "PAP SMEAR", "12", today, 5).kind), int(BillLookup::Kind::NotFound));
    }

    // The saved report of a bill is the one saved for its number, whatever
    // day its date box held and whatever reference and day the bill has
    // taken since; a report of another bill of the same reference, dated the
    // same day, is never taken, nor one of another test. A report typed for
    // a reference and day is the bill's only when it names the bill's
    // patient; saved before reports carried their bill's number, it is read
    // for the bill of its reference and patient.
    void theSavedReportOfABillIsItsOwn_data() { PATHLAB_ENGINE_ROWS() }
    void theSavedReportOfABillIsItsOwn()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        sample::addTest(*db, "FNAC", 301);
        const QDate first(2026, 3, 5), third(2026, 3, 7);
        report_fixture::addSales(*db, {.bill = 5, .date = first, .reference = "12", .item = "FNAC", .lineCode = "301",
                                       .name = "ANIL"});
        report_fixture::addSales(*db, {.bill = 7, .date = third, .reference = "12", .item = "FNAC", .lineCode = "301",
                                       .name = "BINA"});
        const report_owner::Owner anil{12, first, 5, "ANIL"}, bina{12, third, 7, "BINA"};
        Screen his = sample::screen();
        his.owner = anil;
        his.name = "ANIL";
        his.reportDate = dates::toDisplay(third); // reported on BINA's day
        QCOMPARE(save(*db, his), std::nullopt);
        Screen hers = sample::screen();
        hers.owner = bina;
        hers.name = "BINA";
        hers.reportDate = dates::toDisplay(third);
        QCOMPARE(save(*db, hers), std::nullopt);

        const auto anils = loadFor(*db, anil, "FNAC");
        QVERIFY(anils);
        QCOMPARE(*anils->name, QStringLiteral("ANIL"));
        QCOMPARE(anils->day, third);
        QCOMPARE(*loadFor(*db, bina, "FNAC")->name, QStringLiteral("BINA"));
        QVERIFY(!loadFor(*db, anil, "PAP SMEAR"));
        // The bill moved to another day and reference keeps its report.
        QCOMPARE(*loadFor(*db, {13, QDate(2026, 3, 4), 5}, "FNAC")->name, QStringLiteral("ANIL"));

        // Typed for the reference and day of ANIL's bill on a window showing
        // no bill: a report for his name is his, the one bill of that
        // reference that day; one for another name is kept under the
        // reference and day alone, never under his bill.
        Screen typed = sample::screen();
        typed.name = "Mr. anil";
        typed.reportDate = dates::toDisplay(first);
        QCOMPARE(save(*db, typed), std::nullopt);
        QCOMPARE(db->scalar("SELECT DISTINCT BILL_NO FROM PERG_DT WHERE P_NAME = 'Mr. anil'").toLongLong(), 5);
        Screen other = sample::screen();
        other.name = "TYPED";
        other.reportDate = dates::toDisplay(first);
        QCOMPARE(save(*db, other), std::nullopt);
        QVERIFY(db->scalar("SELECT DISTINCT BILL_NO FROM PERG_DT WHERE P_NAME = 'TYPED'").isNull());
        QCOMPARE(*loadFor(*db, anil, "FNAC")->name, QStringLiteral("Mr. anil"));
        // Saved before reports carried their bill's number, his report is
        // still his by his reference and name, never BINA's, and the other
        // name's neither's.
        db->exec("UPDATE PERG_DT SET BILL_NO = NULL WHERE BILL_NO = 5");
        QCOMPARE(*loadFor(*db, anil, "FNAC")->name, QStringLiteral("Mr. anil"));
        QCOMPARE(*loadFor(*db, bina, "FNAC")->name, QStringLiteral("BINA"));
        QCOMPARE(db->scalar("SELECT COUNT(DISTINCT P_NAME) FROM PERG_DT WHERE BILL_NO IS NULL").toInt(), 2);
    }

    void aNullBillColumnGivesNothing()
    {
        auto db = test_databases::freshWithSchema("sqlite");
        sample::addTest(*db, "FNAC", 301);
        report_fixture::addSales(*db, {.reference = "12", .lineCode = "301"});
        db->exec("UPDATE SALES SET AGE = NULL");
        const BillLookup found = general_report::findBill(*db, "FNAC", "12", QDate(2026, 3, 5));
        QVERIFY(!found.patient.age);
        QCOMPARE(*found.patient.name, QStringLiteral("ASHA D'SOUZA"));
    }

    void bothSavesOfAReport_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("withEnd");
        QTest::addColumn<int>("savedRows");
        QTest::addColumn<int>("workRows");
        for (const QString &e : test_databases::engines()) {
            QTest::addRow("%s: END on line 6", qPrintable(e)) << e << true << 5 << 7;
            QTest::addRow("%s: no END", qPrintable(e)) << e << false << 24 << 25;
        }
    }
    // SAVE and savep of one report: lines 1 to 5 and END on line 6 give 5
    // saved rows and 7 work rows (the heading, the five lines marked, the
    // end-of-report row on line 6); without END every line is written.
    void bothSavesOfAReport()
    {
        QFETCH(QString, engine);
        QFETCH(bool, withEnd);
        QFETCH(int, savedRows);
        QFETCH(int, workRows);
        auto db = test_databases::freshWithSchema(engine);
        Screen screen = sample::screen(withEnd);
        general_report::SAVE(*db, screen, sample::letterhead());
        QCOMPARE(save(*db, screen), std::nullopt);

        const QStringList saved = savedLines(*db);
        QCOMPARE(saved.size(), savedRows);
        QCOMPARE(saved.mid(0, 5), (QStringList{"1|Smears are cellular.| |0", "2|SIZE|12.5|0",
                                               "3|Reactive lymphoid cells.| |0", "4|No granuloma seen.| |2",
                                               "5|IMPRESSION: REACTIVE LYMPHADENITIS| |0"}));
        if (!withEnd)
            QCOMPARE(saved.last(), QStringLiteral("24| | |0"));

        const QStringList work = workLines(*db);
        QCOMPARE(work.size(), workRows);
        const QString mark = withEnd ? "1" : "";
        QCOMPARE(work.mid(0, 6), (QStringList{"1|1|FINDINGS:| |", "1|0|Smears are cellular.||" + mark,
                                              "2|0|SIZE|12.5 cm|" + mark, "3|0|Reactive lymphoid cells.||" + mark,
                                              "4|0|No granuloma seen.||" + mark,
                                              "5|0|IMPRESSION: REACTIVE LYMPHADENITIS||" + mark}));
        QCOMPARE(work.last(), withEnd ? QStringLiteral("6|1| |------End of Report------|") : QStringLiteral("24|0| ||"));
    }

    // Every saved row repeats the report's header as the boxes hold it.
    void savedRowsCarryTheHeader_data() { PATHLAB_ENGINE_ROWS() }
    void savedRowsCarryTheHeader()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        Screen screen = sample::screen();
        screen.owner = report_owner::Owner{12, QDate(2026, 3, 4), 20}; // bill 20, billed the day before
        QCOMPARE(save(*db, screen), std::nullopt);
        const QSqlRecord row = *db->firstRow("SELECT * FROM PERG_DT WHERE S_CODE = 2");
        const QStringList expected{"12", "2026-03-05", "ASHA D'SOUZA", "NECK NODE", "FNAC OF NECK", "Dr. ROY", "12.5",
                                   "2", "FNAC", "ROY", "SIZE", "34", "Mrs. ", "Yrs./F", "0", "1", "20"};
        // Then the report's own number, the first given, and no bill an upgrade took it off.
        QCOMPARE(row.count(), expected.size() + 2);
        for (int c = 0; c < expected.size(); ++c)
            QCOMPARE(row.value(c).toString(), expected[c]);
        QCOMPARE(row.value(17).toLongLong(), qint64(1));
        QVERIFY(row.isNull(18));
        QCOMPARE(row.fieldName(5).toUpper(), QStringLiteral("DR_NAME"));
    }

    // A save replaces the rows of its reference, test and day; another
    // test's or day's rows under that reference stay.
    void aSaveReplacesItsReport_data() { PATHLAB_ENGINE_ROWS() }
    void aSaveReplacesItsReport()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        Screen other = sample::screen();
        other.testName = "PAP SMEAR";
        QCOMPARE(save(*db, other), std::nullopt);
        other = sample::screen();
        other.reportDate = "06/03/2026";
        QCOMPARE(save(*db, other), std::nullopt);
        Screen screen = sample::screen(false);
        QCOMPARE(save(*db, screen), std::nullopt);
        screen = sample::screen();
        screen.lines[0][1] = "Smears are scanty.";
        QCOMPARE(save(*db, screen), std::nullopt);

        const QStringList saved = savedLines(*db);
        QCOMPARE(saved.size(), 5);
        QCOMPARE(saved.first(), QStringLiteral("1|Smears are scanty.| |0"));
        QCOMPARE(savedLines(*db, "12", "PAP SMEAR").size(), 5);
        QCOMPARE(savedLines(*db, "12", "FNAC", "2026-03-06").size(), 5);
        QCOMPARE(secondDesk(*db)->scalar("SELECT COUNT(*) FROM PERG_DT").toInt(), 15);
    }

    void aRefusedSaveChangesNothing_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString must = "REFERENCE NO AND DATE  IS MUST FOR SAVE DATA";
        for (const QString &e : test_databases::engines()) {
            const QByteArray n = e.toLatin1();
            QTest::addRow("%s: no reference", n.data()) << e << "  " << "05/03/2026" << "ASHA" << must;
            QTest::addRow("%s: an empty date box", n.data()) << e << "12" << "  /  /    " << "ASHA" << must;
            QTest::addRow("%s: an impossible date", n.data()) << e << "12" << "31/02/2026" << "ASHA" << must;
            QTest::addRow("%s: no name", n.data()) << e << "12" << "05/03/2026" << " " << "NAME IS NOT MENTIONED ";
        }
    }
    // The checks come first: a refused save leaves the earlier rows and the boxes.
    void aRefusedSaveChangesNothing()
    {
        QFETCH(QString, engine);
        QFETCH(QString, reference);
        QFETCH(QString, date);
        QFETCH(QString, name);
        QFETCH(QString, message);
        auto db = test_databases::freshWithSchema(engine);
        Screen screen = sample::screen();
        QCOMPARE(save(*db, screen), std::nullopt);
        screen.reference = reference;
        screen.reportDate = date;
        screen.name = name;
        screen.title.clear();
        screen.lines[0][1] = "CHANGED";
        QCOMPARE(save(*db, screen), message);
        QCOMPARE(screen.title, QString());
        QCOMPARE(savedLines(*db).first(), QStringLiteral("1|Smears are cellular.| |0"));
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM PERG_DT").toInt(), 5);
    }

    // A save that fails after the earlier rows were deleted keeps the report as it was stored.
    void aFailedSaveKeepsTheEarlierRows_data() { PATHLAB_ENGINE_ROWS() }
    void aFailedSaveKeepsTheEarlierRows()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        Screen screen = sample::screen();
        QCOMPARE(save(*db, screen), std::nullopt);
        screen.lines[0][1] = "CHANGED";
        screen.name = tooLong();
        QVERIFY_THROWS_EXCEPTION(DbError, save(*db, screen));
        QCOMPARE(savedLines(*secondDesk(*db)).first(), QStringLiteral("1|Smears are cellular.| |0"));
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM PERG_DT").toInt(), 5);
    }

    void blanksInEmptyBoxes()
    {
        auto db = test_databases::freshWithSchema("sqlite");
        Screen screen = sample::screen();
        screen.title.clear();
        screen.specimen = "   ";
        screen.investigation.clear();
        screen.doctor = "  ";
        screen.ageSex.clear();
        screen.receivingDate.clear();
        screen.lines[0][1] = "O'BRIEN's nodes";
        general_report::fillWorkTableBlanks(screen);
        QCOMPARE(screen.title, QStringLiteral(" "));
        QCOMPARE(screen.ageSex, QStringLiteral(" "));
        QCOMPARE(screen.receivingDate, QStringLiteral("  "));
        writeWorkTable(*db, screen);
        QCOMPARE(save(*db, screen), std::nullopt);
        QCOMPARE(screen.specimen, QStringLiteral(" "));
        QCOMPARE(screen.investigation, QStringLiteral(" "));
        QCOMPARE(screen.doctor, QStringLiteral(" "));
        const QSqlRecord saved = *db->firstRow("SELECT S_NAME, SPECI, DR_NAME, TEST_NAME FROM PERG_DT WHERE S_CODE = 1");
        QCOMPARE(saved.value(0).toString(), QStringLiteral(" "));
        QCOMPARE(saved.value(1).toString(), QStringLiteral(" "));
        QCOMPARE(saved.value(2).toString(), QStringLiteral(" "));
        QCOMPARE(saved.value(3).toString(), QStringLiteral("O'BRIEN's nodes"));
        const QSqlRecord work = *db->firstRow("SELECT D_P_NAME, D_AGE, D_REC_DT FROM TEMPG_DT WHERE D_HEAD = 1");
        QCOMPARE(work.value(0).toString(), QStringLiteral(" ASHA D'SOUZA"));
        QCOMPARE(work.value(1).toString(), QStringLiteral("34 "));
        QCOMPARE(work.value(2).toString(), QStringLiteral("  "));
    }

    void workTableEnds_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("endLine");
        QTest::addColumn<int>("endOfReport");
        QTest::addColumn<QStringList>("rows");
        for (const QString &e : test_databases::engines()) {
            const QByteArray n = e.toLatin1();
            QTest::addRow("%s: END on line 6 without the end row", n.data())
                << e << 6 << 0
                << QStringList{"1|1|FINDINGS:| |", "1|0|Smears are cellular.||1", "2|0|SIZE|12.5 cm|1",
                               "3|0|Reactive lymphoid cells.||1", "4|0|No granuloma seen.||1",
                               "5|0|IMPRESSION: REACTIVE LYMPHADENITIS||1"};
            QTest::addRow("%s: END on line 1", n.data())
                << e << 1 << 1 << QStringList{"1|1|FINDINGS:| |", "1|1| |------End of Report------|"};
        }
    }
    void workTableEnds()
    {
        QFETCH(QString, engine);
        QFETCH(int, endLine);
        QFETCH(int, endOfReport);
        QFETCH(QStringList, rows);
        auto db = test_databases::freshWithSchema(engine);
        Screen screen = sample::screen();
        screen.lines[endLine - 1][1] = " end ";
        writeWorkTable(*db, screen, endOfReport);
        QCOMPARE(workLines(*db), rows);
    }

    // Every work row repeats the header, the signatures and the letter-head;
    // a value prints with its unit, and a line's type is a number.
    void workRowsCarryTheHeader_data() { PATHLAB_ENGINE_ROWS() }
    void workRowsCarryTheHeader()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        Screen screen = sample::screen();
        screen.lines[3][5] = "mm";
        writeWorkTable(*db, screen);
        const QSqlRecord row = *db->firstRow("SELECT * FROM TEMPG_DT WHERE S_CODE = 2");
        QCOMPARE(row.count(), 33);
        const QStringList expected{"NECK NODE", "SIZE", "12.5 cm", "2", "UPTO 1 cm", " ", "Mrs. ASHA D'SOUZA",
                                   "34 Yrs./F", "3", "04/03/2026", " ", " ", "12", " ", "0", "0", "1", "05/03/2026",
                                   "FNAC OF NECK", "DR. A. MEHTA", "MD", "PATHOLOGY", "LAB IN CHARGE", "Dr. ROY",
                                   "Results checked twice", " ", "Not for medico-legal use", "CITY LABORATORY",
                                   "12 PARK STREET", "KOLKATA 700016", "PHONE 033 2222 3333", "OPEN 7 AM TO 9 PM",
                                   "NEVER PRINTED"};
        for (int c = 0; c < row.count(); ++c)
            QCOMPARE(row.value(c).toString(), expected[c]);
        QCOMPARE(db->scalar("SELECT S_TYPE FROM TEMPG_DT WHERE S_CODE = 4 AND D_HEAD = 0").toString(), QStringLiteral("2"));
        QCOMPARE(db->scalar("SELECT TEST_V FROM TEMPG_DT WHERE S_CODE = 4").toString(), QString());
    }

    // The work table is the desk's own: another desk neither sees nor
    // empties it; a write that fails leaves the last report's rows.
    void theWorkTableIsTheDesksOwn_data() { PATHLAB_ENGINE_ROWS() }
    void theWorkTableIsTheDesksOwn()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        auto other = secondDesk(*db);
        Screen screen = sample::screen();
        writeWorkTable(*db, screen);
        Screen otherReport = sample::screen(false);
        writeWorkTable(*other, otherReport);
        QCOMPARE(workLines(*db).size(), 7);
        QCOMPARE(workLines(*other).size(), 25);
        screen.name = tooLong();
        QVERIFY_THROWS_EXCEPTION(DbError, writeWorkTable(*db, screen));
        QCOMPARE(workLines(*db).size(), 7);
    }

    // A line longer than a field holds takes several rows of its number,
    // saved and in the work table, in parts that give it back whole: to the
    // window and to the print.
    void aLongLineTakesSeveralRows_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("value");
        QString words;
        while (words.size() < 600)
            words += QStringLiteral("Sheets of atypical cells with scanty cytoplasm. ");
        QString wide;
        for (int k = 0; k < 300; ++k)
            wide += QString::fromUcs4(U"\U0001F52C");
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s: a long description", qPrintable(engine)) << engine << words.trimmed() << "12.5";
            QTest::addRow("%s: a long value", qPrintable(engine)) << engine << "SIZE" << words.trimmed();
            QTest::addRow("%s: characters above U+FFFF", qPrintable(engine)) << engine << wide << "";
        }
    }
    void aLongLineTakesSeveralRows()
    {
        QFETCH(QString, engine);
        QFETCH(QString, description);
        QFETCH(QString, value);
        auto db = test_databases::freshWithSchema(engine);
        Screen screen = sample::screen();
        screen.lines[1][1] = description;
        screen.lines[1][2] = value;
        general_report::SAVE(*db, screen, sample::letterhead());
        QCOMPARE(save(*db, screen), std::nullopt);
        const int parts = int(std::max((description.size() + 254) / 255, (value.size() + 254) / 255));
        QVERIFY(parts > 1);
        QCOMPARE(secondDesk(*db)->scalar("SELECT COUNT(*) FROM PERG_DT WHERE S_CODE = 2").toInt(), parts);
        QCOMPARE(savedLines(*db).size(), 4 + parts);

        const auto saved = loadFor(*db, typedOwner(QDate(2026, 3, 5)), "FNAC");
        QVERIFY(saved);
        QCOMPARE(saved->lines.size(), 5);
        QCOMPARE(saved->lines[1].row, 2);
        QVERIFY(saved->lines[1].description == description);
        QCOMPARE(saved->lines[1].value, value.isEmpty() ? QStringLiteral(" ") : value);
        QCOMPARE(saved->lines[2].description, QStringLiteral("Reactive lymphoid cells."));

        // The work table prints the line over several rows under its number.
        QStringList printed;
        for (const QString &line : workLines(*db))
            if (line.startsWith(QStringLiteral("2|")))
                printed << line.section('|', 2, 3);
        QVERIFY(printed.size() > 1);
        QString text, valueText;
        for (const QString &row : printed) {
            text += row.section('|', 0, 0);
            valueText += row.section('|', 1, 1);
        }
        QCOMPARE(QString(text).remove(QLatin1Char(' ')), QString(description).remove(QLatin1Char(' ')));
        QCOMPARE(valueText.remove(QLatin1Char(' ')), value.isEmpty() ? QString() : QString(value).remove(QLatin1Char(' ')) + "cm");

        // The print is handed the line as one row, its texts whole.
        const ReportRows forPrint = general_report::readForPrint(*db);
        QCOMPARE(forPrint.count(), workLines(*db).size() - parts + 1);
        int line = -1;
        for (int row = 0; row < forPrint.count(); ++row)
            if (forPrint.value(row, "S_CODE").toInt() == 2 && forPrint.value(row, "D_HEAD").toInt() == 0)
                line = row;
        QVERIFY(line >= 0);
        QVERIFY(forPrint.value(line, "TEST_NAME").toString() == description);
        QCOMPARE(forPrint.value(line, "TEST_V").toString(), value.isEmpty() ? QString() : value + " cm");
        QCOMPARE(forPrint.value(line, "n_v").toString(), QStringLiteral("UPTO 1 cm"));
    }

    void aSavedReportComesBack_data() { PATHLAB_ENGINE_ROWS() }
    void aSavedReportComesBack()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        Screen screen = sample::screen();
        QCOMPARE(save(*db, screen), std::nullopt);
        Screen otherDay = sample::screen();
        otherDay.reportDate = "06/03/2026";
        otherDay.name = "ANOTHER DAY";
        QCOMPARE(save(*db, otherDay), std::nullopt);

        const auto saved = loadFor(*db, typedOwner(QDate(2026, 3, 5)), "FNAC");
        QVERIFY(saved);
        QCOMPARE(*saved->title, QStringLiteral("Mrs. "));
        QCOMPARE(*saved->name, QStringLiteral("ASHA D'SOUZA"));
        QCOMPARE(*saved->age, QStringLiteral("34"));
        QCOMPARE(saved->ageSex, QStringLiteral("Yrs./F"));
        QCOMPARE(*saved->specimen, QStringLiteral("NECK NODE"));
        QCOMPARE(*saved->doctor, QStringLiteral("Dr. ROY"));
        QCOMPARE(*saved->investigation, QStringLiteral("FNAC OF NECK"));
        QCOMPARE(saved->listedDoctor, QStringLiteral("ROY"));
        QCOMPARE(saved->lines.size(), 5);
        QCOMPARE(saved->lines[1].row, 2);
        QCOMPARE(saved->lines[1].description, QStringLiteral("SIZE"));
        QCOMPARE(saved->lines[1].value, QStringLiteral("12.5"));
        // The copy holds the bill's saved rows, on this desk alone.
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM temp_PERG_DT").toInt(), 5);
        QVERIFY(!secondDesk(*db)->tableExists("temp_PERG_DT"));

        QVERIFY(!loadFor(*db, typedOwner(QDate(2026, 3, 7)), "FNAC"));
        QVERIFY(!loadFor(*db, typedOwner(QDate(2026, 3, 5)), "PAP SMEAR"));
        QVERIFY(!loadFor(*db, typedOwner(QDate()), "FNAC"));
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM temp_PERG_DT").toInt(), 0);
        QCOMPARE(*loadFor(*db, typedOwner(QDate(2026, 3, 6)), "FNAC")->name, QStringLiteral("ANOTHER DAY"));

        db->exec("UPDATE PERG_DT SET L_AGE = NULL, DNMK_NAME = NULL, SPECI = NULL");
        const auto nulls = loadFor(*db, typedOwner(QDate(2026, 3, 5)), "FNAC");
        QCOMPARE(nulls->ageSex, QStringLiteral(" "));
        QCOMPARE(nulls->listedDoctor, QStringLiteral(" "));
        QVERIFY(!nulls->specimen);
    }
};

PATHLAB_TEST(GeneralReportSavesTest)
#include "general_report_saves_test.moc"
