/*
 * Drives the stock window from its date boxes to the printed preview, each test on a session with
 * its own database. Data and settings are written before open(), because the window reads its
 * percentage, tax and password when it opens. The tests then type dates, unlock the settings area
 * or choose a report type, press a button, and compare the messages, the focus, the rendered page
 * and the stored rows. stockFixture supplies one set of purchases and bills whose figures the
 * report tests share.
 */
#include "common/dates.h"
#include "common/password_hash.h"
#include "data/database.h"
#include "data/users.h"
#include "output/layouts/layout_render.h"
#include "output/print/preview_window.h"
#include "purchase/formulations/formulations.h"
#include "purchase/stock/frmstock.h"
#include "purchase/stock/stock_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTest>

namespace {

// The capital, the apostrophe and the space must reach the password box as typed, or the hash does
// not match.
const QString Password = QStringLiteral("Lab's key");

// Gives an empty name when nothing has the focus, so a lost focus shows up as a failed comparison
// and not as a crash.
QString focusName()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// A formulation of five tests using two of the reagent; 100 bought for 1000
// and 75 tests billed before April, 50 bought for 2000 and 50 billed in it.
void stockFixture(Database &db)
{
    // Two of the reagent for five tests is 0.4 for each test billed: 75 tests use 30 and 50 tests
    // use 20. The price of 10 and the OD_QTY of 5 differ from anything expected below, so a report
    // that used them would show.
    db.exec("INSERT INTO SCHEEMR (SG_CODE, SG_NAME, GR_NAME, PRICE, TAX, OD_QTY) VALUES ('1', 'REAGENT X', 'ML', 10, 0, 5)");
    db.exec("INSERT INTO frmu (item, qty, unit, rm_name, rm_qty) VALUES ('GLUCOSE', 5, 'TEST', 'REAGENT X', 2)");
    const auto bought = [&](const QDate &on, double qty, double amount) {
        db.exec("INSERT INTO PUR (BILL_NO, BILL_DT, ITEM, QTY, AMOUNT) VALUES (1, ?, 'REAGENT X', ?, ?)",
                {dates::toIso(on), qty, amount});
    };
    const auto billed = [&](const QDate &on, double qty) {
        db.exec("INSERT INTO SALES (BILL_NO, BILL_DT, ITEM, QTY, AMOUNT) VALUES (1, ?, 'GLUCOSE', ?, 100)",
                {dates::toIso(on), qty});
    };
    // The dates sit on the edges of April: a bill on 31 March belongs to the opening stock, while
    // a purchase on the 1st and a bill on the 30th count inside a report from 01/04 to 30/04.
    bought(QDate(2024, 3, 10), 100, 1000);
    billed(QDate(2024, 3, 31), 75);
    bought(QDate(2024, 4, 1), 50, 2000);
    billed(QDate(2024, 4, 30), 50);
}

} // namespace

// The stock register driven from the keyboard.
class FrmstockTest : public QObject
{
    Q_OBJECT
private slots:
    // The names are inserted as RAVI, ASHA and expected with ASHA first, so the list has to sort
    // them.
    void opensWithOnlyTheStockOffered()
    {
        StockSession s;
        s.db().exec("INSERT INTO WTM (wt_name) VALUES ('RAVI'), ('ASHA')");
        FRMSTOCK &w = s.open();
        QCOMPARE(w.windowTitle(), QStringLiteral("SALE REGISTER"));
        const QString today = dates::toDisplay(QDate::currentDate());
        QCOMPARE(w.TXTDT1->text(), today);
        QCOMPARE(w.txtdt2->text(), today);
        // The focus may arrive a moment after the window opens, so this comparison retries.
        QTRY_COMPARE(focusName(), QStringLiteral("TXTDT1"));
        // Compares two truths for each button: it must be visible if it is Option4 and hidden if
        // it is not.
        for (QRadioButton *o : w.Frame1->findChildren<QRadioButton *>())
            QVERIFY2(o->isVisible() == (o == w.Option4), qPrintable(o->objectName()));
        // The checked type is a hidden one. DISPLAY pressed without any choice therefore runs
        // Option1, the bill-wise sale, as displayAtOnceRunsTheBillWiseSale shows.
        QVERIFY(w.Option1->isChecked());
        QVERIFY(!w.Option4->isChecked());
        for (QWidget *locked : std::initializer_list<QWidget *>{w.Frame3, w.TXTPASS, w.TXTDIS, w.Command3, w.Command4,
                                                                w.List1, w.TXTRDTW, w.txttot})
            QVERIFY2(!locked->isVisible(), qPrintable(locked->objectName()));
        QCOMPARE(w.TXTDIS->text(), QStringLiteral("100")); // a new database scales at 100 %
        QCOMPARE(w.List1->count(), 2);
        QCOMPARE(w.List1->item(0)->text(), QStringLiteral("ASHA"));
    }

