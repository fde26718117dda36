#include "support/bare_context.h"
#include "support/test_registry.h"
#include "support/window_view.h"
#include "ui/form_base.h"
#include "ui/twips.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

constexpr int Boxes = 6;
constexpr int BoxWidth = 1500, BoxHeight = 300; // twips
constexpr int EdgeTwips = 900; // between the last box and the design's edge, more than any frame

int toTwips(int pixels, int dotsPerInch)
{
    return pixels * 1440 / dotsPerInch;
}

// A window placed at the top left corner of its room, designed `widthTwips`
// by `heightTwips`, with boxes down to its bottom right corner, Enter going
// from each to the next.
class DesignedForm : public FormBase
{
public:
    DesignedForm(Context &context, int widthTwips, int heightTwips) : FormBase(context, "DESIGNED")
    {
        const int right = widthTwips - EdgeTwips - BoxWidth, bottom = heightTwips - EdgeTwips - BoxHeight;
        for (int k = 0; k < Boxes; ++k)
            boxes << placed<QLineEdit>(this, QStringLiteral("box%1").arg(k), k * right / (Boxes - 1),
                                       k * bottom / (Boxes - 1), BoxWidth, BoxHeight);
        installConventions();
        for (int k = 0; k + 1 < Boxes; ++k)
            setEnterNext(boxes[k], boxes[k + 1]);
        setPlacement({1, 1, heightTwips, widthTwips});
    }

    QList<QLineEdit *> boxes;
};

// Pixels beyond the room, or short of it when negative.
void addRoomRows()
{
    QTest::addColumn<int>("extraWidth");
    QTest::addColumn<int>("extraHeight");
    QTest::newRow("taller") << -200 << 300;
    QTest::newRow("wider") << 300 << -200;
    QTest::newRow("both") << 300 << 300;
    QTest::newRow("fits") << -200 << -200;
}

// The window's contents are as designed, with scroll bars only where it is
// smaller; Enter walks every box, each scrolled wholly into view on its turn;
// keys the boxes leave do not scroll it; Tab keeps the window's order.
void walkEveryBox(DesignedForm &form, const QSize &designedInside, bool wide, bool tall)
{
    QScrollArea *area = windowScroller(&form);
    QVERIFY(area);
    QTRY_COMPARE(area->horizontalScrollBar()->isVisible(), wide);
    QTRY_COMPARE(area->verticalScrollBar()->isVisible(), tall);
    QCOMPARE(area->widget()->size(), designedInside);
    if (!wide && !tall) {
        QCOMPARE(form.size(), designedInside);
        for (QLineEdit *box : form.boxes)
            QCOMPARE(box->mapTo(&form, QPoint(0, 0)), box->pos());
    }

    form.boxes.first()->setFocus();
    QTRY_VERIFY(form.boxes.first()->hasFocus());
    for (int k = 0; k < Boxes; ++k) {
        QVERIFY2(showsWhole(area, form.boxes[k]), qPrintable(form.boxes[k]->objectName()));
        if (k + 1 < Boxes)
            QTest::keyClick(form.boxes[k], Qt::Key_Return);
    }
    QVERIFY(form.boxes.last()->hasFocus());
    QCOMPARE(!showsWhole(area, form.boxes.first()), wide || tall);

    const QPoint scrolled(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_PageUp})
        QTest::keyClick(form.boxes.last(), key);
    QCOMPARE(QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()), scrolled);

    QTest::keyClick(form.boxes.last(), Qt::Key_Tab);
    QVERIFY(form.boxes.first()->hasFocus());
    QVERIFY(showsWhole(area, form.boxes.first()));
}

} // namespace

// A placed window larger than its room, the screen or the main frame, keeps
// its frame there and shows its contents, as designed, in a scroll area; one
// that fits is as designed.
class WindowScrollerTest : public QObject
{
    Q_OBJECT

