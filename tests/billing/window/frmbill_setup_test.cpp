/*
 * Opens the billing window through a BillingSession and reads its widgets back to check the
 * opening state, the effect of the settings, the clearing of a bill and the ways of leaving. Each
 * test builds its own session, changes the database and settings first and calls open() last,
 * because the lists, numbers and captions are expected to reflect what was there at opening.
 * Questions put to the person are answered from the session's scripted messages, and its opened
 * counts tell which window was shown next. Checks that depend on events still in the queue are
 * polled with the QTRY macros.
 */
#include "billing/billing_session.h"
#include "billing/dues/dues_receipt.h"
#include "billing/sample_bill.h"
#include "billing/saved/record_purge.h"
#include "common/dates.h"
#include "common/password_hash.h"
#include "data/database.h"
#include "support/fitted_size.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Returns the texts from top to bottom with their blanks untouched, so a comparison checks order
// and padding as well as content.
QStringList entries(const QListWidget *list)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->item(i)->text();
    return all;
}

} // namespace

// The billing window as it opens in either mode, the settings that shape it,
// and the ways out of it.
class FrmbillSetupTest : public QObject
{
    Q_OBJECT
private slots:
    void openingFillsTheListsAndProposesNumbers_data() { PATHLAB_ENGINE_ROWS() }
    void openingFillsTheListsAndProposesNumbers()
    {
        QFETCH(QString, engine);
        BillingSession s(engine);
        seedMasters(s.db());
        // The password is stored as a hash before open(), and the session's copy is later checked
        // with verify() against the plain text, as a hash can't be compared with the password
        // itself.
        s.db().exec("UPDATE RPT SET DPASS = ?", {password_hash::hash("lab123")});
        s.open();
        FRMBILL &b = s.bill();
        QCOMPARE(b.objectName(), QStringLiteral("FRMBILL"));
        QCOMPARE(entries(b.List4), (QStringList{" ", "Mr. ", "Mrs. ", "Dr. "}));
        QCOMPARE(entries(b.List2), (QStringList{"Yrs.", "Months", "Day", "Hours"}));
        QCOMPARE(entries(b.List3), (QStringList{"/M", "/F"}));
        // The order ignores case: by character code "ROY" would come before "arora", since
        // capitals sort before small letters. " SELF" carries a leading blank and stands first.
        QCOMPARE(entries(b.DLIST), (QStringList{" SELF", "arora", "ROY"}));
        QCOMPARE(entries(b.SAMPLIST), (QStringList{"GENERAL", "CGS", "LAB"}));
        QCOMPARE(entries(b.List6), (QStringList{"BIOCHEMISTRY", "HAEMATOLOGY"}));
        // The trailing blanks of "ESR  " belong to the expected text; an entry trimmed while the
        // list is filled would fail here.
        QCOMPARE(entries(b.List1), (QStringList{"CBC", "ESR  ", "LIPID PROFILE"}));
        QVERIFY(password_hash::verify("lab123", s.session().BILL_DPASS));
        // The window itself is open at this point, so a false isVisible() comes from the control
        // or a parent inside the window. A failure reports the control's object name.
        for (QWidget *hidden : std::initializer_list<QWidget *>{b.List4, b.List3, b.DLIST, b.SAMPLIST, b.List6,
                                                                b.List1, b.TEXT2, b.txts, b.TXTRDTW, b.Frame1,
                                                                b.TXTUHID, b.Frame2, b.CMDDEL})
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
        QVERIFY(b.List2->isVisible());
        // No bill has been saved in this session, so both proposed numbers start at 1.
        QCOMPARE(b.txtkot->text(), QStringLiteral("1"));
        QVERIFY(!b.txtkot->isEnabled());
        QCOMPARE(b.TXTREF->text(), QStringLiteral("1"));
        QCOMPARE(b.TXTRDT->text(), dates::toDisplay(QDate::currentDate()));
        QCOMPARE(b.TXTMDT->text(), dates::toDisplay(QDate::currentDate()));
        QCOMPARE(b.TXT_MSG->toPlainText(), QStringLiteral("Hi "));
        QCOMPARE(b.LBL_PAID->text(), QStringLiteral("Amount Paid"));
        QTRY_VERIFY(b.TXTRDT->hasFocus());
        // The design is 18000 by 12000 twips in this mode and 19000 wide in edit mode. The
        // expected size goes through fittedSize instead of being a fixed pixel count.
        QCOMPARE(b.size(), fittedSize(&b, 18000, 12000));

        GridCellEditor &grid = b.grid();
        // The table counts its cells from 0 without the headings, while the grid editor has the
        // headings as row 0 and column 0. The editor's row 104 is therefore the table's row 103,
        // its last, and the editor's column 15 is the table's column 14.
        QCOMPARE(b.MF2->rowCount(), 104);
        QCOMPARE(b.MF2->columnCount(), 15);
        QCOMPARE(grid.text(0, 1), QStringLiteral("TEST NAME"));
        QCOMPARE(grid.text(0, 13), QStringLiteral("T_G_CODE"));
        QVERIFY(grid.text(0, 14).isEmpty() && grid.text(0, 15).isEmpty());
        QCOMPARE(grid.text(1, 0), QStringLiteral(" 1"));
        QCOMPARE(grid.text(104, 0), QStringLiteral(" 104"));
        QCOMPARE(s.session().GRID_TEXT[9], QStringLiteral("DRCP"));
        // Column 0 of the table is the editor's column 1, the one headed TEST NAME.
        QCOMPARE(b.MF2->columnWidth(0), FormBase::twipsToPixels(7000, b.logicalDpiX()));
        QCOMPARE(grid.background(50, 3), QColor(255, 255, 192));
        QVERIFY(s.messages().shown.isEmpty());
    }

