#include "registers/register_fixture.h"

#include "data/settings.h"
#include "output/workbooks/workbook.h"
#include "registers/dues/dues_sheets.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

const QDate March5(2024, 3, 5);

// Bill 3 (reference 30) of two lines with 10.5 off for Dr. ROY; bill 1 (reference 40) for Dr. SEN;
// bill 2 cancelled, of Dr. ROY; bill 4, free, without a doctor; bill 9 of the day before.
void seedBills(Database &db)
{
    addLine(db, {.bill = 3, .reference = "30", .sl = 1, .item = "CBC", .amount = 300, .discount = 10.5});
    addLine(db, {.bill = 3, .reference = "30", .sl = 2, .item = "LFT", .amount = 200.5, .discount = 10.5});
    addLine(db, {.bill = 1, .reference = "40", .amount = 100, .discount = 0.5, .patient = "ASHA DAS",
                 .doctor = "Dr. SEN"});
    addLine(db, {.bill = 2, .reference = "41", .amount = 0, .discount = 20, .patient = "GONE AWAY",
                 .remark = "CANCELLED"});
    addLine(db, {.bill = 4, .reference = "42", .amount = 0, .patient = "FREE CHECK", .doctor = ""});
    addLine(db, {.bill = 9, .reference = "9", .date = {2024, 3, 4}, .amount = 900, .patient = "OLD BILL"});
}

QHash<QString, QString> headerCells(std::initializer_list<std::pair<const char *, const char *>> headings)
{
    QHash<QString, QString> cells{{"D1", "CITY LAB"}, {"C2", "SALES REPORT FROM 05-Mar-2024 TO 05-Mar-2024"}};
    for (const auto &[cell, text] : headings)
        cells.insert(QString::fromLatin1(cell), QString::fromLatin1(text));
    return cells;
}

QHash<QString, QString> doctorWiseHeader()
{
    return headerCells({{"A4", "SL"}, {"B4", "BILL NO"}, {"C4", "DATE"}, {"D4", "PATIENT NAME"}, {"E4", "AMOUNT"},
                        {"F4", "DOCTOR NAME"}});
}

void addRow(QHash<QString, QString> &cells, int row, const QStringList &texts)
{
    for (int c = 0; c < texts.size(); ++c)
        cells.insert(QStringLiteral("%1%2").arg(QChar('A' + c)).arg(row), texts.at(c));
}

CellFont fontOf(const Workbook &book, int row, int column)
{
    const std::optional<Cell> cell = book.sheets().front().cell(row, column);
    return cell ? cell->font : CellFont{QStringLiteral("<no cell>")};
}

} // namespace

// The dues list's bill-wise and doctor-wise workbooks, cell by cell, on both engines.
class DuesSheetsTest : public QObject
{
    Q_OBJECT
private slots:
    void billWise_data() { PATHLAB_ENGINE_ROWS() }
    void billWise()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        seedBills(*db);
        const auto book = dues_sheets::billWise(*db, laboratory(), rangeOf(March5, March5));
        QVERIFY(book);
        QHash<QString, QString> expected = headerCells({{"A4", "SL"}, {"B4", "BIL NO"}, {"C4", "DATE"},
                                                        {"D4", "PATIENT NAME"}, {"E4", "AMOUNT"},
                                                        {"G4", "DISCOUNT"}, {"H4", "NET AMOUNT"}});
        // By bill number, whatever the references; a cancelled bill counts nothing, its discount neither.
        // 100 less 0.5 nets 100, as the bill rounds it (a half to the even rupee).
        addRow(expected, 6, {"1", "1", " 05/03/2024", "ASHA DAS", "100", "Dr. SEN", "0.5", "100"});
        addRow(expected, 7, {"2", "2", " 05/03/2024", "GONE AWAY", "0", "Dr. ROY", "0", "0"});
        addRow(expected, 8, {"3", "3", " 05/03/2024", "RAVI KUMAR", "500.5", "Dr. ROY", "10.5", "490"});
        addRow(expected, 9, {"4", "4", " 05/03/2024", "FREE CHECK", "0", "", "0", "0"});
        // Each total is the sum of its column.
        addRow(expected, 11, {"", "", "", "GRAND TOTAL", "600.5"});
        expected.insert("G11", "11");
        expected.insert("H11", "590");
        compareCells(cellsOf(*book), expected);

