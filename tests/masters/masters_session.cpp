#include "masters_session.h"

#include "masters/windows/form1.h"
#include "masters/windows/frm_gnad.h"
#include "masters/windows/frm_gpad.h"
#include "masters/windows/frmdr.h"
#include "masters/windows/frmdre.h"
#include "masters/windows/frmfind.h"
#include "masters/windows/frmrma.h"
#include "masters/windows/frmspd.h"
#include "masters/windows/frmtadd.h"
#include "masters/windows/frmuna.h"
#include "ui/grid_cell_editor.h"

#include "support/stand_in_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

template <typename Window>
WindowDirectory::Factory make()
{
    return [](Context &c) { return new Window(c); };
}

const QStringList StandIns{"FRMI", "FRMUT", "FRMRP", "FRMHIST", "FRMGN", "FRMTEJ"};
const QStringList Masters{"FRMDRE", "FRMSPD", "FRMTADD", "FRM_GPAD", "FRM_GNAD", "frmuna",
                          "FRMRMA", "FRMFIND", "FRMDR",  "Form1"};

} // namespace

MastersSession::MastersSession(const QString &engine) : context(engine)
{
    addWindows();
}

MastersSession::MastersSession(MastersSession &desk) : context(TestContext::MainAt{desk.db().location()})
{
    addWindows();
}

void MastersSession::addWindows()
{
    using K = WindowDirectory::Kind;
    WindowDirectory &w = context.windows;
    w.add("FRMDRE", K::TopLevel, make<FRMDRE>());
    w.add("FRMSPD", K::TopLevel, make<FRMSPD>());
    w.add("FRMTADD", K::TopLevel, make<FRMTADD>());
    w.add("FRM_GPAD", K::TopLevel, make<FRM_GPAD>());
    w.add("FRM_GNAD", K::TopLevel, make<FRM_GNAD>());
    w.add("frmuna", K::TopLevel, make<frmuna>());
    w.add("FRMRMA", K::TopLevel, make<FRMRMA>());
    w.add("FRMFIND", K::TopLevel, make<FRMFIND>());
    w.add("FRMDR", K::TopLevel, make<FRMDR>());
    w.add("Form1", K::TopLevel, make<Form1>());
    for (const QString &name : StandIns) {
        m_openings.insert(name, 0);
        w.add(name, K::TopLevel, [this, name](Context &c) { return new StandInWindow(c, name, &m_openings[name]); });
    }
}

MastersSession::~MastersSession()
{
    // Runs while the context and the counters still live, since members are destroyed after this
    // body. Deleting null does nothing, so a name without a window is harmless.
    for (const QString &name : Masters + StandIns)
        delete context.windows.existing(name);
}

FormBase *MastersSession::openWindow(const QString &name)
{
    FormBase *window = context.windows.show(name);
    if (!window)
        return nullptr;
    QApplication::setActiveWindow(window);
    // A timeout only warns and the window is still returned; a later focus check is what fails the
    // test.
    if (!QTest::qWaitForWindowActive(window, generous_waits::Milliseconds))
        qWarning("%s did not become active", qPrintable(name));
    return window;
}

void MastersSession::typeCell(GridMasterForm *window, const QString &text)
{
    GridCellEditor &grid = window->grid();
    if (text.isEmpty()) {
        QTest::keyClick(grid.grid(), Qt::Key_Return);
        return;
    }
    // The first character goes to the grid, the rest to the box: "12.5" is sent as "1" and then
    // "2.5".
    QTest::keyClicks(grid.grid(), text.left(1));
    QTest::keyClicks(grid.box(), text.mid(1));
    QTest::keyClick(grid.box(), Qt::Key_Return);
}

void MastersSession::typeLines(GridMasterForm *window, int firstLine, const QList<QStringList> &lines)
{
    focusOn(window->MF3);
    for (int i = 0; i < lines.size(); ++i) {
        window->grid().setCurrentCell(firstLine + i, 1);
        for (const QString &cell : lines.at(i))
            typeCell(window, cell);
    }
}

void MastersSession::saveWithKeys(GridMasterForm *window)
{
    focusOn(window->MF3);
    QTest::keyClick(window->MF3, Qt::Key_F10);
    QTest::keyClick(window->Command1, Qt::Key_Return);
}

QStringList MastersSession::line(GridMasterForm *window, int row)
{
    QStringList cells;
    for (int c = 1; c <= window->MF3->columnCount(); ++c)
        cells << window->grid().text(row, c);
    return cells;
}

QList<QStringList> MastersSession::filledLines(GridMasterForm *window)
{
    QList<QStringList> lines;
    for (int r = 1; r <= window->grid().lastFilledLine(); ++r)
        lines << line(window, r);
    return lines;
}

void focusOn(QWidget *control)
{
    control->setFocus(Qt::OtherFocusReason);
    // On failure this macro returns from this function only; the caller runs on.
    QTRY_VERIFY(control->hasFocus());
}
