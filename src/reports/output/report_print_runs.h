#pragma once
#include "output/print/printers.h"
#include "reports/output/lab_report_layouts.h"

#include <QString>
#include <functional>

class QWidget;
class Database;
struct Context;

// The runs that print the laboratory report on its layouts, one for each
// layout set (type size, with or without the method column). Each reads the
// print work table TEMP_DT_PRINT from the connection it is given and previews
// it (Session::PREVIEW_FLAG -1) or prints it. Every set starts with its own
// run; a run can be put in another's place, and a set without a run is told
// to the person as not available.
namespace report_print_runs {

using lab_report_layouts::LayoutSet;

// A run: previews or prints the report, and says what became of it.
using Run = std::function<OutputResult(Context &context, QWidget *window, Database &workTables)>;

// Puts `run` in the place of the set's run.
void add(LayoutSet set, Run run);
// Takes the set's run away.
void remove(LayoutSet set);
// The set's run; null when none.
const Run *find(LayoutSet set);

// The message for a run that is not there.
QString notAvailableMessage(LayoutSet set);

} // namespace report_print_runs
