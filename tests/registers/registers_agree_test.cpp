#include "register_fixture.h"

#include "billing/bill/bill_cancel.h"
#include "billing/dues/dues_receipt.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/rows.h"
#include "data/settings.h"
#include "output/layouts/report_rows.h"
#include "purchase/stock/stock_reports.h"
#include "registers/dues/dues_list.h"
#include "registers/dues/dues_sheets.h"
#include "registers/bills/grid_register.h"
#include "registers/sales/order_slips.h"
#include "registers/workbooks/purchase_sheets.h"
#include "registers/workbooks/register_workbooks.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

const QDate March4(2024, 3, 4);
const QDate March5(2024, 3, 5);

// The two days' figures every register must agree on. Bill 3 was cancelled
// after it was paid in part, its amounts left as billed: it is no sale.
constexpr double Sale = 1251;       // 400.5 + 450 + 100.5 + 300
constexpr double Discount = 20.5;   // bill 1's
constexpr double Net = 1230;        // 380 + 450 + 0 + 100 (100.5 to the even rupee, as the bill nets it) + 300
constexpr double PaidAtBilling = 850; // 300 + 450 + 0 + 100
constexpr double Due = 230;         // 80 + 0 + 100 (100.5 to the even rupee) + 50
// Dues collected in the two days: 150 on bill 5, and 120 on bill 3 before it
// was cancelled, which is no money of a sale.
constexpr double CollectedOnCountedBills = 150;
constexpr double CollectedOnCancelledBill = 120;
constexpr double Cash = PaidAtBilling + CollectedOnCountedBills;

// Two days of work: five bills of CBC (300), ESR (100.5) and LFT (450) by
// Dr. ROY and Dr. SEN, some marketed by Mr. MEHTA, a collection on bill 5,
// one on bill 3 taken at the dues window, then bill 3 cancelled through the
// cancel window; REAGENT bought, CBC consuming 2 of it; the tests also
// listed as stock products of the group TESTS.
void aWeekOfWork(Database &db)
{
    struct Bill
    {
        qint64 number;
        QDate date;
        QList<std::pair<QString, double>> lines;
        double discount, payment;
        QString doctor, salesPerson;
    };
    const QList<Bill> bills{
        {1, March4, {{"CBC", 300}, {"ESR", 100.5}}, 20.5, 300, "Dr. ROY", "Mr. MEHTA"},
        {2, March4, {{"LFT", 450}}, 0, 450, "Dr. SEN", " "},
        {3, March5, {{"CBC", 300}, {"LFT", 450}}, 50, 200, "Dr. ROY", "Mr. MEHTA"},
        {4, March5, {{"ESR", 100.5}}, 0, 0, "Dr. ROY", " "},
        {5, March5, {{"CBC", 300}}, 0, 100, "Dr. SEN", "Mr. MEHTA"},
    };
    for (const Bill &b : bills) {
        double gross = 0;
        qint64 sl = 0;
        for (const auto &[item, amount] : b.lines) {
            addLine(db, {.bill = b.number, .reference = QString::number(b.number), .date = b.date, .sl = ++sl,
                         .item = item, .amount = amount, .discount = b.discount, .payment = b.payment,
                         .patient = QStringLiteral("PATIENT %1").arg(b.number), .doctor = b.doctor,
                         .salesPerson = b.salesPerson, .rate = amount});
            gross += amount;
        }
        const double net = double(numbers::roundHalfEven(gross - b.discount)); // as the bill stores it
        rows::insert(db, QStringLiteral("DSALE"),
                     {b.number, b.date.toString(Qt::ISODate), QStringLiteral("10:15:30"),
                      QStringLiteral("PATIENT %1").arg(b.number), gross, b.discount, net, b.payment,
                      net - b.payment, 0.0, QString::number(b.number), QString(), 0, b.salesPerson,
                      b.date.toString(Qt::ISODate), 0.0});
    }
    addReceipt(db, 5, "5", March5, 150, "PATIENT 5");
    QVERIFY(dues_receipt::record(db, 3, qint64(CollectedOnCancelledBill), March5));
    QCOMPARE(bill_cancel::cancelRemarkOnly(db, dues_receipt::storedBill(db, 3)->identity()),
             QStringLiteral("BILL IS CANCELLED SUCCESSFULY"));

    addDoctor(db, "ROY", "Dr.", 10);
    addDoctor(db, "SEN", "Dr.", 5);
    addDoctor(db, "MEHTA", "Mr.", 2.5);
    for (const auto &[test, price] : {std::pair{"CBC", 300.0}, {"ESR", 100.5}, {"LFT", 450.0}}) {
        addTest(db, test, price);
        db.exec("INSERT INTO scheem (SG_CODE, SG_NAME, GR_NAME, PRICE) VALUES ('1', ?, 'TESTS', ?)",
                {QString::fromLatin1(test), price});
    }
    db.exec("INSERT INTO PGP (GR_NAME) VALUES ('TESTS')");
    db.exec("INSERT INTO SCHEEMR (SG_CODE, SG_NAME, GR_NAME, PRICE) VALUES ('9', 'REAGENT', 'ML', 20)");
    db.exec("INSERT INTO frmu (item, qty, unit, rm_name, rm_qty) VALUES ('CBC', 1, 'TEST', 'REAGENT', 2)");
    rows::insert(db, QStringLiteral("PUR"), {1, March4.toString(Qt::ISODate), QStringLiteral("09:00:00"), 1,
                                             QStringLiteral("SUPPLIER"), 1, 0, QStringLiteral("REAGENT"), 10.0, 20.0,
                                             200.0, 0.0, QStringLiteral("ML")});
}

