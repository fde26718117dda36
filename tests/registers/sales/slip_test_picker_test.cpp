/*
 * Tests picking a test for the item-wise order slip, where taking one opens a preview of the
 * patients who had it today. openPicker stores three tests and two bills, opens the register and
 * clicks Command10; the tests then type into TEXT2 or walk through List1. previewed reads the
 * preview windows back as text, so the number of its entries tells how often a slip was run.
 */
#include "registers/register_fixture.h"
#include "registers/register_session.h"

#include "data/session.h"
#include "output/print/preview_window.h"
#include "support/test_registry.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// The patients of the details previews shown so far, each preview's joined by ",".
QStringList previewed(FRMSLR &w)
{
    QStringList all;
    for (PreviewWindow *p : w.findChildren<PreviewWindow *>()) {
        QStringList names;
        // Only the first page is read, and texts that open with a dash are skipped. Bill 1 comes
        // out as "ALBUMIN,ASHA": the test's name, then its patient.
        for (const PlacedItem *item : p->report().pages.front().named(QStringLiteral("Text7")))
            if (!item->text.startsWith(QLatin1Char('-')))
                names << item->text;
        all << names.join(QLatin1Char(','));
    }
    return all;
}

} // namespace

// "ITEM WISE ORDER SLIP": the test box over the tests ALBUMIN, CBC, LIPID PROFILE.
class SlipTestPickerTest : public QObject
{
    Q_OBJECT

    RegisterSession *m_session = nullptr;

    FRMSLR &openPicker(RegisterSession &s)
    {
        for (const char *test : {"ALBUMIN", "CBC", "LIPID PROFILE"})
            addTest(s.db(), test, 100);
        // Dated today instead of a fixed day, and for two of the tests only: CBC has no bill,
        // which gives enterOnTheList its case without data.
        addLine(s.db(), {.bill = 1, .date = QDate::currentDate(), .item = "ALBUMIN", .patient = "ASHA"});
        addLine(s.db(), {.bill = 2, .date = QDate::currentDate(), .item = "LIPID PROFILE", .patient = "RAVI"});
        s.settings().D_SLREG_OD_IT = 1;
        FRMSLR &w = s.open();
        QTest::mouseClick(w.Command10, Qt::LeftButton);
        return w;
    }

private slots:
    void enterOnTheEmptyBox()
    {
        RegisterSession s;
        FRMSLR &w = openPicker(s);
        QVERIFY(w.Frame2->isVisible());
        QCOMPARE(focusName(), QStringLiteral("TEXT2"));
        // The first Enter only opens the list on its first test; the second takes that test.
        typeKeys({}, {Qt::Key_Return});
        QVERIFY(w.List1->isVisible());
        QCOMPARE(w.List1->currentItem()->text(), QStringLiteral("ALBUMIN"));
        QVERIFY(previewed(w).isEmpty());
        typeKeys({}, {Qt::Key_Return});
        QCOMPARE(w.TEXT2->text(), QStringLiteral("ALBUMIN"));
        QCOMPARE(previewed(w), QStringList{"ALBUMIN,ASHA"});
        typeKeys({}, {Qt::Key_Return}); // taken already: nothing more until a key is typed
        QCOMPARE(previewed(w).size(), 1);
    }

    void typedPieceOfAName()
    {
        RegisterSession s;
        FRMSLR &w = openPicker(s);
        // PID lies inside LIPID PROFILE, and no test holds PIDZ, so the z is dropped.
        typeKeys(QStringLiteral("PIDz"));
        QCOMPARE(w.TEXT2->text(), QStringLiteral("PID"));
        QCOMPARE(w.List1->currentItem()->text(), QStringLiteral("LIPID PROFILE"));
        typeKeys({}, {Qt::Key_Return});
        QCOMPARE(w.TEXT2->text(), QStringLiteral("LIPID PROFILE"));
        QCOMPARE(previewed(w), QStringList{"LIPID PROFILE,RAVI"});
        QCOMPARE(s.session().SLR_TEST_TEXT, QStringLiteral("LIPID PROFILE"));
        // ORDER SLIP DETAILS lists the test in the box again.
        s.settings().D_SLREG_OD_D = 1;
        // The switch is set after the window has opened, so the test shows the button itself
        // before the click.
        w.Command9->show();
        QTest::mouseClick(w.Command9, Qt::LeftButton);
        QCOMPARE(previewed(w).size(), 2);
        QCOMPARE(previewed(w).last(), QStringLiteral("LIPID PROFILE,RAVI"));
    }

    void enterOnTheList()
    {
        RegisterSession s;
        FRMSLR &w = openPicker(s);
        // The a selects ALBUMIN, and Down enters the list one entry further on, at CBC.
        typeKeys(QStringLiteral("a"), {Qt::Key_Down});
        QCOMPARE(focusName(), QStringLiteral("List1"));
        QCOMPARE(w.List1->currentItem()->text(), QStringLiteral("CBC"));
        typeKeys({}, {Qt::Key_Down, Qt::Key_Return});
        QCOMPARE(w.TEXT2->text(), QStringLiteral("LIPID PROFILE"));
        // Back from the preview to the list: each Enter runs it again.
        s.focus(w.List1);
        typeKeys({}, {Qt::Key_Return});
        // The extra parentheses keep the macro from splitting its argument at the comma between
        // the two strings.
        QCOMPARE(previewed(w), (QStringList{"LIPID PROFILE,RAVI", "LIPID PROFILE,RAVI"}));
        // CBC sold nothing today: told, and the empty list shown.
        s.focus(w.List1);
        typeKeys({}, {Qt::Key_Up, Qt::Key_Return});
        QCOMPARE(s.messages().shown, QStringList{"NO DATA FOUND"});
        QCOMPARE(previewed(w).size(), 3);
    }
};

PATHLAB_TEST(SlipTestPickerTest)
#include "slip_test_picker_test.moc"
