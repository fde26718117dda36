/*
 * Drives an open bill window through key presses, mouse clicks and setText, then reads back text,
 * focus, colour and visibility, the shared session values, or the stored rows. Settings, and the
 * database rows a case needs, are put in place before open(), while boxes are filled after it. The
 * focus is part of nearly every result, because the window leads the user from box to box with
 * Enter and Up. The two tests of typed dates share one body, which differs by the box typed into
 * and ends by reading the SALES row.
 */
#include "billing/billing_session.h"
#include "common/password_hash.h"
#include "common/dates.h"
#include "data/database.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "support/typed_dates.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QTest>

// The patient header: title and sex, age and its unit, the name, the bill
// number's unlock, and the two date boxes.
class FrmbillHeaderTest : public QObject
{
    Q_OBJECT

    static void type(QWidget *box, const QString &text) { QTest::keyClicks(box, text); }
    // The key goes to the widget named, whichever one has the focus, so a passing key press does
    // not prove that the focus arrived; the tests check hasFocus() for that.
    static void press(QWidget *control, Qt::Key key) { QTest::keyClick(control, key); }

private slots:
    // Follows one box through two writers: the title puts F into the empty txtyfm, then the unit
    // chosen from List2 goes in front of it, giving Yrs.F. The session copies must follow at both
    // stages.
    void aTypedTitleGivesTheSexAndTheUnitGoesBeforeIt()
    {
        BillingSession s;
        s.open();
        FRMBILL &b = s.bill();
        s.focus(b.txtmr);
        // Set in one go, with the trailing blank, since a letter typed here can open List4 and
        // move the focus there, as the title list test shows.
        b.txtmr->setText("Mrs. ");
        press(b.txtmr, Qt::Key_Return);
        QCOMPARE(b.txtyfm->text(), QStringLiteral("F"));
        QVERIFY(b.txtname->hasFocus());
        QCOMPARE(s.session().CUR_TITLE, QStringLiteral("Mrs. "));
        // The age unit and sex go to the report windows as the box shows them, no Enter needed.
        QCOMPARE(s.session().CUR_AGE_SEX, QStringLiteral("F"));
        // Entering the age opens List2 on row 0 with the focus, so a plain Return takes the first
        // unit, Yrs., and closes the list.
        s.enter(b.txtage, "25");
        QVERIFY(b.List2->isVisible());
        QVERIFY(b.List2->hasFocus());
        QCOMPARE(b.List2->currentRow(), 0);
        press(b.List2, Qt::Key_Return);
        QCOMPARE(b.txtyfm->text(), QStringLiteral("Yrs.F"));
        QCOMPARE(s.session().CUR_AGE_SEX, QStringLiteral("Yrs.F"));
        QCOMPARE(s.session().CUR_AGE, QStringLiteral("25"));
        QVERIFY(!b.List2->isVisible());
        QVERIFY(b.txtyfm->hasFocus());
    }

