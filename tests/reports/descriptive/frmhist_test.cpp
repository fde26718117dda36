/*
 * Drives the histopathology window, and in two tests the blood-picture window too, by keys and
 * button clicks, and reads saved rows back from the database. The hand-over values in Session must
 * be set before open(), which is when the window takes them; FROM_REPORT_LIST decides whether the
 * patient is shown. From there template lines fill the grid, typing changes the form, Command2
 * saves, Command3 empties the name and Command4 leaves. Leaving unsaved work raises a question
 * that the test messages record and answer with No unless answer(true) was called first.
 */
#include "common/dates.h"
#include "data/database.h"
#include "data/rows.h"
#include "reports/leaving.h"
#include "reports/report_entry_session.h"
#include "reports/descriptive/frmhist.h"
#include "reports/descriptive/histopathology_save.h"
#include "reports/report_rows_fixture.h"
#include "reports/shared/report_windows.h"
#include "reports/shared/report_template.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Cells 0..6 of a grid line: its number and the six line cells.
QStringList gridLine(ResultGrid &grid, int row)
{
    // Rows count from 1 and column 0 is the line number. Trimming makes a cell of one blank look
    // the same as an empty one, so a test that cares about the difference must read the cell
    // through text() itself.
    QStringList cells;
    for (int column = 0; column <= 6; ++column)
        cells << grid.text(row, column).trimmed();
    return cells;
}

// The window opened by the report list for ASHA, reference 12, with no bill.
void openAshaFromTheList(EntrySession &e)
{
    // Takes the base session, so it serves FRMHIST and FRMRPBR alike. The values are set at every
    // call because leaving the window clears FROM_REPORT_LIST, and a second opening without it
    // would show no patient.
    Session &session = e.s.session();
    session.CUR_REF_NO = QStringLiteral("12");
    session.CUR_NAME = QStringLiteral("ASHA");
    session.FROM_REPORT_LIST = true;
    e.open();
}

// The histopathology window's session.
struct HistSession : EntrySession
{
    explicit HistSession(const QString &engine) : EntrySession(engine, QStringLiteral("FRMHIST")) {}
    // The cast holds because the constructor fixes the window's name to FRMHIST. Call it after
    // open(), as the tests here do.
    FRMHIST &w() { return static_cast<FRMHIST &>(*window); }
};

} // namespace

// The histopathology report window: what it starts from at each opening and its buttons.
class FrmhistTest : public QObject
{
    Q_OBJECT
private slots:
    void specimenStartsFromTheTestName_data()
    {
        // There are three outcomes: blood tests give BLOOD, three names give an empty specimen,
        // and any other name is passed on unchanged. The comparison is exact, so "histopath" in
        // small letters is not the keyword HISTOPATH and comes back as it is.
        QTest::addColumn<QString>("test");
        QTest::addColumn<QString>("specimen");
        for (const char *blood : {"C.S.F", "BIOCHEM", "WIDAL"})
            QTest::newRow(blood) << blood << "BLOOD";
        for (const char *none : {"CULTURE", "GENERAL", "HISTOPATH"})
            QTest::newRow(none) << none << "";
        QTest::newRow("other") << "URINE R/E" << "URINE R/E";
        QTest::newRow("case matters") << "histopath" << "histopath";
    }
    void specimenStartsFromTheTestName()
    {
        QFETCH(QString, test);
        QFETCH(QString, specimen);
        QCOMPARE(report_template::histopathologySpecimen(test), specimen);
    }

