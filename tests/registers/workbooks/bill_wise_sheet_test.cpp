/*
 * Checks the bill-wise workbook, one row per bill, with its optional columns off, all on, and in a
 * mix. Each test stores sale lines and receipts in a fresh database, sets the switches in a
 * Settings value, calls register_workbooks::billWise for a range and a user, and compares the
 * cells by name. The switches decide which columns appear and whether payments and collections are
 * reported, so the same bill lands in different cells from test to test. The fonts are read from
 * the sheet itself.
 */
#include "registers/register_fixture.h"

#include "data/database.h"
#include "data/settings.h"
#include "registers/workbooks/register_workbooks.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

const QDate March5(2024, 3, 5);

// Bill 1: 100, 200 from the outside laboratory and 50, discount 2.5, 300 paid.
void billOfThreeTests(Database &db)
{
    // Each line carries the discount and payment of the whole bill, which the sheet must count
    // once: 300 paid, not 900. Only the first line names the sales person, who still appears in
    // N6.
    addLine(db, {.bill = 1, .reference = "1", .sl = 1, .item = "A", .amount = 100, .discount = 2.5, .payment = 300,
                 .salesPerson = "Mr. SEN", .extra = "U-7"});
    addLine(db, {.bill = 1, .reference = "1", .sl = 2, .item = "B", .amount = 200, .place = "OUTSIDE",
                 .discount = 2.5, .payment = 300, .extra = "U-7"});
    addLine(db, {.bill = 1, .reference = "1", .sl = 3, .item = "C", .amount = 50, .discount = 2.5, .payment = 300,
                 .extra = "U-7"});
}

} // namespace

