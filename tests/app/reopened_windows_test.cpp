/*
 * Opens a master window, types into it, leaves it by its EXIT button and opens it again, to check
 * that nothing typed before is still there. Each test runs once per database engine row, with its
 * own context and registered windows. The old window must really be deleted between the two
 * openings, or the second could show the first one's state.
 */
#include "app/frmadm.h"
#include "app/window_registry.h"
#include "masters/windows/frmrma.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Windows that are unloaded on leaving come back as their design has them.
class ReopenedWindowsTest : public QObject
{
    Q_OBJECT

    template <typename Window>
    static Window *show(TestContext &t, const char *name)
    {
        auto *w = qobject_cast<Window *>(t.windows.show(name));
        if (w) {
            QApplication::setActiveWindow(w);
            // The lambda takes QVERIFY's bare return, so a window that does not become active is
            // recorded as a failure and still handed back.
            [&] { QVERIFY(QTest::qWaitForWindowActive(w, generous_waits::Milliseconds)); }();
        }
        return w;
    }

    static void typeIn(QLineEdit *box, const QString &text, bool enter = true)
    {
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(box, text);
        // Without Enter the text just stands in the box, and whatever Enter would set off there
        // does not run.
        if (enter)
            QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

private slots:
    void theUserMasterForgetsTheLastUser_data() { PATHLAB_ENGINE_ROWS() }
    void theUserMasterForgetsTheLastUser()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        registerWindows(t.windows);
        FRMADM *w = show<FRMADM>(t, "FRMADM");
        QVERIFY(w);
        typeIn(w->Text1, "ADMIN");
        typeIn(w->TEXT2, TestContext::AdminPassword);
        QVERIFY(w->Frame2->isVisible());
        QTest::mouseClick(w->Command2, Qt::LeftButton); // EXIT
        // A deletion put off with deleteLater waits for an event loop to deliver it. It is
        // delivered here so that the next show makes a new window; the old pointer must not be
        // used after this line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        w = show<FRMADM>(t, "FRMADM");
        QVERIFY(w);
        QCOMPARE(w->Text1->text(), QString());
        QCOMPARE(w->TEXT2->text(), QString());
        QVERIFY(!w->Frame2->isVisible());
        // Enter alone does not pass the check again.
        typeIn(w->Text1, "");
        // Both boxes are gone through with Enter while empty. If the first check's success had
        // been kept, the frame would show now.
        typeIn(w->TEXT2, "");
        QVERIFY(!w->Frame2->isVisible());
        QVERIFY(!w->Text5->isVisible());
        QCOMPARE(t.messages.shown, QStringList());
    }

    void theRawMaterialMasterForgetsTheLastMaterial_data() { PATHLAB_ENGINE_ROWS() }
    void theRawMaterialMasterForgetsTheLastMaterial()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        registerWindows(t.windows);
        FRMRMA *w = show<FRMRMA>(t, "FRMRMA");
        QVERIFY(w);
        typeIn(w->TXTUN, "KG", false);
        typeIn(w->TXTOD, "5", false);
        QTest::mouseClick(w->Command4, Qt::LeftButton); // EXIT
        // As in the user master's test, the put-off deletion is carried out before the window is
        // shown again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        w = show<FRMRMA>(t, "FRMRMA");
        QVERIFY(w);
        QCOMPARE(w->TXTUN->text(), QString());
        QCOMPARE(w->TXTOD->text(), QString());
        // Nothing was saved the first time, so the next code is still 1.
        QCOMPARE(w->TXTCODE->text(), QStringLiteral("1")); // the load's next code
    }
};

PATHLAB_TEST(ReopenedWindowsTest)
#include "reopened_windows_test.moc"
