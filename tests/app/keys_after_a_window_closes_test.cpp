#include "app/frmi.h"
#include "app/frmmain.h"
#include "app/frmut.h"
#include "billing/window/frmbill.h"
#include "display_desk.h"
#include "question_desk.h"
#include "reports/results/frmrp.h"
#include "support/test_registry.h"
#include "x_screen.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Shift and Tab: back to the control before.
const QString BackTab = QStringLiteral("{ISO_Left_Tab}");

// The processes spinning beside the program, as on a desk that prints or
// backs up while the person types.
constexpr int Spinning = 4;

// A window opened from the main screen by keys and closed by keys.
struct Hop
{
    QString opening; // typed at the main screen
    QString window;  // that opens
    QString closing; // typed in it, back to the main screen
    QString button;  // that opened it, and holds the focus once the main screen is back
};
using Hops = QList<Hop>;

} // namespace

Q_DECLARE_METATYPE(Hops)

// When a window closes, the window that shows next takes the keys at once:
// the main screen, back after any window it opened (the laboratory report
// window of the main frame, left with Escape and y, the utilities menu left
// with Escape, the billing window, the masters the utilities menu leads
// back from), has the focus on the button that opened the window that
// closed, before any key comes, whatever button had it before. A key typed
// at a person's pace reaches that button, never a control of the window that
// went; keys typed on in the same burst as the closing key reach the main
// screen in order, none lost, also when the window manager closed the window
// (Alt+F4) while the main screen was closed. The keys go through the X
// server, as a keyboard's do, while processes spin beside the program. The
// class runs on a display with a window manager and on one without.
class KeysAfterAWindowClosesTest : public QObject, private DisplayDesk
{
    Q_OBJECT

    // The window opened from the main screen by `button` clicked, active,
    // and the display's focus on it.
    FormBase *openFromMainScreen(const QString &button, const QString &name)
    {
        FormBase *window = nullptr;
        [&] {
            FRMI *screen = shown<FRMI>("FRMI");
            QVERIFY(screen);
            auto *opener = screen->findChild<QPushButton *>(button);
            QVERIFY(opener);
            QTest::mouseClick(opener, Qt::LeftButton);
            QTRY_VERIFY((window = shown<FormBase>(name)));
            QTRY_VERIFY(window->isActiveWindow() && window->isAncestorOf(QApplication::focusWidget())
                        && keyboard->focusIn(window->window()->winId()));
        }();
        return QTest::currentTestFailed() ? nullptr : window;
    }

    // The main screen shows, active, with the focus on `button`.
    bool mainScreenOn(const QString &button)
    {
        FRMI *screen = shown<FRMI>("FRMI");
        return screen && QApplication::focusWidget() == screen->findChild<QPushButton *>(button)
               && program->frame()->isActiveWindow() && keyboard->focusIn(program->frame()->winId());
    }

    // Escape closes the window; the report window asks first, answered y.
    static QString answerOf(const QString &window) { return window == "FRMRP" ? "y" : QString(); }

private slots:
    void initTestCase() { connectKeyboardOnABusyDesk(Spinning); }

    void init() { QVERIFY(startWithQuestionsOnScreen()); }

    void cleanup() { endProgram(); }

