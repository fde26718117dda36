/*
 * Shows the stored values of one list beside a report grid and hands the chosen one back through
 * the Session. openFor connects the receiver and opens the window; load then takes the list key,
 * the heading and the typed text from the Session and fills the list. Enter in the search box, the
 * list or the add box normally ends in handBack, which writes GRID_TEXT[3] and the flags and
 * closes the window, whereupon listClosed tells the receiver. F7 opens a grid in the same window
 * where the list itself is edited and saved.
 */
#include "reports/shared/frmwi.h"

#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "reports/shared/pick_values.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/twips.h"
#include "ui/type_ahead_picker.h"
#include "ui/window_directory.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The least number of lines in the edit grid; UCL raises it for longer lists.
const int EditLines = 99;

QFont sized(QWidget *control, qreal points)
{
    QFont font = control->font();
    font.setPointSizeF(points);
    return font;
}

} // namespace

FRMWI::FRMWI(Context &context) : FormBase(context, QStringLiteral("FRMWI"))
{
    setWindowTitle(QStringLiteral("LIST"));
    paintWindowBack(this, QColor(128, 128, 128));
    LBLWI = placed<QLabel>(this, QStringLiteral("LBLWI"), 120, 0, 2655, 255);
    LBLWI->setFont(sized(LBLWI, 12));
    txtwi = placed<QLineEdit>(this, QStringLiteral("txtwi"), 0, 360, 2772, 372);
    txtwi->setFont(sized(txtwi, 9.75));
    txtwis = placed<QLineEdit>(this, QStringLiteral("txtwis"), 120, 720, 1335, 375);
    txtwis->setFont(sized(txtwis, 9.75));
    LISTWI = placed<QListWidget>(this, QStringLiteral("LISTWI"), 0, 1080, 2775, 2460);
    LISTWI->setFont(sized(LISTWI, 12));
    LISTWI->setStyleSheet(QStringLiteral("QListWidget { background-color: rgb(255, 192, 255); }"));
    LISTWI->setProperty("noFocusPaint", true);
    placed<QLabel>(this, QStringLiteral("Label1"), 120, 3720, 1212, 372, QStringLiteral("F3 TO ADD"));
    auto *utility = placed<QLabel>(this, QStringLiteral("Label2"), 1320, 3720, 2655, 255, QStringLiteral("F7 TO  UTILITY"));
    QFont bold = utility->font();
    bold.setBold(true);
    utility->setFont(bold);
    placed<QLabel>(this, QStringLiteral("Label3"), 120, 4080, 1092, 372, QStringLiteral("F9 DELETE"));
    Command2 = placed<QPushButton>(this, QStringLiteral("Command2"), 1320, 4080, 852, 372, QStringLiteral("SAVE"));
    Command3 = placed<QPushButton>(this, QStringLiteral("Command3"), 2280, 4080, 732, 372, QStringLiteral("QUIT"));
    MF4 = placed<QTableWidget>(this, QStringLiteral("MF4"), 120, 4560, 4212, 2292);
    auto *saveHint = placed<QLabel>(this, QStringLiteral("Label4"), 120, 6960, 3732, 252,
                                    QStringLiteral("PRESS F10 TO ACTIVATE SAVE BUTTON"));
    saveHint->setFont(bold);
    saveHint->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    TEXT2 = placed<QLineEdit>(this, QStringLiteral("TEXT2"), 4920, 3000, 1452, 288);

    Session &s = context.session;
    TypeAheadPicker::Options search;
    search.firstSearched = 0;
    // The picker works directly on these three members, which load and preselect set as well. That
    // is how a search goes on from the entry preselected for the typed character.
    search.buffer = &m_typed;
    search.accepted = &m_typedPrefix;
    search.lastMatch = &m_typedMatch;
    search.downEntry = [this] { return m_typedMatch + 1; };
    search.showsBufferOnFocus = true;
    m_search = new TypeAheadPicker(txtwis, LISTWI, s, search);
    installConventions();
    GridCellEditor::Config grid;
    grid.lines = EditLines;
    grid.columns = 2;
    m_editor = new GridCellEditor(MF4, TEXT2, grid);
    // F10 only moves the focus to SAVE; the rows are stored when the button is clicked.
    m_editor->setKeyAction(Qt::Key_F10, [this] { focusByPerson(Command2); });
    setPlacement({1, 9000, 10000, 4000});
    connect(Command2, &QPushButton::clicked, this, &FRMWI::Command2_Click);
    // QUIT leaves the edit grid for the list; it does not close the window.
    connect(Command3, &QPushButton::clicked, this, [this] { LISTWI->setFocus(Qt::OtherFocusReason); });
    // Both flags are needed: preselect may have set a value already, but closing the window
    // without Enter must not report it as picked. deleteLater puts off the deletion until control
    // is back in the event loop, so the code that closed the window can still finish.
    connect(this, &FormBase::closed, this, [this] {
        emit listClosed(m_handedBack && m_valueSet);
        deleteLater();
    });
}

