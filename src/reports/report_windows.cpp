/*
 * Closes the report list and the utilities list behind a report window being left, and resets the
 * session flag that says the list opened it.
 */
#include "reports/report_windows.h"

#include "data/session.h"
#include "ui/context.h"
#include "ui/form_base.h"
#include "ui/window_directory.h"

namespace report_windows {

void leaveReportList(Context &context)
{
    if (context.session.FROM_REPORT_LIST) {
        for (const char *name : {"FRMRPL", "FRMUT"})
            if (FormBase *window = context.windows.existing(QString::fromLatin1(name)))
                window->quitForm();
    }
    context.session.FROM_REPORT_LIST = false;
}

} // namespace report_windows