    // The window closed, then a key typed at the main screen: once the
    // main screen shows as the person sees it, or a pause after the answer
    // to the closing question with nothing looked at in between.
    void aKeyAtAPersonsPaceReachesTheMainScreen_data()
    {
        QTest::addColumn<QString>("button"); // that opens the window
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("pauseMs");    // from the closing to the key; 0: once the main screen shows
        QTest::addColumn<QString>("keys");   // typed at the main screen
        QTest::addColumn<QString>("opened"); // by those keys

        QTest::newRow("the report window, Return once the main screen shows")
            << "Command2" << "FRMRP" << 0 << "\n" << "FRMRP";
        QTest::newRow("the report window, Return 2.5 s after the answer")
            << "Command2" << "FRMRP" << 2500 << "\n" << "FRMRP";
        QTest::newRow("the report window, Tab Return 2.5 s after the answer")
            << "Command2" << "FRMRP" << 2500 << "\t\n" << "FRMDRE";
        QTest::newRow("the utilities menu, Return once the main screen shows")
            << "CMDUT" << "FRMUT" << 0 << "\n" << "FRMUT";
        QTest::newRow("the utilities menu, shift+Tab Return 2.5 s after Escape")
            << "CMDUT" << "FRMUT" << 2500 << BackTab + "\n" << "FRMSMS";
    }
    void aKeyAtAPersonsPaceReachesTheMainScreen()
    {
        QFETCH(QString, button);
        QFETCH(QString, window);
        QFETCH(int, pauseMs);
        QFETCH(QString, keys);
        QFETCH(QString, opened);

        FormBase *closing = openFromMainScreen(button, window);
        if (!closing)
            return;
        QuestionDesk desk(*keyboard);
        QSignalSpy closed(closing, &FormBase::closed);
        const QString answer = answerOf(window);
        if (pauseMs > 0) {
            if (answer.isEmpty()) {
                QVERIFY(keyboard->type("\x1b"));
                QVERIFY(keyboard->type(keys, pauseMs));
            } else {
                desk.answerWith(answer, keys, pauseMs);
                QVERIFY(keyboard->type("\x1b"));
            }
        } else {
            desk.answerWith(answer);
            QVERIFY(keyboard->type("\x1b"));
            // Before any key: the main screen has the focus on the button that opened the window.
            FRMI *screen = nullptr;
            QTRY_VERIFY((screen = shown<FRMI>("FRMI")) && !closing->isVisible());
            auto *back = screen->findChild<QPushButton *>(button);
            QTRY_VERIFY2(QApplication::focusWidget() == back && program->frame()->isActiveWindow()
                             && keyboard->focusIn(program->frame()->winId()),
                         qPrintable("the focus is on " + focusName()));
            QVERIFY(keyboard->type(keys));
        }
        FormBase *next = nullptr;
        QTRY_VERIFY2(closed.count() == 1 && (next = shown<FormBase>(opened)) && next->isActiveWindow()
                         && next->isAncestorOf(QApplication::focusWidget()),
                     qPrintable("the focus is on " + focusName()));
        // Nothing else was asked or told: no control of the closed window took a key.
        QCOMPARE(desk.shown, answer.isEmpty() ? QStringList() : QStringList{"DO WANT TO QUIT "});
        if (opened != window)
            QVERIFY(!closing->isVisible());
        QCOMPARE(busy->running(), Spinning);
    }

    // The closing keys, and on in the same burst the keys that reach BILL on
    // the main screen and press it, and the bill's date: the billing window
    // opens and the date typed replaces today's in its first box, none of
    // the keys lost or gone elsewhere.
    void keysTypedOnAcrossTheClosingReachTheMainScreen_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("keys"); // the closing keys and what follows