// A workbook's cells by column and row.
class Cells
{
public:
    explicit Cells(const QHash<QString, QString> &cells) : m_cells(cells) {}

    QString text(int column, int row) const { return m_cells.value(letter(column) + QString::number(row)); }
    double number(int column, int row) const { return text(column, row).toDouble(); }
    // The first row from `from` on whose cell in `column` holds `text`; 0 when none.
    int rowHolding(int column, const QString &text, int from = 1) const
    {
        for (int row = from; row <= 500; ++row)
            if (this->text(column, row) == text)
                return row;
        return 0;
    }
    // The column whose cell in `row` holds `heading`; 0 when none.
    int columnHeaded(int row, const QString &heading) const
    {
        for (int column = 1; column <= 26; ++column)
            if (text(column, row) == heading)
                return column;
        return 0;
    }
    // The sum of the numbers of `column` from row `from` to row `to`; cells holding no number count nothing.
    double sum(int column, int from, int to) const
    {
        double total = 0;
        for (int row = from; row <= to; ++row) {
            bool isNumber = false;
            const double value = text(column, row).toDouble(&isNumber);
            if (isNumber)
                total += value;
        }
        return total;
    }

private:
    static QString letter(int column) { return QString(QChar(u'A' + column - 1)); }
    QHash<QString, QString> m_cells;
};

double numberIn(const ReportRows &rows, int row, const QString &column)
{
    return rows.value(row, column).toString().toDouble();
}

} // namespace

// One set of bills read by every register: each total row adds up from the
// rows above it, and the cancelled bill counts as no sale in all of them.
class RegistersAgreeTest : public QObject
{
    Q_OBJECT
private slots:
    void salesSheets_data() { PATHLAB_ENGINE_ROWS() }
    void salesSheets()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        aWeekOfWork(*db);