    // With the titles deleted and no masters seeded, what remains is what the window adds by
    // itself: one blank title, " SELF" and the four age units.
    void emptyMastersLeaveTheFixedEntries()
    {
        BillingSession s;
        s.db().exec("DELETE FROM GN_MAST"); // the starting titles removed
        s.open();
        QCOMPARE(entries(s.bill().List4), QStringList{" "});
        QCOMPARE(entries(s.bill().DLIST), QStringList{" SELF"});
        // Counts can't be negative, so a sum of 0 proves both lists empty.
        QCOMPARE(s.bill().List6->count() + s.bill().List1->count(), 0);
        QCOMPARE(s.bill().List2->count(), 4);
    }

    // The first two rows give the medical date and the proposal mode opposite values, so they
    // can't tell the two settings apart. The third sets both to 1 and shows that visibility
    // follows medDate, while the enabled state and the two captions follow licMode.
    void settingsShapeTheWindow_data()
    {
        QTest::addColumn<int>("disPer");
        QTest::addColumn<int>("medDate");
        QTest::addColumn<int>("licMode");
        QTest::addColumn<int>("testGroup");
        QTest::addColumn<int>("extraField");
        QTest::addColumn<QString>("discountCaption");
        QTest::addColumn<bool>("medicalShown");
        QTest::addColumn<bool>("medicalEnabled");
        QTest::addColumn<QString>("dateCaption");
        QTest::addColumn<QString>("mobileCaption");
        QTest::newRow("amounts, proposal mode, no medical date")
            << 0 << 0 << 1 << 0 << 0 << "DISCOUNT" << false << true << "App. Date" << "Perposal No.";
        QTest::newRow("percent, ordinary mode, medical date")
            << 1 << 1 << 0 << 1 << 1 << "DIS. % " << true << false << "Date" << "Mobile No";
        QTest::newRow("proposal mode with the medical date")
            << 0 << 1 << 1 << 0 << 0 << "DISCOUNT" << true << true << "App. Date" << "Perposal No.";
    }
    void settingsShapeTheWindow()
    {
        QFETCH(int, disPer);
        QFETCH(int, medDate);
        QFETCH(int, licMode);
        QFETCH(int, testGroup);
        QFETCH(int, extraField);
        QFETCH(QString, discountCaption);
        BillingSession s;
        Settings &settings = s.settings();
        settings.D_DIS_PER = qint16(disPer);
        settings.D_MED_DT = qint16(medDate);
        settings.D_LIC_MOD = qint16(licMode);
        settings.D_TEST_GP = qint16(testGroup);
        settings.D_OTH_FLD_RPT = qint16(extraField);
        settings.D_EXF = QStringLiteral("IPD NO");
        s.open();
        FRMBILL &b = s.bill();
        QTRY_COMPARE(b.LBLDIS_C->text(), discountCaption); // set when the window becomes active
        // QTEST compares with the column of that name in the current row, which is why these
        // expectations are not fetched above.
        QTEST(b.TXTMDT->isVisible(), "medicalShown");
        QTEST(b.LBL_MED_DT->isVisible(), "medicalShown");
        QTEST(b.TXTMDT->isEnabled(), "medicalEnabled");
        QTEST(b.LBL_DT->text(), "dateCaption");
        QTEST(b.LBL_MOB->text(), "mobileCaption");
        // These expectations are worked out from the setting itself: 1 or more shows the box
        // together with its label, 0 hides both.
        QCOMPARE(b.TXTGP->isVisible(), testGroup >= 1);
        QCOMPARE(b.lbl_ts_gp->isVisible(), testGroup >= 1);
        QCOMPARE(b.TXTUHID->isVisible(), extraField >= 1);
        QCOMPARE(b.LBL_EXFL->isVisible(), extraField >= 1);
        if (extraField >= 1)
            QCOMPARE(b.LBL_EXFL->text(), QStringLiteral("IPD NO"));
    }

