#include "reports/shared/report_list_search.h"

#include "reports/list/report_list_fixture.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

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
};

PATHLAB_TEST(ReportListSearchTest)
#include "report_list_search_test.moc"
