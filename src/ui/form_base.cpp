#include "ui/form_base.h"

#include "ui/message_service.h"
#include "ui/new_typing.h"
#include "ui/window_frames.h"
#include "ui/window_scroller.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

void paintBackground(QWidget *control, const QColor &colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

QColor backgroundOf(const QWidget *control)
{
    if (qobject_cast<const QAbstractButton *>(control))
        return control->palette().color(QPalette::Button);
    return control->palette().color(QPalette::Base);
}

FormBase::FormBase(Context &context, const QString &name, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

QWidget *FormBase::windowFrame()
{
    return qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
}

void FormBase::open()
{
    load();
    const QPointer<QWidget> chosen = focusWidget();
    selectForNewTyping(qobject_cast<QLineEdit *>(chosen));
    // A placed window shows its contents in a scroll area from its first
    // showing on, so that it is scrolled wherever its room is too small.
    if (m_placement && !m_scroller && !isVisible())
        m_scroller = new WindowScroller(this);
    QWidget *frame = windowFrame();
    frame->show();
    frame->raise();
    // A window of the main frame becomes its active one: its control takes
    // the focus at once.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(frame); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    // The control the load chose has the focus, now or once the window is
    // active: a window of the main frame, as it shows, is given back the
    // control that had the focus when it last left, and the frame's
    // activation would keep that.
    if (chosen && chosen->isVisible() && chosen->isEnabled())
        chosen->setFocus(Qt::OtherFocusReason);
    window_frames::activate(frame);
    applyPlacement();
}

void FormBase::quitForm()
{
    if (m_quitting)
        return;
    m_quitting = true;
    if (!mayQuit()) {
        m_quitting = false;
        return;
    }
    windowFrame()->hide();
    emit closed();
    m_quitting = false;
    if (m_home)
        m_home();
}

int FormBase::twipsToPixels(int twips, int dotsPerInch)
{
    return int(qRound64(double(twips) * dotsPerInch / 1440.0));
}

void FormBase::focusByPerson(QWidget *target)
{
    if (!target || !target->isVisible() || !target->isEnabled())
        return;
    m_personMoving = true;
    target->setFocus(Qt::TabFocusReason);
    m_personMoving = false;
}

bool FormBase::keyPressOn(QWidget *, QKeyEvent *)
{
    return false;
}

void FormBase::installConventions()
{
    const auto children = findChildren<QWidget *>();
    for (QWidget *child : children) {
        const bool paints = qobject_cast<QLineEdit *>(child) || qobject_cast<QPlainTextEdit *>(child)
                            || qobject_cast<QPushButton *>(child) || qobject_cast<QListWidget *>(child);
        if (!paints && !child->focusPolicy())
            continue;
        child->installEventFilter(this);
        if (child->property("noFocusPaint").toBool())
            continue;
        if (auto *box = qobject_cast<QLineEdit *>(child))
            connect(box, &QLineEdit::textChanged, box, [box] { paintBackground(box, White); });
        if (auto *box = qobject_cast<QPlainTextEdit *>(child))
            connect(box, &QPlainTextEdit::textChanged, box, [box] { paintBackground(box, White); });
    }
}

void FormBase::setEnterNext(QWidget *from, QWidget *to)
{
    m_enterNext.insert(from, to);
}

void FormBase::setArrowTargets(QWidget *from, QWidget *up, QWidget *down)
{
    if (up)
        m_upTarget.insert(from, up);
    if (down)
        m_downTarget.insert(from, down);
}

void FormBase::setQuitButton(QPushButton *quit, QuitAnswers answers)
{
    m_quit = quit;
    m_quitAnswers = answers;
    connect(quit, &QPushButton::clicked, this, &FormBase::quitForm);
}

void FormBase::setSaveButton(QPushButton *save)
{
    m_save = save;
}

bool FormBase::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    if (!control)
        return false;
    const bool paints = !control->property("noFocusPaint").toBool();
    switch (event->type()) {
    case QEvent::FocusIn: {
        if (auto *list = qobject_cast<QListWidget *>(control)) {
            if (paints && list->count() > 0)
                list->setCurrentRow(0);
        } else if (paints) {
            paintBackground(control, FocusRed);
        }
        if (control == m_quit && m_quitAnswers == QuitAnswers::ClickAndFocus && m_personMoving) {
            // Leaving happens after the focus change is complete.
            QMetaObject::invokeMethod(this, &FormBase::quitForm, Qt::QueuedConnection);
        }
        break;
    }
    case QEvent::FocusOut:
        if (paints && !qobject_cast<QListWidget *>(control))
            paintBackground(control, White);
        break;
    case QEvent::KeyPress:
        return handleKey(control, static_cast<QKeyEvent *>(event));
    default:
        break;
    }
    return false;
}

bool FormBase::handleKey(QWidget *control, QKeyEvent *event)
{
    if (keyPressOn(control, event))
        return true;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (auto next = m_enterNext.value(control)) {
            focusByPerson(next);
            return true;
        }
        // A focused button acts on Enter as it does on Space.
        if (auto *button = qobject_cast<QAbstractButton *>(control); button && button->isEnabled()) {
            button->click();
            return true;
        }
        return false;
    }
    if (key == Qt::Key_Up && m_upTarget.value(control)) {
        focusByPerson(m_upTarget.value(control));
        return true;
    }
    if (key == Qt::Key_Down && m_downTarget.value(control)) {
        focusByPerson(m_downTarget.value(control));
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        m_personMoving = true;
        focusNextPrevChild(key == Qt::Key_Tab);
        m_personMoving = false;
        return true;
    }
    if (key == Qt::Key_F10 && m_f10Target) {
        focusByPerson(m_f10Target);
        return true;
    }
    if (control == m_save && m_save && m_quit && (event->text() == QLatin1String("q") || event->text() == QLatin1String("Q"))) {
        focusByPerson(m_quit);
        return true;
    }
    if (key == Qt::Key_Escape && m_escapeAsks) {
        if (m_context.messages.ask(QStringLiteral("DO WANT TO QUIT ")))
            quitForm();
        return true;
    }
    return false;
}

