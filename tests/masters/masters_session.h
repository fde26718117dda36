#pragma once
#include "support/test_context.h"

#include <QStringList>

class GridMasterForm;

// The master windows on a fresh data folder, opened by name as the program
// opens them, with stand-ins for the windows of other parts of the program
// (main screen, utilities menu, report and test windows) that count their
// openings.
struct MastersSession
{
    explicit MastersSession(const QString &engine = QStringLiteral("sqlite"));
    // Another desk on `desk`'s main database.
    explicit MastersSession(MastersSession &desk);
    ~MastersSession();

    Database &db() { return context.main(); }
    ScriptedMessages &messages() { return context.messages; }
    Session &session() { return context.session; }

    // Opens a window by name and waits until it is the active window.
    template <typename Window>
    Window *open(const QString &name)
    {
        return qobject_cast<Window *>(openWindow(name));
    }
    FormBase *openWindow(const QString &name);
    FormBase *existing(const QString &name) { return context.windows.existing(name); }
    int openings(const QString &standIn) const { return m_openings.value(standIn); }

    // Types `text` into the current cell of a grid master through the floating
    // box and presses Enter there; an empty text presses Enter on the grid.
    static void typeCell(GridMasterForm *window, const QString &text);
    // Types lines into a grid master from `firstLine` on, cell by cell through
    // the floating box, Enter moving along the columns.
    static void typeLines(GridMasterForm *window, int firstLine, const QList<QStringList> &lines);
    // F10 on the grid, then Enter on SAVE.
    static void saveWithKeys(GridMasterForm *window);
    // The data cells of a grid line.
    static QStringList line(GridMasterForm *window, int row);
    // The grid's lines from the first down to the last one holding text.
    static QList<QStringList> filledLines(GridMasterForm *window);

    TestContext context;

private:
    void addWindows();

    QHash<QString, int> m_openings;
};

// Gives a control the focus and waits until it has it.
void focusOn(QWidget *control);
