#include "common/dates.h"
#include "data/database.h"
#include "data/rows.h"
#include "reports/report_rows_fixture.h"
#include "reports/report_session.h"
#include "support/test_registry.h"
#include "testdefs/frmnt.h"
#include "ui/grid_cell_editor.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

QString selected(const QListWidget *list)
{
    return list->currentItem() ? list->currentItem()->text() : QStringLiteral("<none>");
}

// Types a letter in the doctor box: the list takes the focus on `found`.
void typeInDoctorBox(ReportSession &s, const char *letter, const QString &found)
{
    FRMRP &r = s.report();
    s.focus(r.TXTDR);
    QTest::keyClicks(r.TXTDR, letter);
    QTRY_VERIFY(r.DLIST->hasFocus());
    QCOMPARE(selected(r.DLIST), found);
}

} // namespace

// The keyboard side of the report window's fields.
class FrmrpFieldsTest : public QObject
{
    Q_OBJECT
private slots:
    void theHeaderListsAndTheirPicks()
    {
        ReportSession s;
        s.open();
        FRMRP &r = s.report();
        s.focus(r.txtmr);
        QTest::keyClicks(r.txtmr, "M");
        QTRY_VERIFY(r.List1->hasFocus());
        QCOMPARE(r.txtmr->text(), QStringLiteral("M")); // the key still lands in the box
        QCOMPARE(selected(r.List1), QStringLiteral(" "));
        QTest::keyClick(r.List1, Qt::Key_Down);
        QTest::keyClick(r.List1, Qt::Key_Down);
        QTest::keyClick(r.List1, Qt::Key_Return);
        QCOMPARE(r.txtmr->text(), QStringLiteral("Mrs. "));
        QCOMPARE(s.session().CUR_TITLE, QStringLiteral("Mrs. "));
        QVERIFY(!r.List1->isVisible());
        QTRY_VERIFY(r.txtname->hasFocus());
        s.typeAndEnter(r.txtname, "ASHA");
        QCOMPARE(s.session().CUR_NAME, QStringLiteral("ASHA"));
        QTRY_VERIFY(r.txtage->hasFocus());
        QTest::keyClicks(r.txtage, "34");
        QCOMPARE(backgroundOf(r.txtage), FormBase::FocusRed); // red also while typed in
        QTest::keyClick(r.txtage, Qt::Key_Return);
        QTRY_VERIFY(r.txtyfm->hasFocus());
        QCOMPARE(backgroundOf(r.txtage), FormBase::White);
        QTest::keyClicks(r.txtyfm, "y");
        QTRY_VERIFY(r.List2->hasFocus());
        QTest::keyClick(r.List2, Qt::Key_Down);
        QTest::keyClick(r.List2, Qt::Key_Down);
        QTest::keyClick(r.List2, Qt::Key_Return);
        QTRY_VERIFY(r.List3->hasFocus());
        QCOMPARE(selected(r.List3), QStringLiteral("/M"));
        QTest::keyClick(r.List3, Qt::Key_Down);
        QTest::keyClick(r.List3, Qt::Key_Return);
        QCOMPARE(r.txtyfm->text(), QStringLiteral("Months/F"));
        QCOMPARE(s.session().CUR_AGE_SEX, QStringLiteral("Months/F"));
        QVERIFY(!r.List3->isVisible());
        QTRY_VERIFY(r.TXTSPECI->hasFocus());

        // Up in the sex list goes back to the units; the blank unit with /M is just /M.
        s.focus(r.txtyfm);
        QTest::keyClicks(r.txtyfm, "x");
        QTRY_VERIFY(r.List2->hasFocus());
        QTest::keyClick(r.List2, Qt::Key_Return);
        QTRY_VERIFY(r.List3->hasFocus());
        QTest::keyClick(r.List3, Qt::Key_Up);
        QTRY_VERIFY(r.List2->hasFocus());
        QTest::keyClick(r.List2, Qt::Key_Return);
        QTRY_VERIFY(r.List3->hasFocus());
        QTest::keyClick(r.List3, Qt::Key_Return);
        QCOMPARE(r.txtyfm->text(), QStringLiteral("/M"));

        // Escape in the title box answered No opens the title list.
        s.focus(r.txtmr);
        s.messages().answer(false);
        QTest::keyClick(r.txtmr, Qt::Key_Escape);
        QTRY_VERIFY(r.List1->hasFocus());
        QCOMPARE(s.messages().questions, QStringList{"DO WANT TO QUIT "});
        QVERIFY(s.messages().questionsDefaultNo.isEmpty()); // no results typed: Enter alone answers Yes
    }

