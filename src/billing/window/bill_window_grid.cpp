// The bill grid MF2 as every bill window has it: its keys, the row check,
// the line delete and the emptying for the next bill.
#include "billing/window/bill_window.h"

#include "data/session.h"
#include "ui/grid_cell_editor.h"
#include "ui/message_service.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

using namespace bill_lines;

namespace {

const QColor GridYellow(255, 255, 192);

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The keys the grid's key-typed handling sees: Enter, Backspace and characters.
bool typesOnGrid(const QKeyEvent &event)
{
    if (isEnter(event.key()) || event.key() == Qt::Key_Backspace)
        return true;
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace

void BillWindow::setUpBillGrid(int columns, int lineEnd, GridCellEditor::GapNumber gapForm)
{
    m_lineEnd = lineEnd;
    m_gapForm = gapForm;
    GridCellEditor::Config config;
    config.lines = Lines;
    config.columns = columns;
    config.firstRow = 1;
    config.firstColumn = TestName;
    config.typingReplaces = true; // the box starts empty at every opening: typed figures replace the cell's
    config.colours.current = FocusRed;
    config.colours.left = PaleYellow;
    config.colours.fresh = GridYellow;
    config.colours.leftColourOnFocusLoss = true;
    m_grid = new GridCellEditor(MF2, TEXT2, config);
    m_grid->setKeyGuard([this](const QKeyEvent &event) { return gridKeyAllowed(event); });
    m_grid->setKeyAction(Qt::Key_Return, [this] { gridEnter(); });
    m_grid->setKeyAction(Qt::Key_Enter, [this] { gridEnter(); });
    m_grid->setKeyAction(Qt::Key_Backspace, [this] { gridBackspace(); });
    m_grid->setKeyAction(Qt::Key_F2, [this] { leaveGrid(); });
    m_grid->setKeyAction(Qt::Key_F7, [this] { ROWDEL(); });
}

void BillWindow::clearBillFields()
{
    txtkot->setText(QStringLiteral("0"));
    party.CUR_DOCTOR.clear();
    party.CUR_DR_CPER = 0; // the doctor's percent follows the doctor box
    for (QLineEdit *box : {txtname, TXTSAMP})
        box->clear();
    TXTINV->setText(party.CUR_DOCTOR);
    party.LIST_PICKED = false;
    BILL_TOTAL = 0;
    for (QLineEdit *zero : {LBLTOT, txtdisp, txtpay})
        zero->setText(QStringLiteral("0"));
    for (QLabel *label : {lbldisamt, LBLDISTOT, lbldue, lblrefund})
        label->clear();
    const int last = m_grid->lineCount();
    for (int row = 1; row <= last; ++row) {
        m_grid->setCurrentCell(row, TestName);
        if (m_grid->text(row, TestName).isEmpty()) {
            paintCell(row, TestName, PaleYellow);
            break;
        }
        for (int column = TestName; column <= TCode; ++column)
            m_grid->clearCell(row, column);
        if (row == last)
            paintCell(row, TestName, PaleYellow);
    }
}

// Runs before every key on the grid. In the test-name column a line may only
// be typed on when the line above holds a test: the cursor climbs to the
// first empty line and the key is dropped.
bool BillWindow::gridKeyAllowed(const QKeyEvent &event)
{
    Session &s = context().session;
    s.GRID_COL = m_grid->currentColumn();
    s.GRID_ROW = m_grid->currentRow();
    if (event.key() == Qt::Key_Escape || s.GRID_COL != TestName || !typesOnGrid(event))
        return true;
    ROWCH();
    const int row = m_grid->currentRow();
    if (s.ROW_FOUND != 0 && m_grid->text(row, TestName) == QLatin1String("NO")) {
        if (m_endMarkMessage.isEmpty() && !isEnter(event.key()))
            return true;
        if (!m_endMarkMessage.isEmpty())
            context().messages.inform(m_endMarkMessage);
        if (m_endMarkMessage.isEmpty() || !m_endMarkKeyGoesOn) {
            List1->hide();
            TEXT2->hide();
            moveFocus(LBLTOT);
            return false;
        }
        moveFocus(LBLTOT);
    }
    if (s.ROW_FOUND == 0) {
        context().messages.inform(GridCellEditor::gapMessage(row, m_gapForm));
        return false;
    }
    return true;
}

void BillWindow::ROWCH()
{
    Session &s = context().session;
    if (s.GRID_ROW < 2) {
        s.GRID_ROW = 1;
        s.ROW_FOUND = -1;
        return;
    }
    s.GRID_ROW -= 1;
    m_grid->setCurrentCell(s.GRID_ROW, TestName);
    s.GRID_COL = TestName;
    s.ROW_FOUND = m_grid->text(s.GRID_ROW, TestName).isEmpty() ? 0 : -1;
    if (s.ROW_FOUND == -1)
        s.GRID_ROW += 1;
    m_grid->setCurrentCell(s.GRID_ROW, TestName);
}

// Enter walks a line from the test name to its last column, then goes to the
// next line's test name and rebuilds the total.
void BillWindow::gridEnter()
{
    Session &s = context().session;
    const int row = m_grid->currentRow();
    const int column = m_grid->currentColumn();
    if (column == TestName) {
        if (m_grid->text(row, TestName).isEmpty()) {
            m_grid->openBox(QString()); // the test is entered in the cell's box
            return;
        }
        s.GRID_COL = Qty;
        m_grid->setCurrentCell(row, Qty);
        return;
    }
    if (column < m_lineEnd) {
        s.GRID_COL = column + 1;
        m_grid->setCurrentCell(row, s.GRID_COL);
        return;
    }
    s.GRID_ROW = row + 1;
    TOTCAL();
    s.GRID_COL = TestName;
    if (s.GRID_ROW <= m_grid->lineCount()) {
        m_grid->setCurrentCell(s.GRID_ROW, TestName);
        return;
    }
    m_grid->setCurrentCell(m_grid->currentRow(), TestName);
    if (hasTest(lines().constLast()))
        context().messages.inform(fullBillMessage());
}

void BillWindow::gridBackspace()
{
    Session &s = context().session;
    if (m_grid->currentColumn() != TestName) {
        m_grid->openBox(QString()); // an empty box: Backspace types nothing into a cell
        return;
    }
    party.TEST_TEXT.clear();
    party.TEST_PREFIX.clear();
    s.TA_PREV_LEN = 0;
}

void BillWindow::ROWDEL()
{
    const int row = m_grid->currentRow();
    context().session.GRID_ROW = row;
    QList<Line> all = lines();
    deleteLine(all, row);
    writeLines(all);
    linesChanged();
    TOTCAL();
}

void BillWindow::writeLines(const QList<Line> &all)
{
    for (int row = 1; row <= all.size(); ++row)
        for (int column = 1; column <= MF2->columnCount(); ++column)
            m_grid->setText(row, column, all[row - 1][size_t(column)]);
}

void BillWindow::paintCell(int row, int column, const QColor &colour)
{
    if (QTableWidgetItem *cell = MF2->item(row - 1, column - 1))
        cell->setBackground(colour);
}

bill_totals::Gross BillWindow::sumLines()
{
    const bill_totals::Gross gross = bill_totals::gross(lines());
    context().session.LINE_AMOUNT = gross.lastAmount;
    return gross;
}

void BillWindow::placeAfterSum(const bill_totals::Gross &gross)
{
    if (gross.endRow == 0) {
        m_grid->setCurrentCell(m_grid->lineCount(), lastShownColumn());
        return;
    }
    m_grid->setCurrentCell(gross.endRow, Amount);
    paintCell(gross.endRow, Amount, FocusRed);
}
