/*
 * Builds the saved bill 15 that tests of the saved-bill windows share, and drives those windows to
 * it by keyboard. A test picks a laboratory by its place in the table, stores the bill, applies
 * today's settings and opens a window. One calculation, moneyOf, gives the expected figures for
 * storing and for checking, so both sides agree. Stored rows are read back as plain text, which
 * lets a test compare them before and after a window saves.
 */
#include "billing/saved/made_bill.h"

#include "billing/bill/bill_totals.h"
#include "billing/dues/dues_receipt.h"
#include "data/database.h"
#include "data/settings.h"
#include "support/test_databases.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTest>

namespace made_bill {

using Mode = FRMBILL::Mode;


const char *const Totals = "SELECT gross, discount, net_amount, payment, amt_refund FROM DSALE WHERE BILL_NO = ?";
const char *const Receipts =
    "SELECT BL_TOT, BL_DISC, BL_NET, DUES_RECE, DUES_BAL FROM RECEIVE WHERE DREC_NO = ? ORDER BY DUES_RECE";

namespace {

// The numbers after the name are madeAsPercent, openedAsPercent, salesPersonHandsOn and
// referencesPerDay; those left out keep the struct's defaults. Tests carry a row's place as "lab"
// and print its name, so each name has to stay distinct.
constexpr Laboratory Laboratories[]{
    {"amounts", 0, 0},
    {"percents", 1, 1},
    {"amounts, then percents", 0, 1},
    {"percents, then amounts", 1, 0},
    {"amounts, the sales person hands on to the preview", 0, 0, 1},
    {"percents, then amounts, the sales person hands on to the preview", 1, 0, 1},
    {"amounts, then percents, references per day", 0, 1, 0, 1},
    {"amounts, a total typed", 0, 0, 0, 0, true},
    {"percents, then amounts, a total typed", 1, 0, 0, 0, true},
};

const char *const LinesMoney = "SELECT SL, AMOUNT, TOT_AMT, DISCP, DISCOUNT, D_COL_CH, PAYMENT, DUE_AMT FROM SALES "
                               "WHERE BILL_NO = ? ORDER BY SL";

// The caption the discount box shows: the percent where the bill's discount
// was given as one, else the window's own caption of an amount.
QString discountCaption(const Laboratory &lab, Mode mode)
{
    // openedAsPercent plays no part: a bill made in percent and opened under amounts still expects
    // this caption, in whichever window. The trailing space belongs to the compared text.
    if (lab.madeAsPercent)
        return QStringLiteral("DIS. % ");
    return mode == Mode::EditAndCancel ? QStringLiteral("DISCOUNT") : QStringLiteral("Disc.");
}

} // namespace

std::span<const Laboratory> laboratories()
{
    return Laboratories;
}

// A total of 400 gives 40 off, 400 - 40 + 50 = 410 net and 410 - 100 - 60 = 250 due; a typed 350
// gives 35, 365 and 205. Both totals divide by ten without a remainder.
Money moneyOf(const Laboratory &lab)
{
    Money m;
    m.total = lab.typedTotal ? 350 : 400;
    m.discount = m.total / 10;
    m.net = m.total - m.discount + 50;
    m.due = m.net - 100 - 60;
    return m;
}

QString discountBox(const Laboratory &lab)
{
    return lab.madeAsPercent ? QStringLiteral("10") : QString::number(moneyOf(lab).discount);
}

void store(Database &db, const Laboratory &lab)
{
    const Money m = moneyOf(lab);
    StoredBill bill;
    bill.lines = {{"CBC", "1", "300", "300"}, {"ESR", "1", "100", "100"}};
    bill.total = QString::number(m.total);
    bill.discount = discountBox(lab);
    bill.discountAmount = float(m.discount);
    bill.collectionCharge = QStringLiteral("50");
    bill.paid = QStringLiteral("100");
    ::store(db, bill);
    // The receipt of 60 brings the due down from 310 to 250 for a total of 400. The check after it
    // expects the payment still at 100, and the discount column as the box's figure: 10 for a
    // percent bill, not 40.
    QVERIFY(dues_receipt::record(db, 15, 60, QDate::currentDate()));
    QCOMPARE(rowsOf(db, Totals),
             QStringList(QStringLiteral("%1|%2|%3|100|0").arg(m.total).arg(discountBox(lab)).arg(m.net)));
}

void applySettings(Settings &settings, const Laboratory &lab)
{
    settings.D_EDFM = 1;
    settings.D_DIS_PER = qint16(lab.openedAsPercent);
    settings.D_P_P = qint16(lab.salesPersonHandsOn);
    settings.D_REF_DT = qint16(lab.referencesPerDay);
}

// Rows run by engine, then window, then laboratory: two windows make 18 rows for each engine.
void addRows(std::initializer_list<Window> windows)
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("lab");
    for (const QString &engine : test_databases::engines())
        for (const Window &window : windows)
            for (int lab = 0; lab < int(std::size(Laboratories)); ++lab)
                QTest::addRow("%s, %s, %s", qPrintable(engine), window.name, Laboratories[lab].name)
                    << engine << window.mode << lab;
}

