#pragma once
#include <QDate>
#include <QString>
#include <optional>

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

// The day a masked date box shows (its blanks left out); nothing when it
// shows no date.
std::optional<QDate> dayIn(const QLineEdit *dateBox);

// Shows the grid and lists the bills of `day` in it: none for no day, or
// when the database fails (which is told).
void list(Context &context, QTableWidget *grid, const std::optional<QDate> &day);

// The reference of the line the cursor is on, the cursor going to its first
// column; nothing when the grid lists no bill.
std::optional<QString> takeReference(QTableWidget *grid);

} // namespace day_list_grid
