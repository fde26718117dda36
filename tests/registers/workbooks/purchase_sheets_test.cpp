/*
 * Drives the sale register window from the keyboard and reads back the workbooks it writes for
 * purchases, for profit and loss and for a blank sheet. A test puts its lines and settings into a
 * RegisterSession before it opens the window; pressFor then types the dates, presses a button and
 * returns the first sheet as a map from cell name to text. Amounts are therefore compared as text,
 * where one stray digit fails. Lines dated just outside April 2024 test both edges of the typed
 * range.
 */
#include "registers/register_fixture.h"
#include "registers/register_session.h"

#include "common/dates.h"
#include "data/database.h"
#include "data/settings.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "support/xlsx_cells.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// A purchase line as the purchase window stores it.
void addPurchase(Database &db, qint64 bill, const QDate &date, qint64 sl, const QString &item, double amount,
                 const QString &party = QStringLiteral("ACME TRADERS"))
{
    // The quantity is fixed at 1 and the tax at 0, so the amount is bound twice, as RATE and as
    // AMOUNT, and the two agree. The bound values follow the question marks, not the parameters:
    // the party comes before the line number.
    db.exec(QStringLiteral("INSERT INTO PUR (BILL_NO, BILL_DT, TIME, TBL_NO, WT_NAME, SL, ICODE, ITEM, QTY, RATE, "
                           "AMOUNT, TAX, UNIT) VALUES (?, ?, '10:00:00', 0, ?, ?, 0, ?, 1, ?, ?, 0, 'PCS')"),
            {bill, dates::toIso(date), party, sl, item, amount, amount});
}

QStringList workbooksIn(const QString &folder, const QString &prefix)
{
    // The blank after the prefix keeps the kinds of workbook apart: AS29P does not match a name
    // that begins with AS29PL. The list is sorted by name, so its last entry is the highest name,
    // not necessarily the newest file.
    return QDir(folder).entryList({prefix + QStringLiteral(" *.xlsx")}, QDir::Files, QDir::Name);
}

// Types the range into the date boxes and presses the button from the keyboard;
// the cells of the workbook it wrote, none when it wrote none.
QHash<QString, QString> pressFor(RegisterSession &s, QPushButton *button, const QString &prefix,
                                 const QString &from = QStringLiteral("01042024"),
                                 const QString &to = QStringLiteral("30042024"))
{
    FRMSLR &w = s.window();
    s.typeDate(w.TXTDT1, from);
    s.typeDate(w.txtdt2, to);
    // Space presses a button only while the button has the focus, so this comes after both dates
    // are typed.
    s.focus(button);
    QTest::keyClick(button, Qt::Key_Space);
    const QStringList files = workbooksIn(s.outputFolder(), prefix);
    // No file gives an empty map, not a failure; a caller that expects text in a cell then fails
    // on its own comparison.
    if (files.isEmpty())
        return {};
    return firstSheetCells(QDir(s.outputFolder()).filePath(files.last()));
}

// The first day of the range most tests type. Counted from it, addDays(29) is 30 April, the last
// day inside, while addDays(30) is 1 May and addDays(-1) is 31 March, both outside.
const QDate April(2024, 4, 1);

} // namespace

