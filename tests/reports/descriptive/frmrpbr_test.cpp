#include "common/dates.h"
#include "data/database.h"
#include "data/rows.h"
#include "reports/leaving.h"
#include "reports/report_entry_session.h"
#include "reports/report_rows_fixture.h"
#include "reports/descriptive/frmrpbr.h"
#include "reports/shared/report_template.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

struct BloodSession : EntrySession
{
    BloodSession() : EntrySession(QStringLiteral("sqlite"), QStringLiteral("FRMRPBR")) {}
    FRMRPBR &w() { return static_cast<FRMRPBR &>(*window); }
};

} // namespace

// The blood-picture report window: what it starts from, the next report and leaving it.
class FrmrpbrTest : public QObject
{
    Q_OBJECT
private slots:
    void specimenStartsFromTheTestName_data()
    {
        QTest::addColumn<QString>("test");
        QTest::addColumn<QString>("specimen");
        QTest::newRow("widal test") << "WIDAL TEST" << "BLOOD";
        QTest::newRow("biochemistry") << "BIOCHEM" << "BLOOD";
        QTest::newRow("culture") << "CULTURE" << "";
        QTest::newRow("general") << "GENERAL" << "";
        QTest::newRow("any other test: its name") << "C.S.F" << "C.S.F";
        QTest::newRow("widal alone is another test") << "WIDAL" << "WIDAL";
    }
    void specimenStartsFromTheTestName()
    {
        QFETCH(QString, test);
        QFETCH(QString, specimen);
        QCOMPARE(report_template::bloodPictureSpecimen(test), specimen);
    }

    // Opening: the test's lines and investigation from the program's own
    // database, the doctors without " SELF", the signature lines, the
    // default remarks, an empty doctor.
    void openingStartsAFreshReport()
    {
        BloodSession b;
        Session &s = b.s.session();
        s.CUR_DOCTOR = QStringLiteral("Dr. LEFT OVER"); // as the report list left it
        s.WI_PICKED = true;
        b.data().exec("UPDATE TNMK SET DV = 'PERIPHERAL SMEAR' WHERE TEST_NAME = 'HISTOPATH'");
        b.data().exec("UPDATE DOCTOR2 SET FIELD4 = 'CONSULTANT'");
        b.open();
        FRMRPBR &w = b.w();
        QCOMPARE(w.objectName(), QStringLiteral("FRMRPBR"));
        QCOMPARE(w.windowTitle(), QStringLiteral("REPORT"));
        QCOMPARE(w.TXTRDT->text(), dates::toDisplay(QDate::currentDate()));
        QCOMPARE(w.TXTSPECI->text(), QStringLiteral("HISTOPATH"));
        QCOMPARE(w.TXTINV->text(), QStringLiteral("PERIPHERAL SMEAR"));
        QCOMPARE(w.TXTDR->text(), QString());
        QVERIFY(w.doctorTyping().CUR_DOCTOR.isEmpty());
        QVERIFY(!s.WI_PICKED);
        QCOMPARE(entries(w.DLIST), (QStringList{"ARORA", "BOSE", "SEN"}));
        QCOMPARE(w.resultGrid().lineCount(), 399);
        QCOMPARE(w.resultGrid().text(1, 1), QStringLiteral("SITE"));
        QCOMPARE(w.resultGrid().text(2, 2), QStringLiteral(" ")); // Null: one blank
        QCOMPARE(w.resultGrid().text(4, 1), QString());
        QCOMPARE(w.resultGrid().text(399, 0).trimmed(), QStringLiteral("399"));
        QCOMPARE(s.DOCTOR1_LINE[1], QStringLiteral("DR. A. MEHTA"));
        QCOMPARE(s.DOCTOR1_LINE[4], QStringLiteral("PATHOLOGIST"));
        QCOMPARE(s.LAB_INCHARGE_LINE, QStringLiteral("DR. A. MEHTA"));
        QCOMPARE(s.DOCTOR2_LINE[1], QStringLiteral("LAB IN CHARGE"));
        QCOMPARE(s.DOCTOR2_LINE[4], QStringLiteral("CONSULTANT"));
        QCOMPARE(s.BP_REMARK[1], QStringLiteral("Normocytic and normochromic . No immature cell seen"));
        QCOMPARE(s.BP_REMARK[2], QStringLiteral("TLC within normal limit. No immature cell seen"));
        QCOMPARE(s.BP_REMARK[3], QStringLiteral("Adequate in no."));
        QCOMPARE(s.BP_REMARK[4], QStringLiteral("None found"));
        QCOMPARE(s.GRID_COL, 3);
        for (QWidget *hidden : std::initializer_list<QWidget *>{w.DLIST, w.TEXT2, w.TXTRDTW})
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
        QCOMPARE(w.findChild<QLabel *>("Label8")->text(), QStringLiteral("PRESS F9 TO DELETE A LINE"));
    }

