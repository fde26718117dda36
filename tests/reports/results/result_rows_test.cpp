#include "data/database.h"
#include "reports/report_rows_fixture.h"
#include "reports/results/report_load.h"
#include "reports/results/result_rows.h"
#include "reports/results/result_sources.h"
#include "reports/saved/saved_results_write.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

using namespace report_fixture;

namespace {

// A row's cells that hold text, as "column=text" joined by "|".
QString cellsOf(const result_rows::Row &row)
{
    QStringList cells;
    for (int column = 1; column <= result_rows::Columns; ++column)
        if (!row.cells[size_t(column)].isEmpty())
            cells << QStringLiteral("%1=%2").arg(column).arg(row.cells[size_t(column)]);
    return cells.join(QLatin1Char('|'));
}

// Two single tests and one multi test with a member that has group lines,
// as the loader reads the bill.
void seedTwoSinglesAndAMulti(Database &db)
{
    addSales(db, {.item = "TEST A", .testCode = "101", .lineCode = "5", .groupCode = 1, .lineNumber = 1});
    addSales(db, {.sl = 2, .item = "TEST B", .testCode = "102", .lineCode = "6", .groupCode = 1, .lineNumber = 2});
    addSales(db, {.sl = 3, .item = "SGOT", .testCode = "200", .testType = "Multi", .lineCode = "1", .groupCode = 2,
                  .lineNumber = 3});
    addSales(db, {.sl = 4, .item = "BILIRUBIN", .testCode = "200", .testType = "Multi", .lineCode = "2",
                  .groupLineCode = "2", .groupCode = 2, .lineNumber = 4});
    addLine(db, "TEST A", "101", 1, {"HAEMOGLOBIN", "14", "13-17 M 12-15 F", "HB", "g/dl", "N"});
    addLine(db, "TEST A", "101", 2, {"RBC", "4.5", "4-6", "", "mill/cumm", ""});
    addLine(db, "TEST B", "102", 1, {"ESR", "10", "0-20", " ", "mm/hr", "NESR"});
    addLine(db, "TEST M", "200", 1, {"SGOT", "30", "5-40", " ", "U/L", " "});
    addLine(db, "TEST M", "200", 2, {"BILIRUBIN", "", "", "B", " ", "Y"});
    addLine(db, "TEST M", "200", 3, {"DIRECT", "0.2", "0-0.3", " ", "mg/dl", " "}, "2");
    addLine(db, "TEST M", "200", 4, {"INDIRECT", "0.6", "0-0.8", " ", "mg/dl", " "}, " 2 ");
    addLine(db, "TEST M", "200", 5, {"BILIRUBIN", "1", "0-1", " ", "mg/dl", " "}, "2");
    addHeading(db, "TEST A", "HAEMATOLOGY");
    addHeading(db, "TEST B", "HAEMATOLOGY");
    addHeading(db, "TEST M", "BIOCHEMISTRY");
    addSaved(db, {.testCode = "101", .lineCode = 2, .description = "RBC", .value = "15.2", .mark = 1,
                  .normalRange = "4-6", .unit = "mill/cumm"});
    addSaved(db, {.testCode = "200", .lineCode = 3, .description = "DIRECT", .value = "0.25", .mark = QVariant(),
                  .normalRange = "0-0.3", .unit = "mg/dl"});
}

result_rows::Filled fillBill(Database &db)
{
    const report_load::Outcome loaded = report_load::load(db, QDate(2026, 3, 5), "7");
    if (loaded.kind != report_load::Outcome::Kind::Loaded)
        return {};
    return loaded.report.filled;
}

// The line rows of test `testCode`, "DESCRIPTION=VALUE", a "*" after a marked
// value and the range and unit shown after a blank where the line has them.
QStringList lineRowsOf(const result_rows::Filled &filled, const QString &testCode)
{
    QStringList rows;
    for (const result_rows::Row &row : filled.rows) {
        const auto cell = [&](int column) { return row.cells[size_t(column)].trimmed(); };
        if (cell(result_rows::TestCode) == testCode)
            rows << QStringLiteral("%1=%2%3 %4 %5")
                        .arg(cell(result_rows::Description), cell(result_rows::Value), row.marked ? "*" : "",
                             cell(result_rows::NormalRange), cell(result_rows::Unit))
                        .simplified();
    }
    return rows;
}

// A urine test whose remark goes on over two lines without a description,
// saved with a remark on both; the test editor then put `inserted` above
// its first line, so every line code moved down by one.
void seedRemarkOverTwoLines(Database &db, bool inserted)
{
    addSales(db, {.item = "URINE", .testCode = "101", .lineCode = "1"});
    QList<QStringList> lines{{"APPEARANCE", "", "", " ", " ", " "},
                             {"", "", "", " ", " ", " "},
                             {"", "", "", " ", " ", " "},
                             {"REMARK", "", "", " ", " ", " "}};
    if (inserted)
        lines.prepend({"COLOUR", "PALE", "", " ", " ", " "});
    for (int i = 0; i < lines.size(); ++i)
        addLine(db, "URINE", "101", i + 1, lines.at(i));
    addSaved(db, {.testCode = "101", .description = "APPEARANCE", .value = "CLEAR", .normalRange = " ", .unit = " "});
    addSaved(db, {.testCode = "101", .lineCode = 2, .description = " ", .value = "FEW PUS CELLS", .normalRange = " ",
                  .unit = " ", .gridRow = 2});
    addSaved(db, {.testCode = "101", .lineCode = 3, .description = " ", .value = "SEEN", .normalRange = " ",
                  .unit = " ", .gridRow = 3});
}

// A multi test of two members, the second with two group lines under its
// own heading line, saved with the sub-heading row above the first of them;
// with `swapped` the test editor then moved the second group line above the
// first.
void seedMultiWithGroupLines(Database &db, bool swapped)
{
    addSales(db, {.item = "SGOT", .testCode = "200", .testType = "Multi", .lineCode = "1"});
    addSales(db, {.sl = 2, .item = "BILIRUBIN", .testCode = "200", .testType = "Multi", .lineCode = "2",
                  .groupLineCode = "2", .lineNumber = 2});
    addLine(db, "LFT", "200", 1, {"SGOT", "30", "5-40", " ", "U/L", "N"});
    addLine(db, "LFT", "200", 2, {"BILIRUBIN", "", "", " ", " ", "Y"});
    addLine(db, "LFT", "200", swapped ? 4 : 3, {"DIRECT", "", "0-0.3", " ", "mg/dl", "N"}, "2");
    addLine(db, "LFT", "200", swapped ? 3 : 4, {"INDIRECT", "", "0-0.8", " ", "mg/dl", "N"}, "2");
    addSaved(db, {.testCode = "200", .description = "SGOT", .value = "45", .mark = 1, .normalRange = "5-40",
                  .unit = "U/L"});
    addSaved(db, {.testCode = "200", .lineCode = 2, .description = "BILIRUBIN", .value = " ", .mark = 1,
                  .normalRange = "0-0.3", .unit = "mg/dl", .gridRow = 2});
    addSaved(db, {.testCode = "200", .lineCode = 3, .description = "DIRECT", .value = "0.9", .mark = 1,
                  .normalRange = "0-0.3", .unit = "mg/dl", .gridRow = 3});
    addSaved(db, {.testCode = "200", .lineCode = 4, .description = "INDIRECT", .value = "0.5", .normalRange = "0-0.8",
                  .unit = "mg/dl", .gridRow = 4});
}

// A test whose every line was taken out of the test definitions after its
// report was saved with a heading and two results.
void seedTestWithoutLines(Database &db)
{
    addSales(db, {.item = "CBC", .testCode = "101", .lineCode = "1"});
    addSaved(db, {.testCode = "101", .lineCode = 1, .description = "RED CELLS", .value = " ", .gridRow = 3});
    addSaved(db, {.testCode = "101", .lineCode = 2, .description = "HAEMOGLOBIN", .value = "18", .mark = 1,
                  .normalRange = "13-17", .gridRow = 4});
    addSaved(db, {.testCode = "101", .lineCode = 3, .description = "RBC", .value = "3", .mark = 1,
                  .normalRange = "4-6", .unit = "mill/cumm", .gridRow = 5});
}

// Definitions of tests never billed, enough that a server reads the
// definitions it is asked about one test at a time, as in a laboratory of
// many tests; with few, it scans the whole table at once. Each reading must
// find the same lines.
enum class Definitions { Few, Many };

void addUnbilledDefinitions(Database &db)
{
    Transaction tx(db);
    for (int n = 1; n <= 1500; ++n) {
        const QString number = QString::number(n);
        addLine(db, "OTHER " + number, "X" + number, 1, {"OTHER LINE " + number, "1", "0-2", " ", "mg/dl", " "});
        addLine(db, "OTHER " + number, "X" + number, 2, {"MORE LINE " + number, "1", "0-2", " ", "mg/dl", " "});
        addHeading(db, "OTHER " + number, "OTHER HEADING");
    }
    tx.commit();
}

// Adds the unbilled definitions when the case is of many, and checks on a
// server that the table's size makes it read them the way the case is for.
void give(Database &db, Definitions definitions)
{
    if (definitions == Definitions::Many)
        addUnbilledDefinitions(db);
    if (db.engine() != Engine::Postgres)
        return;
    const qint64 bytes = db.scalar(QStringLiteral("SELECT pg_relation_size('tsdt')")).toLongLong();
    QVERIFY2((bytes > result_sources::SmallTableBytes) == (definitions == Definitions::Many),
             qPrintable(QStringLiteral("TSDT holds %1 bytes").arg(bytes)));
}

void addDefinitionRows()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<Definitions>("definitions");
    for (const QString &engine : test_databases::engines()) {
        QTest::addRow("%s, few definitions", qPrintable(engine)) << engine << Definitions::Few;
        QTest::addRow("%s, many definitions", qPrintable(engine)) << engine << Definitions::Many;
    }
}

} // namespace