// The purchase workbooks, profit and loss and the blank sheet of the sale register.
class PurchaseSheetsTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt calls this before the test of the same name, which fetches its engine column and runs
    // once for each row.
    void billWiseAndItemWise_data() { PATHLAB_ENGINE_ROWS() }
    void billWiseAndItemWise()
    {
        QFETCH(QString, engine);
        RegisterSession s(engine);
        addPurchase(s.db(), 9, April.addDays(9), 1, "GLOVES", 20, "MEDI STORE");
        addPurchase(s.db(), 7, April.addDays(4), 2, "SYRINGE", 4);
        addPurchase(s.db(), 7, April.addDays(4), 1, "REAGENT", 10.5);
        addPurchase(s.db(), 8, April.addDays(-1), 1, "BEFORE THE RANGE", 500);
        addPurchase(s.db(), 10, April.addDays(30), 1, "AFTER THE RANGE", 700);
        s.settings().D_COMP_NAME = QStringLiteral("CITY LAB");
        s.settings().D_PP_SHOW = 1;
        FRMSLR &w = s.open();

        const QString dated5 = QStringLiteral(" 05/04/2024");
        // One row for each bill, from row 6 on: bill 7 adds up to 10.5 + 4 = 14.5, and with the 20
        // of bill 9 the grand total is 34.5, set off by an empty row. The 500 and 700 outside the
        // range must not be in it.
        compareCells(pressFor(s, w.Command1, "AS29P"),
                     {{"D1", "CITY LAB"},
                      {"C2", "PURCHASE/EXPENSE REPORT FROM 01/04/2024 TO 30/04/2024"},
                      {"A4", "SL"}, {"B4", "BIL NO"}, {"C4", "DATE"}, {"D4", "PARTY/EXEPENCE  NAME"}, {"E4", "AMOUNT"},
                      {"A6", "1"}, {"B6", "7"}, {"C6", dated5}, {"D6", "ACME TRADERS"}, {"E6", "14.5"},
                      {"A7", "2"}, {"B7", "9"}, {"C7", " 10/04/2024"}, {"D7", "MEDI STORE"}, {"E7", "20"},
                      {"A9", ""}, {"B9", ""}, {"C9", ""}, {"D9", "GRAND TOTAL"}, {"E9", "34.5"}});
        // The session keeps the range too, as day, short month name and year, whatever form the
        // boxes use.
        QCOMPARE(s.session().DATE_FROM, QStringLiteral("01-Apr-2024"));
        QCOMPARE(s.session().DATE_TO, QStringLiteral("30-Apr-2024"));

        // Here the rows start at 5 and each item has its own. Number, date and party stand only on
        // the first row of a bill, and each bill closes with a TOTAL row, even bill 9 with its
        // single item.
        compareCells(pressFor(s, w.Command3, "AS29Ip"),
                     {{"D1", "CITY LAB"},
                      {"C2", "PURCHASE/EXPENSE REPORT BILL & ITEM WISE FROM 01/04/2024 TO 30/04/2024"},
                      {"A4", "SL"}, {"B4", "BIL NO"}, {"C4", "DATE"}, {"D4", "PARTY/EXPENSE NAME"},
                      {"E4", "ITEM/PRODUCT NAME"}, {"F4", "AMOUNT"},
                      {"A5", "1"}, {"B5", "7"}, {"C5", dated5}, {"D5", "ACME TRADERS"}, {"E5", "REAGENT"}, {"F5", "10.5"},
                      {"E6", "SYRINGE"}, {"F6", "4"},
                      {"E7", "TOTAL"}, {"F7", "14.5"},
                      {"A8", "2"}, {"B8", "9"}, {"C8", " 10/04/2024"}, {"D8", "MEDI STORE"}, {"E8", "GLOVES"}, {"F8", "20"},
                      {"E9", "TOTAL"}, {"F9", "20"},
                      {"A11", ""}, {"B11", ""}, {"C11", ""}, {"D11", "GRAND TOTAL"}, {"F11", "34.5"}});
        QVERIFY(s.messages().shown.isEmpty());
        QCOMPARE(s.opened.size(), 2);
    }

    void amountsAreSummedInDecimals()
    {
        RegisterSession s;
        // None of these three amounts is exact as a binary double, so a plain sum can pick up
        // stray digits; the cells must read 12.6.
        addPurchase(s.db(), 1, April, 1, "A", 12.3);
        addPurchase(s.db(), 1, April, 2, "B", 0.1);
        addPurchase(s.db(), 1, April, 3, "C", 0.2);
        s.settings().D_PP_SHOW = 1;
        FRMSLR &w = s.open();
        const QHash<QString, QString> bills = pressFor(s, w.Command1, "AS29P");
        QCOMPARE(bills.value("E6"), QStringLiteral("12.6"));
        QCOMPARE(bills.value("E8"), QStringLiteral("12.6"));
        const QHash<QString, QString> items = pressFor(s, w.Command3, "AS29Ip");
        // Items fill rows 5 to 7, so the bill's total falls on row 8 and the grand total on row
        // 10.
        QCOMPARE(items.value("F5"), QStringLiteral("12.3"));
        QCOMPARE(items.value("F8"), QStringLiteral("12.6"));
        QCOMPARE(items.value("F10"), QStringLiteral("12.6"));
    }

    void profitAndLoss_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<double>("purchase");
        QTest::addColumn<QString>("difference");
        for (const QString &e : test_databases::engines()) {
            // Sales in the range come to 1000: 1000 - 300 = 700, and 1000 - 1800.25 = -800.25, a
            // loss shown with a minus sign.
            QTest::newRow(qPrintable(e + " profit")) << e << 300.0 << "700";
            QTest::newRow(qPrintable(e + " loss")) << e << 1800.25 << "-800.25";
        }
    }
    void profitAndLoss()
    {
        QFETCH(QString, engine);
        QFETCH(double, purchase);
        QFETCH(QString, difference);
        RegisterSession s(engine);
        addLine(s.db(), {.bill = 1, .date = April.addDays(2), .amount = 1000});
        // Dated 30 April and so inside the range: its remark alone keeps the 500 out of the sales.
        // The next bill, a day later, is left out by its date.
        addLine(s.db(), {.bill = 2, .reference = "2", .date = April.addDays(29), .amount = 500, .remark = "CANCELLED"});
        addLine(s.db(), {.bill = 3, .reference = "3", .date = April.addDays(30), .amount = 9999});
        addPurchase(s.db(), 1, April, 1, "REAGENT", purchase);
        addPurchase(s.db(), 2, April.addDays(-1), 1, "BEFORE", 70);
        s.settings().D_COMP_NAME = QStringLiteral("CITY LAB");
        s.settings().D_PP_SHOW = 1;
        FRMSLR &w = s.open();
        const QString longRule(42, QLatin1Char('-'));
        const QString shortRule(19, QLatin1Char('-'));
        compareCells(pressFor(s, w.Command11, "AS29PL"),
                     {{"D1", "CITY LAB"},
                      {"C2", "PROFIT & LOSS STATEMENT FROM 01/04/2024 TO 30/04/2024"},
                      {"D10", "TOTAL SALE "}, {"E10", "1000"}, // the cancelled bill is no sale
                      {"D11", "TOTAL PURCHASE "}, {"E11", numbers(purchase)},
                      {"D12", longRule}, {"E12", shortRule},
                      {"D13", "DIFFRENCE"}, {"E13", difference},
                      {"D14", longRule}, {"E14", shortRule}});
        QVERIFY(s.messages().shown.isEmpty());
    }

    void profitAndLossOfAnEmptyRangeIsZero()
    {
        RegisterSession s;
        s.settings().D_PP_SHOW = 1;
        FRMSLR &w = s.open();
        const QHash<QString, QString> cells = pressFor(s, w.Command11, "AS29PL");
        // With neither sales nor purchases the statement is still written, and its sums read 0
        // instead of staying blank.
        QCOMPARE(cells.value("E10"), QStringLiteral("0"));
        QCOMPARE(cells.value("E11"), QStringLiteral("0"));
        QCOMPARE(cells.value("E13"), QStringLiteral("0"));
    }

    void emptyRangeOrBadDateWritesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        // April has 30 days, so 31042024 is no date, and all three buttons must refuse it.
        for (const char *button : {"Command1", "Command3", "Command11"})
            QTest::newRow(qPrintable(QStringLiteral("%1 on 31/04").arg(button)))
                << button << "31042024" << "DATE IS NOT CORRECT";
        // Command11 is not in this list because it writes a statement of zeros for an empty range.
        for (const char *button : {"Command1", "Command3"})
            QTest::newRow(qPrintable(QStringLiteral("%1 without purchases").arg(button)))
                << button << "30042024" << "NO DATA FOUND";
    }
    void emptyRangeOrBadDateWritesNothing()
    {
        QFETCH(QString, button);
        QFETCH(QString, to);
        QFETCH(QString, message);
        RegisterSession s;
        // The only purchase is from the day before the range, so the table has a row but the range
        // has none.
        addPurchase(s.db(), 1, April.addDays(-1), 1, "REAGENT", 100);
        s.settings().D_PP_SHOW = 1;
        FRMSLR &w = s.open();
        // The row holds the button's object name, looked up here. The returned cells are ignored,
        // since the check below covers workbooks under every prefix.
        pressFor(s, w.findChild<QPushButton *>(button), "AS29", "01042024", to);
        QCOMPARE(s.messages().shown, QStringList{message});
        QVERIFY(QDir(s.outputFolder()).entryList({"*.xlsx"}, QDir::Files).isEmpty());
        QVERIFY(s.opened.isEmpty());
    }

    void clearingWritesABlankSheetAfterAReopen()
    {
        RegisterSession s;
        FRMSLR &first = s.open();
        // The window is closed and opened again before the button is used, so the button must
        // still be there and work the second time.
        first.Command2->click(); // QUIT
        FRMSLR &w = s.open();
        QVERIFY(w.Command7->isVisible());
        s.focus(w.Command7);
        QTest::keyClick(w.Command7, Qt::Key_Space);
        const QStringList files = workbooksIn(s.outputFolder(), "AS21");
        QCOMPARE(files.size(), 1);
        const QString path = QDir(s.outputFolder()).filePath(files.first());
        // Blank cells only: the workbook holds no text at all.
        const QString sheet = QString::fromUtf8(xlsxPart(path, QStringLiteral("xl/worksheets/sheet1.xml")));
        QStringList references;
        // Matches only cells closed in their own tag, which hold no value; a cell with content has
        // a separate end tag and is not counted.
        const QRegularExpression cell(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"[^>]*/>"));
        for (const QRegularExpressionMatch &m : cell.globalMatch(sheet))
            references << m.captured(1);
        // Columns A to F over 200 rows make 6 x 200 = 1200 cells; the corners and the first cells
        // beyond them are checked next.
        QCOMPARE(references.size(), 1200);
        QCOMPARE(references.first(), QStringLiteral("A1"));
        QCOMPARE(references.last(), QStringLiteral("F200"));
        QVERIFY(!references.contains("G1"));
        QVERIFY(!references.contains("A201"));
        QVERIFY(!sheet.contains(QStringLiteral("<v>")));
        const QByteArray styles = xlsxPart(path, QStringLiteral("xl/styles.xml"));
        // Every cell in the one font besides the workbook's own: arial 10, not bold.
        QVERIFY(styles.contains("<fonts count=\"2\">"));
        QVERIFY(styles.contains("<font><sz val=\"10\"/><color theme=\"1\"/><name val=\"arial\"/><family val=\"2\"/></font>"));
        // The s attribute is an index into the cell formats of styles.xml; all 1200 cells must use
        // format 1.
        QCOMPARE(sheet.count(QStringLiteral(" s=\"1\"/>")), 1200);
        QVERIFY(s.messages().shown.isEmpty());
    }

private:
    // The 'g' format drops trailing zeros, so 300.0 becomes "300" and 1800.25 stays "1800.25", as
    // the cells show them.
    static QString numbers(double value) { return QString::number(value, 'g', 12); }
};

PATHLAB_TEST(PurchaseSheetsTest)
#include "purchase_sheets_test.moc"
