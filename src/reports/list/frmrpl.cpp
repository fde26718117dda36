/*
 * Finds reports by one of four keys, lists them on a grid and hands the chosen line to a report
 * window. Enter in a search box reaches search() through keyPressOn(); Enter on column 1 of the
 * grid reaches openLine() through enterOnGrid(). The grid counts lines from 1, while m_bills and
 * m_kept count them from 0 and m_stored goes by bill number, so these three must be cleared and
 * filled together with the grid. The session carries the line to the next window and has to be
 * filled before that window is shown.
 */
#include "reports/list/frmrpl.h"

#include "data/database_roles.h"
#include "data/session.h"
#include "reports/list/report_list_actions.h"
#include "reports/shared/report_windows.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/window_directory.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTableWidget>

using report_list_search::By;

Q_LOGGING_CATEGORY(lcReportList, "pathlab.reports.list")

namespace {

// Only the starting size: search() makes the grid longer when more lines are found.
constexpr int GridLines = 999;
constexpr int NoteColumn = report_list_search::Columns; // the column a character typed on the grid writes

bool isEnter(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// A key that types on the grid, and so opens the editor over the line's note column.
bool typesOnGrid(const QKeyEvent &event)
{
    // Enter and Tab carry a text of their own in Qt, so they are ruled out by key before the text
    // test. Arrows and function keys come with an empty text and so do not count as typing.
    switch (event.key()) {
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Tab: case Qt::Key_Backtab:
        return false;
    case Qt::Key_Backspace: case Qt::Key_Escape:
        return true;
    default:
        return !event.text().isEmpty();
    }
}

} // namespace

FRMRPL::FRMRPL(Context &context) : FormBase(context, QStringLiteral("FRMRPL"))
{
    // Must come first: setUpGrid() and the connections below use the widgets created here.
    buildControls();
    installConventions();
    setUpGrid();
    setPlacement({1, 1, 11000, 16000});
    setQuitButton(Command1, QuitAnswers::Click);
    setHome([this] { this->context().windows.show(QStringLiteral("FRMUT")); });
    connect(TXTREF, &QLineEdit::textChanged, this, [this] { paintBackground(TXTREF, White); });
    connect(Command2, &QPushButton::clicked, this, &FRMRPL::Command2_Click);
}

void FRMRPL::setUpGrid()
{
    GridCellEditor::Config config;
    config.lines = GridLines;
    config.columns = report_list_search::Columns;
    config.editable = {NoteColumn};
    config.typingReplaces = true;
    m_grid = new GridCellEditor(MF3, TEXT2, config);
    m_grid->setHeadings({QStringLiteral("REF_NO"), QStringLiteral("DATE"), QStringLiteral("NAME"), QStringLiteral("TYPE"),
                         QStringLiteral("DESCRIPTION"), QStringLiteral("USER NAME"), QStringLiteral("TIME"),
                         QStringLiteral("BILL NO")});
    m_grid->numberLines();
    m_grid->setColumnWidths({500, 1000, 1500, 3000, 3000, 3000, 1000});
    // The guard answers true for every key; its work is the move to column 8 of the same line,
    // made before the key is handled, so that typing never lands on a found value in columns 1 to
    // 7.
    m_grid->setKeyGuard([this](const QKeyEvent &event) {
        if (typesOnGrid(event))
            m_grid->setCurrentCell(m_grid->currentRow(), NoteColumn);
        return true;
    });
    m_grid->setKeyAction(Qt::Key_Return, [this] { enterOnGrid(); });
    m_grid->setKeyAction(Qt::Key_Enter, [this] { enterOnGrid(); });
    m_grid->setKeyAction(Qt::Key_F9, [this] { ROWDEL(); });
    m_grid->setKeyAction(Qt::Key_F10, [this] { focusByPerson(Command1); });
    // Opening the editor clears what the value pick list may have left as picked.
    connect(m_grid, &GridCellEditor::boxOpened, this, [this] { context().session.WI_PICKED = false; });
}

void FRMRPL::load()
{
    // The button is built hidden, so it appears only once the login type has been compared here.
    Command2->setVisible(report_list_actions::maySeeDeleteData(context().session.LOGIN_TYPE));
    Command1->setFocus(Qt::OtherFocusReason);
}

void FRMRPL::RPL()
{
    search(By::Reference, TXTREF->text());
}

void FRMRPL::RPL_B()
{
    search(By::BillNumber, txtkot->text());
}

void FRMRPL::RPL2()
{
    search(By::Name, TXTN->text());
}

void FRMRPL::RPL3()
{
    search(By::Mobile, txtmob->text());
}

// Every search starts from an empty list, so no line of the patient before stays to be opened.
void FRMRPL::search(By by, const QString &key)
{
    Context &c = context();
    m_grid->clearLines();
    m_bills.clear();
    m_stored.clear();
    m_kept.clear();
    report_list_search::Result found;
    // The list was emptied above, so a search that fails leaves an empty grid and no bill behind
    // any line.
    if (!guarded(c.messages, [&] { found = report_list_search::find(c.databases.main(), by, key); }))
        return;
    if (found.billNotFound)
        c.messages.inform(report_list_search::BillNotFound);
    // A search without a last reference leaves the session's earlier one standing.
    if (found.lastReference)
        c.session.CUR_REF_NO = *found.lastReference;
    // The grid grows but never shrinks here: 1200 lines found raise it from 999 to 1200, and a
    // later search with 5 keeps the 1200. New lines need their numbers written again.
    if (found.lines.size() > m_grid->lineCount()) {
        m_grid->setLineCount(int(found.lines.size()));
        m_grid->numberLines();
    }
    for (qsizetype row = 0; row < found.lines.size(); ++row)
        for (int column = 1; column <= report_list_search::Columns; ++column)
            m_grid->setText(int(row) + 1, column, found.lines.at(row).at(column - 1));
    m_bills = found.bills;
    m_stored = found.stored;
    m_kept = found.kept;
}

void FRMRPL::enterOnGrid()
{
    const int row = m_grid->currentRow();
    const int column = m_grid->currentColumn();
    if (row < 1 || column < 1)
        return;
    if (column == 1)
        openLine(row);
    else
        m_grid->setCurrentCell(qMin(row + 1, m_grid->lineCount()), column);
}

// The line's patient, bill and test go to the report window its test calls
// for; a line whose bill is gone or changed since it was listed is told so
// and opens nothing.
void FRMRPL::openLine(int row)
{
    // Asked first, because a report kept without a bill has its own way of opening and nothing to
    // compare with a stored bill.
    if (const auto kept = m_kept.constFind(row - 1); kept != m_kept.cend()) {
        openKeptReport(row, *kept);
        return;
    }
    Context &c = context();
    // value() gives nothing for an index past the end, so a group head, a blanked line and an
    // unused line all arrive here without a bill. They skip the check below and are handed over
    // with their grid texts alone.
    const std::optional<report_list_search::Bill> bill = m_bills.value(row - 1);
    std::optional<report_list_search::BillPatient> patient;
    std::optional<QString> refused;
    // The bill is compared with its state at the time of the search, and the patient is read only
    // if that check raises no refusal.
    if (bill && !guarded(c.messages, [&] {
            Database &db = c.databases.main();
            refused = report_list_search::lineRefusal(db, *bill, m_stored.value(bill->number));
            if (!refused)
                patient = report_list_search::patientOf(db, *bill);
        }))
        return;
    if (refused) {
        qCInfo(lcReportList) << "report list line of bill" << bill->number << "not opened:" << *refused;
        c.messages.inform(*refused);
        return;
    }
    report_windows::handOverLine(c.session, m_grid->text(row, 1), m_grid->text(row, 3), bill, patient);
    showWindowOf(row, report_list_actions::windowFor(m_grid->text(row, 4)));
}

void FRMRPL::showWindowOf(int row, const QString &window)
{
    Context &c = context();
    Session &s = c.session;
    // Column 4 goes out both as the line's type and as the picked text. The flag is set before
    // show() so that the window can find it while opening.
    s.LIST_ROW_COL6 = m_grid->text(row, 6);
    s.LIST_ROW_TYPE = m_grid->text(row, 4);
    s.FROM_REPORT_LIST = true;
    s.PICK_TEXT = s.LIST_ROW_TYPE;
    if (!c.windows.show(window))
        s.FROM_REPORT_LIST = false; // no window took the hand-over
}

void FRMRPL::ROWDEL()
{
    const int row = m_grid->currentRow();
    if (row < 1)
        return;
    Session &s = context().session;
    // Read before the loop below blanks the cells they come from. Nothing is deleted in the
    // database, and column 8 keeps its text.
    s.CUR_REF_NO = m_grid->text(row, 1);
    s.LIST_ROW_COL6 = m_grid->text(row, 6);
    for (int column = 1; column <= 7; ++column)
        m_grid->clearCell(row, column);
    // Lines beyond those found have no entry in m_bills, so the index must be checked first.
    if (row <= m_bills.size())
        m_bills[row - 1].reset(); // the line names no patient any more
    m_kept.remove(row - 1);
}

void FRMRPL::Command2_Click()
{
    Context &c = context();
    // The number comes from the bill number box, not from the current line of the grid.
    const auto bill = report_list_actions::billNumberToDelete(txtkot->text());
    if (!bill) {
        c.messages.inform(QStringLiteral("BILL NO IS NOT CORRECT"));
        return;
    }
    if (!c.messages.askDefaultNo(QStringLiteral("ARE YOU SURE TO DELETE ")))
        return;
    bool removed = false;
    if (!guarded(c.messages, [&] { removed = report_list_actions::deleteBill(c.databases.main(), *bill); }))
        return;
    // The grid is not searched again, so lines of the deleted bill stay listed; openLine() checks
    // the bill again before opening one.
    c.messages.inform(removed ? QStringLiteral("DATA DELETED SUCCESSFULLY") : report_list_search::BillNotFound);
}

bool FRMRPL::keyPressOn(QWidget *control, QKeyEvent *event)
{
    // False passes the key on as not handled; true, at the end, tells that Enter has done its work
    // here.
    if (!isEnter(*event))
        return false;
    if (control == TXTREF || control == txtkot)
        paintBackground(TXTREF, White);
    if (control == TXTREF)
        RPL();
    else if (control == txtkot)
        RPL_B();
    else if (control == TXTN)
        RPL2();
    else if (control == txtmob)
        RPL3();
    else if (auto *button = qobject_cast<QPushButton *>(control))
        button->click();
    else
        return false;
    return true;
}

bool FRMRPL::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (watched == TXTREF)
            paintBackground(TXTREF, FocusRed);
        // The person coming to the grid starts on its first cell; coming back to the window does not move it.
        if (watched == MF3 && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            m_grid->setCurrentCell(1, 1);
            m_grid->setBackground(1, 1, FocusRed);
        }
    }
    // The event goes on to the base class in every case; the painting above never swallows it.
    return FormBase::eventFilter(watched, event);
}
