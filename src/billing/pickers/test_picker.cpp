#include "billing/pickers/test_picker.h"

#include "billing/bill/bill_item_lookup.h"
#include "billing/window/bill_window.h"
#include "common/numbers.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "ui/amount_boxes.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/new_typing.h"
#include "ui/type_ahead_picker.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>

using namespace bill_lines;

namespace {

// The cell the cursor goes on to after an Enter in the box.
const QColor NextCellRed(225, 100, 100);
// The test list stands this far below the top of the test-name cell.
constexpr int ListBelowCellTop = 350; // twips

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

TestPicker::TestPicker(BillWindow &bill) : QObject(&bill), m_bill(bill)
{
    TypeAheadPicker::Options search;
    search.firstSearched = 0;
    search.buffer = &bill.party.TEST_TEXT;
    search.accepted = &bill.party.TEST_PREFIX;
    search.refusal = TypeAheadPicker::Options::Refusal::DropLastCharacter;
    search.match = TypeAheadPicker::Options::Match::Anywhere;
    search.lastMatch = &bill.lastMatch();
    search.downEntry = [&bill] { return bill.lastMatch() + 1; };
    search.showsBufferOnFocus = true;
    search.active = [&bill] { return bill.grid().currentColumn() == TestName; };
    m_search = new TypeAheadPicker(bill.TEXT2, bill.List1, bill.context().session, search);
    connect(&bill.grid(), &GridCellEditor::boxOpened, this, &TestPicker::boxOpened);
    bill.TEXT2->installEventFilter(this);
    bill.List1->installEventFilter(this);
}

bool TestPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_bill.TEXT2)
        return boxKey(key);
    if (watched == m_bill.List1 && isEnter(key)) {
        takeFromList();
        return true;
    }
    return false;
}

// The grid opened its box on the test-name cell: the test list opens under
// the cell, and the character that opened the box goes into the search,
// matched at the start of the entries.
void TestPicker::boxOpened(const QString &typed)
{
    if (m_bill.grid().currentColumn() != TestName)
        return;
    QListWidget *list = m_bill.List1;
    const QRect cell = m_bill.TEXT2->geometry();
    const int below = FormBase::twipsToPixels(ListBelowCellTop, m_bill.logicalDpiY());
    list->setGeometry(cell.left(), cell.top() + below, cell.width(), list->height());
    list->show();
    if (typed.isEmpty() && list->count() > 0)
        list->setCurrentRow(0);
    else if (!typed.isEmpty() && typed.at(0).isPrint())
        m_search->type(typed, TypeAheadPicker::Options::Match::Start);
    m_search->showBuffer();
}

bool TestPicker::boxKey(QKeyEvent *event)
{
    if (isEnter(event)) {
        if (m_bill.grid().currentColumn() == TestName)
            takeFromBox();
        else
            commitCell();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        abandon();
        return true;
    }
    return false;
}

// Enter in the test entry box: the test selected in the list, by name.
void TestPicker::takeFromBox()
{
    Context &c = m_bill.context();
    if (refusedAsFull())
        return;
    const QListWidgetItem *selected = m_bill.List1->currentItem();
    const QString entry = selected ? selected->text() : QString();
    std::optional<QSqlRecord> test;
    if (!guarded(c.messages, [&] { test = bill_item_lookup::testNamed(c.databases.main(), entry); }))
        return;
    if (!test) {
        c.messages.inform(QStringLiteral("TEST NOT FOUND"));
        m_bill.List1->hide();
        moveOn();
        return;
    }
    if (entry == QLatin1String("NO")) { // the line marker, written alone
        m_bill.grid().setText(m_bill.grid().currentRow(), TestName, entry);
        m_bill.List1->hide();
        m_bill.focusByPerson(m_bill.afterPutAway(m_bill.TEXT2, m_bill.MF2));
        closeBox();
        return;
    }
    writeLine(*test);
    m_bill.TOTCAL();
    backToGrid(m_bill.grid().currentRow()); // the line the total stopped at, normally the first free one
}

// Enter in the test list: the entry as a test name, or else as a test code.
void TestPicker::takeFromList()
{
    Context &c = m_bill.context();
    if (refusedAsFull())
        return;
    const QListWidgetItem *selected = m_bill.List1->currentItem();
    const QString entry = selected ? selected->text() : QString();
    std::optional<QSqlRecord> test;
    if (!guarded(c.messages, [&] {
            Database &db = c.databases.main();
            test = bill_item_lookup::testNamed(db, entry);
            if (!test)
                test = bill_item_lookup::testCoded(db, entry);
        }))
        return;
    if (!test) {
        c.messages.inform(QStringLiteral("BARCODE NOT FOUND"));
        QWidget *usual = m_bill.TEXT2->isVisible() ? static_cast<QWidget *>(m_bill.TEXT2) : m_bill.MF2;
        m_bill.List1->hide();
        m_bill.focusByPerson(m_bill.afterPutAway(m_bill.List1, usual));
        return;
    }
    const int row = m_bill.grid().currentRow();
    writeLine(*test);
    m_bill.TOTCAL();
    backToGrid(qMin(row + 1, m_bill.grid().lineCount()));
}