        QTest::newRow("the utilities menu, Escape, shift+Tab x6, Return")
            << "CMDUT" << "FRMUT" << "\x1b" + BackTab.repeated(6) + "\n";
        QTest::newRow("the report window, Escape, y, shift+Tab, Return")
            << "Command2" << "FRMRP" << "\x1by" + BackTab + "\n";
    }
    void keysTypedOnAcrossTheClosingReachTheMainScreen()
    {
        QFETCH(QString, button);
        QFETCH(QString, window);
        QFETCH(QString, keys);

        FormBase *closing = openFromMainScreen(button, window);
        if (!closing)
            return;
        QuestionDesk desk(*keyboard);
        QVERIFY(keyboard->type(keys + "05032024"));
        FRMBILL *bill = nullptr;
        QTRY_VERIFY2((bill = shown<FRMBILL>("FRMBILL")) && bill->isActiveWindow() && bill->TXTRDT->hasFocus(),
                     qPrintable("the focus is on " + focusName()));
        QVERIFY(!closing->isVisible());
        QCOMPARE(desk.shown, window == "FRMRP" ? QStringList{"DO WANT TO QUIT "} : QStringList());
        QVERIFY(!shown<FRMI>("FRMI")); // BILL closes the main screen
        QTRY_COMPARE(bill->TXTRDT->text(), QStringLiteral("05/03/2024"));
        QCOMPARE(busy->running(), Spinning);
    }

    // A chain of windows opened from the main screen and closed by keys:
    // each time the main screen is back, the focus is on the button that
    // opened the window that closed, not on one that had it before, and
    // Enter there opens that window again. Typed a window at a time, the
    // focus looked at on each return, or all in one burst.
    void theMainScreenComesBackOnTheButtonThatOpenedTheWindow_data()
    {
        QTest::addColumn<Hops>("hops");
        QTest::addColumn<bool>("burst");
        const auto tabs = [](int count) { return QString(count, QLatin1Char('\t')); };
        const auto billingFrom = [](int tabsBack) {
            return Hop{BackTab.repeated(tabsBack) + "\n", "FRMBILL", "\x1by", "Command1"};
        };
        const struct
        {
            const char *name;
            Hops hops;
        } chains[] = {
            {"DOCTOR DETAILS, then BILL", {{tabs(2) + "\n", "FRMDRE", "{F10}q\x1b", "Command3"}, billingFrom(2)}},
            {"ADD TEST, then BILL", {{tabs(3) + "\n", "FRMTADD", "{F10}q\x1b", "Command5"}, billingFrom(3)}},
            {"BILL, then REPORT", {{"\n", "FRMBILL", "\x1by", "Command1"}, {"\t\n", "FRMRP", "\x1by", "Command2"}}},
            {"UTILITY, then BILL", {{tabs(6) + "\n", "FRMUT", "\x1b", "CMDUT"}, billingFrom(6)}},
        };
        for (const auto &chain : chains)
            for (const bool burst : {false, true})
                QTest::addRow("%s, %s", chain.name, burst ? "in one burst" : "a window at a time")
                    << chain.hops << burst;
    }
    void theMainScreenComesBackOnTheButtonThatOpenedTheWindow()
    {
        QFETCH(Hops, hops);
        QFETCH(bool, burst);
        QTRY_VERIFY2(mainScreenOn("Command1"), qPrintable("the focus is on " + focusName()));
        QuestionDesk desk(*keyboard);
        QStringList asked;
        QString keys;
        for (const Hop &hop : hops) {
            if (hop.closing.endsWith(QLatin1Char('y')))
                asked << "DO WANT TO QUIT ";
            if (burst) {
                keys += hop.opening + hop.closing;
                continue;
            }
            QVERIFY(keyboard->type(hop.opening));
            FormBase *window = nullptr;
            QTRY_VERIFY2((window = shown<FormBase>(hop.window)) && window->isActiveWindow()
                             && window->isAncestorOf(QApplication::focusWidget()),
                         qPrintable(hop.window + " is not in front; the focus is on " + focusName()));
            QVERIFY(keyboard->type(hop.closing));
            QTRY_VERIFY2(!window->isVisible() && mainScreenOn(hop.button),
                         qPrintable("back from " + hop.window + ", the focus is on " + focusName()));
        }
        // Enter on the main screen, back from the last window: that window again.
        QVERIFY(keyboard->type(keys + "\n"));
        const QString last = hops.last().window;
        FormBase *again = nullptr;
        QTRY_VERIFY2(desk.shown.size() == asked.size() && (again = shown<FormBase>(last)) && again->isActiveWindow()
                         && again->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(last + " is not in front again; the focus is on " + focusName()));
        QCOMPARE(desk.shown, asked);
        QCOMPARE(busy->running(), Spinning);
    }

    // SEND SMS, opened by BULK SMS (which closes the main screen), closed by
    // the window manager with keys typed on at once: the main screen comes
    // back with the focus on BULK SMS, and the keys reach the buttons beside
    // it there; none presses a button of the main screen while it is hidden,
    // and SEND SMS does not open again.
    void keysAfterTheWindowManagerClosedAWindowReachTheMainScreen_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("opened");
        QTest::newRow("Tab Return: UTILITY") << "\t\n" << "FRMUT";
        QTest::newRow("shift+Tab Return: SEARCH") << BackTab + "\n" << "FRMRPL";
    }
    void keysAfterTheWindowManagerClosedAWindowReachTheMainScreen()
    {
        QFETCH(QString, keys);
        QFETCH(QString, opened);
        FormBase *sms = openFromMainScreen("Command7", "FRMSMS");
        if (!sms)
            return;
        QVERIFY(!shown<FRMI>("FRMI"));
        QSignalSpy closed(sms, &FormBase::closed);
        XScreen(*keyboard).closeAsTheWindowManager(sms->window()->winId());
        QVERIFY(keyboard->type(keys));
        FormBase *next = nullptr;
        QTRY_VERIFY2(closed.count() == 1 && (next = shown<FormBase>(opened)) && next->isActiveWindow()
                         && next->isAncestorOf(QApplication::focusWidget()),
                     qPrintable("the focus is on " + focusName()));
        QVERIFY(!sms->isVisible());
        QCOMPARE(closed.count(), 1);
        QCOMPARE(busy->running(), Spinning);
    }
};

PATHLAB_DISPLAY_TEST(KeysAfterAWindowClosesTest)
#include "keys_after_a_window_closes_test.moc"
