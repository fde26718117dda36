#include "billing/picker_fixture.h"
#include "billing/saved/saved_bill_session.h"
#include "data/database.h"
#include "support/queued_events.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "support/typing.h"
#include "ui/grid_cell_editor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

Q_DECLARE_METATYPE(FRMBILL::Mode)

namespace {

// The texts a money box cannot read: digits grouped wrong, a letter O for a
// nought, letters, a negative, an exponent, a hexadecimal figure, a sign, a
// blank between digits.
const QStringList Malformed{"5,00", "1,0000", "2,50.5", "5O", "4OO", "abc", "-3", "1e3", "0x10", "+5", " 5 5", "-0"};

const QString OverBill = QStringLiteral("DISCOUNT IS MORE THAN THE BILL");

// Types `text` into the focused `box` key by key; after every key the box
// shows what was typed so far.
void typeKeyByKey(QLineEdit *box, const QString &text)
{
    for (qsizetype typed = 1; typed <= text.size(); ++typed) {
        QTest::keyClicks(box, text.mid(typed - 1, 1));
        QCOMPARE(box->text(), text.left(typed));
    }
}

// Opens a saved-bill window on the stored bill 15 (reference 7, 1000).
FRMBILL &openOnStoredBill(EditSession &s, FRMBILL::Mode mode)
{
    store(s.db(), StoredBill{});
    if (mode == FRMBILL::Mode::BillCancel) {
        s.open();
        s.loadNumber(QStringLiteral("15"));
    } else {
        s.openOnBill();
    }
    return s.bill();
}

QStringList figuresOf(const FRMBILL &b)
{
    return {b.lbldisamt->text(), b.LBLDISTOT->text(), b.LBLCOL_CH->text(), b.lbldue->text(), b.lblrefund->text()};
}

} // namespace

