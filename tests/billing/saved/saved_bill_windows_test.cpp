#include "billing/saved/saved_bill_session.h"
#include "common/password_hash.h"
#include "data/database.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Mode = FRMBILL::Mode;

// The three windows that load a saved bill, with the button Tab leaves for QUIT.
struct Window
{
    const char *name;
    Mode mode;
};
constexpr Window Windows[]{{"edit", Mode::BillEdit}, {"delete", Mode::BillDelete}, {"cancel", Mode::BillCancel}};

// Opens the window and loads bill 15 (reference 7) the window's way.
void openOnBill(EditSession &s, Mode mode)
{
    s.open();
    if (mode == Mode::BillCancel)
        s.loadNumber(QStringLiteral("15"));
    else
        s.loadReference(QStringLiteral("7"));
    QTRY_COMPARE(s.bill().txtkot->text(), QStringLiteral("15"));
}

} // namespace

// What the bill edit, bill delete and bill cancel windows share: the ways
// out and the password that opens the bill-number box.
class SavedBillWindowsTest : public QObject
{
    Q_OBJECT
private slots:
    // QUIT on a click or when Tab reaches it leads to the utilities; Escape in
    // the name box to the main screen at once, a changed bill or not, and
    // nothing is stored.
    void theWaysOut_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("home");
        for (const Window &window : Windows) {
            QTest::addRow("%s: QUIT clicked", window.name) << window.mode << "click" << "FRMUT";
            QTest::addRow("%s: Tab to QUIT", window.name) << window.mode << "tab" << "FRMUT";
            QTest::addRow("%s: Escape in the name box", window.name) << window.mode << "escape" << "FRMI";
        }
    }
    void theWaysOut()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, way);
        EditSession s(QStringLiteral("sqlite"), mode);
        store(s.db(), StoredBill{});
        openOnBill(s, mode);
        FRMBILL &b = s.bill();
        s.retype(b.txtname, "CHANGED");
        if (way == QLatin1String("click")) {
            QTest::mouseClick(b.Command2, Qt::LeftButton);
        } else if (way == QLatin1String("tab")) {
            // The button before QUIT: PRINT, DELETE (the delete window has no PRINT), CANCEL.
            QPushButton *before = mode == Mode::BillDelete ? b.Command6 : b.Command3;
            s.focus(before);
            QTest::keyClick(before, Qt::Key_Tab);
        } else {
            QTest::keyClick(b.txtname, Qt::Key_Escape);
        }
        QTRY_VERIFY(!b.isVisible());
        QVERIFY(s.messages().questions.isEmpty());
        QFETCH(QString, home);
        QCOMPARE(s.opened.value(home), 1);
        QCOMPARE(s.db().scalar("SELECT WT_NAME FROM SALES WHERE BILL_NO = 15 AND SL = 1").toString(),
                 QStringLiteral("ASHA RAO"));
    }

    // F10 in the name box shows the password box; the right password opens
    // the bill-number box and gives it the focus, a wrong one is refused.
    void thePasswordOpensTheBillNumber_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        for (const Window &window : Windows) {
            QTest::addRow("%s: right", window.name) << window.mode << "OPEN" << QStringList{};
            QTest::addRow("%s: wrong", window.name) << window.mode << "open" << QStringList{"YOUR ARE NOT AUTHORISED"};
        }
    }
    void thePasswordOpensTheBillNumber()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, typed);
        EditSession s(QStringLiteral("sqlite"), mode);
        s.db().exec("UPDATE RPT SET DPASS = ?", {password_hash::hash("OPEN")});
        s.open();
        FRMBILL &b = s.bill();
        s.focus(b.txtname);
        QTest::keyClick(b.txtname, Qt::Key_F10);
        QTRY_VERIFY(b.TXTPASS->hasFocus());
        QTest::keyClicks(b.TXTPASS, typed);
        QTest::keyClick(b.TXTPASS, Qt::Key_Return);
        QTEST(s.messages().shown, "shown");
        if (s.messages().shown.isEmpty()) {
            QTRY_VERIFY(b.txtkot->hasFocus());
            QVERIFY(b.txtkot->isEnabled());
            QVERIFY(!b.TXTPASS->isVisible());
        } else {
            QVERIFY(b.TXTPASS->isVisible());
        }
    }
};

PATHLAB_TEST(SavedBillWindowsTest)
#include "saved_bill_windows_test.moc"