// The window that had the focus before the current one, to tell a return
// from one's own message box from a return from another window.
static QPointer<QWindow> previousFocusWindow;
static QPointer<QWindow> currentFocusWindow;

static void trackFocusWindows()
{
    static bool connected = false;
    if (connected)
        return;
    connected = true;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow *window) {
        if (window == currentFocusWindow)
            return;
        previousFocusWindow = currentFocusWindow;
        currentFocusWindow = window;
    });
}

bool FormBase::event(QEvent *event)
{
    if (event->type() == QEvent::Show)
        trackFocusWindows();
    if (event->type() == QEvent::WindowActivate) {
        applyPlacement();
        const QWindow *mine = window()->windowHandle();
        const bool fromOwnDialog = previousFocusWindow && mine && previousFocusWindow->transientParent() == mine;
        if (!fromOwnDialog)
            activated();
    }
    return QWidget::event(event);
}

void FormBase::closeEvent(QCloseEvent *event)
{
    // Closing the window by its frame is leaving it like QUIT.
    event->ignore();
    quitForm();
}

void FormBase::applyPlacement()
{
    if (!m_placement)
        return;
    // The frame, title bar included, is placed in its room: the screen for a
    // top-level window, the main frame's document area for one of its own.
    // The inside is as designed (a window of the main frame is designed with
    // its frame), made smaller only where the room is smaller, and then
    // scrolls.
    QWidget *frame = windowFrame();
    const bool topLevel = frame->isWindow();
    QRect room;
    QRect outer;
    QMargins decoration;
    if (topLevel) {
        room = frame->screen() ? frame->screen()->availableGeometry() : QRect();
        outer = frame->frameGeometry();
        const QRect inner = frame->geometry();
        decoration = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                              outer.bottom() - inner.bottom());
    } else {
        if (frame->parentWidget() && frame->parentWidget()->isVisible())
            room = frame->parentWidget()->rect();
        outer = frame->geometry();
        decoration = frame->contentsMargins();
    }
    const QMargins designedFrame = topLevel ? QMargins() : decoration;
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();
    QSize design = m_scroller && m_scroller->designSize().isValid() ? m_scroller->designSize()
                                                                    : outer.size().shrunkBy(decoration);
    if (m_placement->width)
        design.setWidth(twipsToPixels(*m_placement->width, dpiX) - designedFrame.left() - designedFrame.right());
    if (m_placement->height)
        design.setHeight(twipsToPixels(*m_placement->height, dpiY) - designedFrame.top() - designedFrame.bottom());
    QSize inside = design;
    if (m_scroller) {
        m_scroller->setDesignSize(design);
        if (room.isValid())
            inside = m_scroller->fittedSize(design, room.size().shrunkBy(decoration));
    }
    QRect placed(outer.topLeft(), inside.grownBy(decoration));
    if (m_placement->left)
        placed.moveLeft(room.left() + twipsToPixels(*m_placement->left, dpiX));
    if (m_placement->top)
        placed.moveTop(room.top() + twipsToPixels(*m_placement->top, dpiY));
    if (room.isValid()) {
        placed.setWidth(qMin(placed.width(), room.width()));
        placed.setHeight(qMin(placed.height(), room.height()));
        placed.moveLeft(qBound(room.left(), placed.left(), room.right() + 1 - placed.width()));
        placed.moveTop(qBound(room.top(), placed.top(), room.bottom() + 1 - placed.height()));
    }
    if (topLevel) {
        frame->move(placed.topLeft());
        frame->resize(placed.size().shrunkBy(decoration));
    } else {
        frame->setGeometry(placed);
    }
}