    // Typing in the name replaces the character after the caret; F6 empties it.
    void theNameBoxOvertypesAndF6EmptiesIt()
    {
        ReportSession s;
        s.open();
        FRMRP &r = s.report();
        s.focus(r.txtname);
        QTest::keyClicks(r.txtname, "ABC");
        QTest::keyClick(r.txtname, Qt::Key_Home);
        QTest::keyClick(r.txtname, Qt::Key_Right);
        QTest::keyClicks(r.txtname, "x");
        QCOMPARE(r.txtname->text(), QStringLiteral("AxC"));
        QTest::keyClicks(r.txtname, " ");
        QCOMPARE(r.txtname->text(), QStringLiteral("Ax C")); // a blank is inserted
        QTest::keyClick(r.txtname, Qt::Key_End);
        QTest::keyClicks(r.txtname, "D");
        QCOMPARE(r.txtname->text(), QStringLiteral("Ax CD"));
        QTest::keyClick(r.txtname, Qt::Key_F6);
        QCOMPARE(r.txtname->text(), QString());
        QCOMPARE(s.session().CUR_NAME, QString());
        QTest::keyClick(r.txtname, Qt::Key_Down);
        QTRY_VERIFY(r.TXTSPECI->hasFocus());
        s.focus(r.txtname);
        QTest::keyClick(r.txtname, Qt::Key_Up);
        QTRY_VERIFY(r.txtmr->hasFocus());
        s.focus(r.txtname);
        QTest::keyClick(r.txtname, Qt::Key_F11);
        QTRY_VERIFY(r.Command6->hasFocus());
        s.focus(r.txtname);
        QTest::keyClick(r.txtname, Qt::Key_F10);
        QTRY_VERIFY(r.Command1->hasFocus());
        QVERIFY(r.isVisible());
    }

    // A letter typed in the doctor box starts a new search; the list takes
    // the focus on the first doctor it begins; Enter there takes him with his title.
    void theDoctorBoxAndItsList()
    {
        ReportSession s;
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.loadBill();
        QCOMPARE(r.TXTDR->text(), QStringLiteral("Dr. ROY"));
        s.focus(r.TXTDR);
        QTest::keyClicks(r.TXTDR, "s");
        QCOMPARE(r.doctorTyping().CUR_DOCTOR, QStringLiteral("s"));
        QCOMPARE(r.TXTDR->text(), QStringLiteral("s"));
        QTRY_VERIFY(r.DLIST->hasFocus());
        QCOMPARE(selected(r.DLIST), QStringLiteral("SEN"));
        QTest::keyClick(r.DLIST, Qt::Key_Return);
        QCOMPARE(r.TXTDR->text(), QStringLiteral("Prof. SEN"));
        QCOMPARE(r.doctorTyping().CUR_DR_NAME, QStringLiteral("SEN"));
        QVERIFY(!r.DLIST->isVisible());
        QTRY_VERIFY(r.MF3->hasFocus());
        QCOMPARE(r.resultGrid().editor().currentRow(), 1);
        QCOMPARE(r.resultGrid().editor().currentColumn(), 2);

        // The first doctor of the list is found too; a letter no doctor
        // begins with stays in the box.
        typeInDoctorBox(s, "A", QStringLiteral("ARORA"));
        s.focus(r.TXTDR);
        QTest::keyClicks(r.TXTDR, "z");
        QCOMPARE(r.doctorTyping().CUR_DOCTOR, QStringLiteral("z"));
        QVERIFY(r.TXTDR->hasFocus());

        // Enter looks the typed doctor up; one without a title keeps the text.
        r.doctorTyping().CUR_DOCTOR = QStringLiteral("BOSE"); // as typed before
        s.focus(r.TXTINV);
        s.focus(r.TXTDR);
        QCOMPARE(r.TXTDR->text(), QStringLiteral("BOSE"));
        QTest::keyClick(r.TXTDR, Qt::Key_Return);
        QCOMPARE(r.TXTDR->text(), QStringLiteral("BOSE"));
        QTRY_VERIFY(r.MF3->hasFocus());
        QCOMPARE(r.resultGrid().editor().currentColumn(), 3);

        // F12 empties the doctor; Enter on an empty box goes to the grid.
        s.focus(r.TXTDR);
        QTest::keyClick(r.TXTDR, Qt::Key_F12);
        QCOMPARE(r.TXTDR->text(), QString());
        QCOMPARE(r.doctorTyping().CUR_DOCTOR, QString());
        QTest::keyClick(r.TXTDR, Qt::Key_Return);
        QTRY_VERIFY(r.MF3->hasFocus());
        QCOMPARE(s.messages().shown, QStringList{});
    }