// Every money and quantity box of the bill windows reads what is typed one
// way and refuses, where it is typed, what it cannot read.
class MoneyBoxesTest : public QObject
{
    Q_OBJECT
private slots:
    // In the billing window a totals box holding what is no amount is refused
    // when it is left and on Enter, naming the box: the focus stays, no
    // figure is worked out from it, and PRINT PREVIEW stores nothing.
    void aMalformedAmountIsRefusedAtItsBox_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("box"); // boxes on the way there: 0 discount, 1 collection charge, 2 amount paid
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        const QStringList names{"DISCOUNT IS NOT CORRECT", "COLLECTION CHARGE IS NOT CORRECT",
                                "AMOUNT PAID IS NOT CORRECT"};
        for (const QString &engine : test_databases::engines())
            for (int box = 0; box < names.size(); ++box)
                for (const QString &typed : engine == QLatin1String("sqlite") ? Malformed : QStringList{"5O"})
                    QTest::addRow("%s, %s, %s", qPrintable(engine), qPrintable(names.at(box)), qPrintable(typed))
                        << engine << box << typed << names.at(box);
    }
    void aMalformedAmountIsRefusedAtItsBox()
    {
        QFETCH(QString, engine);
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        BillingSession s(engine);
        FRMBILL &b = oneLineBill(s, "1500");
        QLineEdit *const boxes[] = {b.txtdisp, b.TXTCOL_CH, b.txtpay};
        for (int before = 0; before < box; ++before) {
            QTRY_VERIFY(boxes[before]->hasFocus());
            QTest::keyClick(boxes[before], Qt::Key_Return);
        }
        QLineEdit *typedBox = boxes[box];
        QTRY_VERIFY(typedBox->hasFocus());
        const QStringList figures = figuresOf(b);
        QTest::keyClicks(typedBox, typed);
        QCOMPARE(typedBox->text(), typed);

        QTest::keyClick(typedBox, Qt::Key_Tab);
        QTRY_COMPARE(s.messages().shown, QStringList{refusal});
        QVERIFY(typedBox->hasFocus());
        QCOMPARE(typedBox->text(), typed);
        QCOMPARE(figuresOf(b), figures);

        QTest::keyClick(typedBox, Qt::Key_Return);
        QCOMPARE(s.messages().shown, QStringList(2, refusal));
        QVERIFY(typedBox->hasFocus());
        QCOMPARE(figuresOf(b), figures);

        QTest::mouseClick(b.Command6, Qt::LeftButton);
        QTRY_COMPARE(s.messages().shown, QStringList(3, refusal));
        runQueuedEvents();
        QCOMPARE(s.messages().shown.size(), 3); // told once for the click
        QVERIFY(typedBox->hasFocus());
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM SALES").toInt(), 0);
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM DSALE").toInt(), 0);
    }

    // A discount more than the bill (a percent above 100, or an amount above
    // the gross) is refused at the discount box, naming it: the focus and the
    // text stay, nothing is worked out from it, and neither F2 nor PRINT
    // PREVIEW saves. The whole bill off is taken and stored owing nothing.
    void aDiscountMoreThanTheBillIsRefusedAtItsBox_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("percent");
        QTest::addColumn<QString>("typed");
        const QList<std::pair<bool, QString>> over{{true, "150"},   {true, "100.01"}, {false, "500"},
                                                   {false, "300.01"}, {false, "1,000"}, {false, "1,00,000"}};
        for (const QString &engine : test_databases::engines())
            for (const auto &[percent, typed] : over)
                if (engine == QLatin1String("sqlite") || typed == QLatin1String("150") || typed == QLatin1String("500"))
                    QTest::addRow("%s, %s %s", qPrintable(engine), percent ? "percent" : "amount", qPrintable(typed))
                        << engine << percent << typed;
    }
    void aDiscountMoreThanTheBillIsRefusedAtItsBox()
    {
        QFETCH(QString, engine);
        QFETCH(bool, percent);
        QFETCH(QString, typed);
        BillingSession s(engine);
        FRMBILL &b = oneLineBill(s, "300", percent);
        QTRY_VERIFY(b.txtdisp->hasFocus());
        const QStringList figures = figuresOf(b);
        QTest::keyClicks(b.txtdisp, typed);
        QTest::keyClick(b.txtdisp, Qt::Key_Return);
        QCOMPARE(s.messages().shown, QStringList{OverBill});
        QVERIFY(b.txtdisp->hasFocus());
        QCOMPARE(b.txtdisp->text(), typed);
        QCOMPARE(figuresOf(b), figures);

        QTest::keyClick(b.txtdisp, Qt::Key_Tab);
        QTRY_COMPARE(s.messages().shown, QStringList(2, OverBill));
        QVERIFY(b.txtdisp->hasFocus());
        QTest::keyClick(b.txtdisp, Qt::Key_F2); // saves and prints at once
        QCOMPARE(s.messages().shown, QStringList(3, OverBill));
        QTest::mouseClick(b.Command6, Qt::LeftButton);
        QTRY_COMPARE(s.messages().shown, QStringList(4, OverBill));
        QTest::qWait(20);
        QCOMPARE(s.messages().shown.size(), 4);
        QVERIFY(b.txtdisp->hasFocus());
        QCOMPARE(b.txtdisp->text(), typed);
        QCOMPARE(figuresOf(b), figures);
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM SALES").toInt(), 0);
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM DSALE").toInt(), 0);

        // The whole bill off: nothing is owed, and so it is stored.
        typing::typeOver(b.txtdisp, percent ? QStringLiteral("100") : QStringLiteral("300"));
        QTest::keyClick(b.txtdisp, Qt::Key_Return);
        QTRY_VERIFY(b.TXTCOL_CH->hasFocus());
        QCOMPARE(b.lbldisamt->text(), QStringLiteral("300.00"));
        QCOMPARE(b.LBLDISTOT->text(), QStringLiteral(".00"));
        QTest::keyClick(b.TXTCOL_CH, Qt::Key_Return);
        QTRY_VERIFY(b.txtpay->hasFocus());
        QTest::keyClick(b.txtpay, Qt::Key_Return);
        QTRY_VERIFY(b.Command6->hasFocus());
        QTest::keyClick(b.Command6, Qt::Key_Return);
        QCOMPARE(s.messages().shown.size(), 4);
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM DSALE").toInt(), 1);
        QCOMPARE(s.db().scalar("SELECT net_amount FROM DSALE").toDouble(), 0.0);
        QCOMPARE(s.db().scalar("SELECT dues FROM DSALE").toDouble(), 0.0);
        QCOMPARE(s.db().scalar("SELECT MIN(DUE_AMT) FROM SALES").toDouble(), 0.0);
    }

    // A discount taken on a bigger bill is more than the bill once a line
    // goes: the save refuses it at the discount box and stores nothing.
    void aDiscountLeftAboveAShrunkBillIsRefusedAtTheSave_data() { PATHLAB_ENGINE_ROWS() }
    void aDiscountLeftAboveAShrunkBillIsRefusedAtTheSave()
    {
        QFETCH(QString, engine);
        BillingSession s(engine);
        FRMBILL &b = oneLineBill(s, "300");
        s.toCell(2, 1);
        s.typeLine({"LIPID PROFILE", "1", "200", "200"});
        QCOMPARE(b.LBLTOT->text(), QStringLiteral("500.00"));
        s.focus(b.txtdisp);
        typing::typeOver(b.txtdisp, QStringLiteral("400"));
        QTest::keyClick(b.txtdisp, Qt::Key_Return);
        QTRY_VERIFY(b.TXTCOL_CH->hasFocus());
        QCOMPARE(b.LBLDISTOT->text(), QStringLiteral("100.00"));
        s.toCell(1, 1);
        QTest::keyClick(b.MF2, Qt::Key_F7);
        QCOMPARE(b.LBLTOT->text(), QStringLiteral("200.00"));
        QTest::mouseClick(b.Command6, Qt::LeftButton);
        QTRY_COMPARE(s.messages().shown, QStringList{OverBill});
        QTRY_VERIFY(b.txtdisp->hasFocus());
        QCOMPARE(b.txtdisp->text(), QStringLiteral("400"));
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM SALES").toInt(), 0);
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM DSALE").toInt(), 0);
    }

    // The saved-bill windows refuse a discount more than the loaded bill at
    // the same box; the bill edit window's PRINT then stores nothing.
    void theSavedBillWindowsRefuseADiscountMoreThanTheBill_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<FRMBILL::Mode>("mode");
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s, bill edit", qPrintable(engine)) << engine << FRMBILL::Mode::BillEdit;
            if (engine == QLatin1String("sqlite")) {
                QTest::addRow("%s, bill delete", qPrintable(engine)) << engine << FRMBILL::Mode::BillDelete;
                QTest::addRow("%s, bill cancel", qPrintable(engine)) << engine << FRMBILL::Mode::BillCancel;
            }
        }
    }
    void theSavedBillWindowsRefuseADiscountMoreThanTheBill()
    {
        QFETCH(QString, engine);
        QFETCH(FRMBILL::Mode, mode);
        EditSession s(engine, mode);
        FRMBILL &b = openOnStoredBill(s, mode);
        QCOMPARE(b.LBLTOT->text(), QStringLiteral("1000.00"));
        s.messages().shown.clear();
        const QStringList figures = figuresOf(b);
        s.retype(b.txtdisp, QStringLiteral("1,000.50"));
        QTest::keyClick(b.txtdisp, Qt::Key_Return);
        QCOMPARE(s.messages().shown, QStringList{OverBill});
        QVERIFY(b.txtdisp->hasFocus());
        QCOMPARE(b.txtdisp->text(), QStringLiteral("1,000.50"));
        QCOMPARE(figuresOf(b), figures);
        if (mode != FRMBILL::Mode::BillEdit)
            return;
        b.txtname->setText(QStringLiteral("NOT STORED"));
        QTest::mouseClick(b.Command3, Qt::LeftButton);
        QTRY_COMPARE(s.messages().shown, QStringList(2, OverBill));
        QCOMPARE(s.db().scalar("SELECT MIN(WT_NAME) FROM SALES").toString(), QStringLiteral("ASHA RAO"));
        QCOMPARE(s.db().scalar("SELECT MIN(net_amount) FROM DSALE").toDouble(), 1000.0);
        QVERIFY(s.context.printers.printed.empty());
    }

    // A payment or collection charge that would be stored as nothing (both
    // are stored as whole amounts) is refused at its box; one that rounds to
    // a rupee or more is taken.
    void anAmountStoredAsNothingIsRefused_data()
    {
        QTest::addColumn<bool>("charge"); // the collection charge box, else the paid box
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        for (const bool charge : {false, true}) {
            const char *box = charge ? "charge" : "paid";
            QTest::addRow("%s, half a rupee", box) << charge << ".5" << false;
            QTest::addRow("%s, paise", box) << charge << "0.49" << false;
            QTest::addRow("%s, minus nought", box) << charge << "-0" << false;
            QTest::addRow("%s, a rupee and a half", box) << charge << "1.5" << true;
            QTest::addRow("%s, nought", box) << charge << "0" << true;
            QTest::addRow("%s, nought and paise", box) << charge << "0.00" << true;
        }
    }
    void anAmountStoredAsNothingIsRefused()
    {
        QFETCH(bool, charge);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        BillingSession s;
        FRMBILL &b = oneLineBill(s, "300");
        QTest::keyClick(b.txtdisp, Qt::Key_Return);
        QTRY_VERIFY(b.TXTCOL_CH->hasFocus());
        if (!charge) {
            QTest::keyClick(b.TXTCOL_CH, Qt::Key_Return);
            QTRY_VERIFY(b.txtpay->hasFocus());
        }
        QLineEdit *const box = charge ? b.TXTCOL_CH : b.txtpay;
        typing::typeOver(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        if (!taken) {
            QCOMPARE(s.messages().shown,
                     QStringList{charge ? "COLLECTION CHARGE IS NOT CORRECT" : "AMOUNT PAID IS NOT CORRECT"});
            QVERIFY(box->hasFocus());
            QCOMPARE(box->text(), typed);
            return;
        }
        QVERIFY(s.messages().shown.isEmpty());
        QWidget *const next = charge ? static_cast<QWidget *>(b.txtpay) : b.Command6;
        QTRY_VERIFY(next->hasFocus());
    }

    // A figure with paise is typed key by key in every money box of every
    // bill window: the box shows what is typed, and the total box its form
    // ("#######.00") once it is left. Nothing is refused.
    void paiseAreTypedKeyByKey_data()
    {
        QTest::addColumn<FRMBILL::Mode>("mode");
        QTest::newRow("new bill") << FRMBILL::Mode::NewBill;
        QTest::newRow("edit mode") << FRMBILL::Mode::EditAndCancel;
        QTest::newRow("bill edit") << FRMBILL::Mode::BillEdit;
        QTest::newRow("bill delete") << FRMBILL::Mode::BillDelete;
        QTest::newRow("bill cancel") << FRMBILL::Mode::BillCancel;
    }
    void paiseAreTypedKeyByKey()
    {
        QFETCH(FRMBILL::Mode, mode);
        EditSession s(QStringLiteral("sqlite"), mode);
        s.settings().D_EDFM = 1;
        FRMBILL &b = mode == FRMBILL::Mode::NewBill || mode == FRMBILL::Mode::EditAndCancel ? (s.open(), s.bill())
                                                                                            : openOnStoredBill(s, mode);
        s.messages().shown.clear();
        const QList<std::pair<QLineEdit *, QString>> boxes{
            {b.LBLTOT, "1234.5"}, {b.txtdisp, "12.5"}, {b.TXTCOL_CH, "12.5"}, {b.txtpay, "12.5"}};
        int typedIn = 0;
        for (const auto &[box, figure] : boxes) {
            if (!box->isVisible() || !box->isEnabled())
                continue;
            s.focus(box);
            QTest::keyClick(box, Qt::Key_End);
            while (!box->text().isEmpty())
                QTest::keyClick(box, Qt::Key_Backspace);
            typeKeyByKey(box, figure);
            QTest::keyClick(box, Qt::Key_Tab);
            QTRY_VERIFY(!box->hasFocus());
            QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
            QCOMPARE(box->text(), box == b.LBLTOT ? QStringLiteral("1234.50") : figure);
            ++typedIn;
        }
        QVERIFY(typedIn >= 3);
        QCOMPARE(b.BILL_TOTAL, qint64(1234)); // a half to the even neighbour
    }

    // F2 in the discount box saves and prints at once: a discount that is no
    // amount stops it, and is not turned into 0.
    void f2InTheDiscountBoxRefusesItFirst()
    {
        BillingSession s;
        FRMBILL &b = oneLineBill(s, "1500");
        QTRY_VERIFY(b.txtdisp->hasFocus());
        QTest::keyClicks(b.txtdisp, "5O");
        QTest::keyClick(b.txtdisp, Qt::Key_F2);
        QCOMPARE(s.messages().shown, QStringList{"DISCOUNT IS NOT CORRECT"});
        QCOMPARE(b.txtdisp->text(), QStringLiteral("5O"));
        QVERIFY(b.txtdisp->hasFocus());
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM SALES").toInt(), 0);
    }

    // A quantity, rate or amount typed on the bill grid is read the same way:
    // grouped digits whole, written as the figure read; anything else is
    // refused in the cell's box, which keeps it.
    void gridFiguresAreReadOneWay_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // empty: taken
        QTest::addColumn<QStringList>("line"); // quantity, rate, amount afterwards
        const QStringList kept{"1", "300", "300"};
        QTest::newRow("a rate in thousands") << 3 << "1,000" << "" << QStringList{"1", "1000", "1000"};
        QTest::newRow("a quantity with decimals") << 2 << "2.50" << "" << QStringList{"2.5", "300", "750"};
        QTest::newRow("an amount the Indian way") << 4 << "1,00,000" << "" << QStringList{"1", "300", "100000"};
        QTest::newRow("a rate grouped wrong") << 3 << "5,00" << "RATE IS NOT CORRECT" << kept;
        QTest::newRow("a quantity with a comma") << 2 << "1,5" << "QUANTITY IS NOT CORRECT" << kept;
        QTest::newRow("an amount with letters O") << 4 << "4OO" << "AMOUNT IS NOT CORRECT" << kept;
        QTest::newRow("a negative rate") << 3 << "-250" << "RATE IS NOT CORRECT" << kept;
    }
    void gridFiguresAreReadOneWay()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QStringList, line);
        BillingSession s;
        FRMBILL &b = oneLineBill(s, "300");
        QCOMPARE(s.line(1).mid(1, 3), (QStringList{"1", "300", "300"}));
        s.toCell(1, column);
        QTest::keyClicks(b.MF2, typed.left(1));
        QTest::keyClicks(b.TEXT2, typed.mid(1));
        QTest::keyClick(b.TEXT2, Qt::Key_Return);
        QCOMPARE(s.line(1).mid(1, 3), line);
        if (refusal.isEmpty()) {
            QVERIFY(s.messages().shown.isEmpty());
            return;
        }
        QCOMPARE(s.messages().shown, QStringList{refusal});
        QVERIFY(b.TEXT2->isVisible());
        QVERIFY(b.TEXT2->hasFocus());
        QCOMPARE(b.TEXT2->text(), typed);
    }

    // The bill edit, delete and cancel windows and the edit mode have the
    // same boxes, read the same way.
    void everyBillWindowRefusesAtTheBox_data()
    {
        QTest::addColumn<FRMBILL::Mode>("mode");
        QTest::newRow("edit mode") << FRMBILL::Mode::EditAndCancel;
        QTest::newRow("bill edit") << FRMBILL::Mode::BillEdit;
        QTest::newRow("bill delete") << FRMBILL::Mode::BillDelete;
        QTest::newRow("bill cancel") << FRMBILL::Mode::BillCancel;
    }
    void everyBillWindowRefusesAtTheBox()
    {
        QFETCH(FRMBILL::Mode, mode);
        PickerSession s(QStringLiteral("sqlite"), mode);
        seedMasters(s.db());
        s.open();
        FRMBILL &b = s.bill();
        if (mode == FRMBILL::Mode::BillEdit) {
            // The bill edit window holds the person in an empty reference box.
            s.focus(b.TXTREF);
            QTest::keyClicks(b.TXTREF, QStringLiteral("1"));
            QTest::keyClick(b.TXTREF, Qt::Key_Tab);
            runQueuedEvents();
        }
        const QList<std::pair<QLineEdit *, QString>> boxes{{b.LBLTOT, "TOTAL"},
                                                           {b.txtdisp, "DISCOUNT"},
                                                           {b.TXTCOL_CH, "COLLECTION CHARGE"},
                                                           {b.txtpay, "AMOUNT PAID"}};
        int refused = 0;
        for (const auto &[box, name] : boxes) {
            if (!box->isVisible() || !box->isEnabled())
                continue;
            s.focus(box);
            runQueuedEvents(); // what leaving another box brings (an empty reference told)
            s.messages().shown.clear();
            typing::typeOver(box, QStringLiteral("5O"));
            QTest::keyClick(box, Qt::Key_Tab);
            QTRY_COMPARE(s.messages().shown, QStringList{name + " IS NOT CORRECT"});
            QVERIFY(box->hasFocus());
            ++refused;
            typing::typeOver(box, QStringLiteral("1,000"));
            QTest::keyClick(box, Qt::Key_Tab);
            QTRY_VERIFY(!box->hasFocus());
        }
        QVERIFY(refused > 0);
    }
};

PATHLAB_TEST(MoneyBoxesTest)
#include "money_boxes_test.moc"