void FRMWI::openFor(Context &context, QObject *receiver, std::function<void(bool valueSet)> closed)
{
    auto *list = context.windows.getAs<FRMWI>(QStringLiteral("FRMWI"));
    // Without a window the callback is never called.
    if (!list)
        return;
    // A list open already follows the line typed on now: it shows that line's
    // heading and values, and only that line hears of the pick.
    disconnect(list, &FRMWI::listClosed, nullptr, nullptr);
    // With `receiver` as the context, the connection ends when that object is destroyed, so the
    // callback cannot run for a grid that is gone.
    connect(list, &FRMWI::listClosed, receiver, std::move(closed));
    list->open();
}

void FRMWI::load()
{
    Context &c = context();
    Session &s = c.session;
    m_key = s.GRID_TEXT[4];
    m_typed = s.WI_TEXT; // what the line's grid handed over now
    m_valueSet = false;
    // Has to be read here: UCL later overwrites GRID_TEXT[2] with its own column heading.
    LBLWI->setText(s.GRID_TEXT[2]);
    QStringList values;
    // If the read fails, `values` stays empty and the window opens with an empty list.
    guarded(c.messages, [&] { values = pick_values::values(c.databases.main(), m_key); });
    fillList(values);
    for (QWidget *hidden : std::initializer_list<QWidget *>{txtwi, MF4, Command2, Command3})
        hidden->hide();
    // Needs the filled list and the m_typed set above.
    preselect();
    txtwis->setFocus(Qt::OtherFocusReason);
}

void FRMWI::fillList(const QStringList &values)
{
    LISTWI->clear();
    LISTWI->addItems(values);
}

// The first entry that begins with the typed character, in either case, is
// selected and already handed over; the search goes on from it.
void FRMWI::preselect()
{
    Session &s = context().session;
    // Trailing blanks are dropped before comparing. What is left is compared with an entry's first
    // character, so "p " selects "Positive", while "po" selects nothing.
    QString typed = m_typed;
    while (typed.endsWith(QLatin1Char(' ')))
        typed.chop(1);
    m_typedPrefix.clear();
    m_typedMatch = 0;
    for (int i = 0; i < LISTWI->count() && !typed.isEmpty(); ++i) {
        if (LISTWI->item(i)->text().left(1).toLower() == typed.toLower()) {
            s.GRID_TEXT[3] = LISTWI->item(i)->text();
            m_valueSet = true;
            LISTWI->setCurrentRow(i);
            m_typedMatch = qint16(i);
            m_typedPrefix = m_typed;
            m_search->showBuffer();
            return;
        }
    }
    // Without a match the first entry is only highlighted: m_valueSet stays false and GRID_TEXT[3]
    // is not written.
    if (LISTWI->count() > 0)
        LISTWI->setCurrentRow(0);
    m_search->showBuffer();
}

// Returns true for a key that was dealt with here. Up in the search box is one only while there is
// an entry above the last match; at entry 0 it returns false.
bool FRMWI::keyPressOn(QWidget *control, QKeyEvent *event)
{
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (control == txtwis) {
        if (enter)
            searchEntered();
        else if (key == Qt::Key_F3 || key == Qt::Key_Alt)
            openAddBox();
        else if (key == Qt::Key_F7)
            openEditGrid();
        else if (key == Qt::Key_Up && m_typedMatch > 0) {
            LISTWI->setCurrentRow(m_typedMatch - 1);
            LISTWI->setFocus(Qt::OtherFocusReason);
        } else
            return false;
        return true;
    }
    if (control == LISTWI) {
        if (enter)
            listEntered();
        else if (key == Qt::Key_F3)
            openAddBox();
        else if (key == Qt::Key_F7)
            openEditGrid();
        else if (!event->text().isEmpty() && event->text().at(0).isPrint())
            txtwis->setFocus(Qt::OtherFocusReason); // the list moves by the letter itself
        else
            return false;
        return true;
    }
    if (control == txtwi && enter) {
        addEntered();
        return true;
    }
    return false;
}

