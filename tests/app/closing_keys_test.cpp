#include "app/frmi.h"
#include "app/frmlogin.h"
#include "app/frmmain.h"
#include "billing/window/frmbill.h"
#include "display_desk.h"
#include "question_desk.h"
#include "support/captured_log.h"
#include "support/queued_events.h"
#include "support/test_registry.h"
#include "x_screen.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <optional>
#include <vector>

namespace {

// A busy program reads the release of the key that closes a window only
// after the window hid, before it hears that the display's focus went
// elsewhere: the display sent the release to the window that had the focus
// as the key was let go. Here the program is held at that moment: the
// release the display sends the closing window while it is shown, and the
// program's news of the focus once the window hid (the focus events, the
// word that a window is active now), are kept back, and sent on through the
// display once the program has nothing left to do, the release first.
class LateRelease : public QAbstractNativeEventFilter
{
public:
    LateRelease(QWidget *closing, unsigned char keycode) : m_closing(closing), m_keycode(keycode)
    {
        xcb_connection_t *connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        const QByteArray name = QByteArrayLiteral("_NET_ACTIVE_WINDOW");
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, true, quint16(name.size()), name.constData()), nullptr);
        m_activeWindow = reply ? reply->atom : XCB_NONE;
        free(reply);
        qApp->installNativeEventFilter(this);
    }
    ~LateRelease() override { qApp->removeNativeEventFilter(this); }

    // Sends on through the display what was kept back.
    void sendOn()
    {
        xcb_connection_t *connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        m_sending = true;
        if (m_release)
            send(connection, m_release->event, XCB_EVENT_MASK_KEY_RELEASE, *m_release);
        for (const Focus &focus : m_focus)
            send(connection, focus.to, focus.mask, focus.event);
        xcb_flush(connection);
    }

    // The release reached the program after the window hid.
    bool arrived() const { return m_arrived; }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != QByteArrayLiteral("xcb_generic_event_t") || !m_closing)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const auto window = xcb_window_t(m_closing->winId());
        switch (event->response_type & 0x7f) {
        case XCB_KEY_RELEASE: {
            const auto *key = reinterpret_cast<const xcb_key_release_event_t *>(event);
            if (key->event != window || key->detail != m_keycode)
                return false;
            if (m_closing->isVisible() && !m_release) {
                m_release = *key;
                return true;
            }
            m_arrived = m_arrived || !m_closing->isVisible();
            return false;
        }
        case XCB_FOCUS_IN:
        case XCB_FOCUS_OUT:
            if (m_closing->isVisible() || m_sending)
                return false;
            m_focus.push_back({reinterpret_cast<const xcb_focus_in_event_t *>(event)->event,
                               XCB_EVENT_MASK_FOCUS_CHANGE, *reinterpret_cast<const xcb_client_message_event_t *>(event)});
            return true;
        case XCB_CLIENT_MESSAGE: {
            const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
            if (m_closing->isVisible() || m_sending || message->type != m_activeWindow)
                return false;
            m_focus.push_back({message->window, XCB_EVENT_MASK_NO_EVENT, *message});
            return true;
        }
        default:
            return false;
        }
    }

private:
    template <typename Event>
    static void send(xcb_connection_t *connection, xcb_window_t to, uint32_t mask, Event event)
    {
        event.response_type &= 0x7f;
        xcb_send_event(connection, false, to, mask, reinterpret_cast<const char *>(&event));
    }

    QPointer<QWidget> m_closing;
    unsigned char m_keycode;
    std::optional<xcb_key_release_event_t> m_release;
    // What tells the program where the focus went, in order: events of 32 bytes.
    struct Focus
    {
        xcb_window_t to;
        uint32_t mask;
        xcb_client_message_event_t event;
    };
    std::vector<Focus> m_focus;
    xcb_atom_t m_activeWindow = XCB_NONE;
    bool m_sending = false;
    bool m_arrived = false;
};

} // namespace

// The key that closes a window, its release read by the program only once
// the window hid (the login's Enter on OK; Escape and y in the billing
// window): the release goes nowhere, and the program takes every key and
// click after it. The keys and clicks go through the X server, as a
// keyboard's and a mouse's do. The class runs on a display with a window
// manager and on one without.
class ClosingKeysTest : public QObject, private DisplayDesk
{
    Q_OBJECT

    std::unique_ptr<XScreen> screen;

    unsigned char keycodeOf(KeySym symbol) const { return XKeysymToKeycode(keyboard->display(), symbol); }

private slots:
    void initTestCase()
    {
        if (connectKeyboard())
            screen = std::make_unique<XScreen>(*keyboard);
    }

    void init() { QVERIFY(startProgram(Messages::OnScreen)); }

    void cleanup() { endProgram(); }

    void keysAndClicksGoOnAfterTheReleaseOfAClosingKey_data()
    {
        QTest::addColumn<QString>("closed"); // the window the key closes
        QTest::newRow("the login, Enter on OK") << "login";
        QTest::newRow("the billing window, Escape and y") << "billing";
    }
    void keysAndClicksGoOnAfterTheReleaseOfAClosingKey()
    {
        QFETCH(QString, closed);
        CapturedLog log;
        QWidget *window = nullptr;
        QString keys; // typed through the display, to the window
        KeySym closing = NoSymbol; // the key that closes it
        QString answer; // typed once the question they put is up
        if (closed == "login") {
            frmlogin *login = program->login();
            typeAndEnter(login->TXTUSER, "ADMIN");
            typeAndEnter(login->TXTPASS, "Secret");
            QTRY_VERIFY(login->Command1->hasFocus());
            window = login;
            keys = "\n";
            closing = XK_Return;
        } else {
            logIn();
            window = openBilling();
            QVERIFY(window);
            keys = "\x1b";
            answer = "y";
            closing = XK_y;
        }
        QTRY_VERIFY(keyboard->focusIn(window->winId()));
        LateRelease late(window, keycodeOf(closing));
        QuestionDesk desk(*keyboard);
        if (!answer.isEmpty())
            desk.answerWith(answer);
        QVERIFY(keyboard->type(keys));
        FRMI *screenShown = nullptr;
        QTRY_VERIFY(!window->isVisible() && (screenShown = shown<FRMI>("FRMI")));
        QCOMPARE(desk.asked, answer.isEmpty() ? QStringList() : QStringList{"DO WANT TO QUIT "});
        runQueuedEvents(); // the program waits for the display
        late.sendOn();
        QTRY_VERIFY(late.arrived());
        QTRY_VERIFY(program->frame()->isActiveWindow() && screenShown->Command1->hasFocus()
                    && keyboard->focusIn(program->frame()->winId()));

        // A key: Enter on the main screen's BILL opens the billing window.
        QVERIFY(keyboard->type("\n"));
        FRMBILL *bill = nullptr;
        QTRY_VERIFY((bill = shown<FRMBILL>("FRMBILL")) && bill->isActiveWindow() && bill->TXTRDT->hasFocus());
        // A click: its QUIT closes it.
        QTRY_VERIFY(keyboard->focusIn(bill->winId()));
        screen->click(bill->Command2->mapToGlobal(bill->Command2->rect().center()));
        QTRY_VERIFY(!bill->isVisible());
        QVERIFY2(log.text().contains("the release of a key pressed in a window that went goes nowhere"),
                 qPrintable(log.text()));
    }
};

PATHLAB_DISPLAY_TEST(ClosingKeysTest)
#include "closing_keys_test.moc"