    // Both date boxes share one overlay, TXTRDTW. The first key typed on a box hides it and puts
    // the overlay in its place with that key in it; Enter completes the date, writes it to the box
    // and brings the box back.
    void datesAreTypedThroughTheOverlay()
    {
        StockSession s;
        FRMSTOCK &w = s.open();
        const QDate today = QDate::currentDate();
        s.focus(w.TXTDT1);
        QTest::keyClicks(w.TXTDT1, "5");
        QVERIFY(!w.TXTDT1->isVisible());
        QVERIFY(w.TXTRDTW->isVisible());
        QCOMPARE(w.TXTRDTW->geometry(), w.TXTDT1->geometry());
        QCOMPARE(w.TXTRDTW->text(), QStringLiteral("5"));
        QCOMPARE(focusName(), QStringLiteral("TXTRDTW"));
        QTest::keyClick(w.TXTRDTW, Qt::Key_Return);
        // A day alone is completed with the current month and year.
        QCOMPARE(w.TXTDT1->text(), dates::toDisplay(QDate(today.year(), today.month(), 5)));
        QVERIFY(w.TXTDT1->isVisible());
        QVERIFY(!w.TXTRDTW->isVisible());
        QCOMPARE(focusName(), QStringLiteral("TXTDT1"));

        // A text that is no date is refused; the box keeps its date.
        s.typeDate(w.txtdt2, "31/2");
        // February has no 31st. The overlay stays open with the focus and the refused text, so the
        // entry can be corrected in place.
        QCOMPARE(s.messages().shown, QStringList{"DATE IS NOT CORRECT"});
        QCOMPARE(focusName(), QStringLiteral("TXTRDTW"));
        // Four keys rub out the four characters of "31/2".
        for (int n = 0; n < 4; ++n)
            QTest::keyClick(w.TXTRDTW, Qt::Key_Backspace);
        // Four digits without separators read as day and month: 1204 is 12 April of the current
        // year.
        QTest::keyClicks(w.TXTRDTW, "1204");
        QTest::keyClick(w.TXTRDTW, Qt::Key_Return);
        QCOMPARE(w.txtdt2->text(), dates::toDisplay(QDate(today.year(), 4, 12)));
        // The overlay must write to the box it was opened on; the first box still shows the 5th.
        QCOMPARE(w.TXTDT1->text(), dates::toDisplay(QDate(today.year(), today.month(), 5)));

        // A two-digit year is widened, 24 to 2024.
        s.typeDate(w.TXTDT1, "01/04/24");
        QCOMPARE(w.TXTDT1->text(), QStringLiteral("01/04/2024"));
        QTest::keyClick(w.TXTDT1, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("txtdt2"));
        QTest::keyClick(w.txtdt2, Qt::Key_F10); // the settings open from the first box only
        QVERIFY(!w.Frame3->isVisible());
        QTest::keyClick(w.txtdt2, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("Command1"));
    }

