#include "billing/billing_session.h"
#include "billing/saved/saved_bill_session.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

const QString Quit = QStringLiteral("DO WANT TO QUIT ");

} // namespace

// The quit question of the bill windows: where leaving would throw away a
// bill typed or changed and not saved, Enter alone answers No; otherwise
// Yes, as it always did.
class QuitQuestionTest : public QObject
{
    Q_OBJECT
private slots:
    // The billing window: an empty window asks with Yes preset; a bill typed
    // and not saved with No preset, whether the person presses Escape or QUIT.
    void aTypedBillIsKeptOnEnterInTheBillingWindow()
    {
        BillingSession s;
        seedMasters(s.db());
        s.open();
        FRMBILL &b = s.bill();
        s.focus(b.txtname);
        QTest::keyClick(b.txtname, Qt::Key_Escape); // answered No
        QCOMPARE(s.messages().questions, QStringList{Quit});
        QVERIFY(s.messages().questionsDefaultNo.isEmpty());

        QTest::keyClicks(b.txtname, "ASHA");
        QTest::keyClick(b.txtname, Qt::Key_Escape);
        QCOMPARE(s.messages().questions, QStringList(2, Quit));
        QCOMPARE(s.messages().questionsDefaultNo, QStringList{Quit});
        QVERIFY(b.isVisible());

        s.toCell(1, 1);
        s.typeLine({"CBC", "1", "300", "300"});
        QTest::keyClick(b.MF2, Qt::Key_Escape);
        QCOMPARE(s.messages().questionsDefaultNo, QStringList(2, Quit));
        QTest::mouseClick(b.Command2, Qt::LeftButton);
        QCOMPARE(s.messages().questionsDefaultNo, QStringList(3, Quit));
        QCOMPARE(s.messages().questions, QStringList(4, Quit));
        QVERIFY(b.isVisible());
        QCOMPARE(b.grid().text(1, 1), QStringLiteral("CBC"));

        // Yes still leaves, asked once.
        s.messages().answer(true);
        s.focus(b.txtname);
        QTest::keyClick(b.txtname, Qt::Key_Escape);
        QTRY_VERIFY(!b.isVisible());
        QCOMPARE(s.messages().questions.size(), 5);
        QCOMPARE(s.opened["FRMI"], 1);
    }

    // The edit mode: a loaded bill left as it was asks with Yes preset; once
    // changed (the change would be stored), with No preset.
    void aChangedSavedBillIsKeptOnEnter()
    {
        EditSession s(QStringLiteral("sqlite"), FRMBILL::Mode::EditAndCancel);
        s.settings().D_EDFM = 1;
        store(s.db(), StoredBill{});
        FRMBILL &b = s.openOnBill();
        QTRY_COMPARE(b.txtkot->text(), QStringLiteral("15"));
        s.focus(b.TXTRDT);
        QTest::keyClick(b.TXTRDT, Qt::Key_Escape); // answered No
        QCOMPARE(s.messages().questions, QStringList{Quit});
        QVERIFY(s.messages().questionsDefaultNo.isEmpty());

        s.retype(b.txtname, QStringLiteral("ASHA RANI"));
        s.focus(b.TXTRDT);
        QTest::keyClick(b.TXTRDT, Qt::Key_Escape);
        QCOMPARE(s.messages().questions, QStringList(2, Quit));
        QCOMPARE(s.messages().questionsDefaultNo, QStringList{Quit});
        QTest::mouseClick(b.Command2, Qt::LeftButton);
        QCOMPARE(s.messages().questionsDefaultNo, QStringList(2, Quit));
        QVERIFY(b.isVisible());
        QCOMPARE(b.txtname->text(), QStringLiteral("ASHA RANI"));
    }
};

PATHLAB_TEST(QuitQuestionTest)
#include "quit_question_test.moc"
