/*
 * Checks which notes a save of the test editor writes, by reading the DNOTE table afterwards. Each
 * test seeds the data, opens a test, brings the notes window into some state and saves with F10
 * through saveByKeys(). The notes window can hold lines of another opener or another test, so the
 * checks look both at the saved test's code and at the code that must stay untouched.
 */
#include "data/database.h"
#include "editor_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "testdefs/frmnt.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// The notes saved with a test are that test's own, whether or not the person
// opened them, and whatever notes were looked at before.
class FrmtejeNotesTest : public QObject
{
    Q_OBJECT

    static QString storedNote(Database &db, const QString &code, int line)
    {
        // A column name cannot be a bound parameter, so the line number is put into the SQL text
        // and only the code is bound. A Null column reads as an empty string.
        return db.scalar(QStringLiteral("SELECT DNT%1 FROM DNOTE WHERE TS_CODE = ?").arg(line), {code}).toString();
    }

    static void saveByKeys(EditorSession &s)
    {
        // The grid must really have the focus before F10 is sent, so the editor's window has to be
        // the active one when this is called.
        FRMTEJE &e = s.editor();
        e.MF3->setFocus();
        QTRY_VERIFY(e.MF3->hasFocus());
        // The answer is set up beforehand because the question is asked while the key press is
        // still being handled.
        s.messages().answer(true);
        QTest::keyClick(e.MF3, Qt::Key_F10);
        QCOMPARE(s.messages().questions.last(), QStringLiteral("SAVE TEST"));
    }

private slots:
    void savingWithoutOpeningTheNotesKeepsThem_data() { PATHLAB_ENGINE_ROWS() }
    void savingWithoutOpeningTheNotesKeepsThem()
    {
        QFETCH(QString, engine);
        EditorSession s(engine);
        seedTests(s.db());
        QObject report;
        FRMNT::Lines reportLines;
        reportLines[1] = "left by the report window";
        auto *notes = qobject_cast<FRMNT *>(s.context.windows.get("FRMNT"));
        QVERIFY(notes);
        notes->openFor(&report, reportLines, {}, {});
        s.open("LIPID PROFILE");
        saveByKeys(s);
        // The main screen opening once shows that the save ran through, so the unchanged notes are
        // not just the result of a save that never happened.
        QCOMPARE(s.mainScreenShown, 1);
        QCOMPARE(storedNote(s.db(), "101", 1), QStringLiteral("Fasting 12 hours"));
        QCOMPARE(storedNote(s.db(), "101", 3), QStringLiteral("Patient's own sample"));
    }

    void notesViewedForAnotherTestStayWithIt_data() { PATHLAB_ENGINE_ROWS() }
    void notesViewedForAnotherTestStayWithIt()
    {
        QFETCH(QString, engine);
        EditorSession s(engine);
        seedTests(s.db());
        s.open("LIPID PROFILE");
        FRMNT *notes = s.showNotes();
        QVERIFY(notes);
        // The window has now shown the notes of code 101, which is the state that must not leak
        // into the next save.
        QTest::keyClick(notes->TXTNT[10], Qt::Key_Return); // closes the notes, unchanged
        QVERIFY(!notes->isVisible());

        s.open("SERUM CREATININE"); // the editor reopened on another test
        saveByKeys(s);
        // Code 104 had no notes; saving stores its empty line as a single blank, not as the text
        // last viewed.
        QCOMPARE(storedNote(s.db(), "104", 1), QStringLiteral(" "));
        QCOMPARE(storedNote(s.db(), "101", 1), QStringLiteral("Fasting 12 hours"));
    }

    void notesTypedAreSavedWithTheirTest_data() { PATHLAB_ENGINE_ROWS() }
    void notesTypedAreSavedWithTheirTest()
    {
        QFETCH(QString, engine);
        EditorSession s(engine);
        seedTests(s.db());
        s.open("SERUM CREATININE");
        FRMNT *notes = s.showNotes();
        QVERIFY(notes);
        notes->TXTNT[2]->setFocus();
        QTRY_VERIFY(notes->TXTNT[2]->hasFocus());
        QTest::keyClicks(notes->TXTNT[2], "Early morning sample");
        // Saved while the notes window is still open: the boxes are stored.
        QApplication::setActiveWindow(&s.editor());
        // A widget has focus only in the active window, so without this wait saveByKeys() could
        // time out waiting for the grid.
        QVERIFY(QTest::qWaitForWindowActive(&s.editor(), generous_waits::Milliseconds));
        saveByKeys(s);
        QCOMPARE(storedNote(s.db(), "104", 2), QStringLiteral("Early morning sample"));
        QCOMPARE(storedNote(s.db(), "101", 2), QString());

        // Opened again, the editor shows the saved notes.
        notes->TXTNT[10]->setFocus();
        QTest::keyClick(notes->TXTNT[10], Qt::Key_Return);
        // Opening the test anew makes the editor read its notes again, so the text below comes
        // from the database.
        s.open("SERUM CREATININE");
        notes = s.showNotes();
        QCOMPARE(notes->TXTNT[2]->text(), QStringLiteral("Early morning sample"));
    }
};

PATHLAB_TEST(FrmtejeNotesTest)
#include "frmteje_notes_test.moc"
