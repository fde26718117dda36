#include "reports/results/day_list_grid.h"

#include "data/database_roles.h"
#include "data/session.h"
#include "reports/results/day_list.h"
#include "ui/form_base.h"
#include "ui/guarded.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace day_list_grid {

void setUp(QTableWidget *grid)
{
    grid->setColumnCount(3);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setTabKeyNavigation(false);
    grid->setColumnWidth(2, FormBase::twipsToPixels(4000, grid->logicalDpiX()));
    const QString style = QStringLiteral("QHeaderView::section { background-color: rgb(0, 255, 0); }");
    grid->horizontalHeader()->setStyleSheet(style);
    grid->verticalHeader()->setStyleSheet(style);
    QObject::connect(grid, &QTableWidget::currentCellChanged, grid,
                     [grid](int row, int column, int previousRow, int previousColumn) {
                         if (QTableWidgetItem *left = grid->item(previousRow, previousColumn)) {
                             left->setBackground(FormBase::White);
                             left->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
                         }
                         if (QTableWidgetItem *entered = grid->item(row, column))
                             entered->setBackground(FormBase::FocusRed);
                     });
}

void list(Context &context, QTableWidget *grid, const std::optional<QDate> &day)
{
    grid->show();
    grid->raise();
    grid->clearContents();
    grid->setRowCount(0);
    QList<day_list::Bill> bills;
    if (day && !guarded(context.messages, [&] { bills = day_list::billsOf(context.databases.main(), *day); }))
        bills.clear();
    grid->setHorizontalHeaderLabels(bills.isEmpty() ? QStringList{QString(), QString(), QString()}
                                                    : QStringList{QStringLiteral("REF. NO"), QStringLiteral("DATE"),
                                                                  QStringLiteral("NAME")});
    grid->setRowCount(int(bills.size()));
    for (int row = 0; row < bills.size(); ++row) {
        const day_list::Bill &bill = bills.at(row);
        const QStringList cells{bill.reference, bill.date, bill.name};
        for (int column = 0; column < cells.size(); ++column) {
            auto *cell = new QTableWidgetItem(cells.at(column));
            cell->setFlags(Qt::ItemIsEnabled);
            cell->setBackground(FormBase::White);
            grid->setItem(row, column, cell);
        }
        grid->setVerticalHeaderItem(row, new QTableWidgetItem(QString()));
    }
    if (!bills.isEmpty())
        grid->setCurrentCell(0, 0);
}

void handOver(FormBase &window, QTableWidget *grid, QLineEdit *referenceBox)
{
    const int row = grid->currentRow();
    if (row < 0)
        return;
    grid->setCurrentCell(row, 0);
    const QTableWidgetItem *cell = grid->item(row, 0);
    const QString reference = cell ? cell->text() : QString();
    window.context().session.CUR_REF_NO = reference;
    referenceBox->setText(reference);
    window.focusByPerson(referenceBox);
}

} // namespace day_list_grid
