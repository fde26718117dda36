/*
 * Shows a master table in an editable grid and saves the difference between what was read and what
 * the grid holds. load fills m_loaded, and showLoaded draws it and records in m_origins which
 * loaded row each grid line carries. ROWDEL and rowins must shift m_origins together with the
 * grid, because SAVE hands both to master_table::editsOf to tell changed, new and deleted rows
 * apart. Grid lines and columns count from 1, while the lists behind them count from 0.
 */
#include "masters/forms/grid_master_form.h"

#include "data/database.h"
#include "data/database_roles.h"
#include "ui/grid_cell_editor.h"
#include "ui/message_service.h"
#include "ui/window_directory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

#include <algorithm>

using namespace master_grid;

GridMasterForm::GridMasterForm(Context &context, const Layout &layout)
    : FormBase(context, layout.name), m_layout(layout)
{
    setWindowTitle(layout.caption);

    auto *hintRow = new QHBoxLayout;
    for (const QString &text : layout.hints) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("Label%1").arg(hints.size() + 1));
        hints << label;
        hintRow->addWidget(label);
    }
    hintRow->addStretch();

    MF3 = new QTableWidget(this);
    MF3->setObjectName(QStringLiteral("MF3"));
    TEXT2 = new QLineEdit(this);
    TEXT2->setObjectName(QStringLiteral("TEXT2"));
    Command1 = new QPushButton(layout.saveCaption, this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(true); // Enter on the button saves
    Command2 = new QPushButton(QStringLiteral("QUIT"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    if (!layout.ownButton.isEmpty()) {
        Command3 = new QPushButton(layout.ownButton, this);
        Command3->setObjectName(QStringLiteral("Command3"));
        buttons->addWidget(Command3);
    }
    buttons->addStretch();

    auto *column = new QVBoxLayout(this);
    column->addLayout(hintRow);
    column->addWidget(MF3);
    column->addLayout(buttons);

    QList<QWidget *> order;
    switch (layout.tabOrder) {
    case Layout::TabOrder::GridSaveQuitBox: order = {MF3, Command1, Command2, TEXT2}; break;
    case Layout::TabOrder::BoxGridQuitSave: order = {TEXT2, MF3, Command2, Command1}; break;
    case Layout::TabOrder::GridQuitSaveBox: order = {MF3, Command2, Command1, TEXT2}; break;
    }
    // The window's own button exists only when the layout names one; otherwise Command3 stays null
    // and the chain ends with the widgets above.
    if (Command3)
        order << Command3;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    installConventions();
    setQuitButton(Command2, QuitAnswers::ClickAndFocus);
    setSaveButton(Command1);
    setHome([this] { this->context().windows.show(QStringLiteral("FRMUT")); });
    setPlacement({1, 1, 10000, 16000});

    GridCellEditor::Config config;
    config.lines = layout.lines;
    config.columns = int(layout.headings.size());
    config.firstRow = 1;
    config.firstColumn = layout.firstFocusRowOnly ? 0 : 2;
    m_grid = new GridCellEditor(MF3, TEXT2, config);
    m_grid->setHeadings(layout.headings);
    m_grid->numberLines();
    m_grid->setColumnWidths(layout.widths);
    m_grid->setKeyAction(Qt::Key_F10, [this] { focusByPerson(Command1); });
    m_grid->setKeyAction(Qt::Key_F6, [this] { m_grid->clearCell(m_grid->currentRow(), m_grid->currentColumn()); });
    // F9 has a different meaning in each branch, and F4 is given an action only where lines may be
    // inserted.
    if (layout.lineKeys) {
        m_grid->setKeyAction(Qt::Key_F9, [this] { ROWDEL(); });
        m_grid->setKeyAction(Qt::Key_F4, [this] { rowins(); });
    } else {
        m_grid->setKeyAction(Qt::Key_F9, [this] { emptyFirstTwoCells(); });
    }

    connect(Command1, &QPushButton::clicked, this, [this] { SAVE(); });
}

QStringList GridMasterForm::keyHints()
{
    return {QStringLiteral("PRESS F9 TO DELETE A LINE"), QStringLiteral("PRESS F6 TO DELETE A WORD"),
            QStringLiteral("PRESS F10 TO QUIT FROM WINDOW")};
}

void GridMasterForm::load()
{
    // Both are reset first, so a failed read leaves no rows from an earlier load. The grid is
    // still drawn, empty, and m_readFailed makes SAVE refuse; otherwise each line typed into it
    // would pass for a new row.
    m_loaded = {};
    m_readFailed = false;
    try {
        m_loaded = master_table::read(context().databases.main(), m_layout.table);
    } catch (const DbError &error) {
        m_readFailed = true;
        context().messages.failure(QStringLiteral("THE LIST COULD NOT BE READ : %1").arg(error.message()),
                                   error.detail());
    }
    showLoaded();
}

// The grid holds every row, the end marker after them and one free line.
void GridMasterForm::showLoaded()
{
    const Lines &lines = m_loaded.lines;
    const bool marked = m_layout.marker && !lines.isEmpty();
    // With 40 rows and a marker this is 40 + 1 + 1 = 42, so a layout of 30 lines grows to 42 and
    // one of 100 stays at 100. An empty table gets no marker, even when the layout has one.
    const int needed = int(lines.size()) + (marked ? 1 : 0) + 1;
    MF3->setCurrentItem(nullptr);
    m_grid->setLineCount(std::max(m_layout.lines, needed));
    m_grid->numberLines();
    m_grid->clearLines();
    // One entry for each grid line, starting at -1 for no row. Entry r belongs to grid line r + 1,
    // so the marker line and the free lines keep -1.
    m_origins = QList<int>(m_grid->lineCount(), -1);
    for (int r = 0; r < lines.size(); ++r) {
        m_origins[r] = r;
        for (int c = 0; c < lines.at(r).size(); ++c)
            m_grid->setText(r + 1, c + 1, lines.at(r).at(c));
    }
    if (marked)
        m_grid->setText(int(lines.size()) + 1, m_layout.marker->column, QStringLiteral("END"));
    m_grid->setCurrentCell(1, 1);
    m_grid->startOver();
    MF3->setFocus(Qt::OtherFocusReason);
}

// Blank lines are included, so that index i here still matches entry i of m_origins.
Lines GridMasterForm::gridLines() const
{
    Lines lines;
    for (int r = 1; r <= m_grid->lineCount(); ++r) {
        Line line;
        for (int c = 1; c <= m_layout.headings.size(); ++c)
            line << m_grid->text(r, c);
        lines << line;
    }
    return lines;
}

bool GridMasterForm::SAVE()
{
    MessageService &messages = context().messages;
    if (m_readFailed) {
        // The person's changes cannot be told from an unread list.
        messages.inform(QStringLiteral("THE LIST COULD NOT BE READ, SO IT CANNOT BE SAVED"));
        return false;
    }
    Lines lines = gridLines();
    const int markerAt = m_layout.marker ? markerIndex(lines, *m_layout.marker) : -1;
    if (markerAt >= 0)
        lines = lines.mid(0, markerAt);
    const QList<master_table::Edit> edits = master_table::editsOf(m_layout.table, m_loaded, lines, m_origins);
    master_table::Outcome outcome;
    try {
        outcome = master_table::save(context().databases.main(), m_layout.table, m_loaded, edits,
                                     administratorStamp(context().session, QTime::currentTime()));
    } catch (const DbError &error) {
        // The grid, m_loaded and m_origins are untouched at this point, so the person can press
        // SAVE again with the same changes.
        messages.failure(QStringLiteral("DATA NOT SAVED : %1").arg(error.message()), error.detail());
        return false;
    }
    messages.noteSaved(m_layout.saved);
    // Clashes do not undo the save: the other edits are already stored, and the message lists the
    // lines that were left out.
    if (!outcome.clashes.isEmpty())
        messages.inform(master_table::clashMessage(outcome));
    // The reload renews m_loaded and m_origins. Without it a line just added would still carry -1,
    // and the next SAVE would insert it a second time.
    if (markerAt >= 0 && m_layout.staysOpenAtMarker) {
        load();
        return true;
    }
    hide();
    context().windows.show(QStringLiteral("FRMI"));
    return true;
}

void GridMasterForm::ROWDEL()
{
    const int row = m_grid->currentRow();
    m_grid->deleteLine(row);
    m_origins.removeAt(row - 1);
    m_origins.append(-1);
    m_grid->setCurrentCell(row, 2);
}

void GridMasterForm::rowins()
{
    const int row = m_grid->currentRow();
    if (!m_grid->insertLine(row)) {
        m_grid->setLineCount(m_grid->lineCount() + 1);
        m_grid->numberLines();
        m_origins.append(-1);
        m_grid->insertLine(row);
    }
    m_origins.insert(row - 1, -1);
    m_origins.removeLast();
    m_grid->setCurrentCell(row, 1);
}

// The line keeps its entry in m_origins, so a save sees its loaded row as changed, or as deleted
// when the table's shape finds nothing to store in the line. A grid with a single column has just
// that one emptied.
void GridMasterForm::emptyFirstTwoCells()
{
    const int row = m_grid->currentRow();
    const int last = std::min(2, int(m_layout.headings.size()));
    for (int column = 1; column <= last; ++column) {
        m_grid->setCurrentCell(row, column);
        m_grid->clearCell(row, column);
    }
}