std::span<const Window> rewritingWindows()
{
    // Static, so that the returned span still points at live rows after the call.
    static constexpr Window Rewriting[]{{"edit and cancel", Mode::EditAndCancel}, {"bill edit", Mode::BillEdit}};
    return Rewriting;
}

QStringList rowsOf(Database &db, const char *sql)
{
    QStringList rows;
    for (const QSqlRecord &row : db.rows(QString::fromLatin1(sql), {15})) {
        QStringList values;
        for (int i = 0; i < row.count(); ++i) {
            bool number = false;
            // Text that doesn't parse as a number, an empty value included, is kept as it is. The
            // rest loses its trailing zeros, so 300.00 and 300 both read "300"; QString::number
            // keeps six significant digits, enough for these amounts.
            const double value = row.value(i).toString().toDouble(&number);
            values << (number ? QString::number(value) : row.value(i).toString());
        }
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList storedMoney(Database &db)
{
    return rowsOf(db, LinesMoney) + rowsOf(db, Totals) + rowsOf(db, Receipts);
}

void openOnBill15(EditSession &s, Mode mode, const QDate &billDate)
{
    s.open();
    FRMBILL &b = s.bill();
    if (mode == Mode::BillCancel) {
        s.loadNumber(QStringLiteral("15"));
    } else if (mode == Mode::BillEdit && billDate != QDate::currentDate()) {
        s.focus(b.TXTREF);
        // The reference is typed first but not confirmed: Backtab goes to the date, Return there
        // comes back, and only the second Return, with both fields filled, asks for the bill.
        QTest::keyClicks(b.TXTREF, QStringLiteral("7"));
        QTest::keyClick(b.TXTREF, Qt::Key_Backtab);
        QTRY_VERIFY(b.TXTRDT->hasFocus());
        QTest::keyClick(b.TXTRDT, Qt::Key_Home);
        QTest::keyClicks(b.TXTRDT, billDate.toString(QStringLiteral("ddMMyyyy")));
        QTest::keyClick(b.TXTRDT, Qt::Key_Return);
        QTRY_VERIFY(b.TXTREF->hasFocus());
        QTest::keyClick(b.TXTREF, Qt::Key_Return);
    } else {
        s.focus(b.TXTREF);
        s.loadReference(QStringLiteral("7"));
    }
    QTRY_COMPARE(b.txtkot->text(), QStringLiteral("15"));
}

void openAgain(EditSession &s, Mode mode, const Laboratory &lab)
{
    const Money m = moneyOf(lab);
    // Set before the window opens, since these settings change what it loads.
    applySettings(s.settings(), lab);
    openOnBill15(s, mode);
    FRMBILL &b = s.bill();
    QCOMPARE(b.LBLDIS_C->text(), discountCaption(lab, mode));
    QCOMPARE(b.txtdisp->text(), discountBox(lab));
    if (mode == Mode::BillDelete) { // its figures are worked out when the discount is confirmed
        s.focus(b.txtdisp);
        QTest::keyClick(b.txtdisp, Qt::Key_Return);
    }
    // Rupees in every case: a percent bill shows 10 in the box and 40 here.
    QCOMPARE(b.lbldisamt->text(), bill_totals::money(m.discount));
}

} // namespace made_bill
