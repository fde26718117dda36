/*
 * Checks that the stock figures stay the same when bills are cleared. One purchase, one
 * formulation and three bills give known figures, which are read from the stock register's report
 * before and after one of four ways of clearing. stockLine turns a report into a single text, so
 * the readings compare directly, and the count of SALES lines left shows that the clearing really
 * happened. The bills must be stored before the first reading, and the report is run afresh for
 * each one.
 */
#include "admin/settings/frmclean.h"
#include "app/window_registry.h"
#include "billing/saved/frmdelrec.h"
#include "common/dates.h"
#include "common/password_hash.h"
#include "output/layouts/layout_render.h"
#include "output/print/preview_window.h"
#include "purchase/stock/frmstock.h"
#include "road_steps.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// RPT stores this as a hash, while the register is given the plain text, so both uses have to
// share one constant.
const QString Password = QStringLiteral("stock key");

// REAGENT: 100 bought on 1 March 2024; CBC uses two a test. Ten CBC billed
// on 5 March, five on 20 March, and seven on a bill of 6 March that was
// cancelled, which consume nothing.
void reagentAndBills(Database &db)
{
    db.exec("INSERT INTO SCHEEMR (SG_CODE, SG_NAME, GR_NAME, PRICE, TAX, OD_QTY) VALUES ('1', 'REAGENT', 'ML', 10, 0, 0)");
    db.exec("INSERT INTO frmu (item, qty, unit, rm_name, rm_qty) VALUES ('CBC', 1, 'TEST', 'REAGENT', 2)");
    db.exec("INSERT INTO PUR (BILL_NO, BILL_DT, SL, ITEM, QTY, RATE, AMOUNT) VALUES (1, '2024-03-01', 1, 'REAGENT', 100, 10, "
            "1000)");
    // These two bills count towards the stock: 10 + 5 = 15 tests.
    db.exec("INSERT INTO SALES (BILL_NO, BILL_DT, ITEM, QTY, AMOUNT) VALUES (1, '2024-03-05', 'CBC', 10, 3000), "
            "(3, '2024-03-20', 'CBC', 5, 1500)");
    // RPT_REM marks the bill as cancelled. If it counted, its 7 tests would use 14 more and March
    // would close at 56, not 70.
    db.exec("INSERT INTO SALES (BILL_NO, BILL_DT, ITEM, QTY, AMOUNT, RPT_REM) VALUES (2, '2024-03-06', 'CBC', 7, 2100, "
            "'CANCELLED')");
    db.exec("INSERT INTO DSALE (BILL_NO, BILL_DT) VALUES (1, '2024-03-05'), (2, '2024-03-06'), (3, '2024-03-20')");
    db.exec("UPDATE RPT SET DPASS = ?, DDISp = 100", {password_hash::hash(Password)});
}

FRMSTOCK *stockRegister(TestContext &t)
{
    auto *w = qobject_cast<FRMSTOCK *>(t.windows.show(QStringLiteral("FRMSTOCK")));
    // QVERIFY cannot be used in a function that returns a value, so an inactive window gives only
    // a warning, and a null result is left to the caller.
    if (w && !activated(w))
        qWarning("the stock register did not become active");
    return w;
}

// The stock register's line of REAGENT through the formulations, from `from`
// to `to`: opening, bought, used, closing.
QString stockLine(TestContext &t, const QString &from, const QString &to)
{
    FRMSTOCK *w = stockRegister(t);
    // Trouble is returned as text, so the caller's comparison fails and prints the reason.
    if (!w)
        return QStringLiteral("no stock register");
    w->TXTDT1->setText(from);
    w->txtdt2->setText(to);
    w->Option4->setChecked(true);
    w->Command1->click();
    const auto previews = w->findChildren<PreviewWindow *>();
    if (previews.size() != 1)
        return QStringLiteral("%1 reports").arg(previews.size());
    const RenderedPage &page = previews.front()->report().pages.front();
    QStringList line;
    // Texts found under the same name are joined by commas, so a second item on the page would
    // show up in the result.
    for (const char *figure : {"ITEM", "OP", "PUR", "SALE", "STOCK"})
        line << textsOn(page, QString::fromLatin1(figure)).join(QLatin1Char(','));
    // The preview is a child of the register and would be counted by a later reading, which
    // expects exactly one. It is deleted only after the page has been read.
    delete previews.front();
    return line.join(QLatin1Char('|'));
}