    // NEXT: the test named in a message, its lines written again over the
    // first lines (a line typed below them stays), the doctors listed once,
    // the doctor and the name emptied; the rest of the header stays.
    void nextStartsTheNextReport()
    {
        BloodSession b;
        b.open();
        FRMRPBR &w = b.w();
        w.TXTREF->setText(QStringLiteral("7"));
        w.TXTSPECI->setText(QStringLiteral("BLOOD"));
        w.txtname->setText(QStringLiteral("RAVI"));
        w.doctorPicker().show(QStringLiteral("Dr. AB"));
        w.resultGrid().setText(1, 2, QStringLiteral("RIGHT"));
        w.resultGrid().setText(6, 2, QStringLiteral("EXTRA LINE"));
        for (int n = 0; n < 3; ++n)
            QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(b.s.messages().shown, QStringList(3, QStringLiteral("HISTOPATH")));
        QCOMPARE(w.resultGrid().text(1, 2), QStringLiteral("LEFT"));
        QCOMPARE(w.resultGrid().text(6, 2), QStringLiteral("EXTRA LINE"));
        QCOMPARE(entries(w.DLIST), (QStringList{"ARORA", "BOSE", "SEN"}));
        QCOMPARE(w.TXTDR->text(), QString());
        QCOMPARE(w.txtname->text(), QString());
        QTRY_VERIFY(w.txtname->hasFocus());
        QCOMPARE(w.TXTREF->text(), QStringLiteral("7"));
        QCOMPARE(w.TXTSPECI->text(), QStringLiteral("BLOOD"));
    }

    // The header without age, copies or overtype; the reference and date
    // rules read the specimen box; Escape leaves only this window.
    void theHeaderOfTheBloodPicture()
    {
        BloodSession b;
        Session &s = b.s.session();
        s.OVERTYPE = true;
        s.CUR_NAME = QStringLiteral("KEPT");
        s.SESSION_START = 0;
        b.open();
        FRMRPBR &w = b.w();
        w.TXTSPECI->setText(QStringLiteral("HISTROPATH"));
        w.TXTREF->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(w.TXTREF->hasFocus());
        QTest::keyClick(w.TXTREF, Qt::Key_Return);
        QVERIFY(w.TXTREF->hasFocus()); // a reference is needed for that specimen
        QTest::keyClicks(w.TXTREF, "7");
        QTest::keyClick(w.TXTREF, Qt::Key_Return);
        QTRY_VERIFY(w.TXTRDT->hasFocus());
        QTest::keyClick(w.TXTRDT, Qt::Key_Return);
        QVERIFY(w.TXTRDT->hasFocus()); // and a date
        QTest::keyClicks(w.TXTRDT, "0");
        QTest::keyClicks(w.TXTRDTW, "5/06/2023");
        QTest::keyClick(w.TXTRDTW, Qt::Key_Return);
        QCOMPARE(w.TXTRDT->text(), QStringLiteral("05/06/2023")); // month and year as typed
        QTRY_VERIFY(w.txtname->hasFocus());
        QTest::keyClicks(w.txtname, "AB");
        w.txtname->setCursorPosition(0);
        QTest::keyClicks(w.txtname, "X");
        QCOMPARE(w.txtname->text(), QStringLiteral("XAB")); // no overtype here
        QCOMPARE(s.CUR_NAME, QStringLiteral("KEPT"));
        QTest::keyClick(w.txtname, Qt::Key_Return);
        QTRY_VERIFY(w.TXTSPECI->hasFocus());
        QTest::keyClick(w.TXTSPECI, Qt::Key_Return);
        QTRY_VERIFY(w.TXTINV->hasFocus());
        QTest::keyClick(w.TXTINV, Qt::Key_Return);
        QTRY_VERIFY(w.TXTDR->hasFocus());
        QVERIFY(!w.DLIST->isVisible());

        b.s.context.windows.show(QStringLiteral("FRMRPL"));
        s.FROM_REPORT_LIST = true;
        w.TXTREF->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(w.TXTREF->hasFocus());
        b.s.messages().answer(true); // the name typed and not saved is left when the person says so
        QTest::keyClick(w.TXTREF, Qt::Key_Escape);
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(b.s.messages().questions, QStringList{"THE RESULTS ON SCREEN ARE NOT SAVED. QUIT AND LEAVE THEM ?"});
        QVERIFY(b.s.context.windows.existing(QStringLiteral("FRMRPL"))->isVisible());
        QCOMPARE(b.s.opened.value("FRMI"), 1);
    }