    void settingsAreaBehindThePassword_data() { PATHLAB_ENGINE_ROWS() }
    // Follows the settings area through its states: opened with F10, refused, unlocked, a faulty
    // value, stored, then closed and opened again. The message counts along the way prove that the
    // steps between them told the person nothing more.
    void settingsAreaBehindThePassword()
    {
        QFETCH(QString, engine);
        StockSession s(engine);
        // DPASS holds a hash, not the password itself. The update has to come before open(), which
        // reads these values into the boxes.
        s.db().exec("UPDATE RPT SET DPASS = ?, DDISp = 70, VATP = 12.5", {password_hash::hash(Password)});
        FRMSTOCK &w = s.open();
        QCOMPARE(w.TXTDIS->text(), QStringLiteral("70"));
        QCOMPARE(w.TXTVAT->text(), QStringLiteral("12.5"));
        s.focus(w.TXTDT1);
        QTest::keyClick(w.TXTDT1, Qt::Key_F10);
        QVERIFY(w.Frame3->isVisible());
        QVERIFY(w.TXTPASS->isVisible());
        // F10 shows the frame with the password box, but the percentage stays hidden until the
        // password is accepted.
        QVERIFY(!w.TXTDIS->isVisible());
        QCOMPARE(focusName(), QStringLiteral("TXTPASS"));
        QTest::keyClicks(w.TXTPASS, "wrong");
        QTest::keyClick(w.TXTPASS, Qt::Key_Return);
        QCOMPARE(s.messages().shown, QStringList{"YOUR ARE NOT AUTHORISED"});
        QVERIFY(!w.Command3->isVisible());
        QVERIFY(!w.Command4->isVisible());

        s.retype(w.TXTPASS, Password);
        QTest::keyClick(w.TXTPASS, Qt::Key_Return);
        // Still the one message from the wrong password: the right one is accepted silently.
        QCOMPARE(s.messages().shown.size(), 1);
        for (QWidget *unlocked : std::initializer_list<QWidget *>{w.TXTDIS, w.Command3, w.Command4, w.TXTVAT, w.lblvat})
            QVERIFY2(unlocked->isVisible(), qPrintable(unlocked->objectName()));
        QCOMPARE(focusName(), QStringLiteral("TXTDIS"));
        s.retype(w.TXTDIS, "50");
        QTest::keyClick(w.TXTDIS, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("Command3"));

        // A VAT that is no number is refused naming the box, and nothing is stored.
        s.retype(w.TXTVAT, "abc");
        s.press(w.Command3);
        QCOMPARE(s.messages().shown.last(), QStringLiteral("VAT % IS NOT A NUMBER"));
        QCOMPARE(focusName(), QStringLiteral("TXTVAT"));
        // The percentage box already shows 50, but the stored value is still 70: a faulty VAT
        // stops the whole update, not just its own column.
        QCOMPARE(s.db().scalar("SELECT DDISp FROM RPT").toDouble(), 70.0);

        s.retype(w.TXTVAT, "18");
        s.press(w.Command3);
        const auto rpt = s.db().firstRow("SELECT DDISp, DPASS, VATP FROM RPT");
        QCOMPARE(rpt->value(0).toDouble(), 50.0);
        // The password box still holds what unlocked the area, and UPDATE stores it again as a
        // hash. The check therefore goes through unlockPasswordMatches and does not compare texts.
        QVERIFY(users::unlockPasswordMatches(rpt->value(1).toString(), Password));
        QCOMPARE(rpt->value(2).toDouble(), 18.0);
        for (QWidget *locked : std::initializer_list<QWidget *>{w.Frame3, w.TXTPASS, w.TXTDIS, w.Command3})
            QVERIFY2(!locked->isVisible(), qPrintable(locked->objectName()));
        // Storing closes the settings, but CLEAR DATA stays on show until the window is closed;
        // the reopened window below hides it again.
        QVERIFY(w.Command4->isVisible());
        QCOMPARE(focusName(), QStringLiteral("TXTDT1"));
        // The wrong password and the faulty VAT; a successful update adds no message.
        QCOMPARE(s.messages().shown.size(), 2);

        // Reopened, the window reads what was stored.
        s.press(w.Command2);
        // Closing may destroy the window or merely hide it; either counts as closed.
        QVERIFY(!s.existing() || !s.existing()->isVisible());
        FRMSTOCK &again = s.open();
        QCOMPARE(again.TXTDIS->text(), QStringLiteral("50"));
        QCOMPARE(again.TXTVAT->text(), QStringLiteral("18"));
        QVERIFY(!again.Command4->isVisible());
        QVERIFY(again.TXTPASS->text().isEmpty());
        // The password read at this opening unlocks; the VAT box comes back with it only then.
        s.focus(again.TXTDT1);
        QTest::keyClick(again.TXTDT1, Qt::Key_F10);
        QVERIFY(!again.TXTVAT->isVisible());
        QTest::keyClicks(again.TXTPASS, Password);
        QTest::keyClick(again.TXTPASS, Qt::Key_Return);
        QVERIFY(again.TXTVAT->isVisible());
        QCOMPARE(s.messages().shown.size(), 2);
    }

