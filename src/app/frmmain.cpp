/*
 * Hosts the child windows in a QMdiArea that it hands to the window directory, and serves as the
 * message service's notice board for as long as it lives. load() opens FRMI the first time; after
 * that, each activation of the frame queues bringBackMainScreen(), which reopens FRMI if needed
 * and puts it back in its corner. The context must outlive the frame, whose destructor still uses
 * it.
 */
#include "app/frmmain.h"

#include "data/session.h"
#include "ui/message_service.h"
#include "ui/context.h"
#include "ui/form_base.h"
#include "ui/window_directory.h"

#include <QApplication>
#include <QEvent>
#include <QStatusBar>
#include <QToolTip>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

FRMMAIN::FRMMAIN(Context &context) : m_context(context), m_area(new QMdiArea(this))
{
    setObjectName(QStringLiteral("FRMMAIN"));
    setWindowTitle(QStringLiteral("Pathology Laboratory System"));
    m_area->setObjectName(QStringLiteral("documentArea"));
    setCentralWidget(m_area);
    context.windows.setDocumentArea(m_area);
    statusBar()->setObjectName(QStringLiteral("noticeBar"));
    context.messages.setNoticeBoard([this](const QString &text) { showNotice(text); });
}

FRMMAIN::~FRMMAIN()
{
    // The notice board's lambda holds this frame's pointer, so it is withdrawn before the frame
    // goes.
    m_context.messages.setNoticeBoard({});
}

void FRMMAIN::showNotice(const QString &text)
{
    statusBar()->showMessage(text);
    // A window of its own may cover the frame: the notice shows at its foot too.
    QWidget *front = QApplication::activeWindow();
    if (front && front != this) {
        constexpr int NoticeTime = 8000; // ms
        // In a window of 800 by 600 with 16-pixel text the tip lands at (200, 552), three text
        // lines above the bottom edge.
        const QPoint foot(front->width() / 4, front->height() - front->fontMetrics().height() * 3);
        QToolTip::showText(front->mapToGlobal(foot), text, front, {}, NoticeTime);
    }
}

void FRMMAIN::load()
{
    m_context.session.SESSION_START = -1;
    m_context.windows.show(QStringLiteral("FRMI"));
}

void FRMMAIN::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // ActivationChange also arrives when the frame loses activation, hence the second test. The
    // zero timer lets the present event finish before windows are shown or moved.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, &FRMMAIN::bringBackMainScreen);
}

void FRMMAIN::bringBackMainScreen()
{
    FormBase *screen = m_context.windows.existing(QStringLiteral("FRMI"));
    // isVisibleTo() leaves the frame's own visibility out, so a hidden frame alone does not make
    // the screen count as closed.
    const bool closed = !screen || !screen->isVisibleTo(this)
                        || (qobject_cast<QMdiSubWindow *>(screen->parentWidget())
                            && !screen->parentWidget()->isVisible());
    if (closed) {
        // A window opened before the frame's activation came through stays in
        // front: the screen comes back behind it.
        QMdiSubWindow *inFront = m_area->currentSubWindow();
        screen = m_context.windows.show(QStringLiteral("FRMI"));
        if (inFront && inFront->isVisible() && screen && inFront != screen->parentWidget())
            m_area->setActiveSubWindow(inFront);
    }
    if (!screen)
        return;
    // Inside the area it is the subwindow that has to move; moving the screen would shift it
    // within its own border.
    QWidget *frame = qobject_cast<QMdiSubWindow *>(screen->parentWidget()) ? screen->parentWidget() : screen;
    frame->move(FormBase::twipsToPixels(1, logicalDpiX()), FormBase::twipsToPixels(1, logicalDpiY()));
}
