#pragma once

struct Context;

// What the report windows share about the report list's hand-over.
namespace report_windows {

// Leaving a report window that the report list opened closes the report list
// and the utilities list as well; the hand-over flag is cleared either way.
void leaveReportList(Context &context);

} // namespace report_windows