// "BILL" ticked in DATA CLEAR, wholly or from 1 to 10 March 2024.
void dataClear(TestContext &t, bool dateWise)
{
    auto *w = qobject_cast<FRMCLEAN *>(t.windows.show(QStringLiteral("FRMCLEAN")));
    QVERIFY(w && activated(w));
    w->Check2->click();
    (dateWise ? w->Option2 : w->Option1)->click();
    // The range takes in bills 1 and 2, of 5 and 6 March, but not bill 3 of 20 March. The dates
    // are filled in for the total clearing too.
    w->TXTDT1->setText("01/03/2024");
    w->TXTDT2->setText("10/03/2024");
    t.messages.answer(true);
    w->Command2->click();
    QCOMPARE(t.messages.shown, QStringList{"DATA IS CLEANED"});
}

// CLEAR DATA of the stock register, unlocked with F10 and the password.
void stockRegisterClear(TestContext &t)
{
    FRMSTOCK *w = stockRegister(t);
    QVERIFY(w);
    // F10 is sent to the date box, so that box gets the focus first. Command4 must be visible once
    // the password is entered.
    w->TXTDT1->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w->TXTDT1->hasFocus());
    QTest::keyClick(w->TXTDT1, Qt::Key_F10);
    QTest::keyClicks(w->TXTPASS, Password);
    QTest::keyClick(w->TXTPASS, Qt::Key_Return);
    QVERIFY(w->Command4->isVisible());
    t.messages.answer(true);
    w->Command4->click();
    QCOMPARE(t.messages.questions, QStringList{"DELETION CONFIRMED"});
}

// The old records of March 2024 deleted.
void purge(TestContext &t)
{
    auto *w = qobject_cast<FRMDELREC *>(t.windows.show(QStringLiteral("FRMDELREC")));
    QVERIFY(w && activated(w));
    // The whole month covers 5, 6 and 20 March, so all three bills fall within it.
    w->TXTDT1->setText("01/03/2024");
    w->txtdt2->setText("31/03/2024");
    t.messages.answer(true);
    w->Command1->click();
    QCOMPARE(t.messages.shown, QStringList{"RECORDS DELETED SUCESSFULLY"});
}

} // namespace

// Bills cleared by whichever window leave the stock as it stood: what their
// tests consumed stays consumed.
class ClearedBillsStockTest : public QObject
{
    Q_OBJECT
private slots:
    void clearedBillsLeaveTheStock_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("clearing");
        QTest::addColumn<int>("linesLeft"); // of SALES
        for (const QString &engine : test_databases::engines()) {
            // Returning the row lets each call below add its last column, the number of lines
            // left, with <<.
            const auto row = [&](const char *clearing) -> QTestData & {
                return QTest::addRow("%s, %s", qPrintable(engine), clearing) << engine << QString::fromLatin1(clearing);
            };
            row("data clear, total") << 0;
            // Only bill 3 of 20 March lies outside the range cleared, and it has one line.
            row("data clear, date wise") << 1;
            row("stock register clear data") << 0;
            row("old records deleted") << 0;
        }
    }
    void clearedBillsLeaveTheStock()
    {
        QFETCH(QString, engine);
        QFETCH(QString, clearing);
        QFETCH(int, linesLeft);
        TestContext t(engine);
        registerWindows(t.windows);
        t.session.LOGIN_USER = QStringLiteral("ADMIN");
        t.session.LOGIN_TYPE = QStringLiteral("SADM");
        reagentAndBills(t.main());
        // Opening 0, bought 100, used 15 x 2 = 30, closing 70.
        const QString march = QStringLiteral("REAGENT|0|100|30|70");
        // April opens with the 70 left from March and has no movement of its own.
        const QString april = QStringLiteral("REAGENT|70|0|0|70");
        // Reading the figures before the clearing as well shows that a later difference comes from
        // the clearing and not from the data.
        QCOMPARE(stockLine(t, "01/03/2024", "31/03/2024"), march);
        QCOMPARE(stockLine(t, "01/04/2024", "30/04/2024"), april);

        // The row names choose the window, so they must match the texts here. A name that fits no
        // branch ends in purge.
        if (clearing.startsWith("data clear"))
            dataClear(t, clearing.endsWith("date wise"));
        else if (clearing == "stock register clear data")
            stockRegisterClear(t);
        else
            purge(t);
        QCOMPARE(t.main().scalar("SELECT COUNT(*) FROM SALES").toInt(), linesLeft);

        QCOMPARE(stockLine(t, "01/03/2024", "31/03/2024"), march);
        QCOMPARE(stockLine(t, "01/04/2024", "30/04/2024"), april);
        // Up to 5 March only bill 1 counts: 10 x 2 = 20 used and 80 left. This fails if the use of
        // cleared bills is kept as one sum without its days.
        QCOMPARE(stockLine(t, "01/03/2024", "05/03/2024"), QStringLiteral("REAGENT|0|100|20|80"));
    }
};

PATHLAB_TEST(ClearedBillsStockTest)
#include "cleared_bills_stock_test.moc"