    void networkModeProposesNothing()
    {
        BillingSession s;
        s.settings().D_BILL_NETWORK = 1;
        s.open();
        FRMBILL &b = s.bill();
        // Visibility and text are checked separately, because a hidden box could still hold a
        // proposed number that would go unnoticed.
        QVERIFY(!b.txtkot->isVisible());
        QVERIFY(!b.TXTREF->isVisible());
        QVERIFY(b.txtkot->text().isEmpty());
        QVERIFY(b.TXTREF->text().isEmpty());
        QTRY_VERIFY(b.TXTRDT->hasFocus());
    }

    // Bills purged through the last billed day leave their receipts: the
    // window proposes the number after the highest a kept receipt carries,
    // so the next bill finds no receipt of another patient's.
    void theNumberProposedAfterAPurgeIsFree_data() { PATHLAB_ENGINE_ROWS() }
    void theNumberProposedAfterAPurgeIsFree()
    {
        QFETCH(QString, engine);
        BillingSession s(engine);
        // A refused save ends the test here, so the purge can't appear to work on bills that were
        // not stored.
        for (const char *number : {"1", "2", "3"})
            QVERIFY(!saveNew(s.db(), sampleBill(number, number)).refusal);
        // This receipt carries number 3 and outlives the purge, so the proposal is 3 + 1 = 4.
        // Numbering from the remaining bills alone would start at 1 again and meet this receipt.
        // It has to be recorded before the purge, and both before open(), where the number is
        // proposed.
        QVERIFY(dues_receipt::record(s.db(), 3, 54, QDate(2024, 3, 6)));
        record_purge::purge(s.db(), QDate(2024, 3, 1), QDate(2024, 3, 31));
        s.open();
        QCOMPARE(s.bill().txtkot->text(), QStringLiteral("4"));
    }

    void editModeSetUp_data()
    {
        QTest::addColumn<int>("editForm");
        QTest::newRow("cancel only") << 0;
        QTest::newRow("full edit") << 1;
    }
    void editModeSetUp()
    {
        QFETCH(int, editForm);
        BillingSession s(QStringLiteral("sqlite"), FRMBILL::Mode::EditAndCancel);
        s.settings().D_EDFM = qint16(editForm);
        s.settings().D_BILL_NETWORK = 1; // no effect in edit mode
        s.settings().D_DIS_PER = 1;
        s.open();
        FRMBILL &b = s.bill();
        QCOMPARE(b.objectName(), QStringLiteral("FRMBILLed"));
        QCOMPARE(b.width(), fittedSize(&b, 19000, 12000).width());
        // The same member has a different object name in this mode, so a lookup by object name has
        // to take the mode into account.
        QCOMPARE(b.lbl_ts_gp->objectName(), QStringLiteral("Label22"));
        // Checked for both rows: the button stays usable even when editForm is 0 and the entry
        // controls below are disabled.
        QVERIFY(b.CMDDEL->isVisible() && b.CMDDEL->isEnabled());
        QVERIFY(b.Frame2->isVisible());
        QCOMPARE(b.lblrefpp->text(), QStringLiteral("1"));
        QCOMPARE(b.txtkot->text(), QStringLiteral("1"));
        // Network mode hides and empties this box for a new bill; here it stays visible, and the
        // numbers above are still proposed.
        QVERIFY(b.TXTREF->isVisible());
        QCOMPARE(b.LBL_PAID->text(), QStringLiteral("ADVANCE"));
        QVERIFY(b.LBL_TOT_AMT_PAID->isVisible());
        QCOMPARE(b.LBLDIS_C->text(), QStringLiteral("Disc. %"));
        for (QWidget *message : std::initializer_list<QWidget *>{b.TXT_MSG, b.SEND, b.cmd_clear})
            QVERIFY(!message->isVisible());
        const bool full = editForm >= 1;
        for (QWidget *switched : std::initializer_list<QWidget *>{b.txtname, b.MF2, b.Command3, b.Command6})
            QCOMPARE(switched->isEnabled(), full);
        QTRY_VERIFY(b.TXTREF->hasFocus());
    }

