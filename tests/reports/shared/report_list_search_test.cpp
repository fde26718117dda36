#include "reports/shared/report_list_search.h"

#include "reports/list/report_list_fixture.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QSet>
#include <QTest>
#include <tuple>

using report_list_search::By;

Q_DECLARE_METATYPE(report_list_search::By)

namespace {

const QString BillHead = QStringLiteral("||BILL DETAILS|||||");
const QString ReportHead = QStringLiteral("||REPORT DETAILS|||||");
// Every line shows its own bill's reference, date and name.
const QStringList Bill125{"7|05/03/2026|ASHA D'SOUZA|CBC|150|ADMIN|10:15:30|125",
                          "7|05/03/2026|ASHA D'SOUZA|LIPID PROFILE|99.5|ADMIN|10:15:30|125",
                          "7|05/03/2026|ASHA D'SOUZA| ||ADMIN|10:15:30|125"};
const QString Bill126 = QStringLiteral("8|07/03/2026|ASHA D'SOUZA|ESR|80|ADMIN|10:15:30|126");
// Codes 5, 5, 5, 12, 12 give a line each for CBC and LIPID PROFILE; the line without a code is not listed.
const QStringList Report7{"7|06/03/2026|ASHA D'SOUZA|CBC|HAEMOGRAM|LAB|11:00:00|125",
                          "7|06/03/2026|ASHA D'SOUZA|LIPID PROFILE| |LAB|11:00:00|125"};

// MEERA's bills 300 to 339 of three lines, ten a day from 1 March with
// references 1 to 10 each day, and a saved test of each. Bill 351: billed to MEERA S, its report saved as MEERA's. Bill 352:
// MEERA's report without a bill. Bill 353: MEERA's line without a bill date.
void seedManyBills(Database &db)
{
    using namespace report_list_fixture;
    Transaction tx(db);
    for (qint64 bill = 300; bill < 340; ++bill) {
        const QString reference = QString::number((bill - 300) % 10 + 1);
        const QString day = QDate(2026, 3, 1).addDays((bill - 300) / 10).toString(Qt::ISODate);
        for (qint64 line = 1; line <= 3; ++line)
            addBillLine(db, bill, reference, day, "MEERA", line, QStringLiteral("TEST %1").arg(line), 100.0);
        addResultLine(db, reference.toLongLong(), bill, day, "MEERA", "5", 1, "CBC", "HAEMOGRAM");
    }
    addBillLine(db, 351, "2", "2026-03-20", "MEERA S", 1, "CBC", 150.0);
    addResultLine(db, 2, 351, "2026-03-20", "MEERA", "5", 1, "CBC", "HAEMOGRAM");
    addResultLine(db, 3, 352, "2026-03-20", "MEERA", "5", 1, "CBC", "HAEMOGRAM");
    addBillLine(db, 353, "4", "", "MEERA", 1, "CBC", 150.0);
    tx.commit();
}

} // namespace

