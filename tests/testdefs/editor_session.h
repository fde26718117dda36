#pragma once
#include "support/test_context.h"
#include "testdefs/frmteje.h"

#include <memory>

class Database;
class FRMNT;

// The test editor on a fresh data folder, with the notes window and stand-ins
// for the main screen and the utilities menu that count their openings.
struct EditorSession
{
    explicit EditorSession(const QString &engine = QStringLiteral("sqlite"));
    ~EditorSession();

    Database &db() { return context.main(); }
    FRMTEJE &editor() { return *window; }
    FRMNT *notes();
    // Presses NOTES and waits until the notes window is the active window.
    FRMNT *showNotes();
    ScriptedMessages &messages() { return context.messages; }

    // Opens the editor on `name` and waits until it is the active window.
    void open(const QString &name);
    // Puts the old data file of the fixtures into the data folder (as a link);
    // a test that calls it starts with PATHLAB_REQUIRE_FIXTURE("OLABSTOR.mdb").
    void provideOldData();
    // Types `text` into the grid's current cell through the floating box and
    // presses Enter there; an empty text presses Enter on the grid.
    void typeCell(const QString &text);
    // Clicks a control and waits for it to take the focus.
    void click(QWidget *control);

    QStringList line(int row); // the grid's cells 1..12 of a line

    TestContext context;
    int mainScreenShown = 0;
    int menuShown = 0;
    std::unique_ptr<FRMTEJE> window;
};

// Three tests in the main database: LIPID PROFILE (Multi, code 101, lines out
// of order and an END line, notes), SERUM CREATININE (Single, code 104) and
// the test groups HAEMATOLOGY, BIOCHEMISTRY, BLOOD BANK.
void seedTests(Database &db);
