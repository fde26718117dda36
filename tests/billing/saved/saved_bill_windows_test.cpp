#include "billing/bill/bill_cancel.h"
#include "billing/bill/shown_bill.h"
#include "billing/sample_bill.h"
#include "billing/saved/saved_bill_session.h"
#include "common/password_hash.h"
#include "data/database.h"
#include "support/test_databases.h"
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

// The window's button that acts on the loaded bill, its question answered Yes.
void actOnLoadedBill(EditSession &s, Mode mode)
{
    s.messages().answer(true);
    QTest::mouseClick(mode == Mode::BillDelete ? s.bill().Command6 : s.bill().Command3, Qt::LeftButton);
}

// What another desk, or a restore of other data, does to bill 15 after the window loaded it.
void changeBill15(Database &db, const QString &change)
{
    db.exec("DELETE FROM SALES WHERE BILL_NO = 15");
    db.exec("DELETE FROM DSALE WHERE BILL_NO = 15");
    StoredBill other;
    if (change == QLatin1String("another patient"))
        other.name = QStringLiteral("RAVI KUMAR");
    else // the same patient and reference on the day before
        other.date = other.date.addDays(-1);
    store(db, other);
}

// The windows that refuse a bill changed since they loaded it, with what
// their button tells once it has acted (nothing: the bill edit's PRINT).
struct Reloading
{
    const char *name;
    Mode mode;
    const char *done;
};
constexpr Reloading ReloadingWindows[]{{"bill edit", Mode::BillEdit, nullptr},
                                       {"delete", Mode::BillDelete, "BILL IS DELETED SUCCESSFULLY"},
                                       {"cancel", Mode::BillCancel, "BILL IS CANCELLED SUCCESSFULY"},
                                       {"edit and cancel", Mode::EditAndCancel, "BILL IS CAMNCELLED SUCCESSFULLY"}};

// Names bill 15 the window's way: its number in the cancel window, its
// reference 7 in the others; the window loads it.
void nameBill15(EditSession &s, Mode mode)
{
    if (mode == Mode::BillCancel) {
        s.loadNumber(QStringLiteral("15"));
        return;
    }
    s.focus(s.bill().TXTREF);
    s.loadReference(QStringLiteral("7"));
    QTRY_VERIFY(!s.bill().TXTREF->hasFocus());
}

