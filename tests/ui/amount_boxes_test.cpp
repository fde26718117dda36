#include "support/bare_context.h"
#include "support/queued_events.h"
#include "support/test_registry.h"
#include "ui/amount_boxes.h"
#include "ui/form_base.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window with a payment box read as money, a percent box and a next box,
// a PRINT button that checks the boxes first, and its own handling of Enter
// and of leaving the payment box (its conventions' filter), counted.
class PaymentForm : public FormBase
{
public:
    explicit PaymentForm(Context &context) : FormBase(context, "PAYMENT")
    {
        auto *layout = new QVBoxLayout(this);
        for (QLineEdit **box : {&paid, &percent, &next}) {
            *box = new QLineEdit(this);
            layout->addWidget(*box);
        }
        print = new QPushButton("PRINT", this);
        layout->addWidget(print);
        installConventions();
        setEnterNext(paid, percent);
        boxes = new AmountBoxes(context.messages, this);
        boxes->watch(paid, "AMOUNT PAID");
        boxes->watch(percent, "DISC %", {0.0, 100.0});
        connect(print, &QPushButton::clicked, this, [this] {
            if (boxes->allTaken())
                ++prints;
        });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == paid && event->type() == QEvent::FocusOut)
            ++leavings;
        return FormBase::eventFilter(watched, event);
    }

    QLineEdit *paid, *percent, *next;
    QPushButton *print;
    AmountBoxes *boxes;
    int leavings = 0; // the window's own handling of the payment box being left
    int prints = 0;
};

} // namespace

// A money box takes well-grouped digits whole and refuses anything else
// where it is typed, naming the box, before the window works anything out.
class AmountBoxesTest : public QObject
{
    Q_OBJECT

    BareContext bare;
    std::unique_ptr<PaymentForm> form;

    void typeIntoPaid(const QString &text)
    {
        form->paid->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(form->paid->hasFocus());
        QTest::keyClicks(form->paid, text);
    }

private slots:
    void init()
    {
        bare.messages = ScriptedMessages();
        form = std::make_unique<PaymentForm>(bare.context);
        form->open();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get(), generous_waits::Milliseconds));
    }
    void cleanup() { form.reset(); }

    void leavingTheBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("plain") << "250" << true;
        QTest::newRow("thousands") << "1,000" << true;
        QTest::newRow("thousands with decimals") << "2,500.50" << true;
        QTest::newRow("Indian grouping") << "12,34,567.00" << true;
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("a group of two") << "5,00" << false;
        QTest::newRow("a group of four") << "1,0000" << false;
        QTest::newRow("a short group") << "2,50.5" << false;
        QTest::newRow("letter O") << "5O" << false;
        QTest::newRow("letters O") << "4OO" << false;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("negative") << "-3" << false;
    }
    // Tab out of the box: a refused text keeps the focus in the box, the
    // person is told once, and the window never sees the box left.
    void leavingTheBox()
    {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        typeIntoPaid(typed);
        QTest::keyClick(form->paid, Qt::Key_Tab);
        if (taken) {
            QTRY_VERIFY(form->percent->hasFocus());
            QCOMPARE(form->leavings, 1);
            runQueuedEvents();
            QVERIFY(bare.messages.shown.isEmpty());
            return;
        }
        QTRY_COMPARE(bare.messages.shown, QStringList{"AMOUNT PAID IS NOT CORRECT"});
        QVERIFY(form->paid->hasFocus());
        QCOMPARE(form->paid->text(), typed);
        QCOMPARE(form->leavings, 0);
        QCOMPARE(backgroundOf(form->paid), FormBase::FocusRed);
        // Put right, the box is left.
        form->paid->clear();
        QTest::keyClicks(form->paid, "500");
        QTest::keyClick(form->paid, Qt::Key_Tab);
        QTRY_VERIFY(form->percent->hasFocus());
        QCOMPARE(bare.messages.shown.size(), 1);
    }

    // Enter on a refused text: told at once, the window's Enter never runs.
    void enterOnARefusedText()
    {
        typeIntoPaid("5O");
        QTest::keyClick(form->paid, Qt::Key_Return);
        QCOMPARE(bare.messages.shown, QStringList{"AMOUNT PAID IS NOT CORRECT"});
        QVERIFY(form->paid->hasFocus());
        form->paid->clear();
        QTest::keyClicks(form->paid, "1,000");
        QTest::keyClick(form->paid, Qt::Key_Return);
        QVERIFY(form->percent->hasFocus());
        QCOMPARE(bare.messages.shown.size(), 1);
    }

    // A box's own range: a percent from 0 to 100.
    void aPercentBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("0") << "0" << true;
        QTest::newRow("100") << "100" << true;
        QTest::newRow("12.5") << "12.5" << true;
        QTest::newRow("150") << "150" << false;
        QTest::newRow("-5") << "-5" << false;
    }
    void aPercentBox()
    {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        form->percent->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(form->percent->hasFocus());
        QTest::keyClicks(form->percent, typed);
        QTest::keyClick(form->percent, Qt::Key_Tab);
        if (taken) {
            QTRY_VERIFY(form->next->hasFocus());
            QVERIFY(bare.messages.shown.isEmpty());
        } else {
            QTRY_COMPARE(bare.messages.shown, QStringList{"DISC % IS NOT CORRECT"});
            QVERIFY(form->percent->hasFocus());
        }
    }

    // A click on PRINT leaving a refused box: the focus goes back to the box,
    // nothing is printed, and the person is told once, not twice.
    void aClickOnPrintLeavingARefusedBox()
    {
        typeIntoPaid("2,50.5");
        QTest::mouseClick(form->print, Qt::LeftButton);
        QTRY_COMPARE(bare.messages.shown, QStringList{"AMOUNT PAID IS NOT CORRECT"});
        QTRY_VERIFY(form->paid->hasFocus());
        runQueuedEvents();
        QCOMPARE(bare.messages.shown, QStringList{"AMOUNT PAID IS NOT CORRECT"});
        QCOMPARE(form->prints, 0);
        QVERIFY(form->paid->hasFocus());
    }

    // Before a print: a refused box that was never left is named, and the
    // focus taken to it; a hidden or disabled box is passed over.
    void allTakenBeforeAPrint()
    {
        form->percent->setText("150");
        form->next->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(form->next->hasFocus());
        QVERIFY(!form->boxes->allTaken());
        QCOMPARE(bare.messages.shown, QStringList{"DISC % IS NOT CORRECT"});
        QTRY_VERIFY(form->percent->hasFocus());
        form->percent->setEnabled(false);
        QVERIFY(form->boxes->allTaken());
        form->percent->setEnabled(true);
        form->percent->hide();
        QVERIFY(form->boxes->allTaken());
        QCOMPARE(bare.messages.shown.size(), 1);
    }
};

PATHLAB_TEST(AmountBoxesTest)
#include "amount_boxes_test.moc"
