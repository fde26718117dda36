/*
 * Hands GridMasterForm a layout for 500 lines of specimen names, with the table shape taken from
 * specimen_list; the window adds no behaviour of its own.
 */
#include "masters/windows/frmspd.h"

#include "masters/lists/specimen_list.h"

FRMSPD::FRMSPD(Context &context)
    : GridMasterForm(context, [] {
          Layout l;
          l.name = QStringLiteral("FRMSPD");
          l.caption = QStringLiteral("Form2");
          l.saved = QStringLiteral("SPECIMENS");
          l.lines = 500;
          l.headings = {QString()};
          l.widths = {500, 2000};
          l.firstFocusRowOnly = true;
          l.hints = keyHints();
          l.table = specimen_list::shape();
          return l;
      }())
{
}