    // The trailing blank and the case both count: "Mr. " gives M, while "Mr." and "mrs. " match
    // nothing and leave the box as it was.
    void titleComparisonsAreExact_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sex");
        QTest::newRow("Mr. with its blank") << "Mr. " << "M";
        QTest::newRow("Master") << "Master" << "M";
        QTest::newRow("Baby ") << "Baby " << "F";
        QTest::newRow("Mr. without its blank") << "Mr." << "/X";
        QTest::newRow("small letters") << "mrs. " << "/X";
    }
    void titleComparisonsAreExact()
    {
        QFETCH(QString, title);
        BillingSession s;
        s.open();
        FRMBILL &b = s.bill();
        // A value no title produces, so a title without a match can be told from one that emptied
        // the box or wrote a sex.
        b.txtyfm->setText("/X");
        s.focus(b.txtmr);
        b.txtmr->setText(title);
        press(b.txtmr, Qt::Key_Return);
        QTEST(b.txtyfm->text(), "sex");
        QVERIFY(b.txtname->hasFocus());
    }

    void theTitleListGivesTheSexOfItsTitle_data() { PATHLAB_ENGINE_ROWS() }
    // Unlike a typed title, which gives a bare F, a title picked from the list gives /F with its
    // slash. The unit chosen afterwards still goes in front, so the box ends as Yrs./F.
    void theTitleListGivesTheSexOfItsTitle()
    {
        QFETCH(QString, engine);
        BillingSession s(engine);
        seedMasters(s.db());
        s.open();
        FRMBILL &b = s.bill();
        s.focus(b.txtmr);
        type(b.txtmr, "m");
        QVERIFY(b.List4->isVisible());
        QVERIFY(b.List4->hasFocus());
        QCOMPARE(b.List4->currentRow(), 0);
        b.List4->setCurrentRow(2); // "Mrs. "
        press(b.List4, Qt::Key_Return);
        QCOMPARE(b.txtmr->text(), QStringLiteral("Mrs. "));
        QCOMPARE(b.txtyfm->text(), QStringLiteral("/F"));
        QVERIFY(!b.List4->isVisible());
        QVERIFY(b.txtname->hasFocus());
        s.enter(b.txtage, "25");
        press(b.List2, Qt::Key_Return);
        QCOMPARE(b.txtyfm->text(), QStringLiteral("Yrs./F"));
    }

    // The box already begins with a unit, so picking row 1 of List2 must leave Yrs./M alone
    // instead of stacking a second unit before it. The list still closes and the focus still moves
    // on.
    void aUnitIsNotPutBeforeAnotherUnit()
    {
        BillingSession s;
        s.open();
        FRMBILL &b = s.bill();
        b.txtyfm->setText("Yrs./M");
        s.enter(b.txtage, "3");
        b.List2->setCurrentRow(1);
        press(b.List2, Qt::Key_Return);
        QCOMPARE(b.txtyfm->text(), QStringLiteral("Yrs./M"));
        QVERIFY(!b.List2->isVisible());
        QVERIFY(b.txtyfm->hasFocus());
    }

    void theAgeBoxTurnsRedWhileTypedIn()
    {
        BillingSession s;
        s.open();
        FRMBILL &b = s.bill();
        s.focus(b.txtage);
        QCOMPARE(backgroundOf(b.txtage), FormBase::FocusRed);
        type(b.txtage, "4");
        QCOMPARE(backgroundOf(b.txtage), FormBase::FocusRed);
        s.focus(b.txtname);
        QCOMPARE(backgroundOf(b.txtage), FormBase::White);
        // In overtype the 3 replaces the character after the cursor, so 45 becomes 35; plain
        // insertion at position 0 would give 345.
        s.session().OVERTYPE = true;
        s.focus(b.txtage);
        b.txtage->setText("45");
        b.txtage->setCursorPosition(0);
        type(b.txtage, "3");
        QCOMPARE(b.txtage->text(), QStringLiteral("35"));
    }

    // The letters typed are small and the box shows capitals; Enter then builds the message from
    // that text and the company name set before open().
    void theNameStartsTheMessage()
    {
        BillingSession s;
        s.settings().D_COMP_NAME = QStringLiteral("CITY LAB");
        s.settings().D_NM_CP = 1;
        s.open();
        FRMBILL &b = s.bill();
        s.focus(b.txtname);
        type(b.txtname, "ravi k");
        QCOMPARE(b.txtname->text(), QStringLiteral("RAVI K"));
        press(b.txtname, Qt::Key_Return);
        QCOMPARE(b.TXT_MSG->toPlainText(),
                 QStringLiteral("Hi RAVI K thanks for choosing CITY LAB your Lab Id/ Ref. No. 1 - "));
        QVERIFY(b.txtage->hasFocus());
    }

    void thePasswordUnlocksTheBillNumber_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("wrong");
        QTest::addColumn<QString>("right");
        // The column holds a hash, not the password itself, and the wrong entry differs from the
        // right one in the case of its first letter alone, so the check has to tell the two apart.
        QTest::newRow("a stored password") << password_hash::hash("Lab123") << "lab123" << "Lab123";
        QTest::newRow("no password stored") << "" << "anything" << "";
    }
    void thePasswordUnlocksTheBillNumber()
    {
        QFETCH(QString, stored);
        QFETCH(QString, wrong);
        QFETCH(QString, right);
        BillingSession s;
        s.db().exec("UPDATE RPT SET DPASS = ?", {stored});
        s.open();
        FRMBILL &b = s.bill();
        s.focus(b.txtname);
        press(b.txtname, Qt::Key_F10);
        QVERIFY(b.Frame1->isVisible());
        QVERIFY(b.TXTPASS->hasFocus());
        QCOMPARE(b.TXTPASS->echoMode(), QLineEdit::Password);
        type(b.TXTPASS, wrong);
        press(b.TXTPASS, Qt::Key_Return);
        QCOMPARE(s.messages().shown, QStringList{"YOUR ARE NOT AUTHORISED"});
        QVERIFY(b.Frame1->isVisible());
        // A refusal leaves the panel open, the entry in place and the bill number locked, which is
        // why the box is cleared before the right password is typed.
        QCOMPARE(b.TXTPASS->text(), wrong);
        QVERIFY(!b.txtkot->isEnabled());
        b.TXTPASS->clear();
        type(b.TXTPASS, right);
        press(b.TXTPASS, Qt::Key_Return);
        QVERIFY(!b.Frame1->isVisible());
        QVERIFY(b.txtkot->isEnabled());
        QVERIFY(b.txtkot->hasFocus());
        press(b.txtkot, Qt::Key_Return);
        QVERIFY(b.TXTRDT->hasFocus());
    }

    // The user type must equal ADM exactly: small letters, a blank type and SADM, which merely
    // contains it, all leave the number locked.
    void upOnTheBillDateUnlocksForTheAdministratorOnly_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("unlocks");
        QTest::newRow("ADM") << "ADM" << true;
        QTest::newRow("adm") << "adm" << false;
        QTest::newRow("blank") << "" << false;
        QTest::newRow("SADM") << "SADM" << false;
    }
    void upOnTheBillDateUnlocksForTheAdministratorOnly()
    {
        QFETCH(QString, type);
        QFETCH(bool, unlocks);
        BillingSession s;
        s.session().ADM_TYPE = type;
        s.open();
        FRMBILL &b = s.bill();
        s.focus(b.TXTRDT);
        press(b.TXTRDT, Qt::Key_Up);
        QCOMPARE(b.txtkot->isEnabled(), unlocks);
        // The focus follows the lock: where the number stays disabled, Up must not move the focus
        // to it either.
        QCOMPARE(b.txtkot->hasFocus(), unlocks);
    }

    void enterOnTheBillDateGoesOn_data()
    {
        QTest::addColumn<int>("licMode");
        QTest::addColumn<int>("network");
        QTest::addColumn<QString>("next");
        QTest::newRow("ordinary") << 0 << 0 << "TXTREF";
        QTest::newRow("network") << 0 << 1 << "txtmob";
        QTest::newRow("proposal") << 1 << 0 << "TXTMDT";
    }
    void enterOnTheBillDateGoesOn()
    {
        QFETCH(int, licMode);
        QFETCH(int, network);
        QFETCH(QString, next);
        BillingSession s;
        s.settings().D_LIC_MOD = qint16(licMode);
        s.settings().D_BILL_NETWORK = qint16(network);
        // The medical date is switched on in all three rows, so the ordinary row shows that it is
        // still passed over while D_LIC_MOD is 0; Enter then goes to TXTREF.
        s.settings().D_MED_DT = 1;
        s.open();
        FRMBILL &b = s.bill();
        s.focus(b.TXTRDT);
        press(b.TXTRDT, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
        // Leaving it by the mouse ends on the same field.
        s.focus(b.TXTRDT);
        // The click aims at the name box, yet the focus has to end on the field Enter would have
        // chosen. The comparison is retried because the focus may settle only after further events
        // are handled.
        QTest::mouseClick(b.txtname, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), next);
    }

    // Up leads back to the bill date and Enter on to the reference, with the red background gone
    // once the box is left. Escape asks before closing, so the answer is set before the key is
    // pressed.
    void theMedicalDateBox()
    {
        BillingSession s;
        s.settings().D_LIC_MOD = 1;
        s.settings().D_MED_DT = 1;
        s.open();
        FRMBILL &b = s.bill();
        s.focus(b.TXTMDT);
        QCOMPARE(backgroundOf(b.TXTMDT), FormBase::FocusRed);
        press(b.TXTMDT, Qt::Key_Up);
        QVERIFY(b.TXTRDT->hasFocus());
        QCOMPARE(backgroundOf(b.TXTMDT), FormBase::White);
        s.focus(b.TXTMDT);
        press(b.TXTMDT, Qt::Key_Return);
        QVERIFY(b.TXTREF->hasFocus());
        s.messages().answer(false);
        s.focus(b.TXTMDT);
        press(b.TXTMDT, Qt::Key_Escape);
        QCOMPARE(s.messages().questions, QStringList{"DO WANT TO QUIT "});
    }

    void aBillDateThatIsNoDateIsRefused()
    {
        BillingSession s;
        s.open();
        FRMBILL &b = s.bill();
        // Well formed but not in the calendar, so a check of the shape alone would let it through.
        b.TXTRDT->setText("31/02/2024");
        // With a total in place the date is what stops the save; a bill without a total is turned
        // away with a different message.
        b.LBLTOT->setText("500");
        QTest::mouseClick(b.Command6, Qt::LeftButton);
        QCOMPARE(s.messages().shown, QStringList{"DATE IS NOT CORRECT"});
        QTRY_VERIFY(b.TXTRDT->hasFocus());
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM DSALE").toInt(), 0);
        s.focus(b.txtdisp);
        press(b.txtdisp, Qt::Key_F2); // F2 says nothing
        QCOMPARE(s.messages().shown.size(), 1);
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM DSALE").toInt(), 0);
    }

    // A date typed after Home into the bill date box showing today is the
    // date the bill is stored on; else the bill is refused and nothing stored.
    void aBillIsStoredOnTheDateTyped_data() { typed_dates::addRows(typed_dates::Box::MaskedShowingToday, true); }
    void aBillIsStoredOnTheDateTyped() { billOnTheDateTyped(false); }

    // The medical date box of the proposal mode alike: no longer today's date
    // in place of one that is none.
    void aMedicalDateIsStoredAsTyped_data() { typed_dates::addRows(typed_dates::Box::MaskedShowingToday, true); }
    void aMedicalDateIsStoredAsTyped() { billOnTheDateTyped(true); }