// "BILL WISE IN EXCEL": its cells as written to the file, its fonts as set.
class BillWiseSheetTest : public QObject
{
    Q_OBJECT
private slots:
    void everySwitchOff_data() { PATHLAB_ENGINE_ROWS() }
    void everySwitchOff()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        billOfThreeTests(*db);
        // An empty user name sets no limit on whose bills are listed.
        const auto book = register_workbooks::billWise(*db, laboratory(), rangeOf(March5, March5), QString());
        QVERIFY(book);
        // A blank row follows the headings of row 4, so bills start in row 6; the grand total
        // stands two rows below the last bill.
        compareCells(cellsOf(*book), {{"D1", "CITY LAB"},
                                      {"C2", "SALES REPORT FROM 05/03/2024 TO 05/03/2024"},
                                      {"A4", "SL"},
                                      {"B4", "BIL NO"},
                                      {"C4", "DATE"},
                                      {"D4", "PATIENT NAME"},
                                      {"E4", "AMOUNT"},
                                      {"A6", "1"},
                                      {"B6", "1"},
                                      {"C6", " 05/03/2024"},
                                      {"D6", "RAVI KUMAR"},
                                      {"E6", "350"},
                                      {"A8", ""},
                                      {"B8", ""},
                                      {"C8", ""},
                                      {"D8", "GRAND TOTAL"},
                                      {"E8", "350"}});
    }

    void everySwitchOn_data() { PATHLAB_ENGINE_ROWS() }
    void everySwitchOn()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        billOfThreeTests(*db);
        // Bill 2 nets 1000, 600 paid, collections of 150 in the range and 250 later: no dues.
        addLine(*db, {.bill = 2, .reference = "2", .amount = 1002.5, .discount = 2.5, .payment = 600,
                      .patient = "ASHA", .salesPerson = "Mr. ROY", .age = " 7 ", .sex = "Months/F", .mobile = "98"});
        // Both receipts lower the dues of bill 2, 1000 - 600 - 150 - 250 = 0, but only the first
        // is listed in row 14 and added to the cash.
        addReceipt(*db, 2, "2", March5, 150, "ASHA");
        addReceipt(*db, 2, "2", QDate(2024, 4, 2), 250, "ASHA");
        // Bill 3 is cancelled, 100 paid before; bill 4 belongs to another user.
        addLine(*db, {.bill = 3, .reference = "3", .amount = 0, .payment = 100, .patient = "GONE", .remark = "CANCELLED"});
        addLine(*db, {.bill = 4, .reference = "4", .user = "CLERK"});
        Settings s = laboratory();
        // Pointers, so that the loop sets the members of s and not copies of their values.
        // Together the switches widen the sheet from five columns to fifteen.
        for (qint16 *the : {&s.D_AGE_SEX_SALE, &s.D_OTH_FLD_RPT, &s.D_RPT_OUT, &s.D_DR_SALES_RPT, &s.D_DISCOUNT_RPT,
                            &s.D_CASH_RPT, &s.D_SALES_PER_RPT, &s.D_MOB_RPT})
            *the = 1;

        // The user name drops bill 4 and also appears in H2 beside the title.
        const auto book = register_workbooks::billWise(*db, s, rangeOf(March5, March5), QStringLiteral("ADMIN"));
        QVERIFY(book);
        // The totals follow from the bills: G10 is 350 + 1002.5 + 0, K10 is 348 + 1000, L10 is 300
        // + 600 without the 100 of the cancelled bill, and I18 is that 900 plus the 150 collected
        // in the range.
        QHash<QString, QString> expected{
            {"D1", "CITY LAB"}, {"C2", "SALES REPORT FROM 05/03/2024 TO 05/03/2024"}, {"H2", "USER NAME : ADMIN"},
            {"A4", "SL"}, {"B4", "BIL NO"}, {"C4", "DATE"}, {"D4", "PATIENT NAME"}, {"E4", "AGE/SEX"}, {"F4", "UHID"},
            {"G4", "AMOUNT"}, {"H4", "TEST AMT_OUT"}, {"I4", "DR. NAME"}, {"J4", "DISCOUNT"}, {"K4", "NET AMOUNT"},
            {"L4", "CASH REC."}, {"M4", "DUES"}, {"N4", "SALES PERSON"}, {"O4", "MOBILE NO"},
            // 350 less 2.5 is 347.5, a net of 348 as the bill rounds it (a half to the even rupee):
            // 300 paid, 48 due.
            {"A6", "1"}, {"B6", "1"}, {"C6", " 05/03/2024"}, {"D6", "RAVI KUMAR"}, {"E6", "25 Yrs./M"}, {"F6", "U-7"},
            {"G6", "350"}, {"H6", "200"}, {"I6", "Dr. ROY"}, {"J6", "2.5"}, {"K6", "348"}, {"L6", "300"},
            {"M6", "48"}, {"N6", "Mr. SEN"}, {"O6", "9830012345"},
            {"A7", "2"}, {"B7", "2"}, {"C7", " 05/03/2024"}, {"D7", "ASHA"}, {"E7", "7 Months/F"}, {"F7", " "},
            {"G7", "1002.5"}, {"H7", "0"}, {"I7", "Dr. ROY"}, {"J7", "2.5"}, {"K7", "1000"}, {"L7", "600"},
            {"M7", "0"}, {"N7", "Mr. ROY"}, {"O7", "98"},
            // The cancelled bill counts nothing, its payment neither; its cells after the doctor's stand
            // two columns right.
            {"A8", "3"}, {"B8", "3"}, {"C8", " 05/03/2024"}, {"D8", "GONE"}, {"E8", "25 Yrs./M"}, {"F8", " "},
            {"G8", "0"}, {"H8", "0"}, {"I8", "Dr. ROY"}, {"K8", "CANCELLED"}, {"L8", "0"}, {"M8", "0"},
            {"N8", "0"}, {"O8", "0"}, {"P8", " "}, {"Q8", "9830012345"},
            // Every total is the sum of its column: discounts 2.5 and 2.5 total 5.
            {"A10", ""}, {"B10", ""}, {"C10", ""}, {"D10", "GRAND TOTAL"}, {"E10", ""}, {"G10", "1352.5"},
            {"H10", "200"}, {"J10", "5"}, {"K10", "1348"}, {"L10", "900"}, {"M10", "48"},
            {"C12", "DUES COLLECTION FROM 05/03/2024 TO 05/03/2024"},
            {"A14", "1"}, {"B14", "2"}, {"C14", "05/03/2024"}, {"D14", "ASHA"}, {"I14", "150"},
            {"F16", "TOTAL DUES COLLECTION"}, {"I16", "150"},
            {"F18", "TOTAL CASH(SALE+DUE COLLECTION)"}, {"I18", "1050"}};
        compareCells(cellsOf(*book), expected);

        const Sheet &sheet = book->sheets().front();
        // Dereferences the cell, so ask only for cells the sheet has written; E10 counts as one,
        // with its empty text.
        const auto font = [&](int row, int column) { return sheet.cell(row, column)->font; };
        // The sizes are small whole numbers, which a double holds exactly, so == is enough.
        const auto is = [](const CellFont &f, double size, bool bold) {
            return f.name == QLatin1String("arial") && f.size == size && f.bold == bold;
        };
        QVERIFY(is(font(1, 4), 14, true));
        QVERIFY(is(font(2, 3), 12, true));
        QVERIFY(is(font(2, 8), 12, true));
        QVERIFY(font(4, 1).name.isEmpty()); // the headings keep the workbook's own
        QVERIFY(is(font(6, 7), 9, false));
        QVERIFY(font(6, 6).name.isEmpty()); // the extra column too
        QVERIFY(is(font(10, 1), 12, false));
        QVERIFY(is(font(10, 4), 12, true));
        QVERIFY(is(font(10, 5), 9, false));
        QVERIFY(is(font(10, 10), 12, true));
        QVERIFY(is(font(12, 3), 12, true));
        // Here the name is set while the size stays 0; F16 below is the same but bold.
        QVERIFY(is(font(14, 2), 0, false));
        QVERIFY(is(font(14, 9), 12, false));
        QVERIFY(is(font(16, 6), 0, true));
        QVERIFY(is(font(18, 9), 12, true));
    }

    void noCollectionsInTheRange()
    {
        auto db = test_databases::freshWithSchema(QStringLiteral("sqlite"));
        addLine(*db, {.bill = 1, .reference = "1", .payment = 80});
        // Four days after the range: it brings the dues to 0 but is neither listed nor part of the
        // cash, which stays at the 80 paid with the bill.
        addReceipt(*db, 1, "1", QDate(2024, 3, 9), 20);
        Settings s = laboratory();
        s.D_CASH_RPT = 1;
        s.D_DR_SALES_RPT = -1; // below 0 is off as well: the doctor's column stays empty
        const auto book = register_workbooks::billWise(*db, s, rangeOf(March5, March5), QStringLiteral("   "));
        QVERIFY(book);
        const QHash<QString, QString> cells = cellsOf(*book);
        QVERIFY(!cells.contains("H2")); // blanks name no user
        QVERIFY(!cells.contains("F4"));
        // G and not F: the empty doctor's column keeps its place between the amount and the cash.
        QCOMPARE(cells.value("G4"), QStringLiteral("CASH REC."));
        QCOMPARE(cells.value("H6"), QStringLiteral("0")); // 100 less 80 paid less 20 collected later
        // With no receipt to list, the collection total follows two rows below the title and the
        // cash two rows below that. A number in A12 would mean that a receipt had been listed.
        QCOMPARE(cells.value("C10"), QStringLiteral("DUES COLLECTION FROM 05/03/2024 TO 05/03/2024"));
        QCOMPARE(cells.value("F12"), QStringLiteral("TOTAL DUES COLLECTION"));
        QCOMPARE(cells.value("I12"), QStringLiteral("0"));
        QCOMPARE(cells.value("I14"), QStringLiteral("80"));
        QVERIFY(!cells.contains("A12"));
    }

    void nothingToWrite_data() { PATHLAB_ENGINE_ROWS() }
    void nothingToWrite()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        addLine(*db, {.bill = 1, .date = QDate(2024, 3, 6), .user = "ADMIN"});
        // The bill is of 6 March, so the range of 5 March finds none; the second call has the
        // right day but another user. Both must come back without a workbook, not with a sheet of
        // bare headings.
        QVERIFY(!register_workbooks::billWise(*db, laboratory(), rangeOf(March5, March5), QString()));
        QVERIFY(!register_workbooks::billWise(*db, laboratory(), rangeOf(QDate(2024, 3, 6), QDate(2024, 3, 6)),
                                              QStringLiteral("CLERK")));
    }
};

PATHLAB_TEST(BillWiseSheetTest)
#include "bill_wise_sheet_test.moc"