    BareContext bare;
    Context &context = bare.context;

private slots:
    void aWindowLargerThanItsScreenScrolls_data() { addRoomRows(); }
    void aWindowLargerThanItsScreenScrolls()
    {
        QFETCH(int, extraWidth);
        QFETCH(int, extraHeight);
        const QScreen *screen = QApplication::primaryScreen();
        const QRect room = screen->availableGeometry();
        const int dpiX = screen->logicalDotsPerInchX(), dpiY = screen->logicalDotsPerInchY();
        const int widthTwips = toTwips(room.width() + extraWidth, dpiX);
        const int heightTwips = toTwips(room.height() + extraHeight, dpiY);
        DesignedForm form(context, widthTwips, heightTwips);
        form.open();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form, generous_waits::Milliseconds));

        // The frame, title bar included, stands on the screen.
        QVERIFY(room.contains(form.frameGeometry()));
        QCOMPARE(form.frameGeometry().topLeft(), room.topLeft());
        walkEveryBox(form,
                     QSize(FormBase::twipsToPixels(widthTwips, dpiX), FormBase::twipsToPixels(heightTwips, dpiY)),
                     extraWidth > 0, extraHeight > 0);
    }

    // A window of the main frame is designed with its frame and stays in
    // the document area.
    void aWindowLargerThanTheMainFrameScrolls_data() { addRoomRows(); }
    void aWindowLargerThanTheMainFrameScrolls()
    {
        QFETCH(int, extraWidth);
        QFETCH(int, extraHeight);
        QMdiArea mainFrame;
        mainFrame.resize(700, 500);
        mainFrame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainFrame, generous_waits::Milliseconds));
        bare.windows.setDocumentArea(&mainFrame);
        const QSize room = mainFrame.viewport()->size();
        const int dpiX = mainFrame.logicalDpiX(), dpiY = mainFrame.logicalDpiY();
        const int widthTwips = toTwips(room.width() + extraWidth, dpiX);
        const int heightTwips = toTwips(room.height() + extraHeight, dpiY);
        bare.windows.add("DESIGNED", WindowDirectory::Kind::Child,
                         [&](Context &c) { return new DesignedForm(c, widthTwips, heightTwips); });
        auto *form = static_cast<DesignedForm *>(bare.windows.show("DESIGNED"));
        auto *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget());
        QVERIFY(frame);
        QTRY_VERIFY(form->isVisible());

        QVERIFY(mainFrame.viewport()->rect().contains(frame->geometry()));
        QCOMPARE(frame->pos(), QPoint(0, 0));
        const QSize designed(FormBase::twipsToPixels(widthTwips, dpiX), FormBase::twipsToPixels(heightTwips, dpiY));
        walkEveryBox(*form, designed.shrunkBy(frame->contentsMargins()), extraWidth > 0, extraHeight > 0);
        delete frame;
    }

    // Reopened, the window is placed and scrolled as at its first opening.
    void aReopenedWindowScrollsAgain()
    {
        const QRect screen = QApplication::primaryScreen()->availableGeometry();
        const int dpiY = QApplication::primaryScreen()->logicalDotsPerInchY();
        DesignedForm form(context, 4000, toTwips(screen.height() + 300, dpiY));
        form.open();
        form.boxes.last()->setFocus();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form, generous_waits::Milliseconds));
        QScrollArea *area = windowScroller(&form);
        QTRY_VERIFY(showsWhole(area, form.boxes.last()));
        form.quitForm();
        QVERIFY(!form.isVisible());
        form.boxes.first()->setFocus();
        form.open();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form, generous_waits::Milliseconds));
        QCOMPARE(windowScroller(&form), area);
        QVERIFY(screen.contains(form.frameGeometry()));
        QTRY_VERIFY(showsWhole(area, form.boxes.first()));
        QVERIFY(area->verticalScrollBar()->isVisible());
    }
};

PATHLAB_TEST(WindowScrollerTest)
#include "window_scroller_test.moc"