    // The doctor list has no " SELF": its first doctor is never found by
    // typing, only selected when nothing matches; F3 in the box adds a doctor.
    void theDoctorsOfTheBloodPicture()
    {
        BloodSession b;
        b.setDoctors({"AB|Dr.", "CD", "cz|"});
        b.open();
        FRMRPBR &w = b.w();
        DoctorTyping &s = w.doctorTyping();
        s.CUR_DR_NAME = QStringLiteral("EARLIER");
        w.TXTDR->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(w.TXTDR->hasFocus());
        QTest::keyClicks(w.TXTDR, "a");
        QTRY_VERIFY(w.DLIST->hasFocus());
        QCOMPARE(selected(w.DLIST), QStringLiteral("AB"));
        QCOMPARE(s.CUR_DOCTOR_PREFIX, QString()); // selected as no match
        QTest::keyClick(w.DLIST, Qt::Key_Return);
        QCOMPARE(w.TXTDR->text(), QStringLiteral("Dr. AB"));
        QCOMPARE(s.CUR_DR_NAME, QStringLiteral("EARLIER")); // this window keeps no bare name
        QTRY_VERIFY(w.MF3->hasFocus());
        QCOMPARE(w.resultGrid().editor().currentRow(), 1);
        QCOMPARE(w.resultGrid().editor().currentColumn(), 2);

        w.TXTDR->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(w.TXTDR->hasFocus());
        QTest::keyClick(w.TXTDR, Qt::Key_F12); // not this window's key
        QCOMPARE(w.TXTDR->text(), QStringLiteral("Dr. AB"));
        QTest::keyClick(w.TXTDR, Qt::Key_F3);
        QVERIFY(!s.FROM_MASTER);
        FormBase *quickAdd = b.s.context.windows.existing(QStringLiteral("FRMDA"));
        QVERIFY(quickAdd && quickAdd->isVisible());
        quickAdd->quitForm();
    }

    // Every QUIT ends the window's report: the next opening starts with empty
    // reference and name boxes and the test's own lines, not the last patient's.
    void reopeningForgetsTheLastPatient()
    {
        BloodSession b;
        b.open();
        FRMRPBR &w = b.w();
        b.s.focus(w.TXTREF);
        QTest::keyClicks(w.TXTREF, "7");
        b.s.focus(w.txtname);
        QTest::keyClicks(w.txtname, "RAVI");
        w.resultGrid().setText(6, 2, QStringLiteral("EXTRA LINE"));
        b.s.messages().answer(true); // leave the line typed
        QTest::mouseClick(w.Command4, Qt::LeftButton);
        QTRY_VERIFY(!w.isVisible());
        b.open();
        QCOMPARE(w.TXTREF->text(), QString());
        QCOMPARE(w.txtname->text(), QString());
        QCOMPARE(w.resultGrid().text(6, 2), QString());
        QCOMPARE(w.resultGrid().text(1, 2), QStringLiteral("LEFT"));
    }

    // A value typed and not saved is left only when the person says so,
    // whichever way the window is left; after SAVE it is left without a question.
    void aTypedValueIsLeftOnlyWhenAsked_data() { leaving::addWays(); }
    void aTypedValueIsLeftOnlyWhenAsked()
    {
        QFETCH(QString, way);
        BloodSession b;
        b.open();
        FRMRPBR &w = b.w();
        b.s.focus(w.MF3);
        w.resultGrid().editor().setCurrentCell(3, 2);
        QTest::keyClicks(w.MF3, "F");
        QTRY_VERIFY(w.TEXT2->isVisible());
        QTest::keyClicks(w.TEXT2, "EW TARGET CELLS");
        QTest::keyClick(w.TEXT2, Qt::Key_Return);
        QCOMPARE(w.resultGrid().text(3, 2), QStringLiteral("FEW TARGET CELLS"));
        leaving::leaveBy(w, way); // answered No
        QTRY_COMPARE(b.s.messages().questions, QStringList{"THE RESULTS ON SCREEN ARE NOT SAVED. QUIT AND LEAVE THEM ?"});
        QVERIFY(w.isVisible());
        QCOMPARE(w.resultGrid().text(3, 2), QStringLiteral("FEW TARGET CELLS"));
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        leaving::leaveBy(w, way);
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(b.s.messages().questions.size(), 1);
    }

    // Tabbing onto QUIT leaves the window, as a click does.
    void tabbingOntoQuitLeaves()
    {
        BloodSession b;
        b.open();
        b.w().Command5->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(b.w().Command5->hasFocus());
        QTest::keyClick(b.w().Command5, Qt::Key_Tab);
        QTRY_VERIFY(!b.w().isVisible());
        QCOMPARE(b.s.opened.value("FRMI"), 1);
    }
};

PATHLAB_TEST(FrmrpbrTest)
#include "frmrpbr_test.moc"
