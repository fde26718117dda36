#include "billing/picker_fixture.h"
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
// nought, letters, a negative.
const QStringList Malformed{"5,00", "1,0000", "2,50.5", "5O", "4OO", "abc", "-3"};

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