    // With the row present but its columns NULL, the percentage falls back to 70 and the VAT box
    // stays empty. A new database gives 100 instead, as the first test shows, so 70 can only come
    // from the window.
    void aSettingsRowWithoutValuesKeepsTheDesignValues()
    {
        StockSession s;
        s.db().exec("UPDATE RPT SET DDISp = NULL, VATP = NULL, DPASS = NULL");
        FRMSTOCK &w = s.open();
        QCOMPARE(w.TXTDIS->text(), QStringLiteral("70"));
        QVERIFY(w.TXTVAT->text().isEmpty());
    }

    // Without a settings row an empty password is refused. This differs from a row whose password
    // is empty, which opens the settings in clearDataNeedsAPasswordSomebodySet.
    void noSettingsRowKeepsTheAreaLocked()
    {
        StockSession s;
        s.db().exec("DELETE FROM RPT");
        FRMSTOCK &w = s.open();
        QCOMPARE(w.TXTDIS->text(), QStringLiteral("70"));
        s.focus(w.TXTDT1);
        QTest::keyClick(w.TXTDT1, Qt::Key_F10);
        QTest::keyClick(w.TXTPASS, Qt::Key_Return);
        QCOMPARE(s.messages().shown, QStringList{"YOUR ARE NOT AUTHORISED"});
        QVERIFY(!w.Command3->isVisible());
    }

    void clearDataEmptiesTheBillsAndTheirReceipts_data() { PATHLAB_ENGINE_ROWS() }
    // One row goes into each of the four tables to be emptied, and one into PUR, which must
    // survive. A password is set first because CLEAR DATA stays locked without one.
    void clearDataEmptiesTheBillsAndTheirReceipts()
    {
        QFETCH(QString, engine);
        StockSession s(engine);
        s.db().exec("UPDATE RPT SET DPASS = ?", {password_hash::hash(Password)});
        s.db().exec("INSERT INTO SALES (BILL_NO, ITEM) VALUES (1, 'CBC')");
        s.db().exec("INSERT INTO DSALE (BILL_NO) VALUES (1)");
        s.db().exec("INSERT INTO kot (kot_no) VALUES (4)");
        s.db().exec("INSERT INTO RECEIVE (DREC_NO, DUES_RECE, REC_DT) VALUES (1, 150, '2024-03-05')");
        s.db().exec("INSERT INTO PUR (BILL_NO) VALUES (1)");
        FRMSTOCK &w = s.open();
        s.focus(w.TXTDT1);
        QTest::keyClick(w.TXTDT1, Qt::Key_F10);
        QTest::keyClicks(w.TXTPASS, Password);
        QTest::keyClick(w.TXTPASS, Qt::Key_Return);
        // A table name cannot be bound as a value, so it is put into the text; the callers pass
        // literals.
        const auto count = [&](const char *table) {
            return s.db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
        };
        // The answer is set before the press, because the question is asked while the button's
        // handler runs. Answered with no, the four rows stay.
        s.messages().answer(false);
        s.press(w.Command4);
        QCOMPARE(count("SALES") + count("DSALE") + count("kot") + count("RECEIVE"), 4);
        s.messages().answer(true);
        s.press(w.Command4);
        QCOMPARE(s.messages().questions, (QStringList{"DELETION CONFIRMED", "DELETION CONFIRMED"}));
        // Both questions must have been asked with No as the default button, so that a stray Enter
        // deletes nothing.
        QCOMPARE(s.messages().questionsDefaultNo, s.messages().questions);
        QVERIFY(s.messages().shown.isEmpty());
        // The receipts of the bills go with them: no cash of a bill that is gone.
        QCOMPARE(count("SALES") + count("DSALE") + count("kot") + count("RECEIVE"), 0);
        // Purchases are not bills and stay.
        QCOMPARE(count("PUR"), 1);
    }

