#include "support/captured_log.h"
#include "support/display_keys.h"
#include "support/test_registry.h"
#include "ui/key_pacing.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>

namespace {

// A window whose first box, on Enter, leaves the move to its second box for
// a moment later, as a window does that checks a box once the focus has
// settled; QUIT answers Alt+Q.
struct Desk
{
    QWidget window;
    QLineEdit *first = new QLineEdit(&window);
    QLineEdit *second = new QLineEdit(&window);
    QPushButton *quit = new QPushButton(QStringLiteral("&QUIT"), &window);
    QStringList done; // what happened, in order

    Desk()
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *control : std::initializer_list<QWidget *>{first, second, quit})
            layout->addWidget(control);
        QObject::connect(first, &QLineEdit::returnPressed, first, [this] {
            QMetaObject::invokeMethod(
                second,
                [this] {
                    second->setFocus();
                    done << QStringLiteral("moved");
                },
                Qt::QueuedConnection);
        });
        QObject::connect(quit, &QPushButton::clicked, [this] { done << QStringLiteral("QUIT with ") + second->text(); });
        window.show();
        QApplication::setActiveWindow(&window);
        first->setFocus();
    }

    // Keys as the display hands over those typed while the program was
    // busy: all of them to the window, one after the other, nothing run
    // between them.
    void type(const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        display_keys::type(window.windowHandle(), text, modifiers);
    }

    // The press or the release alone of the key of `c`, marked repeated or not.
    void typeHalf(QEvent::Type type, QChar c, bool repeated = false)
    {
        display_keys::half(window.windowHandle(), type, c, Qt::NoModifier, repeated);
    }

    // A click, handed over the same way.
    void click(QWidget *control)
    {
        const QPointF at = control->mapTo(&window, control->rect().center());
        const QPointF global = window.mapToGlobal(at);
        qt_handleMouseEvent(window.windowHandle(), at, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, 0);
        qt_handleMouseEvent(window.windowHandle(), at, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, 0);
    }
};

// A main frame of two windows, each a box and a button that counts its
// clicks; Escape in the first window's box closes that window.
struct MainFrame
{
    struct Window
    {
        QWidget *inside = new QWidget;
        QLineEdit *box = new QLineEdit(inside);
        QPushButton *button = new QPushButton(QStringLiteral("OPEN"), inside);
        QMdiSubWindow *frame = nullptr;
        int clicks = 0;
    };
    QMainWindow main;
    QMdiArea *area = new QMdiArea(&main);
    Window first, second;

    MainFrame()
    {
        main.setCentralWidget(area);
        for (Window *window : {&first, &second}) {
            auto *layout = new QVBoxLayout(window->inside);
            layout->addWidget(window->box);
            layout->addWidget(window->button);
            QObject::connect(window->button, &QPushButton::clicked, [window] { ++window->clicks; });
            window->frame = area->addSubWindow(window->inside);
        }
        main.show();
        QApplication::setActiveWindow(&main);
    }

    // Keys as the display hands them to the main frame.
    void type(const QString &text) { display_keys::type(main.windowHandle(), text); }
};

// What the display still sends a window that went.
enum class Late { Press, RepeatedPress, Release, Click };
// What the pacing is at when it comes.
enum class Pacing { Idle, KeyAtWork, Held };

} // namespace

Q_DECLARE_METATYPE(Late)
Q_DECLARE_METATYPE(Pacing)

// The display's keys, taken one at a time: a key typed ahead waits for the
// work the key before it left for a moment later, and goes to the control
// that holds the focus then; whether it is a shortcut is settled then; a
// click waits behind the keys typed before it; keys wait while a hold lasts
// and, at a window's change, until the next window has the focus.
class KeyPacingTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<KeyPacing> m_pacing;

