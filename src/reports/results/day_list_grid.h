#pragma once
#include <QDate>
#include <QString>
#include <optional>

class FormBase;
class QLineEdit;
class QTableWidget;
struct Context;

// The grid of a report window that lists the bills of the day in its date
// box (MF2): reference, bill date and name, one line per bill. The cell the
// cursor enters turns red; the one it leaves turns white and aligns left and
// top. The headings show only over a list of bills.
namespace day_list_grid {

// Sets up `grid`, a control of its window: three columns, nothing typed into it.
void setUp(QTableWidget *grid);

// Shows the grid and lists the bills of `day` in it: none for no day, or
// when the database fails (which is told).
void list(Context &context, QTableWidget *grid, const std::optional<QDate> &day);

// Enter on a listed bill: its reference (the cursor going to the line's
// first column) into CUR_REF_NO and the window's reference box, which takes
// the focus; leaving that box loads the bill. Nothing when no bill is listed.
void handOver(FormBase &window, QTableWidget *grid, QLineEdit *referenceBox);

} // namespace day_list_grid
