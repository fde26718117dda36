/*
 * Seeds small bills into a fresh database and checks what comes back when a bill is loaded by day
 * and reference: the kind of outcome, the header, the order of lines, the notes, the version of
 * the saved report and the day list. A slot ending in _data fills a table, and the slot of the
 * same name runs once for each of its rows, so column names and types must agree between the two.
 * The database tests each build their own schema, so nothing carries over from one to the next.
 * Fields a seed leaves out come from the fixture, and the expected values rely on those defaults:
 * bill 15, reference 7, 5 March 2026.
 */
#include "data/database.h"
#include "data/rows.h"
#include "reports/report_rows_fixture.h"
#include "reports/results/day_list.h"
#include "reports/saved/report_bill.h"
#include "reports/saved/saved_results.h"
#include "reports/results/report_load.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

using namespace report_fixture;
using Kind = report_bill::Outcome::Kind;

// Lets the outcome kind travel through the test table as a column type; it has to stand at global
// scope, after the alias.
Q_DECLARE_METATYPE(Kind)

// Finding a bill by its date and reference, its header, its lines in report
// order, the notes that come with it, and the day list.
class ReportBillTest : public QObject
{
    Q_OBJECT
private slots:
    void theBillOfAReferenceOnItsDay_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<Kind>("kind");
        for (const QString &engine : test_databases::engines()) {
            // The engine goes into the row's name so that a failure tells which database it came
            // from. The reference is a plain C string here, and Qt Test stores it as a QString,
            // which is the type the column declares.
            auto row = [&](const char *name, QDate day, const char *reference, Kind kind) {
                QTest::addRow("%s, %s", qPrintable(engine), name) << engine << day << reference << kind;
            };
            row("its day", QDate(2026, 3, 5), "7", Kind::Loaded);
            row("blanks around the reference", QDate(2026, 3, 5), " 7 ", Kind::Loaded);
            // The seeds hold reference 7 twice, as bill 15 on the 5th and bill 16 on the 6th, so
            // the reference alone does not name a bill.
            row("the same reference another day is another bill", QDate(2026, 3, 6), "7", Kind::Loaded);
            row("a day without it", QDate(2026, 3, 7), "7", Kind::NotFound);
            // An invalid date is an ordinary miss, not an error: the load must return NotFound
            // without throwing.
            row("no date", QDate(), "7", Kind::NotFound);
            row("cancelled by its first line", QDate(2026, 3, 5), "8", Kind::Cancelled);
            // Bill 18 carries CANCELLED on its second line alone, while bill 17 carries it on its
            // first, so these two rows together pin down which line decides.
            row("a later cancelled line does not count", QDate(2026, 3, 5), "9", Kind::Loaded);
        }
    }
    void theBillOfAReferenceOnItsDay()
    {
        QFETCH(QString, engine);
        QFETCH(QDate, day);
        QFETCH(QString, reference);
        auto db = test_databases::freshWithSchema(engine);
        addSales(*db, {.bill = 15, .item = "CBC", .testCode = "101"});
        addSales(*db, {.bill = 16, .date = QDate(2026, 3, 6), .item = "ESR", .testCode = "102"});
        addSales(*db, {.bill = 17, .reference = "8", .item = "CBC", .testCode = "101", .remark = "CANCELLED"});
        addSales(*db, {.bill = 18, .reference = "9", .item = "CBC", .testCode = "101", .groupCode = 1});
        addSales(*db, {.bill = 18, .reference = "9", .sl = 2, .item = "ESR", .testCode = "102", .groupCode = 2,
                       .remark = "CANCELLED"});
        const report_bill::Outcome outcome = report_bill::load(*db, day, reference);
        QTEST(outcome.kind, "kind");
        // The day is compared for loaded bills only, as the other kinds bring no bill to compare.
        // For reference 7 this is what tells bill 15 from bill 16.
        if (outcome.kind == Kind::Loaded)
            QCOMPARE(outcome.bill.header.billDate, day);
    }

    void theHeaderOfTheFirstLine_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QVariant>("due");
        QTest::addColumn<qint64>("dues");
        for (const QString &engine : test_databases::engines()) {
            // This row and the next work as a pair. Rounding halves up would turn 150.5 into 151,
            // and cutting off the fraction would turn 151.5 into 151; only rounding halves to the
            // even number gives both 150 and 152.
            QTest::addRow("%s, 150.5 goes to the even 150", qPrintable(engine)) << engine << QVariant(150.5) << qint64(150);
            QTest::addRow("%s, 151.5 goes to the even 152", qPrintable(engine)) << engine << QVariant(151.5) << qint64(152);
            // An invalid QVariant is stored as Null, which the header reads as 0 instead of
            // refusing the bill.
            QTest::addRow("%s, empty dues are 0", qPrintable(engine)) << engine << QVariant() << qint64(0);
            QTest::addRow("%s, beyond 16 bits", qPrintable(engine)) << engine << QVariant(70000.4) << qint64(70000);
        }
    }
    void theHeaderOfTheFirstLine()
    {
        QFETCH(QString, engine);
        QFETCH(QVariant, due);
        auto db = test_databases::freshWithSchema(engine);
        // The bill number is beyond a signed 32-bit integer (2147483647) and the line number
        // beyond 16 bits, so a narrower type anywhere on the way would show. The line number is
        // rounded too: 70001.5 becomes 70002.
        addSales(*db, {.bill = 4000000000LL, .item = "CBC", .testCode = "101", .lineNumber = 70001.5, .due = due});
        const report_bill::Outcome outcome = report_bill::load(*db, QDate(2026, 3, 5), "7");
        QCOMPARE(outcome.kind, Kind::Loaded);
        const report_bill::Header &h = outcome.bill.header;
        QTEST(h.dues, "dues");
        QCOMPARE(h.billNumber, 4000000000LL);
        QCOMPARE(outcome.bill.lines.first().lineNumber, 70002);
        // These texts are the fixture's defaults, compared exactly: the title keeps its trailing
        // blank and the name its apostrophe. The investigation reads CBC,LFT although the bill's
        // single line is CBC, so it is not put together from the lines.
        QCOMPARE(QStringList({h.time, h.title, h.name, h.age, h.ageSex, h.doctor, h.investigation, h.card, h.mobile}),
                 QStringList({"10:15:30", "Mrs. ", "ASHA D'SOUZA", "34", "Yrs./F", "Dr. ROY", "CBC,LFT", "U-9",
                              "9830012345"}));
    }

    // Lines by test group, then by the line code's number; "Single" in any
    // letter case reads " Single", and the stored bill is not changed.
    void theLinesInReportOrder_data() { PATHLAB_ENGINE_ROWS() }
    void theLinesInReportOrder()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // The lines are stored in the wrong order on purpose. GROUP ONE comes last and has the
        // highest line code, yet its group puts it first; codes 9 and 10 share a group, and
        // compared as text 10 would come before 9.
        addSales(*db, {.sl = 1, .item = "TEN", .testCode = "110", .testType = "SINGLE", .lineCode = "10", .groupCode = 2});
        addSales(*db, {.sl = 2, .item = "NINE", .testCode = "109", .lineCode = "9", .groupCode = 2});
        addSales(*db, {.sl = 3, .item = "GROUP ONE", .testCode = "200", .testType = "Multi", .lineCode = "30",
                       .groupCode = 1});
        const report_bill::Outcome outcome = report_bill::load(*db, QDate(2026, 3, 5), "7");
        QStringList lines;
        for (const report_bill::Line &line : outcome.bill.lines)
            lines << line.item + QLatin1Char('/') + line.testType + QLatin1Char('/') + (line.isSingle() ? "1" : "0");
        QCOMPARE(lines, (QStringList{"GROUP ONE/Multi/0", "NINE/ Single/1", "TEN/ Single/1"}));
        // Reads the row again from the table: the load turned SINGLE into " Single" in what it
        // returned, and the stored text must still be as it was typed.
        QCOMPARE(db->scalar("SELECT TS_TYPE FROM SALES WHERE ITEM = 'TEN'").toString(), QStringLiteral("SINGLE"));
    }

    // A stored number that is no number, or beyond any bill's, stops the load
    // with a message instead of reading 0 or a wrong figure.
    void aNumberThatCannotBeReadIsReported_data()
    {
        QTest::addColumn<QString>("due");
        QTest::newRow("a word") << "ONE HUNDRED";
        QTest::newRow("a whole number beyond a bill's") << "10000000000000000";
        QTest::newRow("a negative one") << "-10000000000000000";
    }
    void aNumberThatCannotBeReadIsReported()
    {
        QFETCH(QString, due);
        // SQLite alone is used because it can keep a word in a column declared as a number, which
        // this test needs in order to store its first row.
        auto db = test_databases::freshWithSchema(QStringLiteral("sqlite"));
        addSales(*db, {.item = "CBC", .testCode = "101", .due = due});
        try {
            report_bill::load(*db, QDate(2026, 3, 5), "7");
            // Reached only if the load returned normally, in which case the test fails here.
            QFAIL("the load went on");
        } catch (const DbError &error) {
            QCOMPARE(error.message(), QStringLiteral("THE BILL HOLDS A NUMBER THAT CANNOT BE READ"));
            // The detail must not repeat the stored value, so the text of the error cannot give
            // away what the bill holds.
            QVERIFY(!error.detail().contains(due));
        }
    }

    void referenceNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("number"); // 0: none
        QTest::newRow("plain") << "7" << qint64(7);
        QTest::newRow("blanks first") << "  12" << qint64(12);
        // Digits are read up to the first other character, so 12AB gives 12, while A12 has no
        // digits in front and gives none.
        QTest::newRow("letters after the number") << "12AB" << qint64(12);
        QTest::newRow("beyond 16 bits") << "4000000000" << qint64(4000000000LL);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("letters first") << "A12" << qint64(0);
        QTest::newRow("the day list's heading") << "REF. NO" << qint64(0);
    }
    void referenceNumbers()
    {
        QFETCH(QString, text);
        // An empty result is folded into 0, so the rows expecting 0 accept either no number or a
        // 0.
        QTEST(report_bill::referenceNumber(text).value_or(0), "number");
    }

    void thePatientMessage()
    {
        // The two blanks after the number are part of the expected text, as are the two after Hi
        // when the name is empty; tidying either changes the message and fails the test.
        QCOMPARE(report_bill::patientMessage("ASHA ROY", "25"),
                 QStringLiteral("Hi ASHA ROY Your Final Pathology Report with Lab No./Ref. No. 25  is Ready Please "
                                "Collect Your Report"));
        QVERIFY(report_bill::patientMessage("", "25").startsWith(
            QStringLiteral("Hi  Your Final Pathology Report with Lab No./Ref. No. ")));
    }

    // The saved report's notes win; without them the last test's default notes stand.
    void theNotesOfTheBill_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("lastHasDefaults");
        QTest::addColumn<QString>("first");
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s, saved notes", qPrintable(engine)) << engine << true << true << "SAVED NOTE";
            QTest::addRow("%s, the last test's defaults", qPrintable(engine)) << engine << false << true << "ESR NOTE";
            // The first test, CBC, still has default notes in this row, so an empty result shows
            // that the load does not fall back to an earlier test.
            QTest::addRow("%s, a last test without defaults", qPrintable(engine)) << engine << false << false << "";
        }
    }
    void theNotesOfTheBill()
    {
        QFETCH(QString, engine);
        QFETCH(bool, saved);
        QFETCH(bool, lastHasDefaults);
        auto db = test_databases::freshWithSchema(engine);
        addSales(*db, {.item = "CBC", .testCode = "101", .groupCode = 1});
        addSales(*db, {.sl = 2, .item = "ESR", .testCode = "102", .groupCode = 2});
        // Builds a row by column position: the key, ten notes, then whatever follows them. DNOTE
        // has the test code in front, while DNOTE_PER has nothing in front and the reference and
        // bill number behind. The tenth note is Null, to check that it reads as an empty text.
        auto notes = [&](const char *table, const QVariantList &key, const QString &first, const QVariantList &after) {
            QVariantList row = key;
            row << first;
            for (int k = 2; k <= 10; ++k)
                row << (k == 10 ? QVariant() : QVariant(QStringLiteral("line %1").arg(k)));
            rows::insert(*db, QString::fromLatin1(table), row + after);
        };
        notes("DNOTE", {"101"}, "CBC NOTE", {});
        if (lastHasDefaults)
            notes("DNOTE", {"102"}, "ESR NOTE", {});
        if (saved)
            notes("DNOTE_PER", {}, "SAVED NOTE", {"7", 15});
        const report_load::Outcome outcome = report_load::load(*db, QDate(2026, 3, 5), "7");
        QCOMPARE(outcome.kind, report_load::Outcome::Kind::Loaded);
        // Notes are counted from 1, so index 1 is the first note and index 10 the last.
        QTEST(outcome.report.notes[1], "first");
        QCOMPARE(outcome.report.notes[2], QString(lastHasDefaults || saved ? "line 2" : ""));
        QCOMPARE(outcome.report.notes[10], QString());
        // Default notes are the test's, read beside the saved report and no part of it.
        db->run("UPDATE DNOTE SET DNT1 = 'CHANGED'");
        // Each default note was changed just before this second load, so an equal version shows
        // that the defaults do not enter it.
        QCOMPARE(report_load::load(*db, QDate(2026, 3, 5), "7").report.savedVersion, outcome.report.savedVersion);
    }

    // Notes stored twice for a bill, the first while it had another
    // reference: the row stored first stands, and each is the bill's, so a
    // change to either is another version of its report.
    void theFirstNotesStoredForTheBillStand_data() { PATHLAB_ENGINE_ROWS() }
    void theFirstNotesStoredForTheBillStand()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        addSales(*db, {.item = "CBC", .testCode = "101"});
        // Nine Nulls fill notes 2 to 10, so that the reference and bill number 15 land in their
        // own columns after them.
        auto notes = [&](const QString &first, const QString &reference) {
            rows::insert(*db, "DNOTE_PER", QVariantList{first} + QVariantList(9, QVariant()) + QVariantList{reference, 15});
        };
        notes("EARLIER NOTE", "6");
        // Taken while only the earlier row exists. Storing the second row must change the version
        // even though the note shown stays the same.
        const saved_versions::Version before = report_load::load(*db, QDate(2026, 3, 5), "7").report.savedVersion;
        notes("SAVED NOTE", "7");
        const report_load::Outcome outcome = report_load::load(*db, QDate(2026, 3, 5), "7");
        // This row is kept under reference 6 while the load asks for 7, so it is found by its bill
        // number, 15.
        QCOMPARE(outcome.report.notes[1], QStringLiteral("EARLIER NOTE"));
        QVERIFY(outcome.report.savedVersion != before);
        db->run("UPDATE DNOTE_PER SET DNT1 = 'CHANGED' WHERE DREF = '6'");
        QVERIFY(report_load::load(*db, QDate(2026, 3, 5), "7").report.savedVersion != outcome.report.savedVersion);
    }

    // A test's saved lines come back in line-code order, lines of one code in
    // the order they were stored, whatever order the table holds them in. A
    // line saved without a code comes first on SQLite and last on a server,
    // as each engine orders a Null.
    void theSavedLinesInLineCodeOrder_data() { PATHLAB_ENGINE_ROWS() }
    void theSavedLinesInLineCodeOrder()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        addSales(*db, {.item = "CBC", .testCode = "101"});
        // The first pair spells out its type, and the bare braces after it are converted to that
        // type. Code 1 appears twice, with other lines stored in between, to check the order among
        // equal codes.
        for (const auto &[code, description] :
             {std::pair{QVariant(3), "THREE"}, {1, "ONE STORED FIRST"}, {QVariant(), "NO CODE"}, {2, "TWO"},
              {1, "ONE STORED NEXT"}})
            addSaved(*db, {.testCode = "101", .lineCode = code, .description = description, .value = "1"});
        // The reading is set up for bill 15, and its lines are asked for only after run has been
        // given the database.
        saved_results::Reading reading(db->engine(), 15, {"101"}, {"101"}, "101");
        reading.run(*db);
        QStringList lines;
        for (const saved_results::Line &line : reading.lines().of("101"))
            lines << line.lineCodeText + QLatin1Char(' ') + line.description;
        // Each text is the code, a blank and the description, so the line without a code starts
        // with the blank alone.
        QStringList inOrder{"1 ONE STORED FIRST", "1 ONE STORED NEXT", "2 TWO", "3 THREE"};
        if (engine == QLatin1String("sqlite"))
            inOrder.prepend(" NO CODE");
        else
            inOrder.append(" NO CODE");
        QCOMPARE(lines, inOrder);
    }

    // Two desks on one database each load their own bill, whatever the other does.
    void twoDesksLoadTheirOwnBills_data() { PATHLAB_ENGINE_ROWS() }
    void twoDesksLoadTheirOwnBills()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // A second connection to the same database, so both desks see the same stored rows while
        // each load goes through its own connection.
        Database other(db->location(), QStringLiteral("second desk"));
        addSales(*db, {.bill = 15, .item = "CBC", .testCode = "101"});
        addSales(*db, {.bill = 16, .reference = "8", .item = "ESR", .testCode = "102"});
        const report_load::Outcome first = report_load::load(*db, QDate(2026, 3, 5), "7");
        addSales(other, {.bill = 17, .reference = "9", .item = "LFT", .testCode = "103"});
        const report_load::Outcome second = report_load::load(other, QDate(2026, 3, 5), "8");
        // Loaded again after the other desk has stored bill 17 and loaded bill 16: the first desk
        // must still get its one CBC line.
        const report_load::Outcome again = report_load::load(*db, QDate(2026, 3, 5), "7");
        QCOMPARE(first.report.bill.lines.first().item, QStringLiteral("CBC"));
        QCOMPARE(second.report.bill.lines.first().item, QStringLiteral("ESR"));
        QCOMPARE(again.report.bill.lines.size(), 1);
        QCOMPARE(again.report.bill.lines.first().item, QStringLiteral("CBC"));
    }

    // The rows made here must supply a text column named engine, since the slot below fetches it
    // and passes it on to open the database.
    void theDayList_data() { PATHLAB_ENGINE_ROWS() }
    void theDayList()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // Bill 16 is stored before bill 15 and each has two lines, so the list must both sort the
        // bills and name each once. Bill 17 has the lowest reference, but it belongs to the next
        // day and must stay out.
        addSales(*db, {.bill = 16, .reference = "8", .name = "SECOND"});
        addSales(*db, {.bill = 15, .name = "FIRST"});
        addSales(*db, {.bill = 16, .reference = "8", .sl = 2, .name = "SECOND"});
        addSales(*db, {.bill = 15, .sl = 2, .name = "FIRST"});
        addSales(*db, {.bill = 17, .date = QDate(2026, 3, 6), .reference = "1", .name = "NEXT DAY"});
        QStringList listed;
        for (const day_list::Bill &bill : day_list::billsOf(*db, QDate(2026, 3, 5)))
            listed << bill.reference + QLatin1Char('|') + bill.date + QLatin1Char('|') + bill.name;
        QCOMPARE(listed, (QStringList{"7|05/03/2026|FIRST", "8|05/03/2026|SECOND"}));
        QVERIFY(day_list::billsOf(*db, QDate(2026, 3, 7)).isEmpty());
        // An invalid date gives an empty list, just like a day without bills.
        QVERIFY(day_list::billsOf(*db, QDate()).isEmpty());
    }
};

PATHLAB_TEST(ReportBillTest)
#include "report_bill_test.moc"