    void templateIsTheTestsOwnLinesInLineOrder_data() { PATHLAB_ENGINE_ROWS() }
    void templateIsTheTestsOwnLinesInLineOrder()
    {
        QFETCH(QString, engine);
        HistSession h(engine);
        const auto found = report_template::read(h.s.db(), QStringLiteral("HISTOPATH"));
        QCOMPARE(found.investigation, QString());
        QCOMPARE(found.title, QStringLiteral("HISTOPATHOLOGY REPORT"));
        QCOMPARE(found.lines.size(), 3);
        // Each line has six cells. The blanks in GRADE stand for Null cells, read as one blank,
        // while the empty strings in NOTE stay empty.
        QCOMPARE(found.lines.at(0), (QStringList{"SITE", "LEFT", "-", " ", "cm", "Y"}));
        QCOMPARE(found.lines.at(1), (QStringList{"GRADE", " ", " ", "GRADE", " ", " "}));
        QCOMPARE(found.lines.at(2), (QStringList{"NOTE", "", "", "ESC", "", "N"}));

        // A test without a TNMK row: no title, no investigation; a quote in the name is data.
        const auto none = report_template::read(h.s.db(), QStringLiteral("D'SOUZA TEST"));
        QCOMPARE(none.title, QString());
        QVERIFY(none.lines.isEmpty());
        // DV supplies the investigation and PV the title. A Null title is read as one blank, which
        // keeps it apart from the empty title of a test that has no TNMK row.
        h.s.db().exec(QStringLiteral("UPDATE TNMK SET DV = 'BIOPSY', PV = NULL WHERE TEST_NAME = 'HISTOPATH'"));
        const auto nullTitle = report_template::read(h.s.db(), QStringLiteral("HISTOPATH"));
        QCOMPARE(nullTitle.investigation, QStringLiteral("BIOPSY"));
        QCOMPARE(nullTitle.title, QStringLiteral(" "));
    }