        // Bill by bill: five rows from row 6, the cancelled one all 0.
        const auto billWise = register_workbooks::billWise(*db, everyColumn(), rangeOf(March4, March5), QString());
        QVERIFY(billWise);
        const Cells bills(cellsOf(*billWise));
        const int total = bills.rowHolding(4, QStringLiteral("GRAND TOTAL"));
        QCOMPARE(total, 12);
        const int cancelled = bills.rowHolding(2, QStringLiteral("3"));
        QVERIFY(cancelled > 0);
        for (int column = 5; column <= 20; ++column)
            QCOMPARE(bills.sum(column, cancelled, cancelled), 0.0);
        const QList<std::pair<QString, double>> columns{
            {"AMOUNT", Sale}, {"DISCOUNT", Discount}, {"NET AMOUNT", Net}, {"CASH REC.", PaidAtBilling}, {"DUES", Due}};
        for (const auto &[heading, figure] : columns) {
            const int column = bills.columnHeaded(4, heading);
            QVERIFY2(column > 0, qPrintable(heading));
            QCOMPARE(bills.number(column, total), bills.sum(column, 6, total - 1));
            QCOMPARE(bills.number(column, total), figure);
        }
        const int amount = bills.columnHeaded(4, QStringLiteral("AMOUNT"));
        const int discount = bills.columnHeaded(4, QStringLiteral("DISCOUNT"));
        const int net = bills.columnHeaded(4, QStringLiteral("NET AMOUNT"));
        // Each bill nets its amount less its discount as the bill does: whole rupees, a half to the even rupee.
        for (int row = 6; row < total; ++row)
            if (row != cancelled)
                QCOMPARE(bills.number(net, row),
                         double(numbers::roundHalfEven(bills.number(amount, row) - bills.number(discount, row))));

