/*
 * Drives a small form built on FormBase with simulated keys, clicks and focus changes, and checks
 * what the base class makes of them. The form hands its boxes and buttons to the base class in its
 * constructor and counts loads, saves and requests to leave. A test reads its result from those
 * counters, from widget colours and focus, and from a spy on the closed signal. A new form is
 * built, opened and activated before each test function and data row, because a widget reports
 * focus only while its window is active.
 */
#include "support/bare_context.h"
#include "support/queued_events.h"
#include "support/test_registry.h"
#include "ui/form_base.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window with the usual shape: three boxes, a list, SAVE and QUIT.
class SampleForm : public FormBase
{
public:
    explicit SampleForm(Context &context) : FormBase(context, "SAMPLE")
    {
        auto *layout = new QVBoxLayout(this);
        for (QLineEdit **box : {&first, &second, &third}) {
            *box = new QLineEdit(this);
            layout->addWidget(*box);
        }
        list = new QListWidget(this);
        list->addItems({"ONE", "TWO"});
        // SAVE is made directly before QUIT, and Qt's default tab order follows creation, so Tab
        // on SAVE lands on QUIT. The test of a window that refuses to be left depends on this.
        save = new QPushButton("SAVE", this);
        quit = new QPushButton("QUIT", this);
        layout->addWidget(list);
        layout->addWidget(save);
        layout->addWidget(quit);
        installConventions();
        // Enter walks first, second, third and then QUIT. With ClickAndFocus set for QUIT below,
        // that last step also leaves the window.
        setEnterNext(first, second);
        setEnterNext(second, third);
        setEnterNext(third, quit);
        // The target of Up comes before the target of Down: from second, Up goes to first and Down
        // to third.
        setArrowTargets(second, first, third);
        setQuitButton(quit, QuitAnswers::ClickAndFocus);
        setSaveButton(save);
        setF10Target(save);
        connect(save, &QPushButton::clicked, this, [this] { ++saves; });
    }
    void load() override { ++loads; }
    // Counts refusals as well as consents, so a way out that asked twice would show as a jump of
    // two.
    bool mayQuit() override
    {
        ++quitAsks;
        return !staying;
    }
    using FormBase::setEscapeAsksToQuit;

    // Children of the form through their parent argument: Qt deletes them with it, so these
    // pointers last no longer than the form.
    QLineEdit *first, *second, *third;
    QListWidget *list;
    QPushButton *save, *quit;
    int saves = 0;
    int loads = 0;
    bool staying = false; // the window refuses to be left
    int quitAsks = 0;
};

} // namespace

class FormBaseTest : public QObject
{
    Q_OBJECT

    BareContext bare;
    // References into bare, which therefore has to be declared before them. Members are destroyed
    // in reverse order, so the form also goes before the context it was given.
    ScriptedMessages &messages = bare.messages;
    Context &context = bare.context;
    std::unique_ptr<SampleForm> form;
    std::unique_ptr<QSignalSpy> closed;

