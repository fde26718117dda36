/*
 * Checks the notes window from both sides: opened by the editor's NOTES button on seeded data, and
 * built directly with two plain QObjects as its openers. An opener hands over its lines and two
 * callbacks, one run with the lines when a box changes and one run when Enter leaves the tenth
 * box. The editor tests go through openNotesOf(), which has to seed, open the test and press NOTES
 * in that order. Where text from an earlier opener matters, openedElsewhere() puts it there first.
 */
#include "editor_session.h"
#include "support/test_registry.h"
#include "testdefs/frmnt.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// The notes window, opened from the test editor or by another window.
class FrmntTest : public QObject
{
    Q_OBJECT

    // The notes window opened first by another window on its lines, line
    // `line` holding `text`.
    static void openedElsewhere(EditorSession &s, QObject &other, int line, const QString &text)
    {
        // Lines and boxes share one index: lines[9] is shown in TXTNT[9], and the boxes run from 1
        // to 10.
        FRMNT::Lines lines;
        lines[size_t(line)] = text;
        auto *notes = qobject_cast<FRMNT *>(s.context.windows.get("FRMNT"));
        // A failing QVERIFY returns from this helper only; the calling test is marked failed but
        // carries on with its next line.
        QVERIFY(notes);
        notes->openFor(&other, lines, {}, {});
    }

    static FRMNT *openNotesOf(EditorSession &s, const QString &test)
    {
        seedTests(s.db());
        s.open(test);
        return s.showNotes();
    }

private slots:
    void theNotesButtonShowsTheTestsNotes()
    {
        EditorSession s;
        QObject other;
        openedElsewhere(s, other, 9, "left by another window");
        FRMNT *notes = openNotesOf(s, "LIPID PROFILE");
        QVERIFY(notes);
        QVERIFY(notes->isVisible());
        QCOMPARE(notes->windowTitle(), QStringLiteral("NOTES"));
        QCOMPARE(notes->TXTNT[1]->text(), QStringLiteral("Fasting 12 hours"));
        QCOMPARE(notes->TXTNT[2]->text(), QString()); // a Null column
        QCOMPARE(notes->TXTNT[3]->text(), QStringLiteral("Patient's own sample"));
        QCOMPARE(notes->TXTNT[4]->text(), QStringLiteral(" ")); // a stored blank shows as one blank
        // Box 9 held the other window's text before NOTES was pressed, so the blank shows that
        // boxes without a note are overwritten as well.
        QCOMPARE(notes->TXTNT[9]->text(), QStringLiteral(" "));
    }

    void aCodeWithoutNotesGivesTenEmptyBoxes()
    {
        EditorSession s;
        QObject other;
        openedElsewhere(s, other, 1, "left by another window");
        FRMNT *notes = openNotesOf(s, "SERUM CREATININE");
        // Without stored notes the boxes are really empty, unlike the single blank that a stored
        // blank line shows.
        for (int k = 1; k <= 10; ++k)
            QVERIFY(notes->TXTNT[size_t(k)]->text().isEmpty());
    }

    void enterMovesDownAndTheLinesFollowTheBoxes()
    {
        EditorSession s;
        FRMNT *notes = openNotesOf(s, "LIPID PROFILE");
        notes->TXTNT[4]->setFocus();
        QTRY_VERIFY(notes->TXTNT[4]->hasFocus());
        QCOMPARE(backgroundOf(notes->TXTNT[4]), FormBase::FocusRed);
        // Box 4 already holds one blank and setFocus() selects nothing, so the typing lands after
        // it: " " becomes " Doctor's remark".
        QTest::keyClicks(notes->TXTNT[4], "Doctor's remark");
        QTest::keyClick(notes->TXTNT[4], Qt::Key_Return);
        QVERIFY(notes->TXTNT[5]->hasFocus());
        QCOMPARE(notes->TXTNT[4]->text(), QStringLiteral(" Doctor's remark"));
    }

    void enterInTheTenthBoxReturnsToTheEditorsGrid()
    {
        EditorSession s;
        FRMNT *notes = openNotesOf(s, "LIPID PROFILE");
        FRMTEJE &e = s.editor();
        e.grid().takeFocus();
        e.grid().setCurrentCell(3, 7);
        notes->TXTNT[10]->setFocus();
        QTRY_VERIFY(notes->TXTNT[10]->hasFocus());
        QTest::keyClicks(notes->TXTNT[10], "last");
        QTest::keyClick(notes->TXTNT[10], Qt::Key_Return);
        QVERIFY(!notes->isVisible());
        QCOMPARE(e.grid().currentRow(), 1);
        QCOMPARE(e.grid().currentColumn(), 3);
        // The window is hidden within the key press, but focus comes back only once the editor's
        // window is active again, hence the waiting check.
        QTRY_VERIFY(e.MF3->hasFocus());
    }

    // Each window that opens the notes gets the changes typed while it has
    // them, and the focus back: a change typed after another window opened
    // them goes to that window alone, and lines shown again for a window
    // that no longer has them change nothing shown.
    void theChangesGoToTheWindowThatOpenedTheNotes()
    {
        EditorSession s;
        FRMNT notes(*s.context.context);
        // The openers need no behaviour of their own; their addresses are enough for the window to
        // tell them apart.
        QObject report, editor;
        FRMNT::Lines reportLines, editorLines;
        reportLines[2] = "report note";
        int reportBack = 0, editorBack = 0;
        notes.openFor(&report, reportLines, [&](const FRMNT::Lines &l) { reportLines = l; }, [&] { ++reportBack; });
        QCOMPARE(notes.TXTNT[2]->text(), QStringLiteral("report note"));
        // setText() emits textChanged but not textEdited, so this also shows that a change made by
        // code reaches the opener's callback.
        notes.TXTNT[3]->setText("typed for the report");
        QCOMPARE(reportLines[3], QStringLiteral("typed for the report"));

        // From here the editor's callbacks replace the report's: reportLines keeps what it had,
        // and box 2 shows the editor's empty line.
        notes.openFor(&editor, editorLines, [&](const FRMNT::Lines &l) { editorLines = l; }, [&] { ++editorBack; });
        QCOMPARE(notes.TXTNT[2]->text(), QString());
        notes.TXTNT[2]->setText("typed for the test");
        FRMNT::Lines another;
        another[2] = "another bill's note";
        // The report no longer has the window, so its lines must neither reach the boxes nor,
        // through the change callback, editorLines.
        notes.showAgain(&report, another);
        QCOMPARE(notes.TXTNT[2]->text(), QStringLiteral("typed for the test"));
        QCOMPARE(editorLines[2], QStringLiteral("typed for the test"));
        QCOMPARE(reportLines[2], QStringLiteral("report note"));
        QCOMPARE(reportLines[3], QStringLiteral("typed for the report"));

        // The key event is sent straight to the box, so no focus is needed. Only the latest
        // opener's return callback may run.
        QTest::keyClick(notes.TXTNT[10], Qt::Key_Return);
        QCOMPARE(editorBack, 1);
        QCOMPARE(reportBack, 0);
        QVERIFY(!notes.isVisible());
    }
};

PATHLAB_TEST(FrmntTest)
#include "frmnt_test.moc"
