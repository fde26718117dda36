/*
 * Fills a table with a day's bills and turns keys typed on it into a picked line. The keys gather
 * in one buffer, which is compared whole with the first column after each key or Backspace, while
 * cursor keys and mouse presses empty it and pick by position. Handing over reads the current row,
 * so every way of picking ends in the current cell.
 */
#include "reports/results/day_list_grid.h"

#include "common/dates.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "reports/results/day_list.h"
#include "ui/form_base.h"
#include "ui/guarded.h"
#include "ui/message_service.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

DayListGrid::DayListGrid(QWidget *parent) : QTableWidget(parent)
{
    setColumnCount(3);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setColumnWidth(2, FormBase::twipsToPixels(4000, logicalDpiX()));
    const QString style = QStringLiteral("QHeaderView::section { background-color: rgb(0, 255, 0); }");
    horizontalHeader()->setStyleSheet(style);
    verticalHeader()->setStyleSheet(style);
    // Either position can be -1, when no line was or is picked; item() then returns null and that
    // side is skipped.
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int previousRow, int previousColumn) {
                if (QTableWidgetItem *left = item(previousRow, previousColumn)) {
                    left->setBackground(FormBase::White);
                    left->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
                }
                if (QTableWidgetItem *entered = item(row, column))
                    entered->setBackground(FormBase::FocusRed);
            });
}

void DayListGrid::list(Context &context, const std::optional<QDate> &day)
{
    show();
    raise();
    clearContents();
    setRowCount(0);
    m_typed.clear();
    m_day = day;
    QList<day_list::Bill> bills;
    // Without a day the query is not run at all. A failed query leaves the grid empty and without
    // headings.
    if (day && !guarded(context.messages, [&] { bills = day_list::billsOf(context.databases.main(), *day); }))
        bills.clear();
    setHorizontalHeaderLabels(bills.isEmpty() ? QStringList{QString(), QString(), QString()}
                                              : QStringList{QStringLiteral("REF. NO"), QStringLiteral("DATE"),
                                                            QStringLiteral("NAME")});
    setRowCount(int(bills.size()));
    for (int row = 0; row < bills.size(); ++row) {
        const day_list::Bill &bill = bills.at(row);
        const QStringList cells{bill.reference, bill.date, bill.name};
        for (int column = 0; column < cells.size(); ++column) {
            auto *cell = new QTableWidgetItem(cells.at(column));
            // Enabled but neither selectable nor editable: the cell can still become the current
            // one, which is all that picking needs.
            cell->setFlags(Qt::ItemIsEnabled);
            cell->setBackground(FormBase::White);
            setItem(row, column, cell);
        }
        setVerticalHeaderItem(row, new QTableWidgetItem(QString()));
    }
    // Enter straight after a fill therefore hands over the first bill.
    if (!bills.isEmpty())
        setCurrentCell(0, 0);
}

void DayListGrid::handOver(FormBase &window, QLineEdit *referenceBox)
{
    // Taken out of the buffer first, so a second Enter with no line picked stays silent instead of
    // repeating the message.
    const QString typed = m_typed.trimmed();
    m_typed.clear();
    const int row = currentRow();
    if (row < 0) {
        if (!typed.isEmpty())
            window.context().messages.inform(
                m_day ? QStringLiteral("NO BILL HAS REF NO %1 OF %2.").arg(typed, dates::toDisplay(*m_day))
                      : QStringLiteral("NO BILL HAS REF NO %1.").arg(typed));
        return;
    }
    setCurrentCell(row, 0);
    const QTableWidgetItem *cell = item(row, 0);
    const QString reference = cell ? cell->text() : QString();
    window.context().session.CUR_REF_NO = reference;
    referenceBox->setText(reference);
    window.focusByPerson(referenceBox);
}

// Replaces Qt's own prefix search, which would stop at reference 123 when only 12 was typed.
void DayListGrid::keyboardSearch(const QString &search)
{
    m_typed += search;
    pickTyped();
}

void DayListGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Backspace) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    // With nothing typed there is nothing to take back, but pickTyped() still runs and drops a
    // line picked by arrow or mouse.
    m_typed.chop(1);
    pickTyped();
    event->accept();
}

QModelIndex DayListGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    m_typed.clear();
    return QTableWidget::moveCursor(cursorAction, modifiers);
}

void DayListGrid::mousePressEvent(QMouseEvent *event)
{
    m_typed.clear();
    QTableWidget::mousePressEvent(event);
}

void DayListGrid::pickTyped()
{
    const QString typed = m_typed.trimmed();
    for (int row = 0; !typed.isEmpty() && row < rowCount(); ++row)
        if (const QTableWidgetItem *cell = item(row, 0);
            cell && cell->text().trimmed().compare(typed, Qt::CaseInsensitive) == 0) {
            setCurrentCell(row, 0);
            return;
        }
    setCurrentCell(-1, -1);
}
