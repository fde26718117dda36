#pragma once
#include "output/printers.h"

#include <QString>
#include <functional>

class QWidget;
class Database;
struct Context;

// The layout printers of the laboratory report, by type size and by whether
// the method column prints. Each reads the print work table TEMP_DT_PRINT
// from the connection it is given and previews it (Session::PREVIEW_FLAG
// -1) or prints it. The standard type's runs are there from the start; the
// code that builds another type size's layouts registers its runs here; a
// run not registered is told to the person as not available.
namespace report_print_runs {

enum class TypeSize { Standard, Medium, Big };

// D_FT_SZ: 10 standard, 12 big, any other value medium.
TypeSize typeSizeOf(int setting);

// A run: previews or prints the report, and says what became of it.
using Run = std::function<OutputResult(Context &context, QWidget *window, Database &workTables)>;

// Registers `run`, replacing one registered before.
void add(TypeSize size, bool withMethod, Run run);
// Takes a registered run away.
void remove(TypeSize size, bool withMethod);
// The registered run; null when none.
const Run *find(TypeSize size, bool withMethod);

// The message for a run that is not there.
QString notAvailableMessage(TypeSize size, bool withMethod);

} // namespace report_print_runs