        QCOMPARE(fontOf(*book, 1, 4), (CellFont{"arial", 14, true}));
        QCOMPARE(fontOf(*book, 2, 3), (CellFont{"arial", 12, true}));
        QCOMPARE(fontOf(*book, 4, 1), CellFont{});
        for (int c = 1; c <= 8; ++c)
            QCOMPARE(fontOf(*book, 8, c), (CellFont{"arial", 9, false}));
        QCOMPARE(fontOf(*book, 11, 2), (CellFont{"arial", 12, false}));
        for (int c : {4, 5, 7, 8})
            QCOMPARE(fontOf(*book, 11, c), (CellFont{"arial", 12, true}));

        // A range without bills writes no workbook.
        QVERIFY(!dues_sheets::billWise(*db, laboratory(), rangeOf({2024, 4, 1}, {2024, 4, 30})));
    }

    void doctorWise_data() { PATHLAB_ENGINE_ROWS() }
    void doctorWise()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        seedBills(*db);
        const Workbook book = dues_sheets::doctorWise(*db, laboratory(), rangeOf(March5, March5));
        QHash<QString, QString> expected = doctorWiseHeader();
        // The doctors by name, the bills without one first: nothing comes to more than 0 there, so
        // no sub-total. Each doctor's bills are numbered from 1, by bill number.
        addRow(expected, 6, {"1", "4", " 05/03/2024", "FREE CHECK", "0", ""});
        addRow(expected, 7, {"1", "2", " 05/03/2024", "GONE AWAY", "0", "Dr. ROY"});
        addRow(expected, 8, {"2", "3", " 05/03/2024", "RAVI KUMAR", "500.5", "Dr. ROY"});
        addRow(expected, 10, {"", "", "", "Sub Total", "500.5", ""});
        addRow(expected, 12, {"1", "1", " 05/03/2024", "ASHA DAS", "100", "Dr. SEN"});
        addRow(expected, 14, {"", "", "", "Sub Total", "100", ""});
        // The grand total is the sum of the sub-totals.
        addRow(expected, 16, {"", "", "", "GRAND TOTAL", "600.5", ""});
        compareCells(cellsOf(book), expected);

        QCOMPARE(fontOf(book, 8, 5), (CellFont{"arial", 9, false}));
        QCOMPARE(fontOf(book, 10, 1), (CellFont{"arial", 10, false}));
        QCOMPARE(fontOf(book, 10, 4), (CellFont{"arial", 10, true}));
        QCOMPARE(fontOf(book, 10, 5), (CellFont{"arial", 10, true}));
        QCOMPARE(fontOf(book, 16, 3), (CellFont{"arial", 10, false}));
        QCOMPARE(fontOf(book, 16, 4), (CellFont{"arial", 12, true}));
        QCOMPARE(fontOf(book, 16, 5), (CellFont{"arial", 12, true}));
        QCOMPARE(fontOf(book, 16, 6), (CellFont{"arial", 10, false}));
    }

    // A range without bills: the title, the headings and a grand total of 0 in row 6.
    void doctorWiseOfAnEmptyRange()
    {
        auto db = test_databases::freshWithSchema(QStringLiteral("sqlite"));
        Settings other = laboratory();
        other.D_COMP_NAME = QStringLiteral("SEN DIAGNOSTICS");
        QHash<QString, QString> expected = doctorWiseHeader();
        expected.insert("D1", "SEN DIAGNOSTICS");
        addRow(expected, 6, {"", "", "", "GRAND TOTAL", "0", ""});
        compareCells(cellsOf(dues_sheets::doctorWise(*db, other, rangeOf(March5, March5))), expected);
    }
};

PATHLAB_TEST(DuesSheetsTest)
#include "dues_sheets_test.moc"
