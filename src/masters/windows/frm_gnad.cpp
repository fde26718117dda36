#include "masters/windows/frm_gnad.h"

#include "masters/lists/title_list.h"

FRM_GNAD::FRM_GNAD(Context &context)
    : GridMasterForm(context, [] {
          Layout l;
          l.name = QStringLiteral("FRM_GNAD");
          l.caption = QStringLiteral("GENDER ADD");
          l.saved = QStringLiteral("TITLES AND GENDERS");
          l.lines = 999;
          l.headings = {QStringLiteral("GENDER"), QStringLiteral("DESC"), QStringLiteral("ORDER")};
          l.widths = {500, 1000, 4000};
          l.marker = master_grid::EndMarker{2, {QStringLiteral("END")}};
          l.tabOrder = Layout::TabOrder::GridQuitSaveBox;
          return l;
      }())
{
}

master_grid::Lines FRM_GNAD::readTable(Database &db)
{
    return title_list::read(db);
}

void FRM_GNAD::saveLines(Database &db, const master_grid::Lines &lines)
{
    title_list::save(db, lines);
}
