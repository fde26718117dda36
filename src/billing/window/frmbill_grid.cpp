// The bill grid MF2: its keys, the row check, the line delete and the total.
#include "billing/window/frmbill.h"

#include "billing/bill/bill_totals.h"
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

const QColor Black(0, 0, 0);

} // namespace

void FRMBILL::setUpGrid()
{
    // The saved-bill windows go on to the next line from the amount; the
    // columns after the doctor's percent carry the loaded line's values unseen.
    setUpBillGrid(Columns, billingFields() ? TCode : Amount);
    if (!billingFields())
        for (int column = DoctorPercent + 1; column <= Columns; ++column)
            MF2->setColumnHidden(column - 1, true);
    setEndMark(m_design.endMarkMessage, m_design.endMarkKeyGoesOn);
    // The edit windows type Escape on the grid as a character and mark no lines.
    if (newBills()) {
        m_grid->setKeyAction(Qt::Key_Escape, [this] { ES_CALL2(); });
        m_grid->setKeyAction(Qt::Key_F12, [this] { markLine(); });
    }
}





// F2: on to the discount box, or in new bills of the proposal mode to the sales person.
void FRMBILL::leaveGrid()
{
    if (!newBills()) {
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


void FRMBILL::linesChanged()
{
    messageFollowsTests();
}

void FRMBILL::TOTCAL()
{
    const bill_totals::Gross gross = sumLines();
    m_totalTyped = false; // the grid's sum replaces a typed total
    showGross(gross);
    placeAfterSum(gross);
}


