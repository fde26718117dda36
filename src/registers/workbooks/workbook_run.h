#pragma once
#include "output/workbooks/workbook.h"
#include "registers/workbooks/register_workbooks.h"

#include <QUrl>
#include <functional>
#include <optional>

class Database;
class QWidget;
struct Context;

// How the registers' windows write a workbook.
namespace workbook_run {

using Make = std::function<std::optional<Workbook>(Database &, const register_workbooks::Progress &)>;
using Open = std::function<bool(const QUrl &)>;

// Makes a workbook from the main database under a progress dialog over
// `window`, saves it in the data folder's output folder as `baseName` with
// the date and time, and opens it with `open`. When `make` gives nothing,
// `empty` is told (unless it is empty); a database failure is told.
void write(Context &context, QWidget *window, const QString &baseName, const QString &empty, const Make &make,
           const Open &open);

// A blank "AS21" sheet: rows 1 to 200 of columns 1 to 6 emptied in arial 10.
void writeBlankSheet(Context &context, QWidget *window, const Open &open);

} // namespace workbook_run