private:
    // Body of both typed date tests. The flag picks the box typed into, the mode that goes with
    // it, the refusal text and the column expected to change; the other date is left at today.
    static void billOnTheDateTyped(bool medical)
    {
        const auto [engine, typed, date, farYear] = typed_dates::fetch();
        BillingSession s(engine);
        seedMasters(s.db());
        s.settings().D_DIS_PER = 0;
        s.settings().D_LIC_MOD = medical ? 1 : 0;
        s.settings().D_MED_DT = 1;
        s.open();
        FRMBILL &b = s.bill();
        s.toCell(1, 1);
        // One priced line gives the bill a total, so a refusal further down can be put down to the
        // date.
        s.typeLine({"CBC", "1", "300", "300"});
        QLineEdit *box = medical ? b.TXTMDT : b.TXTRDT;
        typed_dates::type(box, typed);
        QTest::mouseClick(b.Command6, Qt::LeftButton);
        const std::optional<QSqlRecord> stored = s.db().firstRow("SELECT BILL_DT, M_DT FROM SALES");
        // An invalid expected date means that the row describes a refusal: one message, the focus
        // back in the box typed into, and no SALES row. The checks after this block are for bills
        // that were stored.
        if (!date.isValid()) {
            QCOMPARE(s.messages().shown,
                     QStringList{typed_dates::refusal(medical ? "MEDICAL DATE" : "BILL DATE", farYear,
                                                      medical ? "MEDICAL DATE IS NOT CORRECT" : "DATE IS NOT CORRECT")});
            QTRY_VERIFY(box->hasFocus());
            QVERIFY(!stored);
            return;
        }
        QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
        QVERIFY(stored);
        const QDate today = QDate::currentDate();
        // Both columns are checked in both modes, so a date that lands in the wrong column fails:
        // a typed bill date must leave M_DT at today, and a typed medical date must leave BILL_DT
        // at today.
        QCOMPARE(dates::fromIso(stored->value(0).toString()), std::optional<QDate>(medical ? today : date));
        QCOMPARE(dates::fromIso(stored->value(1).toString()), std::optional<QDate>(medical ? date : today));
        QCOMPARE(box->text(), dates::toDisplay(date)); // the box shows the date stored
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included at the
// end for the slots to be found.
PATHLAB_TEST(FrmbillHeaderTest)
#include "frmbill_header_test.moc"