    // The doctor's name the report keeps changes only when a doctor is taken
    // from the list: typing in a long list, which scrolls it, changes nothing.
    void theDoctorsNameComesFromThePickOnly()
    {
        ReportSession s;
        seedReports(s.db(), QDate(2026, 3, 5));
        for (int i = 1; i <= 40; ++i)
            rows::insert(s.db(), "DNMK", {QStringLiteral("DOC%1").arg(i, 2, 10, QLatin1Char('0')), "Dr.", "ADMIN", "", "SADM",
                                          "09:00:00", 0.0});
        s.open();
        FRMRP &r = s.report();
        s.loadBill();
        r.doctorTyping().CUR_DR_NAME.clear();
        typeInDoctorBox(s, "s", QStringLiteral("SEN"));
        typeInDoctorBox(s, "a", QStringLiteral("ARORA"));
        s.focus(r.TXTDR);
        QTest::keyClick(r.TXTDR, Qt::Key_Return); // the text as typed
        QCOMPARE(r.TXTDR->text(), QStringLiteral("a"));
        QCOMPARE(r.doctorTyping().CUR_DR_NAME, QString());

        typeInDoctorBox(s, "d", QStringLiteral("DOC01"));
        QTest::keyClick(r.DLIST, Qt::Key_Down);
        QTest::keyClick(r.DLIST, Qt::Key_Return);
        QCOMPARE(r.TXTDR->text(), QStringLiteral("Dr. DOC02"));
        QCOMPARE(r.doctorTyping().CUR_DR_NAME, QStringLiteral("DOC02"));
    }

    // F3 in the doctor list adds a doctor, for administrators only.
    void theDoctorQuickAddIsForAdministrators()
    {
        ReportSession s;
        s.session().ADM_TYPE = QStringLiteral("SADM");
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.focus(r.TXTDR);
        QTest::keyClicks(r.TXTDR, "b");
        QTRY_VERIFY(r.DLIST->hasFocus());
        QTest::keyClick(r.DLIST, Qt::Key_F3);
        QCOMPARE(s.messages().shown, QStringList{"You  are not Authorised"});
        QVERIFY(!s.context.windows.existing("FRMDA"));

        s.session().ADM_TYPE = QStringLiteral("ADM");
        QTest::keyClick(r.DLIST, Qt::Key_F3);
        QVERIFY(r.doctorTyping().FROM_MASTER);
        QWidget *quickAdd = s.context.windows.existing("FRMDA");
        QVERIFY(quickAdd && quickAdd->isVisible());
    }