    // A password nobody set (none, or the hash of an empty text) opens the
    // settings but never CLEAR DATA; a password set with UPDATE unlocks it at
    // the next opening.
    void clearDataNeedsAPasswordSomebodySet_data()
    {
        QTest::addColumn<bool>("hashedEmpty");
        QTest::newRow("no password") << false;
        QTest::newRow("an empty password stored") << true;
    }
    // Runs the same steps for both kinds of empty password: Enter on the empty box opens the
    // settings and says why CLEAR DATA is still locked, then a real password is stored and tried
    // at the next opening.
    void clearDataNeedsAPasswordSomebodySet()
    {
        QFETCH(bool, hashedEmpty);
        StockSession s;
        s.db().exec("UPDATE RPT SET DPASS = ?", {hashedEmpty ? password_hash::hash(QString()) : QString()});
        s.db().exec("INSERT INTO SALES (BILL_NO, ITEM) VALUES (1, 'CBC')");
        FRMSTOCK &w = s.open();
        s.focus(w.TXTDT1);
        QTest::keyClick(w.TXTDT1, Qt::Key_F10);
        QTest::keyClick(w.TXTPASS, Qt::Key_Return);
        QVERIFY(w.Command3->isVisible());
        QVERIFY(!w.Command4->isVisible());
        QCOMPARE(s.messages().shown,
                 QStringList{"CLEAR DATA STAYS LOCKED UNTIL A PASSWORD IS SET (UPDATE STORES IT)"});
        // The handler is called directly because its button is hidden. It has to refuse by itself:
        // no question is asked and the sale stays.
        w.Command4_Click();
        QVERIFY(s.messages().questions.isEmpty());
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM SALES").toInt(), 1);

        // The password box doubles as the place for a new password: what it holds when UPDATE is
        // pressed is stored.
        s.retype(w.TXTPASS, Password);
        s.press(w.Command3);
        s.press(w.Command2);
        // Closing and opening again is part of the test, since the window compares with the
        // password it read when it opened.
        FRMSTOCK &again = s.open();
        s.focus(again.TXTDT1);
        QTest::keyClick(again.TXTDT1, Qt::Key_F10);
        QTest::keyClicks(again.TXTPASS, Password);
        QTest::keyClick(again.TXTPASS, Qt::Key_Return);
        QVERIFY(again.Command4->isVisible());
        s.messages().answer(true);
        s.press(again.Command4);
        QCOMPARE(s.messages().questions, QStringList{"DELETION CONFIRMED"});
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM SALES").toInt(), 0);
    }

