#include "masters/windows/frm_gpad.h"

#include "masters/lists/test_group_list.h"

FRM_GPAD::FRM_GPAD(Context &context)
    : GridMasterForm(context, [] {
          Layout l;
          l.name = QStringLiteral("FRM_GPAD");
          l.caption = QStringLiteral("TEST GROUP ADD");
          l.saved = QStringLiteral("TEST GROUPS");
          l.saveCaption = QStringLiteral("SAVE ");
          l.lines = 499;
          l.headings = {QStringLiteral("TEST GROUP NAME"), QStringLiteral("TEST GROU CODE"), QStringLiteral("GROUP SL"),
                        QStringLiteral("PRINT VALUE")};
          l.widths = {500, 4000, 700, 700, 4000};
          l.lineKeys = true;
          l.marker = master_grid::EndMarker{1, {QStringLiteral("END"), QStringLiteral("end")}};
          l.staysOpenAtMarker = true;
          l.tabOrder = Layout::TabOrder::BoxGridQuitSave;
          l.table = test_group_list::shape();
          return l;
      }())
{
}
