#include "billing/picker_fixture.h"

#include "data/database.h"
#include "billing/sample_bill.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Moves on with the keys and checks where the focus lands.
void step(const QString &keys, const QString &focus)
{
    pressKeys(keys);
    QTRY_COMPARE(focusName(), focus);
}

// From the bill date to the name, Enter after Enter; the name then greets.
void throughTheHeader(const QString &reference, const QString &name)
{
    QTRY_COMPARE(focusName(), QStringLiteral("TXTRDT"));
    step("{Enter}", "TXTREF");
    step(reference + "{Enter}", "txtmob");
    step("{Enter}", "TXTSAMP");
    step("{Enter}", "txtmr");
    step("{Enter}", "txtname");
    step(name + "{Enter}", "txtage");
}

} // namespace

// The patient's message and the reference a new bill is stored under, as a
// person enters the bill.
class BillMessageTest : public QObject
{
    Q_OBJECT
private slots:
    // References are unique per day: one used on another day is accepted
    // when the box is left, and the save keeps it, as the message says.
    void aReferenceAcceptedIsTheOneStored_data() { PATHLAB_ENGINE_ROWS() }
    void aReferenceAcceptedIsTheOneStored()
    {
        QFETCH(QString, engine);
        PickerSession s(engine);
        seedMasters(s.db());
        QVERIFY(!saveNew(s.db(), sampleBill("1", "7", QDate::currentDate().addDays(-1))).refusal);
        s.settings().D_REF_DT = 0;
        s.settings().D_LIC_MOD = 0;
        s.settings().D_COMP_NAME = QStringLiteral("CITY LAB");
        s.open();
        FRMBILL &b = s.bill();
        QCOMPARE(b.TXTREF->text(), QStringLiteral("8"));
        throughTheHeader("7", "ASHA");
        step("{Enter}{Enter}{Enter}", "TXTINV");
        step("{Enter}{Enter}", "MF2");
        step("cbc{Enter}", "MF2");
        QCOMPARE(b.TXT_MSG->toPlainText(), QStringLiteral("Hi ASHA thanks for choosing CITY LAB your Lab Id/ Ref. No. 7 - CBC"));
        QTest::mouseClick(b.Command6, Qt::LeftButton);
        QVERIFY(s.messages().shown.isEmpty());
        QCOMPARE(s.db().scalar("SELECT DREF FROM DSALE WHERE BILL_NO = 2").toString(), QStringLiteral("7"));
        QCOMPARE(s.db().scalar("SELECT MIN(DREF) FROM SALES WHERE BILL_NO = 2").toString(), QStringLiteral("7"));
    }

    // The greeting carries the reference the box holds when it is left, and
    // the tests listed are those of the bill: one deleted goes, one written
    // over by another test gives its place to it.
    void theMessageFollowsTheReferenceAndTheTests()
    {
        PickerSession s;
        seedMasters(s.db());
        s.settings().D_LIC_MOD = 0;
        s.settings().D_COMP_NAME = QStringLiteral("CITY LAB");
        s.open();
        FRMBILL &b = s.bill();
        throughTheHeader("", "ASHA");
        const QString greeting = QStringLiteral("Hi ASHA thanks for choosing CITY LAB your Lab Id/ Ref. No. %1 - %2");
        QCOMPARE(b.TXT_MSG->toPlainText(), greeting.arg("1", ""));

        // Back to the reference with the mouse: 1 becomes 5.
        QTest::mouseClick(b.TXTREF, Qt::LeftButton);
        QTRY_VERIFY(b.TXTREF->hasFocus());
        QTest::keyClick(b.TXTREF, Qt::Key_End);
        QTest::keyClick(b.TXTREF, Qt::Key_Backspace);
        QTest::keyClicks(b.TXTREF, "5");
        step("{Tab}", "txtmob");
        QCOMPARE(b.TXT_MSG->toPlainText(), greeting.arg("5", ""));

        s.toCell(1, 1);
        step("cbc{Enter}lip{Enter}esr{Enter}", "MF2");
        QCOMPARE(b.TXT_MSG->toPlainText(), greeting.arg("5", "CBC, LIP, ESR"));
        b.grid().setCurrentCell(2, 1);
        step("{F7}", "MF2");
        QCOMPARE(b.TXT_MSG->toPlainText(), greeting.arg("5", "CBC, ESR"));
        b.grid().setCurrentCell(1, 1);
        step("lip{Enter}", "MF2");
        QCOMPARE(s.line(1).first(), QStringLiteral("LIPID PROFILE"));
        QCOMPARE(b.TXT_MSG->toPlainText(), greeting.arg("5", "LIP, ESR"));

        // The amount sentence stays behind the tests; a test deleted after it still goes.
        s.focus(b.TXTCOL_CH);
        QTest::keyClick(b.TXTCOL_CH, Qt::Key_Return);
        const QString sentence = QStringLiteral(" RS. 805.00 You will get a message when the report is ready");
        QCOMPARE(b.TXT_MSG->toPlainText(), greeting.arg("5", "LIP, ESR") + sentence);
        s.toCell(2, 1);
        step("{F7}", "MF2");
        QCOMPARE(b.TXT_MSG->toPlainText(), greeting.arg("5", "LIP") + sentence);
        QVERIFY(s.messages().shown.isEmpty());
    }

    // Tests taken before the name is typed stay listed after the greeting;
    // after the message box is cleared, a test taken is added alone.
    void theGreetingListsTheTestsAlreadyTaken()
    {
        PickerSession s;
        seedMasters(s.db());
        s.settings().D_COMP_NAME = QStringLiteral("CITY LAB");
        s.open();
        FRMBILL &b = s.bill();
        b.TXTSAMP->setText(QStringLiteral("GENERAL"));
        s.toCell(1, 1);
        step("cbc{Enter}", "MF2");
        QCOMPARE(b.TXT_MSG->toPlainText(), QStringLiteral("Hi CBC"));
        s.focus(b.txtname);
        step("RAVI{Enter}", "txtage");
        QCOMPARE(b.TXT_MSG->toPlainText(), QStringLiteral("Hi RAVI thanks for choosing CITY LAB your Lab Id/ Ref. No. 1 - CBC"));
        QTest::mouseClick(b.cmd_clear, Qt::LeftButton);
        QCOMPARE(b.TXT_MSG->toPlainText(), QString());
        s.toCell(2, 1);
        step("esr{Enter}", "MF2");
        QCOMPARE(b.TXT_MSG->toPlainText(), QStringLiteral(", ESR"));
    }
};

PATHLAB_TEST(BillMessageTest)
#include "bill_message_test.moc"
