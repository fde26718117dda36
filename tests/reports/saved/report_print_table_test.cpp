/*
 * Checks how saved work rows in TEMP_DT become print rows in TEMP_DT_PRINT, and how a printed bill
 * is marked in SALES. In the fill tests saveWork first puts result lines into TEMP_DT, fill then
 * copies those of the chosen tests and can add an end row, and a query reads the outcome back.
 * Saving has to come first, because fill takes its rows from what was saved. The name test needs
 * no database; the others open one for the engine of their data row.
 */
#include "billing/bill/bill_load.h"
#include "reports/saved/report_print_table.h"
#include "reports/saved/report_work_save.h"
#include "reports/saved/report_work_tables.h"
#include "data/rows.h"
#include "data/database.h"
#include "reports/report_rows_fixture.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QSqlRecord>
#include <QTest>

using report_print_table::Chosen;

namespace {

report_print_table::EndRow endValues()
{
    report_print_table::EndRow e;
    e.specimen = "SERUM";
    e.patientName = "Mrs. ASHA";
    e.patientAge = "45 Yrs./F";
    e.reportingDate = "06/03/2026";
    e.collectionDate = "05/03/2026";
    e.reference = "7";
    e.doctor = "DR. ARORA";
    e.mobile = "9830012345";
    e.letterHead = {"CITY LAB", "", "", "", "", ""};
    return e;
}

// TEMP_DT filled by SAVE from result lines of (test code, group code), serials 1, 2, ...
void saveWork(Database &db, const QList<std::pair<QString, QString>> &lines, const QString &card = {})
{
    report_work_save::Header h;
    h.reference = "7";
    // With cardRule 1 a card is added to the reference: an empty card leaves 7, and U7 gives 7/U7,
    // the text fill must then be given to find the rows.
    h.card = card;
    h.cardRule = 1;
    QList<report_work_save::GridLine> grid;
    for (const auto &[code, group] : lines) {
        report_work_save::GridLine line;
        line[1] = "LINE " + code;
        line[3] = "1";
        line[7] = "N";
        line[8] = code;
        line[9] = group;
        grid << line;
    }
    report_work_save::write(db, report_work_save::build(h, grid));
}

QStringList printRows(Database &db)
{
    QStringList out;
    // Sorted by S_CODE, so the list shows serials and not the print order. Only TS_CODE is
    // trimmed, which lets the end row show an empty code whether it is stored blank or empty.
    for (const QSqlRecord &r : db.rows("SELECT TS_CODE, S_CODE, SL, TEST_GROUP_SL, TEST_V, D_INVESTI FROM TEMP_DT_PRINT "
                                       "ORDER BY S_CODE"))
        out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(r.value(0).toString().trimmed(), r.value(1).toString(), r.value(2).toString(),
                        r.value(3).toString(), r.value(4).toString(), r.value(5).toString());
    return out;
}

const QString End = QStringLiteral("------End of Report------");

} // namespace

