/*
 * Walks the grid's cursor down the search column when Enter is pressed in the box. Each line
 * looked at becomes the current one, so the cell colours move along, and a search without a match
 * leaves the cursor on the last line it read.
 */
#include "ui/grid_find.h"

#include "data/session.h"
#include "ui/grid_cell_editor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

static constexpr int ColumnAfterMatch = 2;

GridFind::GridFind(QLineEdit *box, GridCellEditor *grid, int searchColumn, Session &session)
    : QObject(box), m_box(box), m_grid(grid), m_column(searchColumn), m_session(session)
{
    box->installEventFilter(this);
}

bool GridFind::search()
{
    QString typed = m_box->text();
    while (typed.endsWith(QLatin1Char(' ')))
        typed.chop(1);
    // The length counts leading blanks and the key does not: a text typed with
    // leading blanks matches only a cell that reads exactly the key.
    const qsizetype length = typed.size();
    m_session.TA_LEN = qint16(length);
    const QString key = typed.trimmed().toLower();
    const int lines = m_grid->grid()->rowCount();
    for (int line = 1; line <= lines; ++line) {
        m_grid->setCurrentCell(line, m_column);
        const QString cell = m_grid->text(line, m_column).trimmed();
        if (cell.toLower().left(length) == key) {
            m_grid->setCurrentCell(line, ColumnAfterMatch);
            m_box->hide();
            m_grid->grid()->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Tested after the match, so typing "end" can still find this line.
        if (cell == QLatin1String("END") || cell == QLatin1String("end"))
            return false;
    }
    return false;
}

bool GridFind::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_box || event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    search();
    return true;
}