    // Opened by the report list, the window shows the patient handed over.
    void openingFillsTheHeaderBlocksDoctorsAndGrid_data() { PATHLAB_ENGINE_ROWS() }
    void openingFillsTheHeaderBlocksDoctorsAndGrid()
    {
        QFETCH(QString, engine);
        HistSession h(engine);
        Session &session = h.s.session();
        session.CUR_REF_NO = QStringLiteral("12");
        session.CUR_NAME = QStringLiteral("ASHA D'SOUZA");
        session.CUR_AGE = QStringLiteral("35 Yrs./F");
        session.FROM_REPORT_LIST = true;
        // Set to true so that the check further down proves that opening clears it.
        session.WI_PICKED = true;
        h.open();
        FRMHIST &w = h.w();
        QCOMPARE(w.windowTitle(), QStringLiteral("REPORT"));
        QCOMPARE(w.TXTREF->text(), QStringLiteral("12"));
        QCOMPARE(w.txtname->text(), QStringLiteral("ASHA D'SOUZA"));
        QCOMPARE(w.txtage->text(), QStringLiteral("35 Yrs./F"));
        QCOMPARE(w.TXTRDT->text(), dates::toDisplay(QDate::currentDate()));
        // The test is HISTOPATH, one of the names for which histopathologySpecimen() gives an
        // empty string.
        QCOMPARE(w.TXTSPECI->text(), QString());
        QCOMPARE(w.TXTINV->text(), QString());
        // The title from the template is held in a box that is never shown to the person.
        QCOMPARE(w.TXTRP->text(), QStringLiteral("HISTOPATHOLOGY REPORT"));
        QVERIFY(!w.TXTRP->isVisible());
        // The blank in front of SELF sorts before any letter, which keeps that entry ahead of the
        // doctors' names.
        QCOMPARE(entries(w.DLIST), (QStringList{" SELF", "ARORA", "BOSE", "SEN"}));
        // The element type is spelled out because the widgets are of different classes, from which
        // the compiler could not deduce one. The object name in the failure text tells which of
        // them was visible.
        for (QWidget *hidden : std::initializer_list<QWidget *>{w.DLIST, w.TEXT2, w.TXTRDTW})
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
        QCOMPARE(w.Text1->text(), QStringLiteral("SHORT HISTORY & CLINICAL FINDINGS"));
        QCOMPARE(w.Text5->text(), QStringLiteral("GROSS APPEARANCE"));
        QCOMPARE(w.Text3->text(), QStringLiteral("MICROSCOPIC APPEARANCE & DIGONOSIS"));
        QCOMPARE(w.resultGrid().lineCount(), 19);
        // MF3 has six columns, but resultGrid() addresses 0 to 6 with the line number at 0, so a
        // column index of one does not fit the other.
        QCOMPARE(w.MF3->columnCount(), 6);
        QCOMPARE(gridLine(w.resultGrid(), 1), (QStringList{"1", "SITE", "LEFT", "-", "", "cm", "Y"}));
        QCOMPARE(gridLine(w.resultGrid(), 2), (QStringList{"2", "GRADE", "", "", "GRADE", "", ""}));
        QCOMPARE(gridLine(w.resultGrid(), 3), (QStringList{"3", "NOTE", "", "", "ESC", "", "N"}));
        QCOMPARE(w.resultGrid().text(2, 2), QStringLiteral(" ")); // a Null cell is one blank
        QCOMPARE(gridLine(w.resultGrid(), 4).mid(1), QStringList(6, QString()));
        QCOMPARE(gridLine(w.resultGrid(), 19).at(0), QStringLiteral("19"));
        QVERIFY(!session.WI_PICKED);
        QTRY_VERIFY(w.TXTREF->hasFocus());

        // What was written is not kept: left and opened again, the window
        // starts from the template, the preset headings and empty blocks.
        w.Text1->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(w.Text1, " (BRIEF)");
        w.Block1->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(w.Block1, "LUMP IN BREAST");
        w.resultGrid().setText(1, 2, QStringLiteral("RIGHT"));
        session.SESSION_START = 0;
        // Has to come before the click, because the question is asked while the click is handled;
        // answered No, the window would stay open.
        h.s.messages().answer(true); // leave what was written
        QTest::mouseClick(w.Command4, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(h.s.opened.value("FRMI"), 1);
        // The reference `w` is used on after this, so the test relies on the window object
        // outliving its close and being shown again.
        h.open();
        QCOMPARE(w.Text1->text(), QStringLiteral("SHORT HISTORY & CLINICAL FINDINGS"));
        QVERIFY(w.Block1->toPlainText().isEmpty());
        QCOMPARE(w.resultGrid().text(1, 2), QStringLiteral("LEFT"));
        // The first opening showed today's date. This one, with SESSION_START at 0 and
        // FROM_REPORT_LIST not set again, shows none.
        QCOMPARE(w.TXTRDT->text(), QString());
    }

    // Opened afresh (from the chooser), the window shows no patient: not
    // the one an earlier window left, so a name typed is the name saved.
    void openedAfreshItShowsNoPatient_data() { PATHLAB_ENGINE_ROWS() }
    void openedAfreshItShowsNoPatient()
    {
        QFETCH(QString, engine);
        HistSession h(engine);
        Session &session = h.s.session();
        // FROM_REPORT_LIST is left unset, so these four values are only leftovers, and none of
        // them may reach the header boxes checked below.
        session.CUR_REF_NO = QStringLiteral("12");
        session.CUR_NAME = QStringLiteral("SUNITA O'BRIEN");
        session.CUR_AGE = QStringLiteral("61 Yrs./F");
        session.CUR_DOCTOR = QStringLiteral("Dr. LEFT OVER");
        h.open();
        FRMHIST &w = h.w();
        for (QLineEdit *empty : {w.TXTREF, w.txtname, w.txtage, w.TXTDR})
            QVERIFY2(empty->text().isEmpty(), qPrintable(empty->objectName()));
        QTRY_VERIFY(w.TXTREF->hasFocus());
        QTest::keyClicks(w.TXTREF, "15");
        QTest::keyClick(w.TXTREF, Qt::Key_Tab);
        w.txtname->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w.txtname->hasFocus());
        // The name is typed key by key: had the box kept a leftover name, the comparison that
        // follows would show the two mixed.
        QTest::keyClicks(w.txtname, "RAMESH KUMAR");
        QCOMPARE(w.txtname->text(), QStringLiteral("RAMESH KUMAR"));
        w.TXTSPECI->setText(QStringLiteral("SKIN"));
        w.Block1->setPlainText(QStringLiteral("LUMP"));
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        // A good save shows no message box; it is told only by the line in `notes`.
        QCOMPARE(h.s.messages().shown, QStringList());
        QCOMPARE(h.s.messages().notes, QStringList{"HISTOPATHOLOGY REPORT OF REF NO 15 SAVED"}); // the status bar's line
        // DISTINCT folds the report's rows into one value per name, and scalar() reads a single
        // value, here the name that was typed and not the one left in the session.
        QCOMPARE(h.s.db().scalar("SELECT DISTINCT P_NAME FROM PERH_DT WHERE REF_NO = 15").toString(),
                 QStringLiteral("RAMESH KUMAR"));
    }

