/*
 * Drives the utilities menu with a real key press as an ADM login and follows one entry to the
 * window it opens. The menu hides once that window shows, and no message may appear on the way.
 * Closing the window must leave the menu hidden as well.
 */
#include "app/frmut.h"
#include "app/window_registry.h"
#include "support/test_context.h"
#include "support/test_registry.h"
#include "ui/form_base.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

// The test-name row FORMULATION that a new laboratory starts with gives the
// utilities menu the entry of the formulation window, whose closing opens
// nothing.
class FormulationEntryTest : public QObject
{
    Q_OBJECT
private slots:
    void theMenuOpensTheFormulationWindow()
    {
        TestContext t;
        registerWindows(t.windows);
        // CBC is the only name inserted here, so the F-FORMULATION entry looked up below has to
        // come from the rows the test database already holds.
        t.main().exec("INSERT INTO BNMK (TEST_NAME) VALUES ('CBC')");
        t.session.LOGIN_TYPE = "ADM";

        auto *menu = qobject_cast<FRMUT *>(t.windows.show("FRMUT"));
        QVERIFY(menu);
        const auto entries = menu->List1->findItems("F-FORMULATION", Qt::MatchExactly);
        QCOMPARE(entries.size(), 1);
        menu->List1->setCurrentItem(entries.first());
        QTest::keyClick(menu->List1, Qt::Key_Return);
        FormBase *formulation = t.windows.existing("FRMNM");
        QVERIFY(formulation);
        QVERIFY(formulation->isVisible());
        QCOMPARE(formulation->windowTitle(), QStringLiteral("FROMULATION"));
        QCOMPARE(formulation->findChild<QListWidget *>("wlist")->count(), 1);
        QVERIFY(!menu->isVisible());
        QVERIFY(t.messages.shown.isEmpty());

        formulation->close();
        QVERIFY(!formulation->isVisible());
        QVERIFY(!menu->isVisible());
    }
};

PATHLAB_TEST(FormulationEntryTest)
#include "formulation_entry_test.moc"
