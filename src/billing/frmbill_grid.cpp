// The bill grid MF2: its keys, the row check, the line delete and the total.
#include "billing/frmbill.h"

#include "billing/bill_totals.h"
#include "common/numbers.h"
#include "data/session.h"
#include "data/settings.h"
#include "ui/grid_cell_editor.h"
#include "ui/message_service.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

using namespace bill_lines;

namespace {

const QColor GridYellow(255, 255, 192);
const QColor Black(0, 0, 0);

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

void FRMBILL::setUpGrid()
{
    GridCellEditor::Config config;
    config.lines = Lines;
    config.columns = Columns;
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
    // The edit mode types Escape on the grid as a character and marks no lines.
    if (m_mode == Mode::NewBill) {
        m_grid->setKeyAction(Qt::Key_Escape, [this] { ES_CALL2(); });
        m_grid->setKeyAction(Qt::Key_F12, [this] { markLine(); });
    }
}

// Runs before every key on the grid. In the test-name column a line may only
// be typed on when the line above holds a test: the cursor climbs to the
// first empty line and the key is dropped.
bool FRMBILL::gridKeyAllowed(const QKeyEvent &event)
{
    Session &s = context().session;
    s.GRID_COL = m_grid->currentColumn();
    s.GRID_ROW = m_grid->currentRow();
    if (event.key() == Qt::Key_Escape || s.GRID_COL != TestName || !typesOnGrid(event))
        return true;
    ROWCH();
    const int row = m_grid->currentRow();
    if (m_grid->text(row, TestName) == QLatin1String("NO")) {
        context().messages.inform(QStringLiteral("MF2 KEYPRESS"));
        moveFocus(LBLTOT);
    }
    if (s.ROW_FOUND == 0) {
        context().messages.inform(QStringLiteral("INVALID SL.NO") + QString::number(row - 1));
        return false;
    }
    return true;
}

void FRMBILL::ROWCH()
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

// Enter walks a line from the test name to the test number, then goes to the
// next line's test name and rebuilds the total.
void FRMBILL::gridEnter()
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
    if (column < TCode) {
        s.GRID_COL = column + 1;
        m_grid->setCurrentCell(row, s.GRID_COL);
        return;
    }
    s.GRID_ROW = row + 1;
    TOTCAL();
    s.GRID_COL = TestName;
    if (s.GRID_ROW <= Lines) {
        m_grid->setCurrentCell(s.GRID_ROW, TestName);
        return;
    }
    m_grid->setCurrentCell(m_grid->currentRow(), TestName);
    if (hasTest(lines().constLast()))
        context().messages.inform(fullBillMessage());
}

void FRMBILL::gridBackspace()
{
    Session &s = context().session;
    if (m_grid->currentColumn() != TestName) {
        m_grid->openBox(QString()); // an empty box: Backspace types nothing into a cell
        return;
    }
    s.PICK_TEXT.clear();
    s.PICK_PREFIX.clear();
    s.TA_PREV_LEN = 0;
}

// F2: on to the discount box, or in new bills of the proposal mode to the sales person.
void FRMBILL::leaveGrid()
{
    if (m_mode == Mode::EditAndCancel) {
        paintBackground(txtdisp, FocusRed);
        moveFocus(txtdisp);
        return;
    }
    paintBackground(TXT_SALES_PER, FocusRed);
    if (context().settings.D_LIC_MOD < 1) {
        moveFocus(txtdisp);
    } else {
        context().session.SP_PICKED = false;
        moveFocus(TXT_SALES_PER);
    }
}

// F12: marks the line (DRCP 1, the name red and bold) or unmarks it (0, black, bold).
void FRMBILL::markLine()
{
    const int row = m_grid->currentRow();
    m_grid->setCurrentCell(row, DoctorPercent);
    const bool marking = numbers::numberOf(m_grid->text(row, DoctorPercent)) != 1.0;
    if (QTableWidgetItem *name = MF2->item(row - 1, TestName - 1)) {
        name->setForeground(marking ? FocusRed : Black);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
    }
    m_grid->setText(row, DoctorPercent, marking ? QStringLiteral("1") : QStringLiteral("0"));
}

void FRMBILL::ROWDEL()
{
    const int row = m_grid->currentRow();
    context().session.GRID_ROW = row;
    QList<Line> all = lines();
    deleteLine(all, row);
    writeLines(all);
    TOTCAL();
}

void FRMBILL::TOTCAL()
{
    Session &s = context().session;
    const bill_totals::Gross gross = bill_totals::gross(lines());
    s.BILL_TOTAL = gross.total;
    s.LINE_AMOUNT = gross.lastAmount;
    AMT_TOT_O = gross.outsideAmount;
    TXTINVD->setText(gross.shortNames);
    LBLTOT->setText(QString::number(gross.total));
    if (gross.endRow == 0) {
        m_grid->setCurrentCell(Lines, Columns);
        return;
    }
    m_grid->setCurrentCell(gross.endRow, Amount);
    paintCell(gross.endRow, Amount, FocusRed);
}

void FRMBILL::writeLines(const QList<Line> &all)
{
    for (int row = 1; row <= all.size(); ++row)
        for (int column = 1; column <= Columns; ++column)
            m_grid->setText(row, column, all[row - 1][size_t(column)]);
}

void FRMBILL::paintCell(int row, int column, const QColor &colour)
{
    if (QTableWidgetItem *cell = MF2->item(row - 1, column - 1))
        cell->setBackground(colour);
}