    // References start again each day: bill 40 (reference 15, yesterday,
    // YESTERDAY ANIL) and bill 41 (reference 15, today, TODAY BINA), whose
    // report is saved today. Enter on ANIL's line of the report list shows
    // his bill with its own date and says that his report is not saved yet,
    // never BINA's report; what is written is saved to his report alone.
    void aLineOpensItsBillWhenItsReferenceIsBilledAgainToday_data() { PATHLAB_ENGINE_ROWS() }
    void aLineOpensItsBillWhenItsReferenceIsBilledAgainToday()
    {
        QFETCH(QString, engine);
        namespace save = histopathology_save;
        HistSession h(engine);
        Database &db = h.data();
        const QDate today = QDate::currentDate();
        const QDate yesterday = today.addDays(-1);
        // The age and its unit are stored apart, "40" and "Yrs./M"; the window shows them joined
        // by a blank.
        report_fixture::addSales(db, {.bill = 40, .date = yesterday, .reference = "15", .item = "HISTOPATH",
                                      .name = "YESTERDAY ANIL", .title = "Mr. ", .age = "40", .ageSex = "Yrs./M"});
        report_fixture::addSales(db, {.bill = 41, .date = today, .reference = "15", .item = "HISTOPATH",
                                      .name = "TODAY BINA"});
        {
            // A second connection to the same database plays another desk. The block ends its life
            // before the window opens, so what the window sees has come through the database.
            Database desk(db.location(), QStringLiteral("other desk"));
            save::Report hers;
            hers.name = QStringLiteral("TODAY BINA");
            hers.specimen = QStringLiteral("SKIN");
            hers.testName = QStringLiteral("HISTOPATH");
            hers.blocks = {save::Block{"HISTORY", "HER HISTORY"}, save::Block{"GROSS", ""}, save::Block{"MICRO", "HERS"}};
            hers.lines = {{"SITE", "RIGHT", "Y"}, {"GRADE", "LOW", " "}, {"NOTE", " ", "N"}};
            // Saved under reference 15 with today's date, the pair that sets this report apart
            // from the one for yesterday's bill.
            QVERIFY(save::save(desk, {std::nullopt, {15, today}, {}}, hers, {"LAB", "ADM", QTime(9, 0)}).stored);
        }
        Session &s = h.s.session();
        // The date and number of the bill travel with the reference. Reference 15 alone would fit
        // both bills, and today's already has a saved report to show.
        report_windows::handOverLine(s, QStringLiteral("15"), QStringLiteral("YESTERDAY ANIL"),
                                     report_list_search::Bill{yesterday, 40},
                                     report_list_search::patientOf(db, {yesterday, 40}));
        s.FROM_REPORT_LIST = true;
        h.open();
        FRMHIST &w = h.w();
        QCOMPARE(h.s.messages().shown, QStringList{"NO REPORT IS SAVED FOR THIS REFERENCE NO"});
        QCOMPARE(w.TXTRDT->text(), dates::toDisplay(yesterday));
        QCOMPARE(w.txtname->text(), QStringLiteral("YESTERDAY ANIL"));
        QCOMPARE(w.txtage->text(), QStringLiteral("40 Yrs./M"));
        // The other patient's report would have filled in SKIN, HER HISTORY and RIGHT. Empty boxes
        // and the template's LEFT show that none of it was loaded.
        QCOMPARE(w.TXTSPECI->text(), QString());
        QVERIFY(w.Block1->toPlainText().isEmpty());
        QCOMPARE(w.resultGrid().text(1, 2), QStringLiteral("LEFT"));

        w.Block3->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(w.Block3->hasFocus());
        QTest::keyClicks(w.Block3, "HIS FINDINGS");
        w.TXTSPECI->setText(QStringLiteral("LYMPH NODE"));
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        // The one message is still the one from the opening, so the save added none, and it asked
        // nothing about the report already stored under the same reference.
        QCOMPARE(h.s.messages().shown.size(), 1);
        QCOMPARE(h.s.messages().questions, QStringList());
        // Both reports carry REF_NO 15, so the date and the name have to be part of the condition.
        const QString namesOn = QStringLiteral("SELECT COUNT(*) FROM PERH_DT WHERE REF_NO = 15 AND REC_DT = ? AND P_NAME = ?");
        QVERIFY(db.scalar(namesOn, {dates::toIso(yesterday), "YESTERDAY ANIL"}).toInt() > 0);
        // Exactly one name stands under today's date, and the next check shows that it is the one
        // saved at the other desk: the new report neither replaced it nor joined it. The single
        // HERS row confirms that its findings are still there, once.
        QCOMPARE(db.scalar("SELECT COUNT(DISTINCT P_NAME) FROM PERH_DT WHERE REC_DT = ?", {dates::toIso(today)}).toInt(), 1);
        QVERIFY(db.scalar(namesOn, {dates::toIso(today), "TODAY BINA"}).toInt() > 0);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM PERH_DT WHERE TEST_V = 'HERS'").toInt(), 1);
    }

