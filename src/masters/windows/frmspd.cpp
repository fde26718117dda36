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
          return l;
      }())
{
}

master_grid::Lines FRMSPD::readTable(Database &db)
{
    return specimen_list::read(db);
}

void FRMSPD::saveLines(Database &db, const master_grid::Lines &lines)
{
    specimen_list::save(db, lines);
}
