/*
 * Checks the two kinds of business workbook: the doctor-wise sheet, which ends in a cut of the
 * total, and the company-wise sheet, which has other headings and no cut. Both come from
 * register_workbooks::business, given the kind, the settings, a range and the texts of the two
 * party boxes. The tests store bills and the doctors' percents in a fresh database, then follow
 * the amounts from the net of each bill through the grand total to the cut. How blank boxes are
 * treated differs between the kinds, and both cases are covered.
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

} // namespace

// "DOCTOr/COMPANY": the doctor-wise sheet with the cut, and the company-wise one.
class BusinessSheetTest : public QObject
{
    Q_OBJECT
private slots:
    void doctorWise_data() { PATHLAB_ENGINE_ROWS() }
    void doctorWise()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // Bill 1 of three lines, one from outside, discount 20; bill 2 of another doctor.
        addLine(*db, {.bill = 1, .reference = "7", .sl = 1, .amount = 600, .discount = 20});
        addLine(*db, {.bill = 1, .reference = "7", .sl = 2, .amount = 300, .place = "OUTSIDE", .discount = 20});
        addLine(*db, {.bill = 1, .reference = "7", .sl = 3, .amount = 120, .discount = 20});
        addLine(*db, {.bill = 2, .reference = "8", .doctor = "Dr. SEN"});
        addDoctor(*db, "ROY", "Dr.", 12.3);
        // 600 + 300 + 120 is 1020, and the discount of 20, repeated on each line, comes off once:
        // 1000 in F8, with the 300 from outside in G8. The percent is found by title and name
        // together, as the box gives them.
        const auto book = register_workbooks::business(*db, BusinessSheet::Kind::Doctor, laboratory(1),
                                                       rangeOf(March5, March5), QStringLiteral("Dr. ROY"),
                                                       QString());
        QVERIFY(book);
        // The outside heading is expected in G7, one row below the others.
        compareCells(cellsOf(*book),
                     {{"D1", "CITY LAB"}, {"C2", "DOCTOR WISE SALES REPORT FROM 05/03/2024 TO 05/03/2024"},
                      {"C4", "DOCTOR NAME Dr. ROY"},
                      {"A6", "SL"}, {"B6", "REF. NO"}, {"C6", "DATE"}, {"D6", "PAITENT NAME"}, {"E6", "MOBILE NO"},
                      {"F6", "AMOUNT"}, {"G7", "TEST AMT OUT"},
                      {"A8", "1"}, {"B8", "7"}, {"C8", " 05/03/2024"}, {"D8", "RAVI KUMAR"}, {"E8", "9830012345"},
                      {"F8", "1000"}, {"G8", "300"},
                      {"A10", ""}, {"B10", ""}, {"C10", ""}, {"D10", "GRAND TOTAL"}, {"F10", "1000"}, {"G10", "300"},
                      // The cut to the paisa: 12.3 % of 1000.
                      {"D12", "CUT @ "}, {"E12", "12.3 % "}, {"F12", "123.00"}});
        const Sheet &sheet = book->sheets().front();
        QVERIFY(sheet.cell(4, 3)->font.bold);
        QCOMPARE(sheet.cell(4, 3)->font.size, 10.0);
        QCOMPARE(sheet.cell(8, 6)->font.size, 9.0);
        QVERIFY(sheet.cell(12, 6)->font.bold);
    }

    // Amounts of 10.5 net 10 each, as their bills round them (a half to the
    // even rupee): the total is the sum of the rows, and the cut is taken of it.
    void salesPersonAlone()
    {
        auto db = test_databases::freshWithSchema(QStringLiteral("sqlite"));
        // Rounding each 10.5 to 10 before adding gives 20 and a cut of 2.00; adding first would
        // give 21 and 2.10. The outside amount is not rounded and shows as 10.5 in G11.
        addLine(*db, {.bill = 1, .reference = "1", .amount = 10.5, .place = "OUTSIDE", .salesPerson = "Mr. SEN"});
        addLine(*db, {.bill = 2, .reference = "2", .amount = 10.5, .doctor = "Dr. SEN", .salesPerson = "Mr. SEN"});
        // A bill without this sales person, which must stay out of the total.
        addLine(*db, {.bill = 3, .reference = "3", .amount = 99});
        // Bill 2 has a doctor of the same name under Dr.; the title Mr. ties this percent to the
        // sales person.
        addDoctor(*db, "SEN", "Mr.", 10);
        const auto book = register_workbooks::business(*db, BusinessSheet::Kind::Doctor, laboratory(0),
                                                       rangeOf(March5, March5), QStringLiteral("  "),
                                                       QStringLiteral("Mr. SEN"));
        QVERIFY(book);
        const QHash<QString, QString> cells = cellsOf(*book);
        // The two blanks of the doctor box are printed after the label as they came, though they
        // choose no doctor.
        QCOMPARE(cells.value("C4"), QStringLiteral("DOCTOR NAME   "));
        QCOMPARE(cells.value("G4"), QStringLiteral("MARKETED BY Mr. SEN"));
        QVERIFY(!cells.contains("G7"));
        QCOMPARE(cells.value("F8"), QStringLiteral("10"));
        QVERIFY(!cells.contains("G8"));
        QCOMPARE(cells.value("F9"), QStringLiteral("10"));
        QCOMPARE(cells.value("F11"), QStringLiteral("20"));
        QCOMPARE(cells.value("G11"), QStringLiteral("10.5")); // the outside total whatever the setting
        QCOMPARE(cells.value("E13"), QStringLiteral("10 % "));
        QCOMPARE(cells.value("F13"), QStringLiteral("2.00"));
    }

    // A sheet's cut is that of the party it is made for: the doctor's when the
    // doctor box is filled, else the sales person's; none for a name the
    // doctor table lacks.
    void theCutOfTheSheetsParty_data()
    {
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QString>("salesPerson");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("cut");
        QTest::newRow("the doctor") << "Dr. D'SOUZA" << "" << "7.5 % " << "75.00";
        QTest::newRow("the sales person") << "" << "Mr. MEHTA" << "5 % " << "150.00"; // three bills of 1000
        QTest::newRow("the doctor with the sales person") << "Dr. D'SOUZA" << "Mr. MEHTA" << "7.5 % " << "75.00";
        // The table holds this title with two trailing blanks and the bills without them; the two
        // must still match.
        QTest::newRow("a title without its blanks") << "Dr. KHAN" << "" << "2 % " << "20.00";
        // With no percent to be found the cut is zero, but the sheet and its cut row are written
        // all the same.
        QTest::newRow("a doctor the table lacks") << "Dr. NOBODY" << "" << "0 % " << "0.00";
    }
    void theCutOfTheSheetsParty()
    {
        QFETCH(QString, doctor);
        QFETCH(QString, salesPerson);
        QFETCH(QString, percent);
        QFETCH(QString, cut);
        auto db = test_databases::freshWithSchema(QStringLiteral("sqlite"));
        addDoctor(*db, "D'SOUZA", "Dr.", 7.5);
        addDoctor(*db, "MEHTA", "Mr.", 5);
        addDoctor(*db, "KHAN", "Dr.  ", 2);
        qint64 bill = 0;
        // One bill of 1000 for each of three doctors, all by the same sales person: a doctor's
        // sheet totals 1000 and the sales person's 3000, of which 5 % is 150.00.
        for (const QString &name : {QStringLiteral("Dr. D'SOUZA"), QStringLiteral("Dr. KHAN"), QStringLiteral("Dr. NOBODY")}) {
            ++bill;
            addLine(*db, {.bill = bill, .reference = QString::number(bill), .amount = 1000, .doctor = name,
                          .salesPerson = "Mr. MEHTA"});
        }
        const auto book = register_workbooks::business(*db, BusinessSheet::Kind::Doctor, laboratory(0),
                                                       rangeOf(March5, March5), doctor, salesPerson);
        QVERIFY(book);
        const QHash<QString, QString> cells = cellsOf(*book);
        // The cut row moves with the number of bills, row 12 for one and row 14 for three, so it
        // is found by its label. A sheet without the label gives row 0, and the first comparison
        // below then fails.
        const QString cutRow = QString::number(cells.key(QStringLiteral("CUT @ ")).mid(1).toInt());
        QCOMPARE(cells.value("D" + cutRow), QStringLiteral("CUT @ "));
        QCOMPARE(cells.value("E" + cutRow), percent);
        QCOMPARE(cells.value("F" + cutRow), cut);
    }

    void companyWise_data() { PATHLAB_ENGINE_ROWS() }
    void companyWise()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // One bill of 100, 50 and 50 with 20 off, and three bills of 10.5 each (netting 10 as
        // the bill rounds it), for the company ACME.
        const SaleLine acme{.bill = 1, .reference = "1", .discount = 20, .doctor = "ACME", .salesPerson = "P1",
                            .mobile = "PR-9"};
        // Three lines of one bill: 100 + 50 + 50 less a single 20 makes the 180 in F8.
        for (const auto &[sl, amount] : {std::pair{1, 100.0}, {2, 50.0}, {3, 50.0}}) {
            SaleLine l = acme;
            l.sl = sl, l.amount = amount;
            addLine(*db, l);
        }
        for (qint64 bill : {2, 3, 4}) {
            SaleLine l = acme;
            // The discount copied from acme is cleared, or each bill would net 10.5 - 20, below
            // zero.
            l.bill = bill, l.reference = QString::number(bill), l.amount = 10.5, l.discount = 0;
            l.salesPerson = "P2";
            addLine(*db, l);
        }
        const auto range = rangeOf(March5, March5);
        // The company is looked up in the doctor field of the bills, and their mobile field fills
        // column E. A blank party chooses every party, its three blanks standing after the label
        // in G4. The outside setting is on, yet no outside column is expected on this sheet.
        const auto all = register_workbooks::business(*db, BusinessSheet::Kind::Company, laboratory(1), range,
                                                      QStringLiteral("ACME"), QStringLiteral("   "));
        QVERIFY(all);
        QHash<QString, QString> expected{
            {"D1", "CITY LAB"}, {"C2", "COMPANY WISE SALES REPORT FROM 05/03/2024 TO 05/03/2024"},
            {"C4", "COMPANY NAME ACME"}, {"G4", "PARTY    "},
            {"A6", "SL"}, {"B6", "APP. DATE"}, {"C6", "MED. DATE"}, {"D6", "CLIENT NAME"}, {"E6", "PERPOSAL NO"},
            {"F6", "AMOUNT"},
            {"A8", "1"}, {"B8", " 05/03/2024"}, {"C8", " 04/03/2024"}, {"D8", "RAVI KUMAR"}, {"E8", "PR-9"}, {"F8", "180"},
            {"A13", ""}, {"B13", ""}, {"C13", ""}, {"D13", "GRAND TOTAL"}, {"F13", "210"}};
        // Bills 2 to 4 stand in rows 9 to 11, so the number in column A is the row less 7.
        for (int row : {9, 10, 11}) {
            expected.insert(QStringLiteral("A%1").arg(row), QString::number(row - 7));
            expected.insert(QStringLiteral("B%1").arg(row), " 05/03/2024");
            expected.insert(QStringLiteral("C%1").arg(row), " 04/03/2024");
            expected.insert(QStringLiteral("D%1").arg(row), "RAVI KUMAR");
            expected.insert(QStringLiteral("E%1").arg(row), "PR-9");
            expected.insert(QStringLiteral("F%1").arg(row), "10");
        }
        compareCells(cellsOf(*all), expected); // 180 and three times 10

        const auto party = register_workbooks::business(*db, BusinessSheet::Kind::Company, laboratory(), range,
                                                        QStringLiteral("ACME"), QStringLiteral("P2"));
        QVERIFY(party);
        // Only the three bills of P2 remain, in rows 8 to 10, which moves the grand total up from
        // row 13 to row 12.
        QCOMPARE(cellsOf(*party).value("F12"), QStringLiteral("30"));
        // The company always chooses: an empty company box finds no bill.
        QVERIFY(!register_workbooks::business(*db, BusinessSheet::Kind::Company, laboratory(), range, QString(),
                                              QStringLiteral("P2")));
    }
};

PATHLAB_TEST(BusinessSheetTest)
#include "business_sheet_test.moc"
