/*
 * Runs the dues list window: it sets up the grid and the date boxes, fills the grid for the chosen
 * range and handles the keys typed in the date boxes. load() puts today in both boxes and calls
 * SLRCAL(), which Enter in the "TO" box calls again. SLRCAL() also records the listed range in
 * m_listed, from which the printed title is made.
 */
#include "registers/dues/frmdulist.h"

#include "common/dates.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "registers/dues/dues_list.h"
#include "registers/bills/register_range.h"
#include "registers/shared/register_controls.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/quick_date_box.h"
#include "ui/window_directory.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Serves both as the grid's line count and as the limit on the rows SLRCAL() writes.
constexpr int GridLines = 5999;

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

FRMDULIST::FRMDULIST(Context &context) : FormBase(context, QStringLiteral("FRMDULIST"))
{
    // Must come first: the grid editor, the quick date box and the connections below use the
    // widgets it creates.
    buildControls();
    installConventions();
    GridCellEditor::Config config;
    config.lines = GridLines;
    config.columns = dues_list::Columns;
    m_grid = new GridCellEditor(MF3, new QLineEdit(this), config);
    m_grid->setKeyGuard(register_controls::gridMoveKey);
    m_grid->setKeyAction(Qt::Key_F10, [this] { focusByPerson(Command2); });
    m_grid->setColumnWidths({600, 1000, 1500, 3000, 1900, 1000, 1000, 1000, 1000, 1800, 1500, 1500});
    m_dates = new QuickDateBox(TXTRDTW, TXTDT1, TXTDT1, context.messages);
    m_dates->dropOnLeave();
    setTabOrders();
    setPlacement({1, 1, 12000, 18000});

    // Enter in TXTDT1 moves on to txtdt2; Enter in txtdt2 is taken by keyPressOn(), which lists
    // the range.
    setEnterNext(TXTDT1, txtdt2);
    setQuitButton(Command2, QuitAnswers::Click);
    setHome([this] { this->context().windows.show(QStringLiteral("FRMUT")); });
    connect(Command1, &QPushButton::clicked, this, &FRMDULIST::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &FRMDULIST::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &FRMDULIST::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &FRMDULIST::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &FRMDULIST::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &FRMDULIST::Command7_Click);
}

void FRMDULIST::load()
{
    const QString today = dates::toDisplay(QDate::currentDate());
    TXTDT1->setText(today);
    txtdt2->setText(today);
    TXTRDTW->clear();
    TXTRDTW->hide();
    TXTDT1->show();
    txtdt2->show();
    m_grid->clearLines();
    m_grid->setLineCount(GridLines);
    m_grid->setHeadings(dues_list::headings());
    m_grid->numberLines();
    m_grid->startOver();
    // Comes after the dates are set, since it reads the range from the two boxes.
    SLRCAL();
    TXTDT1->setFocus(Qt::OtherFocusReason);
}

void FRMDULIST::SLRCAL()
{
    Context &c = context();
    const auto range = register_range::take(c, TXTDT1, txtdt2);
    // Without a usable range the grid and m_listed both stay as they were, so they still belong
    // together.
    if (!range)
        return;
    m_listed = *range;
    // Cleared before the read: if reading throws, no rows of the former range are left standing
    // under the new one.
    m_grid->clearLines();
    guarded(c.messages, [&] {
        const QList<QStringList> rows = dues_list::list(c.databases.main(), range->from, range->to);
        for (int row = 0; row < rows.size() && row < GridLines; ++row)
            for (int column = 0; column < dues_list::Columns; ++column)
                if (!rows[row][column].isEmpty())
                    m_grid->setText(row + 1, column + 1, rows[row][column]);
    });
}

bool FRMDULIST::keyPressOn(QWidget *control, QKeyEvent *event)
{
    if (control == txtdt2 && isEnter(event)) {
        SLRCAL();
        return true;
    }
    // Enter is left out here so that in TXTDT1 it reaches the return of false and the usual Enter
    // handling. The typed text goes along to the quick date box, so the key that opens it is not
    // lost.
    if ((control == TXTDT1 || control == txtdt2) && !isEnter(event) && QuickDateBox::opensOn(*event)) {
        auto *dateBox = static_cast<QLineEdit *>(control);
        m_dates->openOver(dateBox, dateBox, event->text());
        return true;
    }
    return false;
}