Q_DECLARE_METATYPE(Definitions)

// The rows a loaded bill gives the result grid.
class ResultRowsTest : public QObject
{
    Q_OBJECT
private slots:
    void rowKindsOfTwoSingleTestsAndAMultiTest_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("cells");
        QTest::addColumn<bool>("marked");
        const QList<std::tuple<const char *, int, const char *, bool>> rows{
            {"heading of the first test, no spacer", 1, "1=HAEMATOLOGY|7=SP|9=1|11=1", false},
            {"gap under the heading", 2, "7=SP|9=1|11=1", false},
            {"line the saved test has no result on: no default", 3,
             "1=HAEMOGLOBIN|2=AUTO|4=13-17 M 12-15 F|5=HB|6=g/dl|7=N|8=101|9=G101|10=1|11=Single|12=1", false},
            {"line with its saved result and mark", 4,
             "1=RBC|2=SAVED METHOD|3=15.2|4=4-6|6=mill/cumm|8=101|9=G101|10=2|11=Single|12=1|13=1", true},
            {"trailing row", 5, "7=SP|9=1", false},
            {"end row of the first test and spacer of the second", 6, "7=SP|9=1|10=END|11=1", false},
            {"the same heading right after is shown once", 7, "1= |7=SP|9=1|11=2", false},
            {"gap of the second test", 8, "7=SP|9=1|11=2", false},
            {"second test's line", 9, "1=ESR|2=AUTO|3=10|4=0-20|5= |6=mm/hr|7=NESR|8=102|9=G102|10=1|11=Single|12=2",
             false},
            {"trailing row of the second test", 10, "7=SP|9=1", false},
            {"end row of the second test", 11, "10=END|11=2", false},
            {"separator before the multi test", 12, "9=2|11=2", false},
            {"heading of the multi test", 13, "1=BIOCHEMISTRY|7=SP|9=2|11=2", false},
            {"gap of the multi test", 14, "7=SP|9=2|11=2", false},
            {"first member's line: no bill line number", 15,
             "1=SGOT|2=AUTO|3=30|4=5-40|5= |6=U/L|7= |8=200|9=G200|10=1|11=Single", false},
            {"second member's own line", 16, "1=BILIRUBIN|2=AUTO|5=B|6= |7=Y|8=200|9=G200|10=2|11=Single", false},
            {"group line with a saved result, a Null mark reading 0", 17,
             "1=DIRECT|2=SAVED METHOD|3=0.25|4=0-0.3|5= |6=mg/dl|7= |8=200|9=G200|10=3|11=Single|13=0", false},
            {"group line under a blank-padded group code, no result saved beside its member's", 18,
             "1=INDIRECT|2=AUTO|4=0-0.8|5= |6=mg/dl|7= |8=200|9=G200|10=4|11=Single", false},
            {"nothing after the member's group lines", 19, "", false},
            {"closing row", 20, "1=END", false},
        };
        for (const QString &engine : test_databases::engines())
            for (const auto &[name, row, cells, marked] : rows)
                QTest::addRow("%s, %s", qPrintable(engine), name) << engine << row << QString::fromUtf8(cells) << marked;
    }
    void rowKindsOfTwoSingleTestsAndAMultiTest()
    {
        QFETCH(QString, engine);
        QFETCH(int, row);
        auto db = test_databases::freshWithSchema(engine);
        seedTwoSinglesAndAMulti(*db);
        const result_rows::Filled filled = fillBill(*db);
        QCOMPARE(filled.rows.size(), 20);
        QTEST(cellsOf(filled.rows.at(row - 1)), "cells");
        QTEST(filled.rows.at(row - 1).marked, "marked");
    }

    void theBillLinesAreTheTestsToPrint_data() { PATHLAB_ENGINE_ROWS() }
    void theBillLinesAreTheTestsToPrint()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        seedTwoSinglesAndAMulti(*db);
        const result_rows::Filled filled = fillBill(*db);
        QStringList texts, codes;
        for (const result_rows::Choice &choice : filled.choices) {
            texts << choice.text;
            codes << QStringLiteral("%1/%2").arg(choice.testCode).arg(choice.lineNumber);
        }
        QCOMPARE(texts, (QStringList{"TEST A :   1 101", "TEST B :   1 102", "SGOT :   2 200", "BILIRUBIN :   2 200"}));
        QCOMPARE(codes, (QStringList{"101/1", "102/2", "200/3", "200/4"}));
        QCOMPARE(filled.lastTestName, QStringLiteral("TEST M"));
        QCOMPARE(filled.header.specimen, std::optional<QString>("SERUM"));
        QCOMPARE(filled.header.title, std::optional<QString>("Ms. "));
        QCOMPARE(filled.header.reportDate, std::optional<QDate>(QDate(2026, 3, 5)));
    }

    // A multi test on the first bill line: one heading row without line number or gap.
    void aMultiTestFirstHasOneHeadingRow_data() { PATHLAB_ENGINE_ROWS() }
    void aMultiTestFirstHasOneHeadingRow()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        addSales(*db, {.item = "SGOT", .testCode = "200", .testType = "Multi", .lineCode = "1", .lineNumber = 1});
        addSales(*db, {.sl = 2, .item = "SGPT", .testCode = "200", .testType = "Multi", .lineCode = "2", .lineNumber = 2});
        addSales(*db, {.sl = 3, .item = "TEST B", .testCode = "102", .lineCode = "9", .groupCode = 3, .lineNumber = 3});
        addLine(*db, "TEST M", "200", 1, {"SGOT", "30", "5-40", " ", "U/L", " "});
        addLine(*db, "TEST M", "200", 2, {"SGPT", "35", "5-45", " ", "U/L", " "});
        addLine(*db, "TEST B", "102", 1, {"ESR", "10", "0-20", " ", "mm/hr", " "});
        addHeading(*db, "TEST M", QVariant());
        addHeading(*db, "TEST B", "HAEMATOLOGY");
        const result_rows::Filled filled = fillBill(*db);
        QStringList rows;
        for (const result_rows::Row &row : filled.rows)
            rows << cellsOf(row).section(QLatin1Char('|'), 0, 1);
        QCOMPARE(rows, (QStringList{"1= |7=SP", "1=SGOT|2=AUTO", "1=SGPT|2=AUTO", "7=SP|9=3", "1=HAEMATOLOGY|7=SP",
                                    "7=SP|9=3", "1=ESR|2=AUTO", "7=SP|9=3", "10=END|11=3", "1=END"}));
        QCOMPARE(filled.rows.first().cells[result_rows::TestType], QString());
    }

    // Headings compare with the text kept from the test before; a test
    // without a heading row or without lines never shows the one before. A
    // test's lines are those of its first line's name; its heading is the
    // first heading row of the name.
    void headingsAndMissingDefinitions_data() { addDefinitionRows(); }
    void headingsAndMissingDefinitions()
    {
        QFETCH(QString, engine);
        QFETCH(Definitions, definitions);
        auto db = test_databases::freshWithSchema(engine);
        const QStringList codes{"101", "102", "103", "104"};
        for (int i = 0; i < codes.size(); ++i)
            addSales(*db, {.sl = i + 1, .item = "T" + codes.at(i), .testCode = codes.at(i),
                           .lineCode = QString::number(i + 1), .lineNumber = i + 1});
        addSales(*db, {.sl = 9, .item = "UNKNOWN", .testCode = "999", .lineCode = "9", .lineNumber = 9});
        for (const QString &code : codes.mid(0, 3)) {
            addLine(*db, "T" + code, code, 1, {" END", "x", "", " ", " ", " "});
            addHeading(*db, "T" + code, "HAEMATOLOGY");
        }
        // A name's first heading row stands, whatever the later rows of the name hold.
        addHeading(*db, "t101", "LATER ROW");
        addLine(*db, "T104", "104", 1, {"PLAIN", "1", "", " ", " ", " "});
        // A later line of the code under another name is another test's.
        addLine(*db, "OLD 104", "104", 2, {"STRAY", "2", "", " ", " ", " "});
        give(*db, definitions);
        if (QTest::currentTestFailed())
            return;
        const result_rows::Filled filled = fillBill(*db);
        QStringList headings;
        for (const result_rows::Row &row : filled.rows)
            if (row.cells[result_rows::RowCode] == QLatin1String("SP") && !row.cells[result_rows::Description].isEmpty())
                headings << row.cells[result_rows::Description];
        // The third repeats after the blank the second kept; T104 has no TNMK row.
        QCOMPARE(headings, (QStringList{"HAEMATOLOGY", " ", "HAEMATOLOGY", " "}));
        // An "END" line of a single test leaves its description cell empty.
        QCOMPARE(filled.rows.at(2).cells[result_rows::Description], QString());
        QCOMPARE(filled.rows.at(2).cells[result_rows::Value], QStringLiteral("x"));
        QCOMPARE(filled.lastTestName, QString());
        QCOMPARE(lineRowsOf(filled, "104"), QStringList{"PLAIN=1"});
        // The unknown test only gets its trailing and end rows, then the closing row.
        const int last = int(filled.rows.size());
        QCOMPARE(cellsOf(filled.rows.at(last - 3)), QStringLiteral("7=SP|9=1|10=END|11=4"));
        QCOMPARE(cellsOf(filled.rows.at(last - 2)), QStringLiteral("10=END|11=9"));
        QCOMPARE(cellsOf(filled.rows.at(last - 1)), QStringLiteral("1=END"));
    }

    // A line without a saved row takes no mark from the line before it, and
    // Null texts of a definition line never repeat the line before's.
    void everyLineStartsAfresh_data() { PATHLAB_ENGINE_ROWS() }
    void everyLineStartsAfresh()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        addSales(*db, {.item = "TEST A", .testCode = "101", .lineCode = "1"});
        addLine(*db, "TEST A", "101", 1, {"HB", "14", "13-17", "HB", "g/dl", "N"});
        addLine(*db, "TEST A", "101", 2, {});
        addSaved(*db, {.testCode = "101", .description = "HB", .value = "19", .mark = 1, .normalRange = "13-17"});
        const result_rows::Filled filled = fillBill(*db);
        QCOMPARE(cellsOf(filled.rows.at(2)),
                 QStringLiteral("1=HB|2=SAVED METHOD|3=19|4=13-17|5=HB|6=g/dl|7=N|8=101|9=G101|10=1|11=Single|12=1|13=1"));
        QVERIFY(filled.rows.at(2).marked);
        QCOMPARE(cellsOf(filled.rows.at(3)), QStringLiteral("2=AUTO|5= |6= |7= |8=101|9=G101|10=2|11=Single|12=1"));
        QVERIFY(!filled.rows.at(3).marked);
    }

    // A saved result finds its line by the description it was saved with;
    // results of one description take the lines of that description in
    // their order, their line codes, moved as far as the codes of the lines
    // about them moved, choosing among more lines. A sub-heading row finds its heading
    // line, which takes nothing of the result row it was written with; a
    // result whose line is gone keeps its place, range and unit as saved.
    void savedLinesFindTheirLines_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QString>("testCode");
        QTest::addColumn<QStringList>("rows");
        const QList<std::tuple<const char *, const char *, QStringList>> cases{
            {"a remark over two lines", "101", {"APPEARANCE=CLEAR", "=FEW PUS CELLS", "=SEEN", "REMARK="}},
            {"a remark over two lines, a line inserted above",
             "101",
             {"COLOUR=", "APPEARANCE=CLEAR", "=FEW PUS CELLS", "=SEEN", "REMARK="}},
            {"group lines", "200",
             {"SGOT=45* 5-40 U/L", "BILIRUBIN=", "DIRECT=0.9* 0-0.3 mg/dl", "INDIRECT=0.5 0-0.8 mg/dl"}},
            {"group lines, moved", "200",
             {"SGOT=45* 5-40 U/L", "BILIRUBIN=", "INDIRECT=0.5 0-0.8 mg/dl", "DIRECT=0.9* 0-0.3 mg/dl"}},
            {"a test without lines", "101", {"RED CELLS=", "HAEMOGLOBIN=18* 13-17 g/dl", "RBC=3* 4-6 mill/cumm"}},
        };
        for (const QString &engine : test_databases::engines())
            for (const auto &[seed, code, rows] : cases)
                QTest::addRow("%s, %s", qPrintable(engine), seed) << engine << seed << code << rows;
    }
    void savedLinesFindTheirLines()
    {
        QFETCH(QString, engine);
        QFETCH(QString, seed);
        QFETCH(QString, testCode);
        auto db = test_databases::freshWithSchema(engine);
        if (seed.startsWith("a remark"))
            seedRemarkOverTwoLines(*db, seed.endsWith("above"));
        else if (seed.startsWith("group lines"))
            seedMultiWithGroupLines(*db, seed.endsWith("moved"));
        else
            seedTestWithoutLines(*db);
        const result_rows::Filled filled = fillBill(*db);
        QTEST(lineRowsOf(filled, testCode), "rows");
        if (seed == "a test without lines") {
            // Under the test's heading and gap rows, the sub-heading a heading line again.
            QCOMPARE(filled.rows.at(0).cells[result_rows::RowCode], QStringLiteral("SP"));
            QCOMPARE(filled.rows.at(1).cells[result_rows::RowCode], QStringLiteral("SP"));
            QCOMPARE(filled.rows.at(2).cells[result_rows::RowCode], QStringLiteral("Y"));
            QCOMPARE(filled.rows.at(3).cells[result_rows::BillLine], QStringLiteral("1"));
        }
    }

    // A multi test's bill line names its member by the member's description
    // and the line code it had when billed: after the test editor numbered
    // the lines afresh, the member is the line of that description, lines
    // of one description taken in their order. A member whose description no
    // line carries any more is the line of its code, moved as the codes of
    // the members about it moved, which no other member took, its saved
    // result with it, and is noted, where the test editor recorded its
    // description renamed to that line's ("FROM>TO"); where no such line is,
    // it shows no other line (its saved result apart, as saved) and is told.
    void aMembersLineIsTheLineOfItsDescription_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QStringList>("billed");
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("renames");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("lineless");
        QTest::addColumn<QStringList>("renamed");
        QTest::addColumn<QStringList>("apart");
        // Bill lines and saved results as "DESCRIPTION#LINE CODE[=VALUE]".
        struct Case
        {
            const char *name;
            QStringList billed, saved, lines, renames, rows, lineless = {}, renamed = {}, apart = {};
        };
        const QStringList sgptRenamed{"SGPT>ALT (SGPT)"};
        const QList<Case> cases{
            {"members of one description, a line inserted between", {"REMARK#1", "REMARK#3"}, {},
             {"REMARK", "ALBUMIN", "SGOT", "REMARK"}, {}, {"REMARK#1", "REMARK#4"}},
            {"members of one description, the line between deleted", {"REMARK#1", "REMARK#3"}, {},
             {"REMARK", "REMARK"}, {}, {"REMARK#1", "REMARK#2"}},
            {"members of one description, saved, a line inserted between", {"REMARK#1", "REMARK#3"},
             {"REMARK#1=FIRST", "REMARK#3=SECOND"}, {"REMARK", "SGOT", "ALBUMIN", "REMARK"}, {},
             {"REMARK#1=FIRST", "REMARK#4=SECOND"}},
            {"a member billed twice", {"SGOT#1", "SGOT#1"}, {}, {"ALBUMIN", "SGOT"}, {}, {"SGOT#2", "SGOT#2"}},
            {"a member renamed", {"SGOT#1", "SGPT#2"}, {"SGOT#1=30", "SGPT#2=45"}, {"SGOT", "ALT (SGPT)", "ALBUMIN"},
             sgptRenamed, {"SGOT#1=30", "ALT (SGPT)#2=45"}, {}, {"SGPT AS ALT (SGPT)"}},
            {"a member renamed, not saved", {"SGOT#1", "SGPT#2"}, {}, {"SGOT", "ALT (SGPT)", "ALBUMIN"}, sgptRenamed,
             {"SGOT#1", "ALT (SGPT)#2"}, {}, {"SGPT AS ALT (SGPT)"}},
            {"a member renamed, a line inserted above", {"SGOT#1", "SGPT#2"}, {"SGOT#1=30", "SGPT#2=45"},
             {"ALBUMIN", "SGOT", "ALT (SGPT)"}, sgptRenamed, {"SGOT#2=30", "ALT (SGPT)#3=45"}, {},
             {"SGPT AS ALT (SGPT)"}},
            {"the first member renamed, a line inserted above", {"SGOT#1", "SGPT#2"}, {},
             {"ALBUMIN", "AST (SGOT)", "SGPT"}, {"SGOT>AST (SGOT)"}, {"AST (SGOT)#2", "SGPT#3"}, {},
             {"SGOT AS AST (SGOT)"}},
            {"a member's description changed, no rename recorded", {"SGOT#1", "SGPT#2"}, {"SGOT#1=30", "SGPT#2=45"},
             {"SGOT", "ALT (SGPT)", "ALBUMIN"}, {}, {"SGOT#1=30", "SGPT#=45"}, {"SGPT"}, {}, {"SGPT 45"}},
            {"a member deleted, an unbilled line moved into its code", {"SGOT#1", "BILIRUBIN#3"}, {"SGOT#1=30"},
             {"SGPT", "BILIRUBIN"}, {}, {"SGOT#=30", "BILIRUBIN#2"}, {"SGOT"}, {}, {"SGOT 30"}},
            {"the one member deleted, an unbilled line moved into its code", {"SGOT#1"}, {"SGOT#1=30"},
             {"SGPT", "ALBUMIN"}, {}, {"SGOT#=30"}, {"SGOT"}, {}, {"SGOT 30"}},
            {"a member renamed into its code, another member's description kept", {"SGOT#1", "SGPT#2"}, {},
             {"SGOT", "SGOT"}, {}, {"SGOT#1"}, {"SGPT"}},
            {"a member's description in other letter case and blanks", {"SGOT#1"}, {}, {"ALBUMIN", " sgot "}, {},
             {" sgot #2"}},
        };
        for (const QString &engine : test_databases::engines())
            for (const Case &c : cases)
                QTest::addRow("%s, %s", qPrintable(engine), c.name) << engine << c.billed << c.saved << c.lines
                                                                    << c.renames << c.rows << c.lineless << c.renamed
                                                                    << c.apart;
    }
    void aMembersLineIsTheLineOfItsDescription()
    {
        QFETCH(QString, engine);
        QFETCH(QStringList, billed);
        QFETCH(QStringList, saved);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, renames);
        auto db = test_databases::freshWithSchema(engine);
        for (qsizetype n = 0; n < billed.size(); ++n)
            addSales(*db, {.sl = n + 1, .item = billed.at(n).section('#', 0, 0), .testCode = "200", .testType = "Multi",
                           .lineCode = billed.at(n).section('#', 1)});
        for (qsizetype n = 0; n < lines.size(); ++n)
            addLine(*db, "PANEL", "200", n + 1, {lines.at(n), "", "", " ", " ", "N"});
        for (const QString &rename : renames)
            db->exec("INSERT INTO RENAMED_LINES (TS_CODE, DESCRIPTION, NEW_DESCRIPTION) VALUES ('200', ?, ?)",
                     {rename.section('>', 0, 0), rename.section('>', 1)});
        for (qsizetype n = 0; n < saved.size(); ++n) {
            const QString code = saved.at(n).section('#', 1).section('=', 0, 0);
            addSaved(*db, {.testCode = "200", .lineCode = code.toLongLong(), .description = saved.at(n).section('#', 0, 0),
                           .value = saved.at(n).section('=', 1), .normalRange = " ", .unit = " ", .gridRow = n + 1});
        }
        const result_rows::Filled filled = fillBill(*db);
        QStringList rows;
        for (const result_rows::Row &row : filled.rows)
            if (row.cells[result_rows::TestCode] == QLatin1String("200"))
                rows << row.cells[result_rows::Description] + '#' + row.cells[result_rows::LineCode]
                            + (row.cells[result_rows::Value].isEmpty() ? QString() : '=' + row.cells[result_rows::Value]);
        QTEST(rows, "rows");
        QTEST(filled.lineless, "lineless");
        QStringList renamed;
        for (const result_rows::Renamed &line : filled.renamed)
            renamed << line.was + " AS " + line.now;
        QTEST(renamed, "renamed");
        QTEST(filled.apart, "apart");
    }

    // A bill whose results an earlier version left under two references or
    // days, the results typed under one and the defaults under the other:
    // the load shows one of them, the save written last unless the person
    // chooses the other, with the notes saved under its reference (that
    // version kept a reference's notes once); the version a save checks is
    // every row's, so that the save replaces both.
    void aBillSavedTwiceShowsOneSave_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("first");  // written first: "REF DAY RESULTS|DEFAULTS"
        QTest::addColumn<QString>("second"); // written last
        QTest::addColumn<int>("choice");     // -1: no one to ask
        QTest::addColumn<QStringList>("saves");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("note");
        const QStringList results{"HAEMOGLOBIN=18* 13-17 g/dl", "RBC=3* 4-6 mill/cumm"},
            defaults{"HAEMOGLOBIN=14 13-17 g/dl", "RBC=4.5 4-6 mill/cumm"};
        const QList<std::tuple<const char *, const char *, const char *, int, QStringList, QStringList, const char *>>
            cases{
                {"two references, none chosen", "5 2026-03-05 RESULTS", "7 2026-03-05 DEFAULTS", -1,
                 {"7 2026-03-05", "5 2026-03-05"}, defaults, "DEFAULTS NOTE"},
                {"two references, the one written first chosen", "5 2026-03-05 RESULTS", "7 2026-03-05 DEFAULTS", 1,
                 {"7 2026-03-05", "5 2026-03-05"}, results, "RESULTS NOTE"},
                {"two references, the lower written last", "7 2026-03-05 DEFAULTS", "5 2026-03-05 RESULTS", -1,
                 {"5 2026-03-05", "7 2026-03-05"}, results, "RESULTS NOTE"},
                {"two days, the one written first chosen", "7 2026-03-05 RESULTS", "7 2026-03-06 DEFAULTS", 1,
                 {"7 2026-03-06", "7 2026-03-05"}, results, "DEFAULTS NOTE"},
                {"two days, the earlier written last", "7 2026-03-06 DEFAULTS", "7 2026-03-05 RESULTS", 0,
                 {"7 2026-03-05", "7 2026-03-06"}, results, "RESULTS NOTE"},
            };
        for (const QString &engine : test_databases::engines())
            for (const auto &[name, first, second, choice, saves, rows, note] : cases)
                QTest::addRow("%s, %s", qPrintable(engine), name)
                    << engine << QString(first) << QString(second) << choice << saves << rows << QString(note);
    }
    void aBillSavedTwiceShowsOneSave()
    {
        QFETCH(QString, engine);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, choice);
        auto db = test_databases::freshWithSchema(engine);
        addSales(*db, {.item = "CBC", .testCode = "101", .lineCode = "1"});
        addLine(*db, "CBC", "101", 1, {"HAEMOGLOBIN", "14", "13-17", " ", "g/dl", " "});
        addLine(*db, "CBC", "101", 2, {"RBC", "4.5", "4-6", " ", "mill/cumm", " "});
        for (const QString &save : {first, second}) {
            const QStringList parts = save.split(' ');
            const qint64 reference = parts.at(0).toLongLong();
            const QDate day = QDate::fromString(parts.at(1), Qt::ISODate);
            const bool typed = parts.at(2) == "RESULTS";
            addSaved(*db, {.testCode = "101", .lineCode = 1, .description = "HAEMOGLOBIN", .value = typed ? "18" : "14",
                           .mark = int(typed), .normalRange = "13-17", .day = day, .reference = reference});
            addSaved(*db, {.testCode = "101", .lineCode = 2, .description = "RBC", .value = typed ? "3" : "4.5",
                           .mark = int(typed), .normalRange = "4-6", .unit = "mill/cumm", .day = day,
                           .reference = reference, .gridRow = 2});
            db->run("DELETE FROM DNOTE_PER WHERE DREF = ?", {parts.at(0)});
            addSavedNotes(*db, parts.at(2) + " NOTE", reference);
        }
        QStringList saves;
        const auto choose = [&](qint64 billNumber, const saved_results::Saved &saved) {
            [&] { QCOMPARE(billNumber, qint64(15)); }();
            for (const saved_results::SaveKey &key : saved.saves)
                saves << QString::number(*key.reference) + ' ' + key.day->toString(Qt::ISODate);
            return qsizetype(choice);
        };
        const report_load::Outcome loaded = choice < 0 ? report_load::load(*db, QDate(2026, 3, 5), "7")
                                                       : report_load::load(*db, QDate(2026, 3, 5), "7", choose);
        QCOMPARE(loaded.kind, report_load::Outcome::Kind::Loaded);
        if (choice >= 0)
            QTEST(saves, "saves");
        QTEST(lineRowsOf(loaded.report.filled, "101"), "rows");
        QTEST(loaded.report.notes[1], "note");
        QCOMPARE(loaded.report.savedVersion, saved_results_write::storedVersion(*db, 15));
    }

    // A bill of a multi test alone gets its saved results whichever way the
    // definitions are read, one way after the other in one program.
    void aMultiTestAloneGetsItsSavedResults_data() { addDefinitionRows(); }
    void aMultiTestAloneGetsItsSavedResults()
    {
        QFETCH(QString, engine);
        QFETCH(Definitions, definitions);
        auto db = test_databases::freshWithSchema(engine);
        seedMultiWithGroupLines(*db, false);
        give(*db, definitions);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(lineRowsOf(fillBill(*db), "200"), (QStringList{"SGOT=45* 5-40 U/L", "BILIRUBIN=",
                                                                "DIRECT=0.9* 0-0.3 mg/dl", "INDIRECT=0.5 0-0.8 mg/dl"}));
    }

    // A bill longer than the grid's designed 239 lines gives all its rows.
    void aLongBillGivesAllItsRows_data() { PATHLAB_ENGINE_ROWS() }
    void aLongBillGivesAllItsRows()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        addSales(*db, {.item = "LONG", .testCode = "300", .lineCode = "1"});
        Transaction tx(*db);
        for (int line = 1; line <= 260; ++line)
            addLine(*db, "LONG", "300", line, {QStringLiteral("LINE %1").arg(line), "", "", " ", " ", " "});
        tx.commit();
        const result_rows::Filled filled = fillBill(*db);
        QCOMPARE(filled.rows.size(), 2 + 260 + 2 + 1);
        QCOMPARE(filled.rows.at(261).cells[result_rows::Description], QStringLiteral("LINE 260"));
        QCOMPARE(filled.rows.last().cells[result_rows::Description], QStringLiteral("END"));
    }

    // A bill of many tests (with many definitions, more than one SQLite
    // statement asks about): every test gets its own name, heading, lines and
    // saved results, its code and name found whatever their letter case, as
    // the test's own reads would find them.
    void aBillOfManyTestsGetsEachTestsOwnRows_data() { addDefinitionRows(); }
    void aBillOfManyTestsGetsEachTestsOwnRows()
    {
        QFETCH(QString, engine);
        QFETCH(Definitions, definitions);
        auto db = test_databases::freshWithSchema(engine);
        const int Tests = definitions == Definitions::Few ? 60 : 205;
        QStringList expectedLines, expectedHeadings;
        Transaction tx(*db);
        for (int n = 1; n <= Tests; ++n) {
            const QString number = QString::number(n);
            addSales(*db, {.sl = n, .item = "ITEM " + number, .testCode = "C" + number, .lineCode = number,
                           .lineNumber = n});
            addLine(*db, "Test " + number, "c" + number, 1, {"LINE " + number, "default", "", " ", " ", " "});
            addLine(*db, "TEST " + number, "c" + number, 2, {"MORE " + number, "default", "", " ", " ", " "});
            addHeading(*db, "test " + number, "HEADING " + number);
            addSaved(*db, {.testCode = "c" + number, .description = "LINE " + number, .value = "RESULT " + number});
            expectedLines << "LINE " + number + "=RESULT " + number << "MORE " + number + "=";
            expectedHeadings << "HEADING " + number;
        }
        tx.commit();
        give(*db, definitions);
        if (QTest::currentTestFailed())
            return;
        const result_rows::Filled filled = fillBill(*db);
        QStringList lines, headings;
        for (const result_rows::Row &row : filled.rows) {
            const QString description = row.cells[result_rows::Description];
            if (description.startsWith(QLatin1String("HEADING")))
                headings << description;
            else if (description.startsWith(QLatin1String("LINE")) || description.startsWith(QLatin1String("MORE")))
                lines << description + QLatin1Char('=') + row.cells[result_rows::Value];
        }
        QCOMPARE(lines, expectedLines);
        QCOMPARE(headings, expectedHeadings);
        QCOMPARE(filled.lastTestName, QStringLiteral("Test %1").arg(Tests));
    }

    // Test codes of quotes, backslashes, commas, braces, blanks and the word
    // NULL, billed in capitals and defined and saved in small letters: each
    // test finds its own lines and saved result, and two bill lines whose
    // codes differ in letter case alone both find the one test and its result.
    // A result the reference saved for another bill, on another day, stays out.
    void codesOfAnyCharactersFindTheirOwnRows_data() { addDefinitionRows(); }
    void codesOfAnyCharactersFindTheirOwnRows()
    {
        QFETCH(QString, engine);
        QFETCH(Definitions, definitions);
        auto db = test_databases::freshWithSchema(engine);
        const QStringList defined{"a\"1", "b\\2", "c,3", "{d4}", "e 5", "null", "q1"};
        const QStringList billed{"A\"1", "B\\2", "C,3", "{D4}", "E 5", "NULL", "Q1", "q1"};
        Transaction tx(*db);
        for (qsizetype n = 0; n < billed.size(); ++n)
            addSales(*db, {.sl = n + 1, .item = "ITEM " + billed.at(n), .testCode = billed.at(n), .lineCode = "1",
                           .lineNumber = n + 1});
        for (const QString &code : defined) {
            addLine(*db, "TEST " + code, code, 1, {"LINE " + code, "default", "", " ", " ", " "});
            addSaved(*db, {.testCode = code, .description = "LINE " + code, .value = "RESULT " + code});
            addSaved(*db, {.testCode = code, .description = "LINE " + code, .value = "OTHER BILL",
                           .day = QDate(2026, 3, 6), .gridRow = 2, .bill = 16});
        }
        tx.commit();
        give(*db, definitions);
        if (QTest::currentTestFailed())
            return;
        const result_rows::Filled filled = fillBill(*db);
        for (const QString &code : defined) {
            const QStringList expected(code == QLatin1String("q1") ? 2 : 1,
                                       "LINE " + code + "=RESULT " + code + " 10-20 g/dl");
            QCOMPARE(lineRowsOf(filled, code), expected);
        }
    }
};

PATHLAB_TEST(ResultRowsTest)
#include "result_rows_test.moc"