// The button that acts on the loaded bill, its question answered Yes:
// PRINT, DELETE, the cancel window's CANCEL, the edit mode's CANCEL.
void pressActingButton(EditSession &s, Mode mode)
{
    FRMBILL &b = s.bill();
    s.messages().answer(true);
    QPushButton *button = mode == Mode::BillDelete ? b.Command6 : mode == Mode::EditAndCancel ? b.CMDDEL : b.Command3;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Whether the button acted on bill 15 with `name` and `age` as stored.
bool actedOnBill15(Database &db, Mode mode, const QString &name, const QString &age)
{
    if (mode == Mode::BillEdit)
        return storedColumn(db, "WT_NAME", 15) == QStringList(2, name) && storedColumn(db, "AGE", 15) == QStringList(2, age);
    if (mode == Mode::BillDelete)
        return db.scalar("SELECT COUNT(*) FROM SALES WHERE BILL_NO = 15").toInt() == 0;
    return bill_cancel::isCancelled(db, 15);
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

    // The bill loaded is changed under its number before the window acts on
    // it (another desk billed another patient under it, or the same
    // reference of another day; a restore can do the same): the rewrite, the
    // delete and the cancel each refuse and say so, and nothing is stored.
    void aBillChangedSinceItWasLoadedIsLeftAlone_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("change");
        for (const QString &engine : test_databases::engines())
            for (const Window &window : Windows)
                for (const char *change : {"another patient", "another day"})
                    QTest::addRow("%s, %s, %s", qPrintable(engine), window.name, change)
                        << engine << window.mode << QString::fromLatin1(change);
    }
    void aBillChangedSinceItWasLoadedIsLeftAlone()
    {
        QFETCH(QString, engine);
        QFETCH(Mode, mode);
        QFETCH(QString, change);
        EditSession s(engine, mode);
        store(s.db(), StoredBill{});
        store(s.db(), otherBill());
        openOnBill(s, mode);
        {
            Database otherDesk(s.db().location(), QStringLiteral("other desk"));
            changeBill15(otherDesk, change);
        }
        const QStringList before = storedBillRows(s.db());
        actOnLoadedBill(s, mode);
        QCOMPARE(s.messages().shown.value(0), shown_bill::changedMessage());
        QCOMPARE(storedBillRows(s.db()), before);
        QCOMPARE(int(s.context.printers.printed.size()), 0);
        QVERIFY(s.previewTitles().isEmpty());
    }

    // Another desk corrects the patient's name, or the age alone, of the bill
    // on the window: the window's button refuses it; the bill named again the
    // window's way (its reference, or the cancel window's bill number) is
    // loaded as it now stands, and the button then acts on it.
    void aChangedBillNamedAgainIsLoadedAsItNowStands_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("done");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("corrected");
        for (const QString &engine : test_databases::engines())
            for (const Reloading &window : ReloadingWindows)
                for (const auto &[column, corrected] : {std::pair{"WT_NAME", "ASHA RAO KHAN"}, std::pair{"AGE", "42"}})
                    QTest::addRow("%s, %s, %s", qPrintable(engine), window.name, column)
                        << engine << window.mode << QString::fromLatin1(window.done) << QString::fromLatin1(column)
                        << QString::fromLatin1(corrected);
    }
    void aChangedBillNamedAgainIsLoadedAsItNowStands()
    {
        QFETCH(QString, engine);
        QFETCH(Mode, mode);
        QFETCH(QString, done);
        QFETCH(QString, column);
        QFETCH(QString, corrected);
        EditSession s(engine, mode);
        s.settings().D_EDFM = 1;
        store(s.db(), StoredBill{});
        store(s.db(), otherBill());
        const QStringList otherBillAsStored = storedColumn(s.db(), "RPT_REM", 16) + storedColumn(s.db(), "WT_NAME", 16);
        s.open();
        nameBill15(s, mode);
        FRMBILL &b = s.bill();
        QCOMPARE(b.txtname->text(), QStringLiteral("ASHA RAO"));
        QCOMPARE(b.txtage->text(), QStringLiteral("41"));
        Database(s.db().location(), QStringLiteral("other desk"))
            .exec(QStringLiteral("UPDATE SALES SET %1 = ? WHERE BILL_NO = 15").arg(column), {corrected});
        const QStringList before = storedBillRows(s.db());
        pressActingButton(s, mode);
        QCOMPARE(s.messages().shown, QStringList{shown_bill::changedMessage()});
        QCOMPARE(storedBillRows(s.db()), before);

        nameBill15(s, mode);
        const QString name = column == QLatin1String("WT_NAME") ? corrected : QStringLiteral("ASHA RAO");
        const QString age = column == QLatin1String("AGE") ? corrected : QStringLiteral("41");
        QCOMPARE(b.txtname->text(), name);
        QCOMPARE(b.txtage->text(), age);
        pressActingButton(s, mode);
        QStringList shown{shown_bill::changedMessage()};
        if (!done.isEmpty())
            shown << done;
        QCOMPARE(s.messages().shown, shown);
        QVERIFY(actedOnBill15(s.db(), mode, name, age));
        QCOMPARE(storedColumn(s.db(), "RPT_REM", 16) + storedColumn(s.db(), "WT_NAME", 16), otherBillAsStored);
    }

    // The edit mode names again a bill cancelled since it showed it, by its
    // own CANCEL or on another desk: the person is told the bill is
    // cancelled, and nothing of it stays on the window.
    void aBillCancelledSinceItWasShownIsToldCancelled_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("ownCancel");
        for (const QString &engine : test_databases::engines())
            for (const bool own : {true, false})
                QTest::addRow("%s, %s", qPrintable(engine), own ? "its own CANCEL" : "another desk's") << engine << own;
    }
    void aBillCancelledSinceItWasShownIsToldCancelled()
    {
        QFETCH(QString, engine);
        QFETCH(bool, ownCancel);
        EditSession s(engine, Mode::EditAndCancel);
        s.settings().D_EDFM = 1;
        store(s.db(), StoredBill{});
        s.open();
        nameBill15(s, Mode::EditAndCancel);
        FRMBILL &b = s.bill();
        QStringList shown;
        if (ownCancel) {
            pressActingButton(s, Mode::EditAndCancel);
            shown << QStringLiteral("BILL IS CAMNCELLED SUCCESSFULLY");
            QCOMPARE(s.messages().shown, shown);
            QCOMPARE(b.txtkot->text(), QStringLiteral("15")); // shown as stored, cancelled
        } else {
            Database otherDesk(s.db().location(), QStringLiteral("other desk"));
            QVERIFY(!bill_cancel::cancel(otherDesk, shownBill(otherDesk, 15), bill_cancel::Marking::RemarkOnly));
        }
        nameBill15(s, Mode::EditAndCancel);
        shown << bill_cancel::cancelledMessage();
        QCOMPARE(s.messages().shown, shown);
        for (QLineEdit *box : {b.txtkot, b.txtname, b.txtage})
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        QVERIFY(s.line(1).join(QString()).isEmpty());
    }

    // The bill edit window tells a cancelled bill and loads nothing of it:
    // neither button can store it again without its cancel mark.
    void theBillEditWindowSaysABillIsCancelled_data() { PATHLAB_ENGINE_ROWS() }
    void theBillEditWindowSaysABillIsCancelled()
    {
        QFETCH(QString, engine);
        EditSession s(engine);
        store(s.db(), StoredBill{});
        QVERIFY(!bill_cancel::cancel(s.db(), shownBill(s.db(), 15), bill_cancel::Marking::RemarkOnly));
        const QStringList before = storedBillRows(s.db());
        s.open();
        s.loadReference(QStringLiteral("7"));
        QCOMPARE(s.messages().shown, QStringList{"THIS BILL IS CANCELLED"});
        FRMBILL &b = s.bill();
        for (QLineEdit *box : {b.txtkot, b.txtname})
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        QVERIFY(s.line(1).join(QString()).isEmpty());
        QTRY_VERIFY(b.TXTREF->hasFocus());
        for (QPushButton *button : {b.Command3, b.Command6})
            QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(storedBillRows(s.db()), before);
        QCOMPARE(int(s.context.printers.printed.size()), 0);
        QVERIFY(s.previewTitles().isEmpty());
    }

    // Another desk cancels the bill while the edit window shows it: PRINT
    // and PRINT PREVIEW refuse to store it again, and the cancel stands.
    void aBillCancelledOnAnotherDeskIsNotRewritten_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("preview");
        for (const QString &engine : test_databases::engines())
            for (const bool preview : {false, true})
                QTest::addRow("%s, %s", qPrintable(engine), preview ? "PRINT PREVIEW" : "PRINT") << engine << preview;
    }
    void aBillCancelledOnAnotherDeskIsNotRewritten()
    {
        QFETCH(QString, engine);
        QFETCH(bool, preview);
        EditSession s(engine);
        store(s.db(), StoredBill{});
        FRMBILL &b = s.openOnBill();
        {
            Database otherDesk(s.db().location(), QStringLiteral("other desk"));
            QVERIFY(!bill_cancel::cancel(otherDesk, shownBill(otherDesk, 15), bill_cancel::Marking::RemarkAndAmounts));
        }
        const QStringList before = storedBillRows(s.db());
        s.retype(b.txtpay, "300");
        QTest::keyClick(b.txtpay, Qt::Key_Return);
        QTest::mouseClick(preview ? b.Command6 : b.Command3, Qt::LeftButton);
        QCOMPARE(s.messages().shown, QStringList{"THIS BILL IS CANCELLED"});
        QCOMPARE(storedBillRows(s.db()), before);
        QCOMPARE(storedColumn(s.db(), "RPT_REM", 15), (QStringList{"CANCELLED", "CANCELLED"}));
        QCOMPARE(int(s.context.printers.printed.size()), 0);
        QVERIFY(s.previewTitles().isEmpty());
        QCOMPARE(b.txtname->text(), QStringLiteral("ASHA RAO")); // the window keeps what it showed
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