    // A single Escape does two things: it hides DLIST, leaving List1 open, and then goes on to the
    // question. Showing both lists is what reveals that just one is closed.
    void escapeHidesOneListThenAsks()
    {
        BillingSession s;
        s.open();
        FRMBILL &b = s.bill();
        b.DLIST->show();
        b.List1->show();
        // The answer is set before the key is sent, since the question has already been asked and
        // answered when keyClick returns.
        s.messages().answer(false);
        s.focus(b.txtname);
        QTest::keyClick(b.txtname, Qt::Key_Escape);
        QCOMPARE(s.messages().questions, QStringList{"DO WANT TO QUIT "});
        QVERIFY(!b.DLIST->isVisible());
        QVERIFY(b.List1->isVisible());
        QVERIFY(b.isVisible());
        QCOMPARE(s.opened["FRMI"], 0);

        // The same key with the answer yes closes the window and leads to FRMI, not to FRMUT where
        // the QUIT button goes.
        s.messages().answer(true);
        QTest::keyClick(b.txtname, Qt::Key_Escape);
        QVERIFY(!b.isVisible());
        QCOMPARE(s.opened["FRMI"], 1);
        QCOMPARE(s.opened["FRMUT"], 0);
    }

    void theWaysOut_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shown");
        QTest::newRow("QUIT") << "Command2" << "FRMUT";
        QTest::newRow("utilities") << "CMDUT" << "FRMUT";
        QTest::newRow("REPORT") << "Command4" << "FRMRP";
    }
    // An empty window closes at once.
    void theWaysOut()
    {
        QFETCH(QString, button);
        QFETCH(QString, shown);
        BillingSession s;
        s.open();
        // The button is looked up by object name, so the row's text must match it exactly;
        // findChild returns null for an unknown name.
        QTest::mouseClick(s.bill().findChild<QPushButton *>(button), Qt::LeftButton);
        QTRY_VERIFY(!s.bill().isVisible());
        QCOMPARE(s.opened[shown], 1);
        QCOMPARE(s.opened["FRMI"], 0);
        QVERIFY(s.messages().questions.isEmpty());
    }

    // A bill typed and not saved is not thrown away unasked, whichever way
    // the person leaves; staying keeps it as typed.
    void anUnsavedBillIsNotThrownAwayUnasked_data()
    {
        // "Tab" and "close" are handled specially by the leave lambda below; the other values are
        // object names of buttons to click.
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("shown");
        QTest::newRow("QUIT") << "Command2" << "FRMUT";
        QTest::newRow("utilities") << "CMDUT" << "FRMUT";
        QTest::newRow("REPORT") << "Command4" << "FRMRP";
        QTest::newRow("Tab from PRINT") << "Tab" << "FRMUT";
        QTest::newRow("close box") << "close" << "FRMUT";
    }
    void anUnsavedBillIsNotThrownAwayUnasked()
    {
        QFETCH(QString, way);
        QFETCH(QString, shown);
        BillingSession s;
        seedMasters(s.db());
        s.open();
        FRMBILL &b = s.bill();
        // The first key goes to the grid and the rest to the box TEXT2 that takes over the typing.
        // Return then puts the matching test into the cell, so "cbc" becomes "CBC" and the window
        // holds an unsaved line.
        s.toCell(1, 1);
        QTest::keyClicks(b.MF2, "c");
        QTest::keyClicks(b.TEXT2, "bc");
        QTest::keyClick(b.TEXT2, Qt::Key_Return);
        QCOMPARE(b.grid().text(1, 1), QStringLiteral("CBC"));
        // Leaves by the way the row names; called twice so that both answers are tried on the same
        // route.
        auto leave = [&] {
            if (way == QLatin1String("Tab")) {
                s.focus(b.Command3);
                QTest::keyClick(b.Command3, Qt::Key_Tab);
            } else if (way == QLatin1String("close")) {
                b.close();
            } else {
                QTest::mouseClick(b.findChild<QPushButton *>(way), Qt::LeftButton);
            }
        };
        leave(); // answered No
        QTRY_COMPARE(s.messages().questions, QStringList{"DO WANT TO QUIT "});
        QVERIFY(b.isVisible());
        QCOMPARE(b.grid().text(1, 1), QStringLiteral("CBC"));
        QCOMPARE(s.opened[shown], 0);
        s.messages().answer(true);
        leave();
        QTRY_VERIFY(!b.isVisible());
        // One question for each attempt: a total of 1 would mean the second attempt went unasked,
        // and 3 that one attempt asked twice.
        QCOMPARE(s.messages().questions.size(), 2);
        QCOMPARE(s.opened[shown], 1);
    }

    // Nothing has been typed here, so the window closes although no answer was set for a question.
    void tabFromPrintLeavesThroughQuit()
    {
        BillingSession s;
        s.open();
        s.focus(s.bill().Command3);
        QTest::keyClick(s.bill().Command3, Qt::Key_Tab);
        QTRY_VERIFY(!s.bill().isVisible());
        QCOMPARE(s.opened["FRMUT"], 1);
    }

    void clearingKeepsTheCodesAndMarksTheFirstFreeLine()
    {
        BillingSession s;
        s.open();
        FRMBILL &b = s.bill();
        GridCellEditor &grid = b.grid();
        // Each cell holds its own position, such as "2.9" for row 2, column 9, so a kept value
        // also proves that it did not move.
        for (int row = 1; row <= 3; ++row)
            for (int c = 1; c <= 15; ++c)
                grid.setText(row, c, QStringLiteral("%1.%2").arg(row).arg(c));
        // Row 4 is left empty on purpose. Clearing stops at that first free line, so the text in
        // row 5 must survive.
        grid.setText(5, 1, QStringLiteral("AFTER THE GAP"));
        b.txtname->setText("SOMEONE");
        b.TXTREF->setText("44");
        b.TXTCOL_CH->setText("50");
        b.txtyfm->setText("Yrs./M");
        b.lbldue->setText("450.00");
        b.TXT_MSG->setPlainText("Hi SOMEONE");
        b.BILL_TOTAL = 900;
        b.CLEAR_FIELDS();
        for (int row = 1; row <= 3; ++row) {
            const QStringList line = s.line(row);
            // The list from line() starts at index 0 with column 1: the first eight entries are
            // columns 1 to 8, which must be empty, and the rest are columns 9 to 15, which keep
            // their codes.
            QVERIFY(line.mid(0, 8).join("").isEmpty());
            QCOMPARE(line.mid(8), (QStringList{QString("%1.9").arg(row), QString("%1.10").arg(row),
                                              QString("%1.11").arg(row), QString("%1.12").arg(row),
                                              QString("%1.13").arg(row), QString("%1.14").arg(row),
                                              QString("%1.15").arg(row)}));
        }
        // Row 4 is the first free line after the three filled ones, so its first cell gets the
        // marking colour.
        QCOMPARE(grid.background(4, 1), FormBase::PaleYellow);
        QCOMPARE(grid.text(5, 1), QStringLiteral("AFTER THE GAP"));
        // Clearing leaves 0 in the bill number and does not propose the next one.
        QCOMPARE(b.txtkot->text(), QStringLiteral("0"));
        QVERIFY(b.txtname->text().isEmpty());
        // The cleared total reads ".00", while the discount and the payment read "0"; the
        // difference is part of what is checked.
        QCOMPARE(b.LBLTOT->text(), QStringLiteral(".00"));
        QCOMPARE(b.txtdisp->text(), QStringLiteral("0"));
        QCOMPARE(b.txtpay->text(), QStringLiteral("0"));
        QVERIFY(b.lbldue->text().isEmpty());
        QCOMPARE(b.TXT_MSG->toPlainText(), QStringLiteral("Hi "));
        QCOMPARE(b.BILL_TOTAL, qint64(0));
        // Left as they were for the next bill.
        QCOMPARE(b.TXTREF->text(), QStringLiteral("44"));
        QCOMPARE(b.TXTCOL_CH->text(), QStringLiteral("50"));
        QCOMPARE(b.txtyfm->text(), QStringLiteral("Yrs./M"));
    }
};

// The moc output is included below because a class with Q_OBJECT that is defined in a source file
// needs its generated code in the same translation unit.
PATHLAB_TEST(FrmbillSetupTest)
#include "frmbill_setup_test.moc"
