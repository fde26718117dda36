/*
 * Drives the program from one signal to the next: start() opens the login, loggedIn leads to
 * showMainFrame(), and a closed login or the last vanished window leads to end(). m_loggedIn
 * separates a login left by success from one that was abandoned. The window watch is put on the
 * application only once the main frame is up, and end() takes it off again.
 */
#include "app/program.h"

#include "app/frmcheck.h"
#include "app/frmi.h"
#include "app/frmlogin.h"
#include "app/frmmain.h"
#include "app/window_registry.h"
#include "ui/key_pacing.h"
#include "ui/window_directory.h"

#include <QApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>

namespace {

// Tells the program each time one of its windows is hidden or closed.
class WindowWatch : public QObject
{
public:
    explicit WindowWatch(std::function<void()> windowGone) : m_windowGone(std::move(windowGone)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto type = event->type();
        // Child widgets get Hide events too, so only real windows count. A Close may still be
        // refused, which is why the callback looks at visibility again.
        if ((type == QEvent::Hide || type == QEvent::Close) && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow())
            QTimer::singleShot(0, this, m_windowGone); // after the next window, if any, is shown
        return false;
    }

private:
    std::function<void()> m_windowGone;
};

} // namespace

Program::Program(const QString &dataFolder, MessageService &messages)
    : m_keyPacing(std::make_unique<KeyPacing>()), m_app(dataFolder, messages)
{
    registerWindows(m_app.windows());
}

Program::~Program()
{
    // Done while all members are alive. After this the login and the frame are released, and m_app
    // later still, since the frame's destructor uses its context.
    m_app.windows().destroyWindows();
}

bool Program::start()
{
    return FRMCHECK::load(m_app, [this] {
        m_login = std::make_unique<frmlogin>(m_app.context());
        QObject::connect(m_login.get(), &frmlogin::loggedIn, [this] { showMainFrame(); });
        QObject::connect(m_login.get(), &FormBase::closed, [this] { loginLeft(); });
        m_login->open();
    });
}

void Program::loginLeft()
{
    if (!m_loggedIn)
        end(); // CANCEL or the close box: no other window is open
}

void Program::showMainFrame()
{
    // Set first, so that the login's closing after a successful login does not end the program in
    // loginLeft().
    m_loggedIn = true;
    m_frame = std::make_unique<FRMMAIN>(m_app.context());
    m_frame->showMaximized();
    m_frame->load();
    // FRMI can be found only after load() has shown it.
    if (auto *screen = qobject_cast<FRMI *>(m_app.windows().existing(QStringLiteral("FRMI"))))
        QObject::connect(screen, &FRMI::quitProgram, m_frame.get(), &QWidget::close);
    m_windowWatch = std::make_unique<WindowWatch>([this] { endWhenNothingShows(); });
    qApp->installEventFilter(m_windowWatch.get());
}

void Program::endWhenNothingShows()
{
    // The frame is tested first; with it gone, a single other visible top-level window keeps the
    // program running.
    if (m_ended || !m_frame || m_frame->isVisible())
        return;
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows)
        if (window->isVisible())
            return;
    end();
}

void Program::end()
{
    if (m_ended)
        return;
    // Set before the windows are hidden, so a check still queued by the watch stops at this flag.
    m_ended = true;
    if (m_windowWatch)
        qApp->removeEventFilter(m_windowWatch.get());
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        window->hide();
    // The databases close when the program is destroyed, after its event loop.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}
