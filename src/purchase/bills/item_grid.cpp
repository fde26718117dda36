/*
 * Runs a bill's item lines: typing in the grid opens a box over the cell, Enter commits it, and
 * names are matched to raw materials with the help of a search list. The cell texts are the data,
 * and each line's material code is held beside them in m_codes under its row, so code that moves,
 * fills or clears rows must keep the two together. Grid keys pass keyAllowed first; Enter in the
 * box or the list arrives through eventFilter. A typed quantity or rate works out the amount and
 * ends in TOTCAL, which adds up the lines, emits totalled and moves the current cell.
 */
#include "purchase/bills/item_grid.h"

#include "common/numbers.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "masters/lists/raw_materials.h"
#include "ui/amount_boxes.h"
#include "ui/form_base.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/new_typing.h"
#include "ui/type_ahead_picker.h"

#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

using namespace purchase_lines;

namespace {

const QColor CellYellow(255, 255, 192);
constexpr int ListBelowCellTop = 300; // twips
const QString NotFound = QStringLiteral("BARCODE NOT FOUND");

// Qt gives the main Return key and the keypad's Enter separate codes.
bool isEnter(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// The keys that type a character on the grid: Enter, Backspace, Escape and printable text.
bool typesCharacter(const QKeyEvent &event)
{
    // These are named one by one because the text they carry is not printable, so the test below
    // would turn them away.
    if (isEnter(event) || event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Escape)
        return true;
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace

// The window becomes the QObject parent and so owns this object. m_lastMatch points at the
// caller's variable when one is given, which must then outlive the grid's use of it, and otherwise
// at a member here.
ItemGrid::ItemGrid(FormBase &window, const Controls &controls, const Options &options)
    : QObject(&window), m_window(window), m_controls(controls), m_options(options),
      m_lastMatch(options.lastMatch ? options.lastMatch : &m_ownMatch)
{
    GridCellEditor::Config config;
    config.lines = Lines;
    config.columns = Columns;
    // Lines count from 1, like the serial numbers in column 0, so row r of the grid is entry r - 1
    // of a list of lines.
    config.firstRow = 1;
    config.firstColumn = 0;
    config.typingReplaces = true; // the box is emptied after every cell it writes
    config.colours.current = FormBase::FocusRed;
    config.colours.left = FormBase::PaleYellow;
    config.colours.fresh = CellYellow;
    config.colours.leftColourOnFocusLoss = true;
    m_cells = new GridCellEditor(controls.grid, controls.editor, config);
    m_cells->setHeadings({m_options.nameHeading, QStringLiteral("QTY."), QStringLiteral("RATE"),
                          QStringLiteral("AMOUNT"), QStringLiteral("UNIT")});
    numberLines(1);
    m_cells->setColumnWidths({500, 6000, 1000, 1000, 1000});
    m_cells->setKeyGuard([this](const QKeyEvent &event) { return keyAllowed(event); });
    m_cells->setKeyAction(Qt::Key_Return, [this] { gridEnter(); });
    m_cells->setKeyAction(Qt::Key_Enter, [this] { gridEnter(); });
    m_cells->setKeyAction(Qt::Key_F2, [this] { leaveByF2(); });
    m_cells->setKeyAction(Qt::Key_F7, [this] { ROWDEL(); });
    connect(m_cells, &GridCellEditor::boxOpened, this, &ItemGrid::boxOpened);

    TypeAheadPicker::Options search;
    search.firstSearched = 0;
    // The picker works on these members through pointers, so clearSearch and shortenSearch change
    // its state directly.
    search.buffer = &m_search;
    search.accepted = &m_searchAccepted;
    search.lastMatch = m_lastMatch;
    search.refusal = TypeAheadPicker::Options::Refusal::DropLastCharacter;
    search.downEntry = [this] { return *m_lastMatch + 1; };
    search.showsBufferOnFocus = true;
    search.showsBufferOnChange = false;
    // One box serves every column, so the search must keep out while a quantity, rate, amount or
    // unit is typed.
    search.active = [this] { return m_cells->currentColumn() == Description; };
    m_picker = new TypeAheadPicker(controls.editor, controls.list, window.context().session, search);

    // The list keeps the entry the search or the Down key chose when it takes the focus.
    controls.list->setProperty("noFocusPaint", true);
    controls.list->hide();
    // Qt asks the filter installed last first, so installing these after the picker is made lets
    // this class see Enter before any filter the picker's constructor installed.
    controls.grid->installEventFilter(this);
    controls.editor->installEventFilter(this);
    controls.list->installEventFilter(this);
}

// Takes a starting row so that setLines can number just the rows it has added.
void ItemGrid::numberLines(int from)
{
    for (int row = from; row <= m_cells->lineCount(); ++row)
        m_cells->setText(row, 0, QString::number(row));
}

// Reads the texts alone; the material code is not in a cell, and lines() adds it.
Line ItemGrid::lineAt(int row) const
{
    Line line;
    for (int column = 1; column <= Columns; ++column)
        line.setCell(column, m_cells->text(row, column));
    return line;
}

// Returns every row, empty ones included, so that positions still match grid rows; SAVE relies on
// this to point at the line it refuses.
QList<Line> ItemGrid::lines() const
{
    QList<Line> all;
    for (int row = 1; row <= m_cells->lineCount(); ++row) {
        Line line = lineAt(row);
        line.code = m_codes.value(row);
        all << line;
    }
    return all;
}

// Replaces the whole grid. A line's own code is kept, and a line with a name but no code has it
// looked up. The texts are written whatever guarded returns, with the codes gathered by then.
void ItemGrid::setLines(const QList<Line> &lines)
{
    m_codes.clear();
    Context &c = m_window.context();
    guarded(c.messages, [&] {
        // Remembers names already looked up, misses included, as an empty code, so a name repeated
        // on several lines is read once.
        QHash<QString, QString> byName;
        for (int row = 1; row <= lines.size(); ++row) {
            const Line &line = lines[row - 1];
            QString code = line.code;
            if (code.isEmpty() && !line.description.trimmed().isEmpty()) {
                if (!byName.contains(line.description)) {
                    const auto material = raw_materials::findNamed(c.databases.main(), line.description);
                    byName.insert(line.description, material ? material->code : QString());
                }
                code = byName.value(line.description);
            }
            if (!code.isEmpty())
                m_codes.insert(row, code);
        }
    });
    const int before = m_cells->lineCount();
    // A longer bill grows the grid, and a shorter one brings it back to Lines rows, not fewer.
    m_cells->setLineCount(qMax(Lines, int(lines.size())));
    numberLines(before + 1);
    for (int row = 1; row <= m_cells->lineCount(); ++row) {
        // Rows past the given lines are written from an empty Line, which wipes what an earlier
        // bill left there.
        const Line line = row <= lines.size() ? lines[row - 1] : Line{};
        for (int column = 1; column <= Columns; ++column)
            m_cells->setText(row, column, line.cell(column));
    }
}

// Leaves the lines as they are and puts the person on the name cell of the line at fault.
void ItemGrid::refuseMaterial(const taken_materials::Unknown &unknown)
{
    m_window.context().messages.inform(taken_materials::refusal(unknown));
    m_cells->setCurrentCell(unknown.line, Description);
    m_window.focusByPerson(m_controls.grid);
}

void ItemGrid::clear()
{
    setLines({});
}

// clear() is needed as well as the editor's own resets, because it drops m_codes, which is held
// here.
void ItemGrid::startOver()
{
    clear();
    m_cells->clearLines();
    m_cells->startOver();
}

void ItemGrid::clearSearch()
{
    m_search.clear();
    m_searchAccepted.clear();
}

// The result is kept because TOTCAL needs its endRow; the label and the signal get the same
// figures.
void ItemGrid::sum()
{
    m_total = gridTotal(lines());
    m_controls.total->setText(plainAmount(m_total.paise));
    emit totalled(m_total);
}

// Moves the current cell, so a caller that still needs its place must note the row and column
// beforehand.
void ItemGrid::TOTCAL()
{
    sum();
    m_cells->setCurrentCell(m_total.endRow, Amount);
}

// Refuses to leave a gap between lines. With the cursor on row 4 and no name in row 3, it moves to
// row 3, tells the person and returns false. Row 1 has nothing above it and passes.
bool ItemGrid::ROWCH()
{
    const int row = m_cells->currentRow();
    if (row < 2 || !m_cells->text(row - 1, Description).isEmpty()) {
        if (row >= 2)
            m_cells->setCurrentCell(row, Description);
        return true;
    }
    m_cells->setCurrentCell(row - 1, Description);
    m_window.context().messages.inform(GridCellEditor::gapMessage(row - 1));
    return false;
}

// Deletes the current line by moving those below it up one, as far as the first empty name. With
// rows 1 to 4 filled and row 2 current, rows 3 and 4 move to 2 and 3, the loop stops at 5, and row
// 4 is cleared. On the last row nothing moves and the row itself is cleared.
void ItemGrid::ROWDEL()
{
    const int last = m_cells->lineCount();
    int row = m_cells->currentRow() + 1;
    for (; row <= last && !m_cells->text(row, Description).isEmpty(); ++row) {
        for (int column = 1; column <= Columns; ++column) {
            const QString text = m_cells->text(row, column);
            const bool number = column == Qty || column == Rate || column == Amount;
            m_cells->setText(row - 1, column, number ? cellNumber(numbers::amountOf(text)) : text);
        }
        // The code moves with its texts; a row without one writes an empty code, so the deleted
        // line's code cannot stay behind under another name.
        m_codes.insert(row - 1, m_codes.value(row));
    }
    for (int column = 1; column <= Columns; ++column)
        m_cells->clearCell(row - 1, column);
    m_codes.remove(row - 1);
    TOTCAL();
}

// Runs before every key on the grid: in the name column every typed
// character first passes the row check; Backspace there shortens the search.
bool ItemGrid::keyAllowed(const QKeyEvent &event)
{
    if (m_cells->currentColumn() != Description || !typesCharacter(event))
        return true;
    if (!ROWCH())
        return false;
    if (event.key() == Qt::Key_Backspace) {
        shortenSearch();
        return false;
    }
    return true;
}

// Trailing spaces do not count as the character removed: "RICE " has a trimmed length of 4 and
// becomes "RIC". An empty search stays empty.
void ItemGrid::shortenSearch()
{
    const qsizetype length = m_search.trimmed().size();
    m_search = length > 0 ? m_search.left(length - 1) : QString();
    m_searchAccepted = m_search;
}

// Enter walks along the line: an empty name opens the box, a filled one leads to the quantity, and
// each later column to the next. After the last column the bill is totalled and the next line's
// name follows.
void ItemGrid::gridEnter()
{
    const int row = m_cells->currentRow();
    const int column = m_cells->currentColumn();
    if (column == Description) {
        if (m_cells->text(row, Description).isEmpty())
            openNameBox();
        else
            m_cells->setCurrentCell(row, Qty);
        return;
    }
    if (column < Columns) {
        m_cells->setCurrentCell(row, column + 1);
        return;
    }
    TOTCAL();
    // row was read before TOTCAL moved the cursor. On the last line there is no next row, so the
    // cursor stays on the row TOTCAL chose.
    m_cells->setCurrentCell(row < m_cells->lineCount() ? row + 1 : m_cells->currentRow(), Description);
}

void ItemGrid::leaveByF2()
{
    m_cells->setBackground(m_cells->currentRow(), m_cells->currentColumn(), FormBase::White);
    if (m_options.f2)
        m_options.f2();
}

// Enter on an empty name: the list under the cell with its first entry
// highlighted, the box over the cell showing the search so far.
void ItemGrid::openNameBox()
{
    if (m_controls.list->count() > 0)
        m_controls.list->setCurrentRow(0);
    m_cells->openBox(QString());
}

// Matters for the name column alone. With m_barcode set, typed text becomes the search as it
// stands and the list is not opened; otherwise the list opens below the cell and the text goes to
// the picker, matched from the start of the names.
void ItemGrid::boxOpened(const QString &typed)
{
    if (m_cells->currentColumn() != Description)
        return;
    if (m_barcode && !typed.isEmpty()) {
        m_search = typed;
        m_picker->showBuffer();
        return;
    }
    QListWidget *list = m_controls.list;
    // geometry() is relative to the parent, so the box and the list must share one. The 300 twips
    // come to 20 pixels at 96 dpi.
    const QRect cell = m_controls.editor->geometry();
    const int below = FormBase::twipsToPixels(ListBelowCellTop, m_window.logicalDpiY());
    list->setGeometry(cell.left(), cell.top() + below, cell.width(), list->height());
    list->show();
    list->raise();
    if (!typed.isEmpty() && typed.at(0).isPrint())
        m_picker->type(typed, TypeAheadPicker::Options::Match::Start);
    else
        m_picker->showBuffer();
}

// Returning true consumes Enter, so the box or list does not handle it again; returning false lets
// an event go on as usual. The key cast is reached only after the event type has been checked.
bool ItemGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_controls.grid && event->type() == QEvent::FocusIn) {
        for (QWidget *list : std::as_const(m_options.hiddenOnFocus))
            list->hide();
        return false;
    }
    if (event->type() != QEvent::KeyPress || !isEnter(*static_cast<QKeyEvent *>(event)))
        return false;
    if (watched == m_controls.editor)
        commitBox();
    else if (watched == m_controls.list)
        pickFromList();
    else
        return false;
    return true;
}

// Enter in the box: a name is looked up, and one that names no raw material
// stays in the box to be put right. A quantity, rate or amount is read as the
// money boxes read theirs and written as the figure read; one that is no
// amount, or out of range, is refused and stays in the box. The unit is taken
// as typed.
void ItemGrid::commitBox()
{
    const int row = m_cells->currentRow();
    const int column = m_cells->currentColumn();
    const QString typed = m_controls.editor->text();
    if (column == Description) {
        if (!enterName()) {
            // Returning before moveOn keeps the box open with its text; named() has already told
            // the person.
            m_controls.editor->setFocus(Qt::OtherFocusReason);
            return;
        }
    } else if (column == Unit) {
        m_cells->setText(row, column, typed);
    } else {
        const std::optional<double> figure = typedFigure(lineAt(row), column, typed);
        if (!figure) {
            static const QHash<int, QString> names{{Qty, QStringLiteral("QUANTITY")},
                                                   {Rate, QStringLiteral("RATE")},
                                                   {Amount, QStringLiteral("AMOUNT")}};
            m_window.context().messages.inform(amountRefusal(names.value(column)));
            m_controls.editor->setFocus(Qt::OtherFocusReason);
            selectForNewTyping(m_controls.editor);
            return;
        }
        // An emptied box empties the cell instead of writing a zero.
        m_cells->setText(row, column, typed.trimmed().isEmpty() ? QString() : cellNumber(*figure));
        if (column == Qty || column == Rate) {
            workOutAmount(row);
            // workOutAmount ends in TOTCAL, which moves the cursor away; without this, moveOn
            // would step on from the wrong cell. A typed amount is not worked out again, so it
            // stands as entered.
            m_cells->setCurrentCell(row, column);
        }
    }
    moveOn();
}

// The raw material a text names, by its name or else by its code; the
// person is told when there is none.
std::optional<raw_materials::Material> ItemGrid::named(const QString &text)
{
    Context &c = m_window.context();
    std::optional<raw_materials::Material> material;
    // The name is tried first, so a text that is one material's name and another's code gives the
    // first. When the read itself fails, NotFound is not shown, since nothing was learned about
    // the text.
    const bool read = guarded(c.messages, [&] {
        Database &db = c.databases.main();
        material = raw_materials::findNamed(db, text);
        if (!material)
            material = raw_materials::find(db, text);
    });
    if (read && !material)
        c.messages.inform(NotFound);
    return material;
}

// Enter in the box: the highlighted raw material when it begins with what the
// box shows (an empty box takes it as it is); otherwise what was typed, which
// must name a raw material itself. A text that names none fills nothing
// (false), the list staying open for the name to be put right.
bool ItemGrid::enterName()
{
    const QListWidgetItem *entry = m_controls.list->currentItem();
    QString typed = m_controls.editor->text();
    while (typed.endsWith(QLatin1Char(' ')))
        typed.chop(1);
    // With "sug" in the box and "Sugar" highlighted, "Sugar" is looked up; with "salt" in the box
    // the highlight is passed over and "salt" itself is tried.
    const bool highlighted = entry && entry->text().startsWith(typed, Qt::CaseInsensitive);
    const auto material = named(highlighted ? entry->text() : typed);
    if (!material)
        return false;
    fillLine(m_cells->currentRow(), *material, material->name, m_options.enteredAmount);
    m_controls.list->hide();
    return true;
}

// Enter in the list: the entry found by name, or else by code.
void ItemGrid::pickFromList()
{
    const QListWidgetItem *entry = m_controls.list->currentItem();
    const std::optional<raw_materials::Material> material = named(entry ? entry->text() : QString());
    // The list closes even when nothing is found, and the focus returns to the box, which still
    // holds its text.
    m_controls.list->hide();
    if (!material) {
        m_controls.editor->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int row = m_cells->currentRow();
    fillLine(row, *material, material->name, m_options.listedAmount);
    m_cells->setCurrentCell(row, Qty);
    backToGrid();
}

// Starts the line with a quantity of 1 at the material's price, replacing any figures already
// there. The caller picks the amount rule, as the box and the list each have their own. The lines
// are not added up here. Clearing the search lets the next name start afresh.
void ItemGrid::fillLine(int row, const raw_materials::Material &material, const QString &name,
                        const AmountRule &amount)
{
    const float qty = 1.0f;
    const float rate = float(material.price);
    m_cells->setText(row, Description, name);
    m_codes.insert(row, material.code);
    m_cells->setText(row, Qty, cellNumber(qty));
    m_cells->setText(row, Rate, cellNumber(rate));
    m_cells->setText(row, Amount, amount(qty, rate));
    m_cells->setText(row, Unit, material.unit);
    if (m_options.unitTaken)
        m_options.unitTaken(material.unit);
    clearSearch();
}

// Reads both figures back from the cells, so the one just typed must be written there first.
void ItemGrid::workOutAmount(int row)
{
    const float qty = float(numbers::amountOf(m_cells->text(row, Qty)));
    const float rate = float(numbers::amountOf(m_cells->text(row, Rate)));
    m_cells->setText(row, Amount, m_options.typedAmount(qty, rate));
    TOTCAL();
}

void ItemGrid::moveOn()
{
    m_cells->moveToNextCell();
    backToGrid();
}

// Giving the grid the focus also sets off eventFilter, which hides the lists named in
// hiddenOnFocus.
void ItemGrid::backToGrid()
{
    m_controls.editor->hide();
    m_controls.editor->clear();
    m_controls.grid->setFocus(Qt::OtherFocusReason);
}
