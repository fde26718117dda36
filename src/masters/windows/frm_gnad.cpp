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
          l.table = title_list::shape();
          return l;
      }())
{
}
