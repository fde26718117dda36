#include "masters/windows/frmdre.h"

#include "masters/lists/doctor_list.h"

FRMDRE::FRMDRE(Context &context)
    : GridMasterForm(context, [] {
          Layout l;
          l.name = QStringLiteral("FRMDRE");
          l.caption = QStringLiteral("DOCTOR DETAILS MODIFY");
          l.saved = QStringLiteral("DOCTOR DETAILS");
          l.lines = 999;
          l.headings = {QStringLiteral("SN"), QStringLiteral("DOCTOR NAME"), QStringLiteral("PERCENT")};
          l.widths = {500, 1000, 4000};
          l.hints = keyHints();
          l.table = doctor_list::shape();
          return l;
      }())
{
}
