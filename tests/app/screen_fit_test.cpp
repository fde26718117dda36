#include "every_window.h"
#include "output/print/report_output.h"
#include "output/print/preview_window.h"
#include "support/test_context.h"
#include "support/test_registry.h"
#include "support/window_view.h"
#include "ui/form_base.h"
#include "ui/output_services.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// The scroll area nearest above `control` inside `window`, if any.
const QAbstractScrollArea *scrollAreaAbove(const QWidget *control, const QWidget *window)
{
    for (const QWidget *up = control->parentWidget(); up && up != window; up = up->parentWidget())
        if (auto *area = qobject_cast<const QAbstractScrollArea *>(up))
            return area;
    return nullptr;
}

// The window's room: the screen for a window of its own, the main frame's
// document area for one of its child windows; and the window's frame in it.
std::pair<QRect, QRect> roomAndFrame(QWidget *window)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        return {sub->mdiArea()->viewport()->rect(), sub->geometry()};
    return {window->screen()->availableGeometry(), window->frameGeometry()};
}

} // namespace

// Every window, opened in the main frame on the screen of this run (a laptop's
// 1366x768 in its own run), lies whole on the screen with its frame; a
// control that the window's room cannot hold is reached by scrolling the
// window, and a window scrolls only on a side where its room is used up.
class ScreenFitTest : public QObject
{
    Q_OBJECT
private slots:
    void everyWindowFitsItsRoom_data() { every_window::addRows(); }
    void everyWindowFitsItsRoom()
    {
        QFETCH(QString, name);
        every_window::Opened opened(name);
        QVERIFY(opened.frameActive);
        FormBase *window = opened.window;
        QVERIFY(window);
        QVERIFY2(window->isVisible(), "the window did not stay open");

        const auto [room, placed] = roomAndFrame(window);
        QVERIFY2(room.contains(placed), qPrintable(QStringLiteral("frame %1,%2 %3x%4 outside %5x%6")
                                                        .arg(placed.x()).arg(placed.y())
                                                        .arg(placed.width()).arg(placed.height())
                                                        .arg(room.width()).arg(room.height())));

        QScrollArea *scroller = windowScroller(window);
        QWidget *inside = scroller ? scroller->widget() : window;
        for (const QWidget *control : inside->findChildren<QWidget *>()) {
            if (!control->isVisibleTo(window) || control->isWindow() || scrollAreaAbove(control, inside))
                continue;
            const QRect at(control->mapTo(inside, QPoint(0, 0)), control->size());
            QVERIFY2(inside->rect().contains(at),
                     qPrintable(QStringLiteral("%1 lies outside the window").arg(control->objectName())));
        }
        if (scroller) {
            if (scroller->horizontalScrollBar()->maximum() > 0)
                QVERIFY2(placed.width() >= room.width(), "scrolls across with room to spare");
            if (scroller->verticalScrollBar()->maximum() > 0)
                QVERIFY2(placed.height() >= room.height(), "scrolls down with room to spare");
        }
    }

    // A print preview opens at the size of the screen.
    void aPreviewOpensAtTheScreensSize()
    {
        TestContext t;
        ReportLayout layout(QStringLiteral("RPTLIST"));
        layout.section(SectionKind::Detail).setHeight(300);
        ReportOutput output(t.printers, outputPrompts(t.messages), QString(), t.folder.path());
        QPointer<PreviewWindow> preview;
        QCOMPARE(output.preview(layout, nullptr, &preview).outcome, OutputOutcome::Shown);
        QVERIFY(preview);
        const QRect screen = preview->screen()->availableGeometry();
        QTRY_COMPARE(preview->frameGeometry().size(), screen.size());
        QVERIFY(screen.contains(preview->frameGeometry()));
        delete preview;
    }
};

PATHLAB_TEST(ScreenFitTest)
#include "screen_fit_test.moc"