// The print work table refilled for the chosen tests, and the printed mark.
class ReportPrintTableTest : public QObject
{
    Q_OBJECT

private slots:
    void namesOfEntries_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("investigation");
        // Each entry is cut at its colon and the parts are joined with a bare comma: "A " and "B "
        // give "A ,B ", where the blanks come from the entries themselves.
        QTest::newRow("two tests keep the blank before the colon")
            << QStringList{"A : PRINTED 1 101", "B :  2 12"} << "A ,B ";
        QTest::newRow("an entry without colon gives all of it") << QStringList{"LIPID 3 7"} << "LIPID 3 7";
        QTest::newRow("nothing chosen") << QStringList{} << "";
    }
    void namesOfEntries()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, investigation);
        QList<Chosen> chosen;
        for (const QString &entry : entries)
            chosen << Chosen{entry, "1"};
        QCOMPARE(report_print_table::investigationOf(chosen), investigation);
    }

    // Rows of SL 1, 2 and 3 in group orders 2 and 5: the end row gets the
    // serial 7 and the group order 6, and its dates stand in the columns of
    // the saved rows.
    void theEndRowSortsLast_data() { PATHLAB_ENGINE_ROWS() }
    void theEndRowSortsLast()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // Test 103 is saved as serial 4 but not chosen, so neither its row nor its group order 9
        // may affect the end row.
        saveWork(*db, {{"101", "2"}, {"101", "2"}, {"102", "5"}, {"103", "9"}});
        const QList<Chosen> chosen{{"CBC : 2 101", "101"}, {"ESR : 5 102", "102"}};
        const report_print_table::EndRow e = endValues();
        // The return value is the end row's serial. 7 is one more than 1 + 2 + 3, while one more
        // than the highest copied serial would be 4; the group order 6 is one more than the
        // highest copied, 5.
        QCOMPARE(report_print_table::fill(*db, chosen, "7", "CBC ,ESR ", &e), 7);
        QCOMPARE(printRows(*db), QStringList({"101|1|1|2|1|CBC ,ESR ", "101|2|2|2|1|CBC ,ESR ",
                                              "102|3|3|5|1|CBC ,ESR ", "|7|7|6|" + End + "|CBC ,ESR "}));
        // A failed QCOMPARE leaves the test function, so the row is dereferenced only after the
        // comparison above has shown that serial 7 exists.
        const QSqlRecord end = *db->firstRow("SELECT D_COL_DT, D_RPT_DT, DREF, D_P_NAME, D_BL_YN, TEST_GROUP_CODE "
                                             "FROM TEMP_DT_PRINT WHERE S_CODE = 7");
        QCOMPARE(end.value(0).toString(), QStringLiteral("05/03/2026"));
        QCOMPARE(end.value(1).toString(), QStringLiteral("06/03/2026"));
        QCOMPARE(end.value(2).toString(), QStringLiteral("7"));
        QCOMPARE(end.value(3).toString(), QStringLiteral("Mrs. ASHA"));
        QCOMPARE(end.value(4).toInt(), 1);
        QCOMPARE(end.value(5).toInt(), 1);
    }

    // Groups in print orders 2, 1.5 and 1: their rows print in the order
    // 1, 1.5, 2, and the end row after them all.
    void aPrintOrderWithDecimalsStandsBetweenWholeOnes_data() { PATHLAB_ENGINE_ROWS() }
    void aPrintOrderWithDecimalsStandsBetweenWholeOnes()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // The second value is the group code that saved lines refer to, the third the print order.
        // Codes 2, 5 and 9 run opposite to orders 2, 1.5 and 1, so sorting by code would fail.
        rows::insert(*db, "TMGP", {"HAEMA", 2, 2.0, "HAEMATOLOGY"});
        rows::insert(*db, "TMGP", {"SERO", 5, 1.5, "SEROLOGY"});
        rows::insert(*db, "TMGP", {"BIO", 9, 1.0, "BIOCHEMISTRY"});
        saveWork(*db, {{"101", "2"}, {"102", "5"}, {"103", "9"}});
        // Must run between saving and fill: it replaces the group codes standing as order in
        // TEMP_DT with the orders from TMGP, and fill copies what it finds there.
        report_work_save::applyGroups(*db);
        const QList<Chosen> chosen{{"CBC : 2 101", "101"}, {"WIDAL : 5 102", "102"}, {"LFT : 9 103", "103"}};
        const report_print_table::EndRow e = endValues();
        report_print_table::fill(*db, chosen, "7", "CBC ,WIDAL ,LFT ", &e);
        QStringList printed;
        for (const QSqlRecord &r : db->rows(report_work_tables::selectInPrintOrder("TEMP_DT_PRINT")))
            printed << r.value("TEST_GROUP").toString() + "|" + r.value("TEST_GROUP_SL").toString() + "|"
                           + r.value("TEST_V").toString();
        // The end row's order 3 is the highest copied order, 2, plus one. 1.5 must survive the
        // copy: rounded to 2 or cut to 1 it would tie with a neighbour.
        QCOMPARE(printed, QStringList({"BIOCHEMISTRY|1|1", "SEROLOGY|1.5|1", "HAEMATOLOGY|2|1", " |3|" + End}));
    }

    // Nothing chosen: the end row alone (serial 1, group order 1), or an
    // empty table without it. The same test chosen twice is copied once.
    void emptyAndRepeatedChoices_data() { PATHLAB_ENGINE_ROWS() }
    void emptyAndRepeatedChoices()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        saveWork(*db, {{"101", "2"}, {"102", "5"}});
        const report_print_table::EndRow e = endValues();
        QCOMPARE(report_print_table::fill(*db, {}, "7", "", &e), 1);
        QCOMPARE(printRows(*db), QStringList({"|1|1|1|" + End + "|"}));
        // The end row left by the fill before must go too, so this shows that the table is emptied
        // even when nothing is copied into it.
        report_print_table::fill(*db, {}, "7", "", nullptr);
        QCOMPARE(printRows(*db), QStringList());
        report_print_table::fill(*db, {{"CBC : 2 101", "101"}, {"CBC : 2 101", "101"}}, "7", "CBC ,CBC ", nullptr);
        QCOMPARE(printRows(*db), QStringList({"101|1|1|2|1|CBC ,CBC "}));
    }

    // The copy takes the rows under the reference SAVE gave them: with the
    // card rule that is the reference and the card.
    void theCopyFollowsTheSavedReference_data() { PATHLAB_ENGINE_ROWS() }
    void theCopyFollowsTheSavedReference()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        saveWork(*db, {{"101", "2"}}, "U7");
        report_print_table::fill(*db, {{"CBC : 2 101", "101"}}, "7", "CBC ", nullptr);
        QCOMPARE(printRows(*db), QStringList());
        report_print_table::fill(*db, {{"CBC : 2 101", "101"}}, "7/U7", "CBC ", nullptr);
        QCOMPARE(printRows(*db), QStringList({"101|1|1|2|1|CBC "}));
    }

    // The mark reaches the chosen tests of the bill printed, not another
    // day's bill under the same reference.
    void thePrintedMarkIsKeyedByBill_data() { PATHLAB_ENGINE_ROWS() }
    void thePrintedMarkIsKeyedByBill()
    {
        using report_fixture::addSales;
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        addSales(*db, {.bill = 15, .item = "CBC", .testCode = "101", .remark = "OLD"});
        addSales(*db, {.bill = 15, .sl = 2, .item = "ESR", .testCode = "102"});
        addSales(*db, {.bill = 40, .date = QDate(2026, 3, 6), .item = "CBC", .testCode = "101"});
        // The identity comes from loading bill 15, so bill 40 of another date stays outside the
        // mark though it holds the same test code.
        const shown_bill::Identity shown = *shown_bill::of(bill_load::load(*db, 15)->header);
        QVERIFY(!report_print_table::markPrinted(*db, shown, {{"CBC : OLD 1 101", "101"}}));
        QStringList remarks;
        for (const QSqlRecord &r : db->rows("SELECT BILL_NO, TS_CODE, RPT_REM FROM SALES ORDER BY BILL_NO, SL"))
            remarks << r.value(0).toString() + "|" + r.value(1).toString() + "|" + r.value(2).toString();
        // The mark replaces the old remark instead of being added to it: OLD is gone from test
        // 101, while test 102 of the same bill, not chosen, keeps its blank.
        QCOMPARE(remarks, QStringList({"15|101| (------ PRINTED ------) ", "15|102| ", "40|101| "}));
    }
};

PATHLAB_TEST(ReportPrintTableTest)
#include "report_print_table_test.moc"