// The four searches of the report list over bills and saved results.
class ReportListSearchTest : public QObject
{
    Q_OBJECT
private slots:
    void linesFound_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<By>("by");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("billNotFound");
        QTest::addColumn<QString>("lastReference");
        for (const QString &engine : test_databases::engines()) {
            auto row = [&](const char *name, By by, const QString &key, const QStringList &lines, bool notFound,
                           const QString &last) {
                QTest::addRow("%s, %s", qPrintable(engine), name) << engine << by << key << lines << notFound << last;
            };
            row("reference", By::Reference, "7", QStringList{BillHead} + Bill125 + QStringList{ReportHead} + Report7,
                false, "7");
            row("bill number", By::BillNumber, "125", QStringList{BillHead} + Bill125 + QStringList{ReportHead} + Report7,
                false, "7");
            row("name with an apostrophe, two bills in one group", By::Name, "ASHA D'SOUZA",
                QStringList{BillHead} + Bill125 + QStringList{Bill126, ReportHead} + Report7, false, "7");
            row("mobile number: bill lines only", By::Mobile, "9830012345",
                QStringList{BillHead} + Bill125 + QStringList{Bill126}, false, "");
            row("results without a bill", By::Reference, "9",
                {ReportHead, "9|08/03/2026|RAVI KUMAR|URINE|ROUTINE|LAB|11:00:00|127"}, true, "9");
            row("reference 0", By::Reference, "0", {}, false, "");
            row("reference A12", By::Reference, "A12", {}, false, "");
            row("empty reference", By::Reference, "", {}, false, "");
            row("bill number 0", By::BillNumber, "0", {}, false, "");
            row("bill number A12", By::BillNumber, "A12", {}, false, "");
            row("reference 12A: its bill, no results", By::Reference, "12A",
                {BillHead, "12A|09/03/2026|GOPAL|CBC|150|ADMIN|10:15:30|130"}, false, "");
            row("reference with a leading blank", By::Reference, " 7", QStringList{ReportHead} + Report7, true, "7");
            row("bill number not whole", By::BillNumber, "125.5", {}, true, "");
            row("unknown name", By::Name, "NOBODY", {}, true, "");
            row("unknown mobile number", By::Mobile, "9830012346", {}, true, "");
        }
    }
    void linesFound()
    {
        QFETCH(QString, engine);
        QFETCH(By, by);
        QFETCH(QString, key);
        QFETCH(QStringList, lines);
        QFETCH(bool, billNotFound);
        QFETCH(QString, lastReference);
        auto db = test_databases::freshWithSchema(engine);
        report_list_fixture::seedPatients(*db);
        const report_list_search::Result found = report_list_search::find(*db, by, key);
        QCOMPARE(report_list_fixture::joined(found.lines), lines);
        QCOMPARE(found.billNotFound, billNotFound);
        QCOMPARE(found.lastReference.value_or(QString()), lastReference);
        QCOMPARE(found.bills.size(), found.lines.size());
    }

    // A result whose lowest code is 0 still shows reference, date and name on its first listed test.
    void theFirstListedTestCarriesThePatient_data() { PATHLAB_ENGINE_ROWS() }
    void theFirstListedTestCarriesThePatient()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        using report_list_fixture::addResultLine;
        addResultLine(*db, 4, 40, "2026-03-05", "MEERA", "0", 1, "NOTE", "N");
        addResultLine(*db, 4, 40, "2026-03-05", "MEERA", QVariant(), 2, "HEADING", "N");
        addResultLine(*db, 4, 40, "2026-03-05", "MEERA", "101", 1, "CBC", "C");
        addResultLine(*db, 4, 40, "2026-03-05", "MEERA", "101", 2, "CBC", "C");
        addResultLine(*db, 4, 40, "2026-03-05", "MEERA", "102", 1, "ESR", "E");
        const auto found = report_list_search::find(*db, By::BillNumber, "40");
        QCOMPARE(report_list_fixture::joined(found.lines),
                 QStringList({ReportHead, "4|05/03/2026|MEERA|CBC|C|LAB|11:00:00|40",
                              "4|05/03/2026|MEERA|ESR|E|LAB|11:00:00|40"}));
    }

    // A saved line stores the test loaded last (PAD); the list shows each
    // saved test under its own name: the first of the names the test
    // definitions give its code, the code compared without regard to letter
    // case; a code the definitions do not know keeps the stored name. Two
    // reports of one day with the same codes each show their own tests.
    void eachSavedTestUnderItsOwnName_data() { PATHLAB_ENGINE_ROWS() }
    void eachSavedTestUnderItsOwnName()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        using report_list_fixture::addResultLine;
        for (const auto &[name, code, line] : {std::tuple{"LIPID PROFILE", "12", 1}, {"LIPID PROFILE", "12", 2},
                                               {"BLOOD SUGAR", "12", 3}, {"WIDAL TEST", "7W", 1}})
            db->run("INSERT INTO TSDT (TEST_NAME, TS_CODE, T_CODE) VALUES (?, ?, ?)", {name, code, line});
        for (qint64 bill : {40, 41})
            for (const auto &[code, line] : {std::pair{"5", 1}, {"12", 1}, {"12", 2}, {"7w", 1}})
                addResultLine(*db, bill - 36, bill, "2026-03-05", "MEERA", code, line, "CBC", "I");
        const auto found = report_list_search::find(*db, By::Name, "MEERA");
        QStringList tests;
        for (const QStringList &line : found.lines)
            tests << line.at(3);
        QCOMPARE(tests, QStringList({"", "CBC", "WIDAL TEST", "BLOOD SUGAR", "CBC", "WIDAL TEST", "BLOOD SUGAR"}));
    }

    // Each listed line keeps its own bill as it was stored when listed,
    // whether a bill line or a saved report listed it, and whether or not
    // the key finds the lines of the bill of a saved report.
    // Enter on a line, after other desks' changes, opens it while its bill
    // stands so; says "Bill No Not Found" when the bill is gone, or was not
    // stored (no bill, no bill date) when listed; and says it changed when the
    // number names another reference, day or patient.
    void eachLineKeepsItsBillAsListed_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<By>("by");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("since");  // other desks' statements between the search and Enter
        QTest::addColumn<int>("bills");          // the bills listed
        QTest::addColumn<QStringList>("refused"); // "bill|what Enter is told" for every bill refused
        const QString gone = report_list_search::BillNotFound;
        const QString changed = report_list_search::ChangedSinceListed;
        const QStringList unstored{"352|" + gone, "353|" + gone};
        for (const QString &engine : test_databases::engines()) {
            auto row = [&](const char *name, By by, const QString &key, const QStringList &since, int bills,
                           const QStringList &refused) {
                QTest::addRow("%s, %s", qPrintable(engine), name) << engine << by << key << since << bills << refused;
            };
            row("as listed", By::Name, "MEERA", {}, 43, unstored);
            row("a bill deleted", By::Name, "MEERA", {"DELETE FROM SALES WHERE BILL_NO = 317"}, 43,
                QStringList{"317|" + gone} + unstored);
            row("another patient's bill under a number", By::Name, "MEERA",
                {"DELETE FROM SALES WHERE BILL_NO = 305",
                 "INSERT INTO SALES (BILL_NO, DREF, BILL_DT, WT_NAME, SL) VALUES (305, '6', '2026-03-01', 'RAVI', 1)"},
                43, QStringList{"305|" + changed} + unstored);
            row("a bill's date corrected", By::Name, "MEERA",
                {"UPDATE SALES SET BILL_DT = '2026-03-02' WHERE BILL_NO = 339"}, 43,
                QStringList{"339|" + changed} + unstored);
            row("a reference given anew", By::Name, "MEERA", {"UPDATE SALES SET DREF = '11' WHERE BILL_NO = 320"}, 43,
                QStringList{"320|" + changed} + unstored);
            row("the bill of a report alone renamed", By::Name, "MEERA",
                {"UPDATE SALES SET WT_NAME = 'MEERA K' WHERE BILL_NO = 351"}, 43,
                QStringList{"351|" + changed} + unstored);
            row("an age corrected", By::Name, "MEERA", {"UPDATE SALES SET AGE = '40' WHERE BILL_NO = 310"}, 43,
                unstored);
            row("bills stored since where none was listed", By::Name, "MEERA",
                {"INSERT INTO SALES (BILL_NO, DREF, BILL_DT, WT_NAME, SL) VALUES (352, '3', '2026-03-20', 'MEERA', 1)",
                 "UPDATE SALES SET BILL_DT = '2026-03-20' WHERE BILL_NO = 353"},
                43, unstored);
            row("reference 2 of every day", By::Reference, "2", {"DELETE FROM SALES WHERE BILL_NO = 321"}, 5,
                {"321|" + gone});
            row("reference 2 with a leading blank: saved reports alone", By::Reference, " 2",
                {"UPDATE SALES SET WT_NAME = 'RAVI' WHERE BILL_NO = 311"}, 5, {"311|" + changed});
        }
    }
    void eachLineKeepsItsBillAsListed()
    {
        QFETCH(QString, engine);
        QFETCH(By, by);
        QFETCH(QString, key);
        QFETCH(QStringList, since);
        QFETCH(int, bills);
        QFETCH(QStringList, refused);
        auto db = test_databases::freshWithSchema(engine);
        seedManyBills(*db);
        const report_list_search::Result found = report_list_search::find(*db, by, key);
        {
            Database otherDesk(db->location(), QStringLiteral("other desk"));
            for (const QString &statement : since)
                otherDesk.exec(statement);
        }
        QSet<qint64> listed;
        QStringList told;
        for (const std::optional<report_list_search::Bill> &bill : found.bills) {
            if (!bill)
                continue;
            listed << bill->number;
            const std::optional<QString> refusal =
                report_list_search::lineRefusal(*db, *bill, found.stored.value(bill->number));
            const QString entry = QStringLiteral("%1|%2").arg(bill->number).arg(refusal.value_or(QString()));
            if (refusal && !told.contains(entry))
                told << entry;
        }
        told.sort();
        QCOMPARE(told, refused);
        QCOMPARE(listed.size(), bills);
    }

    // References start again each day: reference 12 of yesterday and of
    // today are two patients. Each line shows its own bill's reference, date
    // and name and knows its bill; each saved report lists its own tests.
    void referencesThatStartAgainEachDay_data() { PATHLAB_ENGINE_ROWS() }
    void referencesThatStartAgainEachDay()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        using namespace report_list_fixture;
        addBillTotals(*db, 200, "12", "2026-03-09", "SUNITA O'BRIEN");
        addBillLine(*db, 200, "12", "2026-03-09", "SUNITA O'BRIEN", 1, "CBC", 150.0);
        addBillTotals(*db, 201, "12", "2026-03-10", "RAMESH KUMAR");
        addBillLine(*db, 201, "12", "2026-03-10", "RAMESH KUMAR", 1, "CBC", 150.0);
        addBillLine(*db, 201, "12", "2026-03-10", "RAMESH KUMAR", 2, "ESR", 80.0);
        for (qint64 bill : {200, 201}) {
            const QString day = bill == 200 ? "2026-03-09" : "2026-03-10";
            const QString name = bill == 200 ? "SUNITA O'BRIEN" : "RAMESH KUMAR";
            addResultLine(*db, 12, bill, day, name, "5", 1, "CBC", "HAEMOGRAM");
            addResultLine(*db, 12, bill, day, name, "5", 2, "CBC", "HAEMOGRAM");
        }
        // Yesterday's report was saved a day after its bill.
        db->exec("UPDATE PER_DT SET REC_DT = '2026-03-10' WHERE BILL_NO = 200");
        const auto found = report_list_search::find(*db, By::Reference, "12");
        QCOMPARE(joined(found.lines),
                 (QStringList{BillHead, "12|09/03/2026|SUNITA O'BRIEN|CBC|150|ADMIN|10:15:30|200",
                              "12|10/03/2026|RAMESH KUMAR|CBC|150|ADMIN|10:15:30|201",
                              "12|10/03/2026|RAMESH KUMAR|ESR|80|ADMIN|10:15:30|201", ReportHead,
                              "12|10/03/2026|SUNITA O'BRIEN|CBC|HAEMOGRAM|LAB|11:00:00|200",
                              "12|10/03/2026|RAMESH KUMAR|CBC|HAEMOGRAM|LAB|11:00:00|201"}));
        using report_list_search::Bill;
        const Bill yesterday{QDate(2026, 3, 9), 200};
        const Bill today{QDate(2026, 3, 10), 201};
        QCOMPARE(found.bills, (QList<std::optional<Bill>>{std::nullopt, yesterday, today, today, std::nullopt,
                                                          yesterday, today}));
    }

    // Histopathology and general reports kept without a bill number under a
    // name no bill of their reference carries (ASHA DSOUZA's, her name
    // corrected on her bill since) are listed after the other groups, one
    // line per report, found by their reference or their name, never by a
    // bill number; each line knows its report and no bill. A report of the
    // name on a bill of its reference within the days to report (ASHA
    // D'SOUZA's), read on that bill's line, and one under a bill's number
    // are not.
    void reportsKeptWithoutABill_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<By>("by");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("lines");
        const QStringList kept{"||REPORTS KEPT WITHOUT A BILL|||||",
                               "7|06/03/2026|ASHA DSOUZA|HISTOPATH|BIOPSY|LAB|12:00:00|",
                               "7|07/03/2026|ASHA DSOUZA|FNAC|NECK| | |"};
        for (const QString &engine : test_databases::engines()) {
            auto row = [&](const char *name, By by, const QString &key, const QStringList &lines) {
                QTest::addRow("%s, %s", qPrintable(engine), name) << engine << by << key << lines;
            };
            row("reference", By::Reference, "7", QStringList{BillHead} + Bill125 + QStringList{ReportHead} + Report7 + kept);
            row("name", By::Name, "ASHA DSOUZA", kept);
            row("bill number", By::BillNumber, "125", QStringList{BillHead} + Bill125 + QStringList{ReportHead} + Report7);
            row("another reference", By::Reference, "8", QStringList{BillHead, Bill126});
        }
    }
    void reportsKeptWithoutABill()
    {
        QFETCH(QString, engine);
        QFETCH(By, by);
        QFETCH(QString, key);
        QFETCH(QStringList, lines);
        auto db = test_databases::freshWithSchema(engine);
        report_list_fixture::seedPatients(*db);
        const QVariant none(QMetaType::fromType<qint64>());
        qint64 number = 0;
        for (const auto &[name, bill] : {std::pair{"ASHA DSOUZA", none}, {"ASHA D'SOUZA", none}, {"ASHA RAO", QVariant(125)}}) {
            ++number;
            for (int place = 1; place <= 2; ++place)
                db->exec("INSERT INTO PERH_DT (REF_NO, REC_DT, P_NAME, INV, TEST_V, S_CODE, S_PART, TEST_NAME, "
                         "USER_NAME, SAVE_TIME, BILL_NO, REPORT_NO) VALUES (7, '2026-03-06', ?, 'BIOPSY', 'FINDING', ?, 1, "
                         "'HISTOPATH', 'LAB', '12:00:00', ?, ?)",
                         {QString::fromLatin1(name), place, bill, number});
        }
        for (int line = 1; line <= 2; ++line)
            db->exec("INSERT INTO PERG_DT (REF_NO, REC_DT, P_NAME, INV, TEST_V, S_CODE, S_PART, PAD, REPORT_NO) "
                     "VALUES ('7', '2026-03-07', 'ASHA DSOUZA', 'NECK', 'FINDING', ?, 1, 'FNAC', 4)",
                     {line});
        const report_list_search::Result found = report_list_search::find(*db, by, key);
        QCOMPARE(report_list_fixture::joined(found.lines), lines);
        QCOMPARE(found.bills.size(), found.lines.size());
        const qsizetype first = lines.size() - (lines.contains("||REPORTS KEPT WITHOUT A BILL|||||") ? 2 : 0);
        QCOMPARE(found.kept.size(), lines.size() - first);
        for (qsizetype line = first; line < lines.size(); ++line) {
            QVERIFY(!found.bills.at(line));
            const kept_reports::Report &report = found.kept.value(line);
            QCOMPARE(report.table, line == first ? QStringLiteral("PERH_DT") : QStringLiteral("PERG_DT"));
            QCOMPARE(report.saved.reference, 7);
            QCOMPARE(report.saved.name, QStringLiteral("ASHA DSOUZA"));
            QCOMPARE(report.saved.number, line == first ? 1 : 4);
        }
    }
};

PATHLAB_TEST(ReportListSearchTest)
#include "report_list_search_test.moc"
