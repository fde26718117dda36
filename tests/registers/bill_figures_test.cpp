#include "register_fixture.h"

#include "billing/bill/bill_save.h"
#include "billing/bill/bill_totals.h"
#include "billing/dues/dues_receipt.h"
#include "data/database.h"
#include "data/settings.h"
#include "output/layouts/report_rows.h"
#include "purchase/stock/stock_reports.h"
#include "registers/dues/dues_list.h"
#include "registers/dues/dues_sheets.h"
#include "registers/workbooks/register_workbooks.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

const QDate March5(2024, 3, 5);

struct Billed
{
    QString name;
    QString amount;
    QString place = QStringLiteral("IN SIDE");
};

// A bill as the billing window takes it: its tests, the three money boxes as
// typed, the discount box read as a percent or as rupees; and what is handed
// over later at the dues window.
struct Bill
{
    QList<Billed> tests;
    bool percent = false;
    QString discount = QStringLiteral("0");
    QString charge = QStringLiteral("0");
    QString paid = QStringLiteral("0");
    qint64 handedLater = 0;
};

// What every sheet must show of that bill, as the bill works it out.
struct Figures
{
    double amount;   // the lines' amounts
    double outside;  // of them, the outside laboratory's
    double discount; // in rupees
    double net;      // the amount less the discount, in whole rupees as the bill rounds it
    double owed;     // the net with the collection charge: what the bill asks for
    double paid;     // booked when the bill was made
    double collected; // booked at the dues window since
    double dues;     // what the bill still owes
    QString cut;     // the doctor's 10 % of the net
};

// The bill stored as the billing window stores it, its figures worked out by
// the window's own calculation, then the later payment taken at the dues window.
void store(Database &db, const Bill &b)
{
    bill_save::Bill bill;
    for (const Billed &test : b.tests) {
        bill_lines::Line line;
        line[bill_lines::TestName] = line[bill_lines::ShortName] = test.name;
        line[bill_lines::Qty] = QStringLiteral("1");
        line[bill_lines::Rate] = line[bill_lines::Amount] = test.amount;
        line[bill_lines::TestPlace] = test.place;
        line[bill_lines::DoctorPercent] = QStringLiteral("10");
        bill.lines << line;
    }
    while (bill.lines.size() < bill_lines::Lines)
        bill.lines << bill_lines::Line{};
    const bill_totals::Gross gross = bill_totals::gross(bill.lines);
    const bill_totals::Entry entry{gross.total, b.percent, b.discount, b.charge, b.paid};
    const bill_totals::Figures f = bill_totals::figures(entry);
    bill_save::Header &h = bill.header;
    h.billNumber = h.reference = QStringLiteral("1");
    h.billDate = h.medicalDate = March5;
    h.name = QStringLiteral("RAVI KUMAR");
    h.doctor = QStringLiteral("Dr. ROY");
    h.salesPerson = QStringLiteral("Mr. MEHTA");
    h.shortNames = gross.shortNames;
    h.total = bill_totals::totalBoxText(QString::number(gross.total));
    h.discount = f.discountBox;
    h.discountAmount = f.discountAmount;
    h.collectionCharge = f.collectionBox;
    h.net = f.netLabel;
    h.paid = f.paidBox;
    h.due = f.dueLabel;
    h.refund = f.refundLabel;
    h.outsideAmount = gross.outsideAmount;
    bill.figures = entry;
    const bill_save::Outcome saved = bill_save::save(db, bill, {"ADMIN", "SADM", QTime(10, 15)}, {});
    QVERIFY2(!saved.refusal, qPrintable(saved.refusal.value_or(QString())));
    if (b.handedLater > 0)
        QVERIFY(dues_receipt::record(db, saved.billNumber, b.handedLater, March5));
}