    // OtherFocusReason is neither Tab nor a click. That matters for QUIT, where focus arriving
    // this way must not count as a wish to leave.
    void focus(QWidget *w)
    {
        w->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(w->hasFocus());
    }

private slots:
    // The messages are assigned over in place, so the reference above keeps naming the same object
    // and no question or answer carries over from the test before. The spy is attached before the
    // window opens and so counts from the start.
    void init()
    {
        messages = ScriptedMessages();
        form = std::make_unique<SampleForm>(context);
        closed = std::make_unique<QSignalSpy>(form.get(), &FormBase::closed);
        form->open();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get(), generous_waits::Milliseconds));
    }
    // Resetting an empty pointer does nothing, so a test may drop the form itself beforehand.
    void cleanup()
    {
        closed.reset();
        form.reset();
    }

    void focusedFieldIsRedAndWhiteAgain()
    {
        focus(form->first);
        QCOMPARE(backgroundOf(form->first), FormBase::FocusRed);
        QTest::keyClicks(form->first, "a");
        QCOMPARE(backgroundOf(form->first), FormBase::White); // typing paints white at once
        focus(form->second);
        QCOMPARE(backgroundOf(form->first), FormBase::White);
        QCOMPARE(backgroundOf(form->second), FormBase::FocusRed);
        focus(form->first);
        QCOMPARE(backgroundOf(form->first), FormBase::FocusRed); // red again on re-entry
        focus(form->save);
        QCOMPARE(backgroundOf(form->save), FormBase::FocusRed);
    }

    // TWO is made current first, so that row 0 afterwards can only come from the focus.
    void aListSelectsItsFirstEntryOnFocus()
    {
        form->list->setCurrentRow(1);
        focus(form->list);
        QCOMPARE(form->list->currentRow(), 0);
    }

    // The checks do not wait: the focus must have moved by the time keyClick returns.
    void enterAndArrowsFollowTheWindowsOrder()
    {
        focus(form->first);
        QTest::keyClick(form->first, Qt::Key_Return);
        QVERIFY(form->second->hasFocus());
        QTest::keyClick(form->second, Qt::Key_Up);
        QVERIFY(form->first->hasFocus());
        focus(form->second);
        QTest::keyClick(form->second, Qt::Key_Down);
        QVERIFY(form->third->hasFocus());
        QTest::keyClick(form->third, Qt::Key_F10);
        QVERIFY(form->save->hasFocus());
    }

    // Third has QUIT as its Enter target, so one key both moves the focus and closes. The count is
    // waited for, which leaves room for a closing that comes through the event loop.
    void enterOntoQuitLeavesLikeAClick()
    {
        focus(form->third);
        QTest::keyClick(form->third, Qt::Key_Return);
        QTRY_COMPARE(closed->count(), 1);
        QVERIFY(!form->isVisible());
    }

    // A focused button acts on Enter and on Space, once per key; a disabled one does nothing.
    void aFocusedButtonActsOnEnterAndSpace_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void aFocusedButtonActsOnEnterAndSpace()
    {
        QFETCH(int, key);
        focus(form->save);
        QTest::keyClick(form->save, Qt::Key(key));
        QCOMPARE(form->saves, 1);
        QTest::keyClick(form->save, Qt::Key(key));
        QCOMPARE(form->saves, 2);
        // Qt passes the focus on when a focused widget is disabled, so the checks below cover both
        // the dead key and the focus moving off SAVE.
        form->save->setEnabled(false);
        QTest::keyClick(form->save, Qt::Key(key));
        QCOMPARE(form->saves, 2);
        QCOMPARE(closed->count(), 0);
    }

    void qOnSaveLeavesWithoutSaving_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("lower") << "q";
        QTest::newRow("upper") << "Q";
    }
    void qOnSaveLeavesWithoutSaving()
    {
        QFETCH(QString, key);
        focus(form->save);
        QTest::keyClicks(form->save, key);
        QTRY_COMPARE(closed->count(), 1);
        QCOMPARE(form->saves, 0);
    }

    // The queue is run before the count is read; otherwise a leaving still waiting in it would go
    // unnoticed and the zero would prove nothing.
    void focusLandingOnQuitByItselfDoesNotLeave()
    {
        // SAVE is hidden while it has the focus: the focus moves on to QUIT
        // without the person asking for it.
        focus(form->save);
        form->save->hide();
        runQueuedEvents();
        focus(form->quit);
        runQueuedEvents();
        QCOMPARE(closed->count(), 0);
        QVERIFY(form->isVisible());
        QTest::mouseClick(form->quit, Qt::LeftButton);
        QCOMPARE(closed->count(), 1); // a click still leaves, once
    }

    // Every way out asks the window first, once; a refusal keeps it open.
    void aWindowThatRefusesToBeLeftStaysOpen()
    {
        form->staying = true;
        QTest::mouseClick(form->quit, Qt::LeftButton);
        QCOMPARE(form->quitAsks, 1);
        form->close(); // the close box, Alt+F4
        QCOMPARE(form->quitAsks, 2);
        focus(form->save);
        // Tab moves from SAVE to QUIT and so asks for the third time, after the click and close().
        // The counter is never reset, so each step adds exactly one.
        QTest::keyClick(form->save, Qt::Key_Tab);
        QTRY_COMPARE(form->quitAsks, 3);
        QCOMPARE(closed->count(), 0);
        QVERIFY(form->isVisible());
        form->staying = false;
        form->close();
        QCOMPARE(closed->count(), 1);
        QVERIFY(!form->isVisible());
    }

    // Escape asks nothing until the window turns it on. The question is compared exactly, trailing
    // space included, and its answer decides whether the form closes.
    void escapeAsksOnlyWhereTheWindowSaysSo()
    {
        focus(form->first);
        QTest::keyClick(form->first, Qt::Key_Escape);
        QVERIFY(messages.questions.isEmpty());

        form->setEscapeAsksToQuit(true);
        QTest::keyClick(form->first, Qt::Key_Escape); // answered No
        QCOMPARE(messages.questions, QStringList{"DO WANT TO QUIT "});
        QCOMPARE(closed->count(), 0);
        messages.answer(true);
        QTest::keyClick(form->first, Qt::Key_Escape);
        QCOMPARE(closed->count(), 1);
    }

    void placementInTwipsOnEveryActivation()
    {
        // A twip is 1/1440 inch: 1440 twips at 96 dots per inch give 96 pixels, and 15 give 15 *
        // 96 / 1440 = 1.
        QCOMPARE(FormBase::twipsToPixels(1440, 96), 96);
        QCOMPARE(FormBase::twipsToPixels(15, 96), 1);
        // Height comes before width in the last two values: 4600 twips high, 8000 wide, which is
        // about 533 pixels across at 96 dpi.
        form->setPlacement({1, 100, 4600, 8000});
        form->move(300, 300);
        form->open();
        const int dpi = form->logicalDpiX();
        QCOMPARE(form->width(), FormBase::twipsToPixels(8000, dpi));
        // The size is spoiled and an activation sent by hand: the placement must come back without
        // another load, so loads stays at 2, one from init and one from the open above.
        form->resize(10, 10);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(form.get(), &activate);
        QCOMPARE(form->width(), FormBase::twipsToPixels(8000, dpi));
        QCOMPARE(form->height(), FormBase::twipsToPixels(4600, form->logicalDpiY()));
        QCOMPARE(form->loads, 2); // each opening loads again
    }

    // A window larger than the screen is made to fit it, with its title bar on the screen.
    void aTopLevelWindowStaysOnTheScreen()
    {
        const QRect screen = form->screen()->availableGeometry();
        const int dpiY = form->logicalDpiY();
        const int dpiX = form->logicalDpiX();
        // Pixels turned back into twips, 200 pixels beyond the screen: 1080 available pixels at 96
        // dpi give 1280 * 1440 / 96 = 19200.
        const int tooHigh = (screen.height() + 200) * 1440 / dpiY;
        const int tooWide = (screen.width() + 200) * 1440 / dpiX;
        form->setPlacement({1, 1, tooHigh, tooWide});
        form->open();
        QTRY_VERIFY(form->isVisible());
        const QRect frame = form->frameGeometry();
        QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y())
                                                          .arg(frame.width()).arg(frame.height())));
        QCOMPARE(frame.topLeft(), screen.topLeft());
    }

    // A window of a main frame opened, also one shown already behind another,
    // becomes the frame's active window with the focus on the control its
    // load chose.
    void aWindowOfTheMainFrameOpenedComesInFront()
    {
        form.reset();
        QMainWindow main;
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        // The area wraps each form in a sub-window that becomes its parent, hence the
        // parentWidget() comparisons below. Both go when main leaves scope.
        auto *behind = new SampleForm(context);
        auto *front = new SampleForm(context);
        area->addSubWindow(behind);
        area->addSubWindow(front);
        main.show();
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main, generous_waits::Milliseconds));
        // Stands in for a load that picks a control, as this form's load only counts. The choice
        // must survive front being opened over it and show again on the second open.
        behind->second->setFocus(Qt::OtherFocusReason);
        behind->open();
        front->open();
        QCOMPARE(area->activeSubWindow(), front->parentWidget());
        QVERIFY(front->isAncestorOf(QApplication::focusWidget()));
        behind->open();
        QCOMPARE(area->activeSubWindow(), behind->parentWidget());
        QCOMPARE(QApplication::focusWidget(), behind->second);
    }
};

// The class carries Q_OBJECT inside a source file, so its moc output has to be included below,
// after the class definition.
PATHLAB_TEST(FormBaseTest)
#include "form_base_test.moc"
