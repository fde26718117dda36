/*
 * Keeps one window's note lines and shares them with the notes window: loading pushes them there
 * if that window exists, and edits return through a callback.
 */
#include "testdefs/own_notes.h"

#include "ui/context.h"
#include "ui/window_directory.h"
#include "testdefs/frmnt.h"

namespace {

const QString NotesWindow = QStringLiteral("FRMNT");

} // namespace

void OwnNotes::set(const Lines &lines)
{
    m_lines = lines;
    if (auto *notes = qobject_cast<FRMNT *>(m_owner.context().windows.existing(NotesWindow)))
        notes->showAgain(&m_owner, lines);
}

void OwnNotes::open(std::function<void()> backToOpener)
{
    Context &c = m_owner.context();
    auto *notes = qobject_cast<FRMNT *>(c.windows.get(NotesWindow));
    if (!notes) {
        c.windows.show(NotesWindow); // tells the person the window is missing
        return;
    }
    // The callback captures this object, which must still exist whenever the notes window calls
    // it.
    notes->openFor(&m_owner, m_lines, [this](const Lines &lines) { m_lines = lines; }, std::move(backToOpener));
}