        // Bill and test: each bill's TOTAL adds up its tests, the grand total its bills.
        const auto billAndItem = register_workbooks::billAndItem(*db, laboratory(), rangeOf(March4, March5), QString(),
                                                                 QString());
        QVERIFY(billAndItem);
        const Cells items(cellsOf(*billAndItem));
        const int grand = items.rowHolding(4, QStringLiteral("GRAND TOTAL"));
        QVERIFY(grand > 0);
        double billTotals = 0, netTotals = 0, discounts = 0;
        int firstLine = 5;
        for (int row = 5; row < grand; ++row) {
            if (items.text(5, row) != QLatin1String("TOTAL"))
                continue;
            QCOMPARE(items.number(6, row), items.sum(6, firstLine, row - 1));
            QCOMPARE(double(numbers::roundHalfEven(items.number(6, row) - items.number(8, row))), items.number(9, row));
            billTotals += items.number(6, row);
            discounts += items.number(8, row);
            netTotals += items.number(9, row);
            firstLine = row + 1;
        }
        QCOMPARE(items.number(6, grand), billTotals);
        QCOMPARE(items.number(8, grand), discounts);
        QCOMPARE(items.number(9, grand), netTotals);
        QCOMPARE(items.number(6, grand), Sale);
        QCOMPARE(items.number(9, grand), Net);
        QCOMPARE(items.number(10, grand), PaidAtBilling);
        QCOMPARE(items.number(11, grand), Due);
    }

    void businessSheets_data() { PATHLAB_ENGINE_ROWS() }
    void businessSheets()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        aWeekOfWork(*db);
        // Dr. ROY's bills 1, 3 and 4 net 380, 0 and 100 (100.5 as the bill rounds it); Mr. MEHTA's
        // 1, 3 and 5 net 380, 0 and 300.
        struct Sheet
        {
            BusinessSheet::Kind kind;
            QString doctor, salesPerson;
            double total;
            QString cut;
        };
        const QList<Sheet> sheets{{BusinessSheet::Kind::Doctor, "Dr. ROY", "", 480, "48.00"},
                                  {BusinessSheet::Kind::Doctor, "", "Mr. MEHTA", 680, "17.00"},
                                  {BusinessSheet::Kind::Company, "Dr. ROY", "", 480, ""}};
        for (const Sheet &sheet : sheets) {
            const auto book = register_workbooks::business(*db, sheet.kind, laboratory(), rangeOf(March4, March5),
                                                           sheet.doctor, sheet.salesPerson);
            QVERIFY(book);
            const Cells cells(cellsOf(*book));
            const int total = cells.rowHolding(4, QStringLiteral("GRAND TOTAL"));
            QCOMPARE(total, BusinessSheet::FirstBillRow + 4);
            QCOMPARE(cells.number(6, total), cells.sum(6, BusinessSheet::FirstBillRow, total - 1));
            QCOMPARE(cells.number(6, total), sheet.total);
            const int cancelled = sheet.kind == BusinessSheet::Kind::Doctor ? cells.rowHolding(2, QStringLiteral("3"))
                                                                            : BusinessSheet::FirstBillRow + 1;
            QCOMPARE(cells.number(6, cancelled), 0.0);
            QCOMPARE(cells.text(6, total + 2), sheet.cut);
        }
    }

    void duesList_data() { PATHLAB_ENGINE_ROWS() }
    void duesList()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        aWeekOfWork(*db);
        const QList<QStringList> grid = dues_list::list(*db, March4, March5);
        const auto cell = [&](int row, int column) { return grid.value(row - 1).value(column - 1).toDouble(); };
        const auto sum = [&](int column) {
            double total = 0;
            for (int row = 1; row <= 5; ++row)
                total += cell(row, column);
            return total;
        };
        // Bill 3 is row 3: nothing billed, paid or due.
        QCOMPARE(grid.value(2).mid(3, 6), QStringList(6, QStringLiteral("0")));
        QCOMPARE(sum(4), Sale);
        QCOMPARE(sum(5), Discount);
        QCOMPARE(sum(6), Net);
        QCOMPARE(sum(9), PaidAtBilling);
        QCOMPARE(grid.value(7).value(5), QStringLiteral("TOTAL"));
        QCOMPARE(cell(8, 9), sum(9));
        // The collection of the day, then the final total: the dues of the bills and the money received.
        QCOMPARE(grid.value(9).value(9), QStringLiteral("150"));
        QCOMPARE(grid.value(12).value(5), QStringLiteral("TOTAL"));
        QCOMPARE(cell(13, 8), sum(8));
        QCOMPARE(cell(13, 8), Due);
        QCOMPARE(cell(13, 11), cell(13, 10) + cell(8, 9));

        // The dues list's workbooks read the same bills.
        const auto billWise = dues_sheets::billWise(*db, laboratory(), rangeOf(March4, March5));
        QVERIFY(billWise);
        const Cells bills(cellsOf(*billWise));
        const int total = bills.rowHolding(4, QStringLiteral("GRAND TOTAL"));
        for (const auto &[column, figure] : {std::pair{5, Sale}, {7, Discount}, {8, Net}}) {
            QCOMPARE(bills.number(column, total), bills.sum(column, 6, total - 1));
            QCOMPARE(bills.number(column, total), figure);
        }
        const Cells doctors(cellsOf(dues_sheets::doctorWise(*db, laboratory(), rangeOf(March4, March5))));
        const int grand = doctors.rowHolding(4, QStringLiteral("GRAND TOTAL"));
        double subTotals = 0;
        for (int row = doctors.rowHolding(4, QStringLiteral("Sub Total")); row > 0 && row < grand;
             row = doctors.rowHolding(4, QStringLiteral("Sub Total"), row + 1))
            subTotals += doctors.number(5, row);
        QCOMPARE(doctors.number(5, grand), subTotals);
        QCOMPARE(doctors.number(5, grand), Sale);
    }

    void orderSlipsAndGridRegister_data() { PATHLAB_ENGINE_ROWS() }
    void orderSlipsAndGridRegister()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        aWeekOfWork(*db);
        // The cancelled bill's CBC and LFT are no tests sold.
        const order_slips::Summary summary = order_slips::summary(*db, March4, March5);
        QCOMPARE(rowsOf(summary.rows), (QStringList{"|CBC|2|300|600", "|ESR|2|100.5|201", "|LFT|1|450|450",
                                                     "|------------|-----|----|-----", "|TOTAL|-----|----|1251"}));
        QCOMPARE(double(summary.total), Sale);
        const ReportRows details = order_slips::details(*db, March4, March5, QStringLiteral("CBC"));
        QStringList references;
        for (int row = 0; row < details.count(); ++row)
            if (details.value(row, QStringLiteral("BILL_DT")).toString().contains(QLatin1Char('.')))
                references << details.value(row, QStringLiteral("BILL_NO")).toString();
        QCOMPARE(references, (QStringList{"1", "5"}));

        // The grid register lists the cancelled lines at 0; its sub-total and total add up.
        const QList<grid_register::Row> grid = grid_register::fill(*db, March4, March5, QString());
        double lines = 0;
        double subTotal = -1, cut = -1, total = -1;
        for (const grid_register::Row &row : grid) {
            if (row.cells[7] == QLatin1String("Sub Total"))
                subTotal = row.cells[8].toDouble();
            else if (row.cells[7].startsWith(QLatin1String("Cut %")))
                cut = row.cells[8].toDouble();
            else if (row.cells[7] == QLatin1String("TOTAL"))
                total = row.cells[8].toDouble();
            else if (row.cells[9] == bill_cancel::Remark)
                QCOMPARE(row.cells[8], QStringLiteral("0"));
            else
                lines += row.cells[8].toDouble();
        }
        QCOMPARE(subTotal, lines);
        QCOMPARE(subTotal, Sale);
        QCOMPARE(total, subTotal - cut);
    }

    // The money of the two days, wherever a register shows it: what was paid
    // on the bills that count when they were made and collected on them since.
    // The cancelled bill brings neither its payment nor its collection.
    void everyRegisterCountsTheSameCash_data() { PATHLAB_ENGINE_ROWS() }
    void everyRegisterCountsTheSameCash()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        aWeekOfWork(*db);
        QCOMPARE(db->scalar("SELECT SUM(DUES_RECE) FROM RECEIVE").toDouble(),
                 CollectedOnCountedBills + CollectedOnCancelledBill);

        // The dues list: the collection block, its total and the money received.
        const QList<QStringList> grid = dues_list::list(*db, March4, March5);
        const auto cell = [&](int row, int column) { return grid.value(row - 1).value(column - 1); };
        int finalRow = 0;
        double listed = 0;
        for (int row = 10; row <= grid.size() && !finalRow; ++row) {
            if (cell(row, 6) == QLatin1String("TOTAL"))
                finalRow = row;
            else
                listed += cell(row, 10).toDouble();
        }
        QVERIFY(finalRow > 0);
        QCOMPARE(listed, CollectedOnCountedBills);
        QCOMPARE(cell(finalRow, 10).toDouble(), CollectedOnCountedBills);
        QCOMPARE(cell(finalRow, 11).toDouble(), Cash);
        double paidOnBills = 0;
        for (int row = 1; row <= 5; ++row)
            paidOnBills += cell(row, 7).toDouble();
        QCOMPARE(paidOnBills, Cash);

        // The sales sheets: the collections listed, their total and the total cash.
        const auto cashOf = [](const Cells &sheet, double grandCash) {
            const int title = sheet.rowHolding(3, QStringLiteral("DUES COLLECTION FROM 04/03/2024 TO 05/03/2024"));
            const int collected = sheet.rowHolding(6, QStringLiteral("TOTAL DUES COLLECTION"));
            const int cash = sheet.rowHolding(6, QStringLiteral("TOTAL CASH(SALE+DUE COLLECTION)"));
            QVERIFY(title > 0 && collected > title && cash > collected);
            QCOMPARE(sheet.sum(9, title + 1, collected - 1), CollectedOnCountedBills);
            QCOMPARE(sheet.number(9, collected), CollectedOnCountedBills);
            QCOMPARE(grandCash, PaidAtBilling);
            QCOMPARE(sheet.number(9, cash), Cash);
        };
        const auto billWise = register_workbooks::billWise(*db, everyColumn(), rangeOf(March4, March5), QString());
        QVERIFY(billWise);
        const Cells bills(cellsOf(*billWise));
        cashOf(bills, bills.number(bills.columnHeaded(4, QStringLiteral("CASH REC.")),
                                   bills.rowHolding(4, QStringLiteral("GRAND TOTAL"))));
        const auto billAndItem = register_workbooks::billAndItem(*db, laboratory(), rangeOf(March4, March5), QString(),
                                                                 QString());
        QVERIFY(billAndItem);
        const Cells items(cellsOf(*billAndItem));
        cashOf(items, items.number(10, items.rowHolding(4, QStringLiteral("GRAND TOTAL"))));

        // The stock register's bill totals: what was paid at billing.
        const ReportRows totals =
            stock_reports::billWise(*db, {March4, March5}, 100, stock_reports::BillTotals::Sales);
        double payments = 0;
        for (int row = 0; row < totals.count(); ++row)
            payments += numberIn(totals, row, QStringLiteral("payment"));
        QCOMPARE(payments, PaidAtBilling);
    }

    void profitAndLossAndStockRegister_data() { PATHLAB_ENGINE_ROWS() }
    void profitAndLossAndStockRegister()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        aWeekOfWork(*db);
        const Cells pl(cellsOf(purchase_sheets::profitAndLoss(*db, laboratory(), rangeOf(March4, March5))));
        QCOMPARE(pl.number(5, 10), Sale);
        QCOMPARE(pl.number(5, 11), 200.0);
        QCOMPARE(pl.number(5, 13), pl.number(5, 10) - pl.number(5, 11));

        const stock_reports::Range range{March4, March5};
        const stock_reports::Result sold = stock_reports::ITCAL(*db, range, 100, stock_reports::SaleLines::Bills);
        QCOMPARE(rowsOf(sold.rows), (QStringList{"|TESTS|-----|----|-----", "1|CBC|2|300|600", "1|ESR|2|100.5|201",
                                                  "1|LFT|1|450|450", "|------------|-----|----|-----",
                                                  "|TOTAL|-----|----|1251"}));
        QCOMPARE(double(sold.total), Sale);

        // REAGENT: 10 bought, 2 for each CBC sold; the cancelled CBC consumed nothing.
        const stock_reports::Result stock = stock_reports::ITST(*db, range, 100);
        QCOMPARE(stock.rows.count(), 1);
        QCOMPARE(numberIn(stock.rows, 0, QStringLiteral("PUR")), 10.0);
        QCOMPARE(numberIn(stock.rows, 0, QStringLiteral("SALE")), 4.0);
        QCOMPARE(numberIn(stock.rows, 0, QStringLiteral("STOCK")), 6.0);

        // The bill totals: the cancelled bill's row holds nothing.
        const ReportRows totals = stock_reports::billWise(*db, range, 100, stock_reports::BillTotals::Sales);
        double gross = 0, net = 0;
        for (int row = 0; row < totals.count(); ++row) {
            gross += numberIn(totals, row, QStringLiteral("gross"));
            net += numberIn(totals, row, QStringLiteral("net_amount"));
            if (totals.value(row, QStringLiteral("BILL_NO")).toLongLong() == 3)
                for (const char *figure : {"gross", "discount", "net_amount", "payment", "dues"})
                    QCOMPARE(numberIn(totals, row, QString::fromLatin1(figure)), 0.0);
        }
        QCOMPARE(gross, Sale);
        QCOMPARE(net, Net);
    }
};

PATHLAB_TEST(RegistersAgreeTest)
#include "registers_agree_test.moc"