    // With D_DR_ED the investigation box picks a doctor whose name holds the typed text.
    void theInvestigationBoxAsASecondDoctorPicker()
    {
        ReportSession s;
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.focus(r.TXTINV);
        QTest::keyClicks(r.TXTINV, "ESR,");
        QCOMPARE(r.TXTINV->text(), QStringLiteral("ESR,")); // a plain box while D_DR_ED is 0
        QTest::keyClick(r.TXTINV, Qt::Key_Return);
        QVERIFY(r.TXTINV->hasFocus());

        s.context.settings.D_DR_ED = 1;
        r.doctorTyping().CUR_DOCTOR.clear();
        r.TXTINV->clear();
        QTest::keyClicks(r.TXTINV, "oS");
        QCOMPARE(selected(r.DLIST), QStringLiteral("BOSE"));
        QCOMPARE(r.TXTINV->text(), QStringLiteral("oS"));
        QTest::keyClicks(r.TXTINV, "q");
        QCOMPARE(r.TXTINV->text(), QStringLiteral("oS")); // matches no doctor: dropped
        QCOMPARE(r.doctorTyping().CUR_DOCTOR, QStringLiteral("oS"));
        QVERIFY(r.TXTINV->hasFocus());
        QTest::keyClick(r.TXTINV, Qt::Key_Backspace);
        QTest::keyClick(r.TXTINV, Qt::Key_Backspace);
        QTest::keyClicks(r.TXTINV, "en");
        QCOMPARE(selected(r.DLIST), QStringLiteral("SEN"));
        QTest::keyClick(r.TXTINV, Qt::Key_Return);
        QCOMPARE(r.TXTINV->text(), QStringLiteral("Prof. SEN"));
        QCOMPARE(r.doctorTyping().CUR_DR_NAME, QStringLiteral("SEN"));
        QCOMPARE(r.doctorTyping().CUR_DR_CPER, qint16(20));
        QVERIFY(!r.DLIST->isVisible());
        QTRY_VERIFY(r.MF2->hasFocus());
    }

    // The specimen is typed by its first letters; a letter that leads to no
    // specimen is refused; Enter takes the specimen and goes to the grid.
    void theSpecimenBox()
    {
        ReportSession s;
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.focus(r.TXTSPECI);
        QTest::keyClicks(r.TXTSPECI, "u");
        QVERIFY(r.List6->isVisible());
        QCOMPARE(selected(r.List6), QStringLiteral("URINE"));
        QTest::keyClicks(r.TXTSPECI, "x");
        QCOMPARE(r.TXTSPECI->text(), QStringLiteral("u"));
        QCOMPARE(selected(r.List6), QStringLiteral("URINE"));
        QTest::keyClick(r.TXTSPECI, Qt::Key_Return);
        QCOMPARE(r.TXTSPECI->text(), QStringLiteral("URINE"));
        QVERIFY(!r.List6->isVisible());
        QTRY_VERIFY(r.MF3->hasFocus());

        // An empty box: the first Enter offers the list, the second takes its entry.
        s.focus(r.TXTSPECI);
        r.TXTSPECI->clear();
        QTest::keyClick(r.TXTSPECI, Qt::Key_Return);
        QVERIFY(r.List6->isVisible());
        QVERIFY(r.TXTSPECI->hasFocus());
        QCOMPARE(selected(r.List6), QStringLiteral("BLOOD"));
        QTest::keyClick(r.TXTSPECI, Qt::Key_Return);
        QCOMPARE(r.TXTSPECI->text(), QStringLiteral("BLOOD"));
        QTRY_VERIFY(r.MF3->hasFocus());
    }

    // Down moves into the list on the specimen after the one the box's typing
    // found last; Enter there takes the entry.
    void downGoesPastTheLastMatch()
    {
        ReportSession s;
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.focus(r.TXTSPECI);
        QTest::keyClicks(r.TXTSPECI, "s");
        QCOMPARE(selected(r.List6), QStringLiteral("SERUM"));
        QTest::keyClick(r.TXTSPECI, Qt::Key_Down);
        QTRY_VERIFY(r.List6->hasFocus());
        QCOMPARE(selected(r.List6), QStringLiteral("URINE"));
        QTest::keyClick(r.List6, Qt::Key_Return);
        QCOMPARE(r.TXTSPECI->text(), QStringLiteral("URINE"));
        QTRY_VERIFY(r.MF3->hasFocus());
    }