    // A report written and not saved is left only when the person says so,
    // whichever way the window is left; a saved one is left without a question.
    void aWrittenReportIsLeftOnlyWhenAsked_data() { leaving::addWays(); }
    void aWrittenReportIsLeftOnlyWhenAsked()
    {
        QFETCH(QString, way);
        HistSession h(QStringLiteral("sqlite"));
        openAshaFromTheList(h);
        FRMHIST &w = h.w();
        // The opening itself fills the header and the grid, and that must not count as something
        // written.
        leaving::leaveBy(w, way); // nothing written: no question
        QTRY_VERIFY(!w.isVisible());
        QVERIFY(h.s.messages().questions.isEmpty());

        openAshaFromTheList(h);
        w.Block3->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(w.Block3->hasFocus());
        QTest::keyClicks(w.Block3, "BENIGN");
        leaving::leaveBy(w, way); // answered No
        QTRY_COMPARE(h.s.messages().questions, QStringList{"THE RESULTS ON SCREEN ARE NOT SAVED. QUIT AND LEAVE THEM ?"});
        QVERIFY(w.isVisible());
        // No has to keep the text as well as the window.
        QCOMPARE(w.Block3->toPlainText(), QStringLiteral("BENIGN"));

        w.TXTSPECI->setText(QStringLiteral("SKIN"));
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QCOMPARE(h.s.messages().shown, QStringList());
        leaving::leaveBy(w, way);
        QTRY_VERIFY(!w.isVisible());
        // Still the one question from before the save: saving makes the present content the state
        // against which later changes are judged.
        QCOMPARE(h.s.messages().questions.size(), 1);
    }

