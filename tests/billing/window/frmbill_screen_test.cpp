#include "billing/billing_session.h"
#include "support/test_registry.h"
#include "support/typing.h"
#include "support/window_view.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

Q_DECLARE_METATYPE(FRMBILL::Mode)

// The billing window on a screen smaller than its design: its frame stays on
// the screen with its title bar, nothing of it is cut, and the control the
// focus goes to is scrolled into view.
class FrmbillScreenTest : public QObject
{
    Q_OBJECT
private slots:
    void nothingIsCutAndTheLowestControlComesIntoView_data()
    {
        QTest::addColumn<FRMBILL::Mode>("mode");
        QTest::newRow("new bill") << FRMBILL::Mode::NewBill;
        QTest::newRow("edit") << FRMBILL::Mode::EditAndCancel;
    }
    void nothingIsCutAndTheLowestControlComesIntoView()
    {
        QFETCH(FRMBILL::Mode, mode);
        BillingSession s(QStringLiteral("sqlite"), mode);
        s.open();
        FRMBILL &b = s.bill();
        const QRect screen = b.screen()->availableGeometry();
        const QSize design(FormBase::twipsToPixels(mode == FRMBILL::Mode::NewBill ? 18000 : 19000, b.logicalDpiX()),
                           FormBase::twipsToPixels(12000, b.logicalDpiY()));
        const QSize frame = b.frameGeometry().size() - b.size();
        QVERIFY2(design.width() + frame.width() > screen.width() || design.height() + frame.height() > screen.height(),
                 "the screen of this run holds the whole window");
        QVERIFY(screen.contains(b.frameGeometry()));
        QScrollArea *area = windowScroller(&b);
        QVERIFY(area);
        QWidget *contents = area->widget();

        QWidget *lowest = nullptr;
        for (QWidget *control : contents->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisibleTo(&b))
                continue;
            QVERIFY2(contents->rect().contains(control->geometry()), qPrintable(control->objectName()));
            const bool takesFocus = (control->focusPolicy() & Qt::TabFocus) && control->isEnabled();
            if (takesFocus && (!lowest || control->geometry().bottom() > lowest->geometry().bottom()))
                lowest = control;
        }
        QVERIFY(lowest);
        s.focus(b.TXTRDT);
        QVERIFY(showsWhole(area, b.TXTRDT));
        s.focus(lowest);
        QVERIFY2(showsWhole(area, lowest), qPrintable(lowest->objectName()));
        s.focus(b.TXTRDT);
        QVERIFY(showsWhole(area, b.TXTRDT));
    }

    // Enter walks the totals down to the payment and on to PRINT PREVIEW,
    // each in view as it takes the focus.
    void enterKeepsTheTotalsInView()
    {
        BillingSession s;
        seedMasters(s.db());
        s.open();
        FRMBILL &b = s.bill();
        QScrollArea *area = windowScroller(&b);
        QVERIFY(area);
        s.focus(b.TXTRDT);
        s.focus(b.LBLTOT); // a bill to take the discount off
        typing::typeOver(b.LBLTOT, QStringLiteral("1000"));
        QTest::keyClick(b.LBLTOT, Qt::Key_Return);
        s.enter(b.txtdisp, QStringLiteral("10"));
        QTRY_VERIFY(b.TXTCOL_CH->hasFocus());
        QVERIFY(showsWhole(area, b.TXTCOL_CH));
        QTest::keyClick(b.TXTCOL_CH, Qt::Key_Return);
        QTRY_VERIFY(b.txtpay->hasFocus());
        QVERIFY(showsWhole(area, b.txtpay));
        QTest::keyClicks(b.txtpay, QStringLiteral("100"));
        QTest::keyClick(b.txtpay, Qt::Key_Return);
        QTRY_VERIFY(b.Command6->hasFocus());
        QVERIFY(showsWhole(area, b.Command6));
    }
};

PATHLAB_TEST(FrmbillScreenTest)
#include "frmbill_screen_test.moc"