    // A specimen the bill's saved report gives is kept by Enter while the
    // list was not used for it, also after a specimen was taken from the list.
    void aLoadedSpecimenIsKept()
    {
        ReportSession s;
        report_fixture::addSaved(s.db(), {.testCode = "101", .description = "HAEMOGLOBIN", .value = "12", .specimen = "PUS SWAB"});
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.focus(r.TXTSPECI);
        QTest::keyClicks(r.TXTSPECI, "s");
        QTest::keyClick(r.TXTSPECI, Qt::Key_Return);
        QCOMPARE(r.TXTSPECI->text(), QStringLiteral("SERUM"));
        s.loadBill();
        QCOMPARE(r.TXTSPECI->text(), QStringLiteral("PUS SWAB"));
        s.focus(r.TXTSPECI);
        QTest::keyClick(r.TXTSPECI, Qt::Key_Return);
        QCOMPARE(r.TXTSPECI->text(), QStringLiteral("PUS SWAB"));
        QTRY_VERIFY(r.MF3->hasFocus());
        QCOMPARE(r.resultGrid().text(3, 3), QStringLiteral("12")); // no specimen written into a result
    }

    // Reference box: a histopathology specimen needs a reference before
    // Enter or Down moves on; Down goes to the date box.
    void theReferenceBoxKeys()
    {
        ReportSession s;
        s.open();
        FRMRP &r = s.report();
        r.TXTSPECI->setText(QStringLiteral("HISTROPATH"));
        s.focus(r.TXTREF);
        r.TXTREF->clear();
        QTest::keyClick(r.TXTREF, Qt::Key_Return);
        QVERIFY(r.TXTREF->hasFocus());
        QTest::keyClick(r.TXTREF, Qt::Key_Down);
        QVERIFY(r.TXTREF->hasFocus());
        r.TXTSPECI->setText(QStringLiteral("BLOOD"));
        QTest::keyClick(r.TXTREF, Qt::Key_Down);
        QTRY_VERIFY(r.TXTRDT->hasFocus());
        s.focus(r.TXTREF);
        QTest::keyClick(r.TXTREF, Qt::Key_Up); // nothing
        QVERIFY(r.TXTREF->hasFocus());
        QTest::keyClick(r.TXTREF, Qt::Key_Return);
        QTRY_VERIFY(r.MF3->hasFocus());
        QCOMPARE(r.resultGrid().editor().currentRow(), 1);
        QCOMPARE(r.resultGrid().editor().currentColumn(), 3);
    }

    // A key typed on the collection date opens the date editor in its place;
    // Enter there completes the date.
    void theCollectionDate()
    {
        ReportSession s;
        s.open();
        FRMRP &r = s.report();
        s.focus(r.txtcdt);
        QTest::keyClicks(r.txtcdt, "1");
        QTRY_VERIFY(r.TXTRDTW->hasFocus());
        QVERIFY(!r.txtcdt->isVisible());
        QCOMPARE(r.TXTRDTW->geometry(), r.txtcdt->geometry());
        QCOMPARE(r.TXTRDTW->text(), QStringLiteral("1"));
        QCOMPARE(r.TXTRDTW->cursorPosition(), 1);
        QTest::keyClicks(r.TXTRDTW, "2 a");
        QTest::keyClick(r.TXTRDTW, Qt::Key_Return);
        QCOMPARE(s.messages().shown, QStringList{"DATE IS NOT CORRECT"});
        QVERIFY(r.TXTRDTW->isVisible());
        QCOMPARE(r.TXTRDTW->text(), QStringLiteral("12 a"));
        QTest::keyClick(r.TXTRDTW, Qt::Key_Backspace);
        QTest::keyClicks(r.TXTRDTW, "5");
        QTest::keyClick(r.TXTRDTW, Qt::Key_Return);
        QCOMPARE(r.txtcdt->text(), QStringLiteral("12/05/%1").arg(QDate::currentDate().year()));
        QVERIFY(!r.TXTRDTW->isVisible());
        QTRY_VERIFY(r.txtcdt->hasFocus());
        QTest::keyClick(r.txtcdt, Qt::Key_Return);
        QTRY_VERIFY(r.TXTINV->hasFocus());
        // Backspace opens the editor empty.
        s.focus(r.txtcdt);
        QTest::keyClick(r.txtcdt, Qt::Key_Backspace);
        QTRY_VERIFY(r.TXTRDTW->hasFocus());
        QCOMPARE(r.TXTRDTW->text(), QString());
    }