    // Correcting only the header (the patient's name or age, the doctor
    // picked from the list, the specimen or investigation) is results not
    // saved, in the histopathology and the blood-picture window alike: left,
    // the window asks; NEXT, which empties the name, is none.
    void aHeaderCorrectionIsLeftOnlyWhenAsked_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        // Seven rows in all: four boxes for the histopathology window and three for the
        // blood-picture window.
        for (const char *box : {"txtname", "txtage", "TXTDR", "TXTSPECI"})
            QTest::addRow("FRMHIST, %s", box) << "FRMHIST" << box;
        for (const char *box : {"txtname", "TXTDR", "TXTINV"})
            QTest::addRow("FRMRPBR, %s", box) << "FRMRPBR" << box;
    }
    void aHeaderCorrectionIsLeftOnlyWhenAsked()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        EntrySession e(QStringLiteral("sqlite"), window);
        openAshaFromTheList(e);
        ReportEntryWindow &w = *e.window;
        QTest::mouseClick(w.Command3, Qt::LeftButton); // NEXT: the name emptied, nothing typed
        QTRY_VERIFY(w.txtname->hasFocus());
        // The box is looked up by its object name, so that name must equal the one in the data
        // row.
        auto *corrected = w.findChild<QLineEdit *>(box);
        QVERIFY(corrected);
        corrected->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(corrected->hasFocus());
        // The doctor is picked, not typed: a letter in the box opens DLIST and moves the focus
        // there, and Enter takes the current entry. The other boxes take the typed character
        // directly.
        if (box == QLatin1String("TXTDR")) {
            QTest::keyClicks(corrected, "s");
            QTRY_VERIFY(w.DLIST->hasFocus());
            QTest::keyClick(w.DLIST, Qt::Key_Return);
            QTRY_VERIFY(!w.DLIST->isVisible());
        } else {
            // The cursor goes to the end without selecting, so the 9 is added to what the box
            // holds and does not replace it.
            corrected->end(false);
            QTest::keyClicks(corrected, "9");
        }
        // Makes sure that the correction arrived; without one, the question awaited below would
        // have no cause.
        QVERIFY(!corrected->text().isEmpty());
        leaving::leaveBy(w, QStringLiteral("QUIT")); // answered No
        // The list holds exactly one question, so NEXT, clicked earlier, asked none.
        QTRY_COMPARE(e.s.messages().questions,
                     QStringList{"THE RESULTS ON SCREEN ARE NOT SAVED. QUIT AND LEAVE THEM ?"});
        QVERIFY(w.isVisible());
        e.s.messages().answer(true);
        leaving::leaveBy(w, QStringLiteral("QUIT"));
        QTRY_VERIFY(!w.isVisible());
    }

    // The report saved, then the doctor corrected from the list (SEN,
    // Enter): leaving asks, and No keeps the window and the corrected doctor,
    // whichever way QUIT is reached, in the histopathology and the
    // blood-picture window alike.
    void noKeepsWhatWasCorrectedAfterTheSave_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("way");
        // Every way of leaving is tried in both windows, one row for each pair.
        for (const char *window : {"FRMHIST", "FRMRPBR"})
            for (const QString &way : leaving::ways())
                QTest::addRow("%s, %s", window, qPrintable(way)) << window << way;
    }
    void noKeepsWhatWasCorrectedAfterTheSave()
    {
        QFETCH(QString, window);
        QFETCH(QString, way);
        EntrySession e(QStringLiteral("sqlite"), window);
        openAshaFromTheList(e);
        ReportEntryWindow &w = *e.window;
        // The specimen box belongs to the common base class, so this line serves both windows.
        w.TXTSPECI->setText(QStringLiteral("SKIN"));
        QTest::mouseClick(w.Command2, Qt::LeftButton); // SAVE
        QCOMPARE(e.s.messages().shown, QStringList());
        w.TXTDR->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(w.TXTDR->hasFocus());
        // Only the first letter goes to the box; it hands the focus to the list, where the rest of
        // the name is typed.
        QTest::keyClicks(w.TXTDR, "s");
        QTRY_VERIFY(w.DLIST->hasFocus());
        QTest::keyClicks(w.DLIST, "en");
        QTest::keyClick(w.DLIST, Qt::Key_Return);
        QTRY_VERIFY(!w.DLIST->isVisible());
        // The whole text is kept for comparison after the question, while the check below asks
        // only that the picked name is in it.
        const QString doctor = w.TXTDR->text();
        QVERIFY2(doctor.contains(QStringLiteral("SEN")), qPrintable(doctor));
        leaving::leaveBy(w, way); // answered No
        QTRY_COMPARE(e.s.messages().questions,
                     QStringList{"THE RESULTS ON SCREEN ARE NOT SAVED. QUIT AND LEAVE THEM ?"});
        QTest::qWait(50); // whatever the question left queued has run
        QVERIFY(w.isVisible());
        QCOMPARE(w.TXTDR->text(), doctor);
        // Counted again after the wait, since a queued second attempt to leave would have asked
        // once more.
        QCOMPARE(e.s.messages().questions.size(), 1);
    }

    void nextKeepsTheReportAndEmptiesOnlyTheName()
    {
        HistSession h(QStringLiteral("sqlite"));
        h.s.session().CUR_NAME = QStringLiteral("RAVI KUMAR");
        h.open();
        FRMHIST &w = h.w();
        w.TXTSPECI->setText(QStringLiteral("SKIN"));
        w.Block2->setPlainText(QStringLiteral("GREY WHITE TISSUE"));
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(w.txtname->text(), QString());
        // The session's copy has to be emptied with the box, or a later reader of CUR_NAME would
        // still find the patient who was just finished.
        QVERIFY(h.s.session().CUR_NAME.isEmpty());
        QTRY_VERIFY(w.txtname->hasFocus());
        QCOMPARE(w.TXTSPECI->text(), QStringLiteral("SKIN"));
        QCOMPARE(w.Block2->toPlainText(), QStringLiteral("GREY WHITE TISSUE"));
        // The grid keeps its template lines too: NEXT is no reopening, so nothing is read anew.
        QCOMPARE(w.resultGrid().text(1, 1), QStringLiteral("SITE"));
        QTest::mouseClick(w.Command5, Qt::LeftButton);
        QTRY_VERIFY(w.TXTREF->hasFocus());
    }

    void headerMovesAndKeepsTheHandOverValues()
    {
        HistSession h(QStringLiteral("sqlite"));
        h.s.session().CUR_NAME = QStringLiteral("RAVI");
        h.s.session().FROM_REPORT_LIST = true;
        h.open();
        FRMHIST &w = h.w();
        w.txtname->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(w.txtname->hasFocus());
        // Drops any selection that came with the focus; typing over a selected name would replace
        // it and leave only the second part.
        w.txtname->end(false);
        QTest::keyClicks(w.txtname, " KUMAR");
        // Typing in the box is written back to the session at once, without a save or a move to
        // another box.
        QCOMPARE(h.s.session().CUR_NAME, QStringLiteral("RAVI KUMAR"));
        QTest::keyClick(w.txtname, Qt::Key_Return);
        QTRY_VERIFY(w.txtage->hasFocus());
        QTest::keyClicks(w.txtage, "40 Yrs./M");
        QCOMPARE(h.s.session().CUR_AGE, QStringLiteral("40 Yrs./M"));
        QTest::keyClick(w.txtage, Qt::Key_Return);
        QTRY_VERIFY(w.TXTSPECI->hasFocus());
        // Enter walks from the name to the age to the specimen, but Up and Down pass over the age:
        // Up from the specimen lands on the name, and Down from the name lands on the specimen
        // again.
        QTest::keyClick(w.TXTSPECI, Qt::Key_Up);
        QTRY_VERIFY(w.txtname->hasFocus());
        QTest::keyClick(w.txtname, Qt::Key_Down);
        QTRY_VERIFY(w.TXTSPECI->hasFocus());
        QTest::keyClick(w.TXTSPECI, Qt::Key_Down);
        QTRY_VERIFY(w.TXTINV->hasFocus());
        QTest::keyClicks(w.TXTINV, QString(260, QLatin1Char('X')));
        // Of the 260 characters typed the box keeps 250 and drops the last ten without a message.
        QCOMPARE(w.TXTINV->text().size(), 250);
        QTest::keyClick(w.TXTINV, Qt::Key_Down);
        QTRY_VERIFY(w.TXTDR->hasFocus());
        QTest::keyClick(w.TXTDR, Qt::Key_Up);
        QTRY_VERIFY(w.TXTINV->hasFocus());
        // Text set by code must reach the session as well. QLineEdit sends textEdited only for
        // typing, so the write-back has to follow textChanged or something equal to it.
        w.TXTREF->setText(QStringLiteral("15"));
        QCOMPARE(h.s.session().CUR_REF_NO, QStringLiteral("15"));
    }

    // Shown again while it is open, the window keeps what it holds and reads
    // no new hand-over values.
    void showingItAgainKeepsTheReport()
    {
        HistSession h(QStringLiteral("sqlite"));
        h.s.session().CUR_REF_NO = QStringLiteral("12");
        h.s.session().FROM_REPORT_LIST = true;
        h.open();
        FRMHIST &w = h.w();
        w.TXTSPECI->setText(QStringLiteral("SKIN"));
        w.Block1->setPlainText(QStringLiteral("LUMP"));
        // Had the second open() read the session again, 99 would replace 12 in the reference box
        // and the template would wipe out the specimen and the block.
        h.s.session().CUR_REF_NO = QStringLiteral("99");
        h.open();
        QCOMPARE(w.TXTREF->text(), QStringLiteral("12"));
        QCOMPARE(w.TXTSPECI->text(), QStringLiteral("SKIN"));
        QCOMPARE(w.Block1->toPlainText(), QStringLiteral("LUMP"));
    }

    void leavingAfterTheReportListClosesIt()
    {
        HistSession h(QStringLiteral("sqlite"));
        // The list window has to be up before the report window opens, so that leaving has
        // something to close.
        h.s.context.windows.show(QStringLiteral("FRMRPL"));
        h.s.session().FROM_REPORT_LIST = true;
        h.open();
        QTest::mouseClick(h.w().Command4, Qt::LeftButton);
        QVERIFY(!h.w().isVisible());
        // Cleared on leaving, so that the next opening does not take the session's old patient for
        // one handed over by the list.
        QVERIFY(!h.s.session().FROM_REPORT_LIST);
        // Either outcome is accepted, the list window unloaded or merely hidden; the null test
        // comes first so that isVisible() is called only on a window that exists.
        QVERIFY(!h.s.context.windows.existing(QStringLiteral("FRMRPL"))
                || !h.s.context.windows.existing(QStringLiteral("FRMRPL"))->isVisible());
        QCOMPARE(h.s.opened.value("FRMI"), 1);
    }
};

PATHLAB_TEST(FrmhistTest)
#include "frmhist_test.moc"