    // Each engine runs at three percentages. The value column stays at 2,000.00 throughout,
    // because the percentage scales the quantities shown and not the value.
    void stockThroughFormulation_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<double>("percent");
        QTest::addColumn<QStringList>("figures"); // OP, PUR, SALE, STOCK
        QTest::addColumn<QString>("value");
        for (const QString &e : test_databases::engines()) {
            // Opening 100 - 75 x 0.4 = 70, bought 50, used 50 x 0.4 = 20, stock 70 + 50 - 20 =
            // 100. Its value takes the average purchase price, 3000 / 150 = 20, which gives
            // 2,000.00.
            QTest::newRow(qPrintable(e + " 100 %")) << e << 100.0 << QStringList{"70", "50", "20", "100"} << "2,000.00";
            // The quantities are halved, 70 to 35 and 100 to 50, but the value is still that of
            // the full 100.
            QTest::newRow(qPrintable(e + " 50 %")) << e << 50.0 << QStringList{"35", "25", "10", "50"} << "2,000.00";
            // Fractions print with at most three decimals, not fifteen digits.
            QTest::newRow(qPrintable(e + " a third")) << e << 33.3333
                                                      << QStringList{"23.333", "16.667", "6.667", "33.333"} << "2,000.00";
        }
    }
    // Goes the whole way a person would: dates through the overlay, a mouse click on the one
    // visible type, and the space bar on DISPLAY.
    void stockThroughFormulation()
    {
        QFETCH(QString, engine);
        QFETCH(double, percent);
        QFETCH(QStringList, figures);
        QFETCH(QString, value);
        StockSession s(engine);
        stockFixture(s.db());
        // Must be stored before the window opens, which is when the percentage is read.
        s.db().exec("UPDATE RPT SET DDISp = ?", {percent});
        FRMSTOCK &w = s.open();
        s.typeDate(w.TXTDT1, "01/04/2024");
        s.typeDate(w.txtdt2, "30/04/2024");
        QTest::mouseClick(w.Option4, Qt::LeftButton);
        QVERIFY(w.Option4->isChecked());
        // Choosing the type moves the focus to DISPLAY, so the space bar in the next step presses
        // it.
        QCOMPARE(focusName(), QStringLiteral("Command1"));
        QTest::keyClick(w.Command1, Qt::Key_Space);

        QVERIFY(s.messages().shown.isEmpty());
        PreviewWindow *preview = s.preview();
        QVERIFY(preview);
        const RenderedPage &page = preview->report().pages.front();
        QCOMPARE(texts(page, "LBLHD1"), QStringList{"CITY LAB"});
        QCOMPARE(texts(page, "LBLHD2"), QStringList{"STOCK DETAILS FROM 01/04/2024 TO  30/04/2024"});
        QCOMPARE(texts(page, "ITEM"), QStringList{"REAGENT X"});
        // value(0) gives an empty text for a field the page lacks, so a missing column fails the
        // comparison and does not stop the program.
        QCOMPARE((QStringList{texts(page, "OP").value(0), texts(page, "PUR").value(0), texts(page, "SALE").value(0),
                              texts(page, "STOCK").value(0)}),
                 figures);
        QCOMPARE(texts(page, "STOCK_VALUE"), QStringList{value});
        QCOMPARE(texts(page, "LBLTOT"), QStringList{value});
        QCOMPARE(w.txttot->text(), value);
        // The total is also kept as a whole number beside the formatted text in txttot.
        QCOMPARE(w.STVALTOT, qint64(2000));
        // The session receives the range with the month as letters, unlike the boxes, which show
        // 01/04/2024.
        QCOMPARE(s.context.session.DATE_FROM, QStringLiteral("01-Apr-2024"));
        QCOMPARE(s.context.session.DATE_TO, QStringLiteral("30-Apr-2024"));
    }

    // The stock worked out from what was given out (none here): the
    // laboratory's banner, quantities with at most three decimals and the
    // total of the values as money.
    void stockThroughIssues()
    {
        StockSession s;
        stockFixture(s.db());
        s.db().exec("UPDATE RPT SET DDISp = 33.3333");
        FRMSTOCK &w = s.open();
        s.typeDate(w.TXTDT1, "01/04/2024");
        s.typeDate(w.txtdt2, "30/04/2024");
        // Option9 is hidden and cannot be clicked, so it is checked from code.
        w.Option9->setChecked(true);
        const RenderedPage *shown = s.displayed();
        QVERIFY(shown);
        const RenderedPage &page = *shown;
        QCOMPARE(texts(page, "LBLHD1"), QStringList{"CITY LAB"});
        // Nothing was given out, so the bills do not reduce the stock: 100 and 50 at 33.3333 %
        // print as 33.333 and 16.667, and the full 150 as 50.
        QCOMPARE((QStringList{texts(page, "OP").value(0), texts(page, "PUR").value(0), texts(page, "SALE").value(0),
                              texts(page, "STOCK").value(0)}),
                 (QStringList{"33.333", "16.667", "0", "50"}));
        // All 150 at the average price of 20; as in the other stock report, the percentage leaves
        // the value alone.
        QCOMPARE(texts(page, "STOCK_VALUE"), QStringList{"3,000.00"});
        QCOMPARE(texts(page, "LBLTOT"), QStringList{"3,000.00"});
    }

    void displayAtOnceRunsTheBillWiseSale_data() { PATHLAB_ENGINE_ROWS() }
    // Presses DISPLAY on a freshly opened window, whose range is today to today. Bill 3 of today
    // must appear and bill 2 of yesterday must not.
    void displayAtOnceRunsTheBillWiseSale()
    {
        QFETCH(QString, engine);
        StockSession s(engine);
        const QString today = dates::toIso(QDate::currentDate());
        s.db().exec("UPDATE RPT SET DDISp = 70");
        s.db().exec("INSERT INTO DSALE (BILL_NO, BILL_DT, gross, discount, net_amount) VALUES (3, ?, 1000, 0, 1000)",
                    {today});
        s.db().exec("INSERT INTO DSALE (BILL_NO, BILL_DT, gross, discount, net_amount) VALUES (2, ?, 900, 0, 900)",
                    {dates::toIso(QDate::currentDate().addDays(-1))});
        FRMSTOCK &w = s.open();
        s.press(w.Command1);
        QVERIFY(s.messages().shown.isEmpty());
        PreviewWindow *preview = s.preview();
        QVERIFY(preview);
        const RenderedPage &page = preview->report().pages.front();
        QCOMPARE(texts(page, "LBLHD1"), QStringList{"CITY LAB"});
        QCOMPARE(texts(page, "LBLHD2"),
                 QStringList{QStringLiteral("BILL WISE DETAILS FROM %1 TO  %1").arg(w.TXTDT1->text())});
        QCOMPARE(texts(page, "BILL_NO"), QStringList{"3"});
        // 70 % of the 1000 billed.
        QCOMPARE(texts(page, "GROSS"), QStringList{"700.00"});
        // The scaling belongs to the report: the stored bills still add up to 1000 + 900.
        QCOMPARE(s.db().scalar("SELECT SUM(gross) FROM DSALE").toDouble(), 1900.0);
        // The first preview has to go, or the check at the end would find it and could not tell
        // that the empty day opened none.
        delete preview;

        // A day without bills.
        s.typeDate(w.TXTDT1, dates::toDisplay(QDate::currentDate().addDays(1)));
        s.typeDate(w.txtdt2, dates::toDisplay(QDate::currentDate().addDays(1)));
        s.press(w.Command1);
        QCOMPARE(s.messages().shown, QStringList{"NO DATA FOUND"});
        QVERIFY(!s.preview());
    }

    // The report types the window keeps hidden, chosen as a caller would.
    void hiddenReportTypes_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("waiter");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("waiterLine");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("messages");
        // The total is 2 x 110, the price in scheem, and not half of the 300 billed, which would
        // be 150.00.
        QTest::newRow("item-wise sale at 50 %") << "Option3" << 50 << "" << "ITEM WISE SALE DETAILS FROM" << ""
                                                << "220.00" << QStringList();
        // At 100 % the total is the amount as billed, 300, and not 3 x 110 = 330.
        QTest::newRow("waiter-wise sale") << "Option5" << 100 << "RAVI" << "WAITER WISE ITEM WISE SALE DETAILS FROM"
                                          << "WAITER NAME :  RAVI" << "300.00" << QStringList();
        QTest::newRow("waiter not chosen") << "Option5" << 100 << "" << "" << "" << ""
                                           << QStringList{"Waiter Name is Not Selected"};
        // No message is expected and no preview either; the empty heading stands for the missing
        // preview.
        QTest::newRow("waiter-wise sale at 50 %: nothing") << "Option5" << 50 << "RAVI" << "" << "" << ""
                                                           << QStringList();
        // Just the purchase of 1 April counts; the 1000 spent on 10 March lies before the range.
        QTest::newRow("item-wise purchase") << "Option7" << 100 << "" << "ITEM WISE PURCHASE DETAILS FROM" << ""
                                            << "2,000.00" << QStringList();
        // Nothing was given out, yet the report opens, and its zero total prints without a leading
        // 0.
        QTest::newRow("raw material out") << "Option11" << 100 << "" << "ITEM WISE RAW MATERIAL OUT FROM" << ""
                                          << ".00" << QStringList();
    }
    // Runs one row of the table: the fixture is narrowed to a sale of 3 for 300 by RAVI, the
    // option is checked from code, and the preview is compared if the row expects one.
    void hiddenReportTypes()
    {
        QFETCH(QString, option);
        QFETCH(int, percent);
        QFETCH(QString, waiter);
        QFETCH(QString, heading);
        QFETCH(QString, waiterLine);
        QFETCH(QString, total);
        QFETCH(QStringList, messages);
        StockSession s;
        stockFixture(s.db());
        s.db().exec("INSERT INTO PGP (GR_NAME) VALUES ('SUGAR TESTS')");
        s.db().exec("INSERT INTO scheem (SG_CODE, SG_NAME, GR_NAME, PRICE) VALUES ('9', 'GLUCOSE', 'SUGAR TESTS', 110)");
        // The date picks out the April bill; the March bill keeps its 75 and no waiter, and lies
        // outside the range.
        s.db().exec("UPDATE SALES SET WT_NAME = 'RAVI', QTY = 3, AMOUNT = 300 WHERE BILL_DT = ?",
                    {dates::toIso(QDate(2024, 4, 30))});
        s.db().exec("UPDATE RPT SET DDISp = ?", {percent});
        FRMSTOCK &w = s.open();
        s.typeDate(w.TXTDT1, "01/04/2024");
        s.typeDate(w.txtdt2, "30/04/2024");
        // The option is found by its object name, so the names in the table must match those in
        // the window.
        w.findChild<QRadioButton *>(option)->setChecked(true);
        w.TXTWT->setText(waiter);
        s.press(w.Command1);
        QCOMPARE(s.messages().shown, messages);
        PreviewWindow *preview = s.preview();
        // A row with an empty heading expects no preview, and the test ends there for it.
        QCOMPARE(preview != nullptr, !heading.isEmpty());
        if (!preview)
            return;
        // The title is shared by these report types; the heading line tells them apart.
        QCOMPARE(preview->report().title, QStringLiteral("ITEM WISE DETAILS"));
        const RenderedPage &page = preview->report().pages.front();
        QCOMPARE(texts(page, "LBLHD1"), QStringList{"CITY LAB"});
        QCOMPARE(texts(page, "LBLHD2"), QStringList{heading + " 01/04/2024 TO  30/04/2024"});
        // The field is on the page in each of these reports, with an empty text where no waiter is
        // involved.
        QCOMPARE(texts(page, "LBLWT"), QStringList{waiterLine});
        QCOMPARE(texts(page, "LBLTOT"), QStringList{total});
        QCOMPARE(w.txttot->text(), total);
    }

    // A date pasted over a box's text is read when DISPLAY runs: no date, no report.
    void aPastedDateThatIsNoDateIsTold()
    {
        StockSession s;
        stockFixture(s.db());
        FRMSTOCK &w = s.open();
        QTest::mouseClick(w.Option4, Qt::LeftButton);
        QGuiApplication::clipboard()->setText(QStringLiteral("31/02/2024"));
        // Some platforms do not keep what is set on the clipboard; without it the paste below
        // would test nothing, so the test is skipped.
        if (QGuiApplication::clipboard()->text() != QStringLiteral("31/02/2024"))
            QSKIP("this platform keeps no clipboard");
        s.focus(w.TXTDT1);
        QTest::keyClick(w.TXTDT1, Qt::Key_End);
        // Backspace edits the box itself, whereas a typed character would open the overlay. The
        // box has to be emptied this way for the pasted text to stand alone in it.
        for (qsizetype n = w.TXTDT1->text().size(); n > 0; --n)
            QTest::keyClick(w.TXTDT1, Qt::Key_Backspace);
        QVERIFY(w.TXTDT1->text().isEmpty());
        QVERIFY(!w.TXTRDTW->isVisible());
        QTest::keyClick(w.TXTDT1, Qt::Key_V, Qt::ControlModifier);
        // Pasting goes round the overlay and its check, so the box now shows a day that does not
        // exist until DISPLAY reads it.
        QCOMPARE(w.TXTDT1->text(), QStringLiteral("31/02/2024"));
        s.press(w.Command1);
        QCOMPARE(s.messages().shown, QStringList{"DATE IS NOT CORRECT"});
        QVERIFY(!s.preview());
        // The refusal comes before any figures are worked out, so the total stays empty.
        QVERIFY(w.txttot->text().isEmpty());
    }

    // The fixture is left out here, so there is no raw material to list. The stock report has its
    // own message for this, distinct from the NO DATA FOUND of the bill-wise sale.
    void noRawMaterialIsTold()
    {
        StockSession s;
        FRMSTOCK &w = s.open();
        QTest::mouseClick(w.Option4, Qt::LeftButton);
        s.press(w.Command1);
        QCOMPARE(s.messages().shown, QStringList{"no item found"});
        QVERIFY(!s.preview());
        QVERIFY(w.txttot->text().isEmpty());
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the generated .moc file has to be
// included after it for its slots to be found.
PATHLAB_TEST(FrmstockTest)
#include "frmstock_test.moc"