// Enter on an empty search box picks nothing yet: it goes to the first entry of the list, where a
// second Enter picks.
void FRMWI::searchEntered()
{
    Session &s = context().session;
    if (txtwis->text().isEmpty()) {
        if (LISTWI->count() > 0)
            LISTWI->setCurrentRow(0);
        LISTWI->setFocus(Qt::OtherFocusReason);
        return;
    }
    // GRID_TEXT[3] is not written here. If preselect found no match, m_valueSet is still false and
    // listClosed reports that no value was set.
    if (s.WI_FROM_GRID) {
        // The F8 mode: the grid takes the value the list preselected.
        s.LIST_PICKED = false;
        s.WI_PICKED = false;
        m_handedBack = true;
        quitForm();
        return;
    }
    handBack(LISTWI->currentItem() ? LISTWI->currentItem()->text() : QString(), true);
}

void FRMWI::listEntered()
{
    handBack(LISTWI->currentItem() ? LISTWI->currentItem()->text() : QString(), true);
}

// Everything is set before quitForm, because the handler of `closed` reads m_handedBack and
// m_valueSet. LIST_PICKED becomes true only for a pick from the list outside the F8 mode; a value
// from the add box leaves it as it was.
void FRMWI::handBack(const QString &value, bool fromList)
{
    Session &s = context().session;
    s.GRID_TEXT[3] = value;
    if (fromList)
        s.LIST_PICKED = !s.WI_FROM_GRID;
    s.WI_PICKED = true;
    m_valueSet = true;
    m_handedBack = true;
    quitForm();
}

void FRMWI::openAddBox()
{
    txtwi->show();
    txtwi->setFocus(Qt::OtherFocusReason);
}

// A value not yet in the list is stored under the list key, and handed back either way.
void FRMWI::addEntered()
{
    const QString text = txtwi->text();
    if (text == QLatin1String(" "))
        return;
    Context &c = context();
    // The result of guarded is not looked at, so the report line gets its text even when storing
    // it failed.
    guarded(c.messages, [&] { pick_values::add(c.databases.main(), m_key, text); });
    handBack(text, false);
}

void FRMWI::openEditGrid()
{
    MF4->show();
    Command2->show();
    Command3->show();
    m_editor->takeFocus();
    UCL(); // leaves the cursor on the end mark
}

// Loads the edit grid afresh from the database, dropping what was typed there and not saved. The
// rows read are kept in m_stored, against which SAVE later works out what changed.
void FRMWI::UCL()
{
    Context &c = context();
    Session &s = c.session;
    s.GRID_TEXT[1] = QStringLiteral("CODE");
    s.GRID_TEXT[2] = QStringLiteral("VALUE");
    QList<pick_values::Row> rows;
    guarded(c.messages, [&] { rows = pick_values::listRows(c.databases.main(), m_key); });
    m_stored = rows;
    // A longer list grows the grid: every row, the empty row and the end mark fit.
    m_editor->setLineCount(qMax(EditLines, int(rows.size()) + 2));
    m_editor->clearLines();
    m_editor->numberLines();
    m_editor->setHeadings({s.GRID_TEXT[1], s.GRID_TEXT[2]});
    m_editor->setColumnWidths({500, 600, 2500});
    for (int k = 1; k <= rows.size(); ++k) {
        m_editor->setText(k, 1, rows.at(k - 1).key);
        m_editor->setText(k, 2, rows.at(k - 1).value);
    }
    const int end = int(rows.size()) + 2;
    m_editor->setText(end, 1, QStringLiteral("END"));
    m_editor->setCurrentCell(end, 1);
}

// SAVE: the list's rows become the grid's rows down to the end mark, as far
// as this window changed them.
void FRMWI::Command2_Click()
{
    Context &c = context();
    QList<pick_values::Row> rows;
    for (int row = 1; row <= m_editor->lineCount(); ++row) {
        // The end mark has to match exactly, without blanks around it. Lines below it are not
        // read, and an empty line above it goes along as a row of two empty texts.
        const QString code = m_editor->text(row, 1);
        if (code == QLatin1String("END") || code == QLatin1String("End") || code == QLatin1String("end"))
            break;
        rows.append({code, m_editor->text(row, 2)});
    }
    QStringList values;
    // On failure the function returns before the list is refilled, so the grid keeps what was
    // typed and SAVE can be pressed again.
    if (!guarded(c.messages, [&] {
            Database &db = c.databases.main();
            pick_values::storeChanges(db, m_stored, rows);
            // The rows just stored become the new basis, so a second SAVE compares with them and
            // not with those first loaded.
            m_stored = rows;
            values = pick_values::values(db, m_key);
        }))
        return;
    fillList(values);
    if (LISTWI->count() > 0)
        LISTWI->setCurrentRow(0);
    LISTWI->setFocus(Qt::OtherFocusReason);
}