void TestPicker::writeLine(const QSqlRecord &test)
{
    GridCellEditor &grid = m_bill.grid();
    Session &s = m_bill.context().session;
    const int row = grid.currentRow();
    s.GRID_ROW = row;
    const Line line = bill_item_lookup::lineFor(test, m_bill.rateOf(test), m_bill.party.CUR_DR_CPER);
    const int last = qMin(int(Columns), m_bill.MF2->columnCount());
    for (int column = TestName; column <= last; ++column)
        grid.setText(row, column, line[size_t(column)]);
    grid.setCurrentCell(row, last);
    grid.setBackground(row, last, FormBase::FocusRed);
    m_bill.testTaken(test);
    m_bill.party.TEST_TEXT.clear();
    m_bill.party.TEST_PREFIX.clear();
}

// The name a quantity, rate or amount cell has in its refusal; empty for the other cells.
static QString figureName(int column)
{
    switch (column) {
    case Qty: return QStringLiteral("QUANTITY");
    case Rate: return QStringLiteral("RATE");
    case Amount: return QStringLiteral("AMOUNT");
    default: return QString();
    }
}

// Enter on another column: the cell takes the box's text. A quantity, rate
// or amount is read as the money boxes read theirs and written as the figure
// read; one that is no amount is refused and stays in the box. A quantity or
// rate gives the line's amount again, taken to a whole number.
void TestPicker::commitCell()
{
    GridCellEditor &grid = m_bill.grid();
    const int row = grid.currentRow();
    const int column = grid.currentColumn();
    QString text = m_bill.TEXT2->text();
    if (const QString figure = figureName(column); !figure.isEmpty()) {
        const std::optional<double> value = numbers::boxAmount(text);
        if (!value) {
            m_bill.context().messages.inform(amountRefusal(figure));
            m_bill.TEXT2->setFocus(Qt::OtherFocusReason);
            selectForNewTyping(m_bill.TEXT2);
            return;
        }
        if (!text.trimmed().isEmpty())
            text = numbers::numberText(*value);
    }
    grid.setText(row, column, text);
    if (column == Qty || column == Rate) {
        const float quantity = float(numbers::numberOf(grid.text(row, Qty)));
        const float rate = float(numbers::numberOf(grid.text(row, Rate)));
        const qint64 amount = numbers::roundHalfEven(double(quantity * rate) + 0.1);
        grid.setText(row, Amount, numbers::numberText(double(amount)));
        m_bill.TOTCAL();
        grid.setCurrentCell(row, Qty); // so the cursor goes on to the rate
    }
    moveOn();
}

void TestPicker::moveOn()
{
    GridCellEditor &grid = m_bill.grid();
    Session &s = m_bill.context().session;
    int row = grid.currentRow();
    int column = grid.currentColumn();
    m_bill.focusByPerson(m_bill.MF2);
    if (column < m_bill.MF2->columnCount()) {
        column += 1;
        grid.setCurrentCell(row, column);
        grid.setBackground(row, column, NextCellRed);
    } else {
        row = qMin(row + 1, grid.lineCount());
        column = TestName;
        grid.setCurrentCell(row, column);
    }
    s.GRID_ROW = row;
    s.GRID_COL = column;
    closeBox();
}

// Escape: nothing is written, and the search text stays for the next opening.
void TestPicker::abandon()
{
    m_bill.List1->hide();
    m_bill.focusByPerson(m_bill.MF2);
    closeBox();
}

bool TestPicker::refusedAsFull()
{
    const QList<Line> lines = m_bill.lines();
    if (!std::all_of(lines.cbegin(), lines.cend(), [](const Line &line) { return hasTest(line); }))
        return false;
    m_bill.context().messages.inform(fullBillMessage());
    m_bill.focusByPerson(m_bill.MF2);
    m_bill.List1->hide();
    closeBox();
    return true;
}

void TestPicker::backToGrid(int row)
{
    GridCellEditor &grid = m_bill.grid();
    Session &s = m_bill.context().session;
    m_bill.focusByPerson(m_bill.MF2);
    grid.setCurrentCell(row, TestName);
    grid.setBackground(row, TestName, NextCellRed);
    s.GRID_ROW = row;
    s.GRID_COL = TestName;
    closeBox();
    m_bill.List1->hide();
}

void TestPicker::closeBox()
{
    m_bill.TEXT2->hide();
    m_bill.TEXT2->clear();
}