private slots:
    void init() { m_pacing = std::make_unique<KeyPacing>(); }
    void cleanup() { m_pacing.reset(); }

    void typedAheadWaitsForTheWorkOfTheKeyBefore()
    {
        Desk desk;
        QVERIFY(QTest::qWaitForWindowActive(&desk.window));
        desk.type("12\n34");
        QTRY_COMPARE(desk.second->text(), QStringLiteral("34"));
        QCOMPARE(desk.first->text(), QStringLiteral("12"));
    }

    void aShortcutTypedAheadActsInTurn()
    {
        Desk desk;
        QVERIFY(QTest::qWaitForWindowActive(&desk.window));
        desk.type("1\n2");
        desk.type("q", Qt::AltModifier);
        QTRY_COMPARE(desk.done, (QStringList{"moved", "QUIT with 2"}));
        QCOMPARE(desk.second->text(), QStringLiteral("2"));
    }

    void aClickWaitsBehindTheKeysTypedBefore()
    {
        Desk desk;
        QVERIFY(QTest::qWaitForWindowActive(&desk.window));
        desk.type("1\n5");
        desk.click(desk.quit);
        QTRY_COMPARE(desk.done, (QStringList{"moved", "QUIT with 5"}));
    }

    void keysWaitWhileAHoldLasts()
    {
        Desk desk;
        QVERIFY(QTest::qWaitForWindowActive(&desk.window));
        {
            KeyPacing::Hold hold;
            desk.type("9");
            QCoreApplication::processEvents();
            QCOMPARE(desk.first->text(), QString());
            desk.second->setFocus();
        }
        QTRY_COMPARE(desk.second->text(), QStringLiteral("9"));
        QCOMPARE(desk.first->text(), QString());
    }

    // A window that deletes itself as it closes (a preview) on the key that
    // closes it, while the display still sends it the keys typed after: it
    // stays, hidden, until another window of the program takes the focus,
    // and those keys reach that one; with no such window, it goes after a
    // bound, and the log says so.
    void aWindowClosedAwayStaysForTheKeysStillSentIt_data()
    {
        QTest::addColumn<bool>("nextShown");
        QTest::newRow("the next window takes the focus") << true;
        QTest::newRow("no window takes the focus") << false;
    }
    void aWindowClosedAwayStaysForTheKeysStillSentIt()
    {
        QFETCH(bool, nextShown);
        CapturedLog log;
        QPointer<QWidget> closing = new QWidget;
        closing->setAttribute(Qt::WA_DeleteOnClose);
        closing->show();
        QApplication::setActiveWindow(closing);
        QVERIFY(QTest::qWaitForWindowActive(closing));
        QWindow *sentTo = closing->windowHandle();
        closing->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(closing, "deleted while the display may still send it keys");
        display_keys::type(sentTo, "42");
        std::optional<Desk> next;
        if (nextShown) {
            next.emplace();
            QVERIFY(QTest::qWaitForWindowActive(&next->window));
            QTRY_COMPARE(next->first->text(), QStringLiteral("42"));
        }
        // The bound is 3 s; a busy desk may take longer to run it out.
        QTRY_VERIFY_WITH_TIMEOUT(!closing, 20000);
        QCOMPARE(log.text().contains("no other window took the display's focus after a window closed"), !nextShown);
    }

    // Keys the display sent a window that shows while no window of the
    // program has the focus (the one closed, the next not yet given it)
    // wait for a window to take it, as they would in a window not active;
    // with none taking it, they go to that window after the bound.
    void keysWhileNoWindowHasTheFocusWaitForOne_data()
    {
        QTest::addColumn<bool>("taken");
        QTest::newRow("the window typed in takes the focus") << true;
        QTest::newRow("no window takes it") << false;
    }
    void keysWhileNoWindowHasTheFocusWaitForOne()
    {
        QFETCH(bool, taken);
        CapturedLog log;
        Desk typedIn;
        QVERIFY(QTest::qWaitForWindowActive(&typedIn.window));
        auto closed = std::make_unique<Desk>();
        QVERIFY(QTest::qWaitForWindowActive(&closed->window));
        closed.reset();
        QTRY_VERIFY(!QGuiApplication::focusWindow());
        typedIn.type("12\n34");
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
        QCOMPARE(typedIn.first->text(), QString());
        if (taken) {
            QApplication::setActiveWindow(&typedIn.window);
            QVERIFY(QTest::qWaitForWindowActive(&typedIn.window));
        }
        // The bound is 3 s; a busy desk may take longer to run it out.
        QTRY_COMPARE_WITH_TIMEOUT(typedIn.second->text(), QStringLiteral("34"), 20000);
        QCOMPARE(typedIn.first->text(), QStringLiteral("12"));
        QCOMPARE(log.text().contains(QStringLiteral("no window of the program took the focus in time")), !taken);
    }

    // A key whose turn comes after its window went, before the next window
    // has the focus, goes to that window once it has.
    void aKeyWaitsForTheNextWindowToTakeTheFocus()
    {
        auto gone = std::make_unique<Desk>();
        QVERIFY(QTest::qWaitForWindowActive(&gone->window));
        {
            KeyPacing::Hold hold;
            gone->type("7");
            gone.reset();
        }
        QTRY_VERIFY(!QGuiApplication::focusWindow());
        QTest::qWait(50);
        Desk next;
        QVERIFY(QTest::qWaitForWindowActive(&next.window));
        QTRY_COMPARE(next.first->text(), QStringLiteral("7"));
    }

    // A window of the main frame closed with the focus: the focus goes on to
    // the window that shows next before any key after the closing one, and
    // none of those keys reaches a control of the window that went (a Space
    // there would press its button, where the focus moved as it hid). The
    // closing key's release goes nowhere, never to the next window's
    // control, whether its press went on at once or waited its turn.
    void aCloseHandsTheFocusOnBeforeTheKeysAfterIt_data()
    {
        QTest::addColumn<bool>("showsNext"); // the close shows the second window, else it was behind
        QTest::addColumn<bool>("pressWaited"); // behind a key whose work was left for later
        for (const bool showsNext : {false, true})
            for (const bool pressWaited : {false, true})
                QTest::addRow("%s, the press %s", showsNext ? "the window the close shows" : "the window behind it",
                              pressWaited ? "waiting its turn" : "going on at once")
                    << showsNext << pressWaited;
    }
    void aCloseHandsTheFocusOnBeforeTheKeysAfterIt()
    {
        QFETCH(bool, showsNext);
        QFETCH(bool, pressWaited);
        CapturedLog log;
        MainFrame frame;
        QVERIFY(QTest::qWaitForWindowActive(&frame.main));
        frame.area->setActiveSubWindow(frame.first.frame);
        frame.first.box->setFocus();
        QTRY_VERIFY(frame.first.box->hasFocus());
        frame.second.frame->setVisible(!showsNext);
        struct Closer : QObject
        {
            MainFrame &frame;
            bool showsNext;
            Closer(MainFrame &frame, bool showsNext) : frame(frame), showsNext(showsNext) {}
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
                    return false;
                frame.first.frame->hide();
                if (showsNext)
                    frame.second.frame->show();
                return true;
            }
        } closer(frame, showsNext);
        frame.first.box->installEventFilter(&closer);
        struct Releases : QObject
        {
            int escapes = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                escapes += event->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
                return false;
            }
        } releases;
        for (QWidget *control : {frame.first.box, frame.second.box})
            control->installEventFilter(&releases);

        if (pressWaited) // a key that goes on, its work left for later
            qt_handleKeyEvent(frame.main.windowHandle(), QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            qt_handleKeyEvent(frame.main.windowHandle(), type, Qt::Key_Escape, Qt::NoModifier);
        frame.type("12 ");
        QTRY_COMPARE(frame.second.box->text(), QStringLiteral("12 "));
        QCOMPARE(releases.escapes, 0);
        QVERIFY2(log.text().contains("release of a key pressed in a window that went goes nowhere"),
                 qPrintable(log.text()));
        QCOMPARE(frame.first.clicks, 0);
        QCOMPARE(frame.first.box->text(), QString());
        QCOMPARE(QApplication::focusWidget(), frame.second.box);
        QCOMPARE(frame.area->activeSubWindow(), frame.second.frame);
    }

    // The main frame takes the focus back from a window of its own while it
    // shows none of its windows (the one that opened that window closed as
    // it opened), its own idea of the focus still on a control of a hidden
    // one: the keys typed then wait for the window that shows, and reach its
    // control, none the hidden one; with none showing within the bound, they
    // are dropped, and the log says so.
    void keysWaitWhileTheMainFrameShowsNoWindow_data()
    {
        QTest::addColumn<bool>("shows");
        QTest::newRow("a window shows") << true;
        QTest::newRow("none shows") << false;
    }
    void keysWaitWhileTheMainFrameShowsNoWindow()
    {
        QFETCH(bool, shows);
        CapturedLog log;
        MainFrame frame;
        QVERIFY(QTest::qWaitForWindowActive(&frame.main));
        {
            Desk away; // opened from the main frame, whose windows went
            QVERIFY(QTest::qWaitForWindowActive(&away.window));
            frame.first.frame->hide();
            frame.second.frame->hide();
            frame.first.box->setFocus();
            QCOMPARE(frame.main.focusWidget(), frame.first.box);
        }
        frame.main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame.main));
        frame.type("12");
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
        QCOMPARE(frame.first.box->text(), QString());
        if (shows) {
            frame.second.frame->show();
            frame.area->setActiveSubWindow(frame.second.frame);
            frame.second.box->setFocus();
            QTRY_COMPARE(frame.second.box->text(), QStringLiteral("12"));
        } else {
            // The bound is 3 s; a busy desk may take longer to run it out.
            QTRY_VERIFY_WITH_TIMEOUT(log.text().contains(QStringLiteral("keys typed ahead were dropped")), 20000);
        }
        QCOMPARE(frame.first.box->text(), QString());
        QCOMPARE(frame.second.box->text(), shows ? QStringLiteral("12") : QString());
        QCOMPARE(log.text().contains(QStringLiteral("no window showed in")), !shows);
    }

    // Keys the display still sends the window the focus was in, once a
    // window shown over it is to take the focus, go to the shown window
    // once it has the focus, in turn.
    void keysTypedAsAWindowOpensGoToIt()
    {
        Desk from;
        QVERIFY(QTest::qWaitForWindowActive(&from.window));
        QWidget opened;
        auto *box = new QLineEdit(&opened);
        (new QVBoxLayout(&opened))->addWidget(box);
        box->setFocus();
        opened.show();
        from.type("34");
        QTRY_COMPARE(box->text(), QStringLiteral("34"));
        QVERIFY(opened.isActiveWindow());
        QCOMPARE(from.first->text(), QString());
    }

    // A key the display sends a window the program moved the focus from
    // goes where the focus is now.
    void aKeyForAWindowTheFocusLeftGoesWhereTheFocusIs()
    {
        Desk left;
        QVERIFY(QTest::qWaitForWindowActive(&left.window));
        Desk now;
        QVERIFY(QTest::qWaitForWindowActive(&now.window));
        left.type("5");
        QTRY_COMPARE(now.first->text(), QStringLiteral("5"));
        QCOMPARE(left.first->text(), QString());
    }

    // Keys whose turn came while no window had the focus, and no window took
    // it within the bound, go nowhere, all of them at once: none reaches a
    // window that takes the focus much later, and what is typed there then
    // lands alone.
    void keysNoWindowTookGoNowhere()
    {
        CapturedLog log;
        auto gone = std::make_unique<Desk>();
        QVERIFY(QTest::qWaitForWindowActive(&gone->window));
        {
            KeyPacing::Hold hold;
            gone->type("789");
            gone.reset();
        }
        QTRY_VERIFY(!QGuiApplication::focusWindow());
        // The bound is 3 s; a busy desk may take longer to run it out.
        QTRY_VERIFY_WITH_TIMEOUT(log.text().contains(QStringLiteral("dropped")), 20000);
        Desk later;
        QVERIFY(QTest::qWaitForWindowActive(&later.window));
        later.type("1");
        QTRY_VERIFY(!later.first->text().isEmpty());
        QCOMPARE(later.first->text(), QStringLiteral("1"));
    }

    // The display still sends a window that went a key or a click, whatever
    // the pacing is at, the window hidden or gone for good before its turn:
    // a key typed there goes where the focus went, the release of the key
    // that closed it and a click there go nowhere (the log says so of the
    // release), and the keys and clicks after it reach the window that has
    // the focus now.
    void whatComesForAWindowThatWentHoldsUpNothing_data()
    {
        QTest::addColumn<Late>("late");
        QTest::addColumn<Pacing>("pacing");
        QTest::addColumn<bool>("destroyed"); // the window gone for good before its turn
        QTest::addColumn<QString>("landed"); // in the next window's first box
        QTest::addColumn<bool>("logged");    // the log says the release goes nowhere

        const struct
        {
            const char *name;
            Late late;
            QString landed;
            bool logged;
        } lates[] = {
            {"a key typed after it went", Late::Press, "75", false},
            {"a key typed after it went, marked repeated", Late::RepeatedPress, "75", false},
            {"the release of the key that closed it", Late::Release, "5", true},
            {"a click", Late::Click, "5", false},
        };
        const struct
        {
            const char *name;
            Pacing pacing;
        } pacings[] = {
            {"nothing waiting", Pacing::Idle}, {"a key at work", Pacing::KeyAtWork}, {"a hold", Pacing::Held}};
        for (const auto &l : lates)
            for (const auto &p : pacings)
                for (const bool destroyed : {false, true})
                    QTest::addRow("%s, %s, %s", l.name, p.name, destroyed ? "destroyed" : "hidden")
                        << l.late << p.pacing << destroyed << l.landed << l.logged;
    }
    void whatComesForAWindowThatWentHoldsUpNothing()
    {
        QFETCH(Late, late);
        QFETCH(Pacing, pacing);
        QFETCH(bool, destroyed);
        QFETCH(QString, landed);
        QFETCH(bool, logged);

        CapturedLog log;
        auto gone = std::make_unique<Desk>();
        QVERIFY(QTest::qWaitForWindowActive(&gone->window));
        gone->typeHalf(QEvent::KeyPress, QLatin1Char('y')); // the key that closes it
        QTRY_COMPARE(gone->first->text(), QStringLiteral("y"));
        gone->window.hide();
        QStringList goneDone;
        Desk next;
        QVERIFY(QTest::qWaitForWindowActive(&next.window));
        {
            std::optional<KeyPacing::Hold> hold;
            if (pacing == Pacing::Held)
                hold.emplace();
            if (pacing == Pacing::KeyAtWork) // a key that goes on, its work left for later
                qt_handleKeyEvent(next.window.windowHandle(), QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
            if (late == Late::Click) {
                gone->click(gone->quit);
            } else if (late == Late::RepeatedPress) {
                gone->typeHalf(QEvent::KeyPress, QLatin1Char('7'), true);
                gone->typeHalf(QEvent::KeyRelease, QLatin1Char('7'));
            } else if (late == Late::Release) {
                gone->typeHalf(QEvent::KeyRelease, QLatin1Char('y'));
            } else {
                gone->type("7");
            }
            goneDone = gone->done;
            if (destroyed)
                gone.reset();
        }
        next.type("5");
        next.click(next.quit);
        QTRY_COMPARE(next.done, QStringList{"QUIT with "});
        QCOMPARE(next.first->text(), landed);
        if (gone)
            goneDone = gone->done;
        QCOMPARE(goneDone, QStringList());
        QCOMPARE(log.text().contains("release of a key pressed in a window that went goes nowhere"), logged);
    }
};

PATHLAB_TEST(KeyPacingTest)
#include "key_pacing_test.moc"
