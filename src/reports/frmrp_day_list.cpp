// The date box, the day list of that date's bills, and picking a bill from it.
#include "reports/frmrp.h"

#include "common/dates.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "reports/day_list.h"
#include "ui/guarded.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

// The date box's date; nothing when it holds none.
std::optional<QDate> FRMRP::dayInDateBox() const
{
    // The text is read as shown and every blank in it is removed, so a date displayed as "05 / 03
    // / 2024" reaches the parser as "05/03/2024".
    QString text = TXTRDT->displayText();
    text.remove(QLatin1Char(' '));
    return dates::parseDayMonthYear(text);
}

// Returns true when the key has been used up here; false leaves it to whoever called.
bool FRMRP::dayListKey(QWidget *control, QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (control == TXTRDT) {
        if (enter) {
            // The list is filled before it takes the focus. m_leaveHandled is raised just for the
            // focus move and must be lowered again at once, or later moves would pass as handled
            // too.
            datamf2();
            m_leaveHandled = true;
            focusByPerson(MF2);
            m_leaveHandled = false;
            return true;
        }
        if (event->key() == Qt::Key_F7) {
            context().session.SESSION_START = 0;
            TXTRDT->clear();
            return true;
        }
        return false;
    }
    if (control == MF2 && enter) {
        takeDayListEntry();
        return true;
    }
    return false;
}

// Enter on a listed bill hands its reference to the reference box; leaving that box loads it.
void FRMRP::takeDayListEntry()
{
    // With no current cell, as in an empty list, the row is -1 and Enter does nothing.
    const int row = MF2->currentRow();
    if (row < 0)
        return;
    MF2->setCurrentCell(row, 0);
    const QTableWidgetItem *cell = MF2->item(row, 0);
    const QString reference = cell ? cell->text() : QString();
    // Session and box both carry the reference before the focus moves, so whatever runs on that
    // move finds the new one.
    context().session.CUR_REF_NO = reference;
    TXTREF->setText(reference);
    focusByPerson(TXTREF);
}

// Rebuilds the list from nothing. No date, a failed read and a day without bills all end alike: no
// rows and blank headings.
void FRMRP::datamf2()
{
    Context &c = context();
    MF2->show();
    MF2->raise();
    MF2->clearContents();
    MF2->setRowCount(0);
    QList<day_list::Bill> bills;
    const std::optional<QDate> day = dayInDateBox();
    if (day && !guarded(c.messages, [&] { bills = day_list::billsOf(c.databases.main(), *day); }))
        bills.clear();
    // clearContents leaves the headings standing, so they are set on each run, blank ones
    // included.
    MF2->setHorizontalHeaderLabels(bills.isEmpty() ? QStringList{QString(), QString(), QString()}
                                                   : QStringList{QStringLiteral("REF. NO"), QStringLiteral("DATE"),
                                                                 QStringLiteral("NAME")});
    MF2->setRowCount(int(bills.size()));
    for (int row = 0; row < bills.size(); ++row) {
        const day_list::Bill &bill = bills.at(row);
        const QStringList cells{bill.reference, bill.date, bill.name};
        for (int column = 0; column < cells.size(); ++column) {
            auto *cell = new QTableWidgetItem(cells.at(column));
            // Enabled without the editable or selectable flag: a cell can be current but not typed
            // in.
            cell->setFlags(Qt::ItemIsEnabled);
            cell->setBackground(FormBase::White);
            MF2->setItem(row, column, cell);
        }
        MF2->setVerticalHeaderItem(row, new QTableWidgetItem(QString()));
    }
    // Enter then picks the first bill without a further key.
    if (!bills.isEmpty())
        MF2->setCurrentCell(0, 0);
}
