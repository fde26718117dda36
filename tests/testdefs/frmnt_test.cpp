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
        s.context.session.NOTE_LINE[9] = "left by another window";
        FRMNT *notes = openNotesOf(s, "LIPID PROFILE");
        QVERIFY(notes);
        QVERIFY(notes->isVisible());
        QCOMPARE(notes->windowTitle(), QStringLiteral("NOTES"));
        QCOMPARE(notes->TXTNT[1]->text(), QStringLiteral("Fasting 12 hours"));
        QCOMPARE(notes->TXTNT[2]->text(), QString()); // a Null column
        QCOMPARE(notes->TXTNT[3]->text(), QStringLiteral("Patient's own sample"));
        QCOMPARE(notes->TXTNT[4]->text(), QStringLiteral(" ")); // a stored blank shows as one blank
        QCOMPARE(notes->TXTNT[9]->text(), QStringLiteral(" "));
        QCOMPARE(s.context.session.NOTE_LINE[1], QStringLiteral("Fasting 12 hours"));
    }

    void aCodeWithoutNotesGivesTenEmptyBoxes()
    {
        EditorSession s;
        s.context.session.NOTE_LINE[1] = "left by another window";
        FRMNT *notes = openNotesOf(s, "SERUM CREATININE");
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
        QTest::keyClicks(notes->TXTNT[4], "Doctor's remark");
        QTest::keyClick(notes->TXTNT[4], Qt::Key_Return);
        QVERIFY(notes->TXTNT[5]->hasFocus());
        QCOMPARE(s.context.session.NOTE_LINE[4], QStringLiteral(" Doctor's remark"));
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
        QCOMPARE(s.context.session.NOTE_LINE[10], QStringLiteral(" last"));
        QCOMPARE(e.grid().currentRow(), 1);
        QCOMPARE(e.grid().currentColumn(), 3);
        QTRY_VERIFY(e.MF3->hasFocus());
    }

    void anotherOpenerGetsTheFocusBack()
    {
        EditorSession s;
        s.context.session.NOTE_LINE[2] = "report note";
        FRMNT notes(*s.context.context);
        int handedBack = 0;
        notes.openFrom([&] { ++handedBack; });
        QCOMPARE(notes.TXTNT[2]->text(), QStringLiteral("report note"));
        QTest::keyClick(notes.TXTNT[10], Qt::Key_Return);
        QCOMPARE(handedBack, 1);
        QVERIFY(!notes.isVisible());
    }
};

PATHLAB_TEST(FrmntTest)
#include "frmnt_test.moc"