// A workbook's cells by column letter and row.
class Cells
{
public:
    explicit Cells(const QHash<QString, QString> &cells) : m_cells(cells) {}
    QString text(const QString &cell) const { return m_cells.value(cell); }
    double number(const QString &cell) const { return m_cells.value(cell).toDouble(); }
    // The column letter whose cell in `row` holds `text`; empty when none.
    QString columnHolding(int row, const QString &text) const
    {
        for (char column = 'A'; column <= 'Z'; ++column)
            if (m_cells.value(QStringLiteral("%1%2").arg(QLatin1Char(column)).arg(row)) == text)
                return QString(QLatin1Char(column));
        return {};
    }
    // The first row holding `text` in `column`; 0 when none.
    int rowHolding(const QString &column, const QString &text) const
    {
        for (int row = 1; row <= 100; ++row)
            if (m_cells.value(column + QString::number(row)) == text)
                return row;
        return 0;
    }

private:
    QHash<QString, QString> m_cells;
};

double numberIn(const ReportRows &rows, const char *column)
{
    return rows.value(0, QString::fromLatin1(column)).toString().toDouble();
}

} // namespace

Q_DECLARE_METATYPE(Bill)
Q_DECLARE_METATYPE(Figures)

// One bill, as each register shows it: every sheet's net is the amount less
// the discount as the bill rounds it, the dues are what the bill owes with its
// collection charge, the doctor's cut is taken of the nets alone, and money
// handed back is no cash.
class BillFiguresTest : public QObject
{
    Q_OBJECT
private slots:
    void everySheetShowsTheBillsFigures_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<Bill>("bill");
        QTest::addColumn<Figures>("figures");
        const QList<Billed> cbcAndEsr{{"CBC", "300"}, {"ESR", "100"}};
        const QList<std::tuple<const char *, Bill, Figures>> cases{
            {"40 off, no charge, part paid", {cbcAndEsr, false, "40", "0", "100"},
             {400, 0, 40, 360, 360, 100, 0, 260, "36.00"}},
            {"40 off, charge 50, part paid", {cbcAndEsr, false, "40", "50", "100"},
             {400, 0, 40, 360, 410, 100, 0, 310, "36.00"}},
            // 10 % of 705 is 70.5: 634.5 nets 634, and with the charge the bill asks 684.
            {"10 % off with a half rupee, charge 50", {{{"LIPID", "405"}, {"CBC", "300"}}, true, "10", "50", "301"},
             {705, 0, 70.5, 634, 684, 301, 0, 383, "63.40"}},
            // 10 % of 675 is 67.5: 607.5 nets 608.
            {"10 % off with a half rupee, no charge", {{{"LIPID", "375"}, {"CBC", "300"}}, true, "10", "0", "0"},
             {675, 0, 67.5, 608, 608, 0, 0, 608, "60.80"}},
            // The lines make 400.5, the bill 400: 380.5 nets 380, 430 with the charge, all paid.
            {"a half rupee line, paid in full with the charge",
             {{{"CBC", "300"}, {"ESR", "100.5"}}, false, "20", "50", "430"}, {400.5, 0, 20, 380, 430, 430, 0, 0, "38.00"}},
            {"an outside test, cleared at the dues window",
             {{{"CBC", "300"}, {"THYROID", "500", "OUTSIDE"}}, false, "0", "50", "100", 750},
             {800, 500, 0, 800, 850, 100, 750, 0, "80.00"}},
            // 500 handed over on a net of 400: 100 goes back, 400 is paid.
            {"paid above the net", {cbcAndEsr, false, "0", "0", "500"}, {400, 0, 0, 400, 400, 400, 0, 0, "40.00"}},
            // 1000 handed over at the dues window on a due of 150: 850 goes back.
            {"paid above the due at the dues window", {cbcAndEsr, false, "0", "50", "300", 1000},
             {400, 0, 0, 400, 450, 300, 150, 0, "40.00"}},
        };
        for (const QString &engine : test_databases::engines())
            for (const auto &[name, bill, figures] : cases)
                QTest::addRow("%s, %s", qPrintable(engine), name) << engine << bill << figures;
    }
    void everySheetShowsTheBillsFigures()
    {
        QFETCH(QString, engine);
        QFETCH(Bill, bill);
        QFETCH(Figures, figures);
        auto db = test_databases::freshWithSchema(engine);
        store(*db, bill);
        addDoctor(*db, "ROY", "Dr.", 10);
        const register_range::Range day = rangeOf(March5, March5);
        const Figures &f = figures;

        // The sales register's bill-wise sheet, every column on.
        Settings every = everyColumn();
        every.D_RPT_OUT = 1;
        const auto billWise = register_workbooks::billWise(*db, every, day, QString());
        QVERIFY(billWise);
        const Cells bills(cellsOf(*billWise));
        const auto billCell = [&](const char *heading) {
            const QString column = bills.columnHolding(4, QString::fromLatin1(heading));
            return bills.number(column + QStringLiteral("6"));
        };
        QCOMPARE(billCell("AMOUNT"), f.amount);
        QCOMPARE(billCell("TEST AMT_OUT"), f.outside);
        QCOMPARE(billCell("DISCOUNT"), f.discount);
        QCOMPARE(billCell("NET AMOUNT"), f.net);
        QCOMPARE(billCell("CASH REC."), f.paid);
        QCOMPARE(billCell("DUES"), f.dues);
        QCOMPARE(bills.number("I" + QString::number(bills.rowHolding("F", "TOTAL DUES COLLECTION"))), f.collected);
        QCOMPARE(bills.number("I" + QString::number(bills.rowHolding("F", "TOTAL CASH(SALE+DUE COLLECTION)"))),
                 f.paid + f.collected);

        // The bill-and-item sheet: the bill's TOTAL row.
        const auto billAndItem = register_workbooks::billAndItem(*db, laboratory(1), day, QString(), QString());
        QVERIFY(billAndItem);
        const Cells items(cellsOf(*billAndItem));
        const QString total = QString::number(items.rowHolding("E", "TOTAL"));
        QCOMPARE(items.number("F" + total), f.amount);
        QCOMPARE(items.number("H" + total), f.discount);
        QCOMPARE(items.number("I" + total), f.net);
        QCOMPARE(items.number("J" + total), f.outside);
        QCOMPARE(items.number("K" + total), f.paid);
        QCOMPARE(items.number("L" + total), f.dues);

        // The doctor-wise sheet and its cut, the company-wise sheet: the net alone.
        const auto doctor = register_workbooks::business(*db, BusinessSheet::Kind::Doctor, laboratory(), day,
                                                         QStringLiteral("Dr. ROY"), QString());
        QVERIFY(doctor);
        const Cells doctors(cellsOf(*doctor));
        QCOMPARE(doctors.number("F8"), f.net);
        QCOMPARE(doctors.number("F10"), f.net);
        QCOMPARE(doctors.text("D12"), QStringLiteral("CUT @ "));
        QCOMPARE(doctors.text("F12"), f.cut);
        const auto company = register_workbooks::business(*db, BusinessSheet::Kind::Company, laboratory(), day,
                                                          QStringLiteral("Dr. ROY"), QString());
        QVERIFY(company);
        QCOMPARE(Cells(cellsOf(*company)).number("F8"), f.net);

        // The dues list: the net the bill stores, with its charge; paid at billing and since; the dues.
        const QList<QStringList> grid = dues_list::list(*db, March5, March5);
        QCOMPARE(grid.first().mid(3, 6),
                 (QStringList{QString::number(f.amount), QString::number(f.discount), QString::number(f.owed),
                              QString::number(f.paid + f.collected), QString::number(f.dues),
                              QString::number(f.paid)}));
        // The dues list's bill-wise sheet.
        const auto duesSheet = dues_sheets::billWise(*db, laboratory(), day);
        QVERIFY(duesSheet);
        const Cells dues(cellsOf(*duesSheet));
        QCOMPARE(dues.number("E6"), f.amount);
        QCOMPARE(dues.number("G6"), f.discount);
        QCOMPARE(dues.number("H6"), f.net);

        // The stock register's bill-wise sale report: the discount in rupees, the net the bill stores.
        const ReportRows totals =
            stock_reports::billWise(*db, {March5, March5}, 100, stock_reports::BillTotals::Sales);
        QCOMPARE(totals.count(), 1);
        QCOMPARE(numberIn(totals, "discount"), f.discount);
        QCOMPARE(numberIn(totals, "net_amount"), f.owed);
        QCOMPARE(numberIn(totals, "payment"), f.paid);
    }
};

PATHLAB_TEST(BillFiguresTest)
#include "bill_figures_test.moc"