    // F5 on the grid shows the search box; Enter finds the first line that begins with the text.
    void theGridSearch()
    {
        ReportSession s;
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.loadBill();
        QTRY_VERIFY(r.MF3->hasFocus());
        QTest::keyClick(r.MF3, Qt::Key_F5);
        QTRY_VERIFY(r.txts->hasFocus());
        s.typeAndEnter(r.txts, "rb");
        QVERIFY(!r.txts->isVisible());
        QTRY_VERIFY(r.MF3->hasFocus());
        QCOMPARE(r.resultGrid().editor().currentRow(), 4);
        QCOMPARE(r.resultGrid().editor().currentColumn(), 2);
        QTest::keyClick(r.MF3, Qt::Key_F5);
        QTRY_VERIFY(r.txts->hasFocus());
        r.txts->clear();
        s.typeAndEnter(r.txts, "PLATELETS");
        QVERIFY(r.txts->isVisible());
        QVERIFY(r.txts->hasFocus());
    }

    // NEXT: the blank lines of the last test for a patient without a bill;
    // CHANGE: back to the reference box, whose leaving loads the bill again.
    void nextAndChange()
    {
        ReportSession s;
        s.context.settings.D_NM_ED = 1;
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.loadBill();
        QTest::mouseClick(r.Command3, Qt::LeftButton);
        QCOMPARE(s.row(1), QStringLiteral("ESR||10|0-20| |mm/hr| ||||||"));
        QCOMPARE(s.row(2), QStringLiteral("||||||||||||"));
        QCOMPARE(r.txtname->text(), QString());
        QCOMPARE(s.session().CUR_NAME, QString());
        QTRY_VERIFY(r.txtname->hasFocus());
        QCOMPARE(r.TXTREF->text(), QStringLiteral("7"));
        QVERIFY(!r.loadedBill());
        QCOMPARE(r.DLIST->item(0)->text(), QStringLiteral(" "));

        QTest::mouseClick(r.Command5, Qt::LeftButton);
        QTRY_VERIFY(r.TXTREF->hasFocus());
        QCOMPARE(r.TXTREF->text(), QStringLiteral("7"));
        QTest::keyClick(r.TXTREF, Qt::Key_Return);
        QTRY_VERIFY(r.loadedBill());
        QCOMPARE(r.txtname->text(), QStringLiteral("ASHA D'SOUZA"));
    }

    // The notes of the loaded bill: its saved notes, shown by NOTES, and
    // shown again in the notes window when another bill is loaded.
    void theNotes()
    {
        ReportSession s;
        QVariantList saved{"SAVED NOTE"};
        for (int k = 2; k <= 10; ++k)
            saved << QString();
        rows::insert(s.db(), "DNOTE_PER", saved + QVariantList{"7", 15});
        rows::insert(s.db(), "DNOTE", QVariantList{"102", "ESR NOTE"} + QVariantList(9, QVariant()));
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.loadBill();
        QCOMPARE(r.notes()[1], QStringLiteral("SAVED NOTE"));
        QTest::mouseClick(r.CMDNT, Qt::LeftButton);
        auto *notes = qobject_cast<FRMNT *>(s.context.windows.existing("FRMNT"));
        QVERIFY(notes && notes->isVisible());
        QCOMPARE(notes->TXTNT[1]->text(), QStringLiteral("SAVED NOTE"));

        QApplication::setActiveWindow(&r);
        QVERIFY(QTest::qWaitForWindowActive(&r, generous_waits::Milliseconds));
        s.enterReference(QStringLiteral("9"));
        QTRY_COMPARE(r.TXTBILL->text(), QStringLiteral("17"));
        QCOMPARE(r.notes()[1], QStringLiteral("ESR NOTE"));
        QCOMPARE(notes->TXTNT[1]->text(), QStringLiteral("ESR NOTE"));
    }
};

PATHLAB_TEST(FrmrpFieldsTest)
#include "frmrp_fields_test.moc"
