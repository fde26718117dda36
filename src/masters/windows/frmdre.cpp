#include "masters/windows/frmdre.h"

#include "data/session.h"
#include "masters/lists/doctor_list.h"

#include <QTime>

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
          return l;
      }())
{
}

master_grid::Lines FRMDRE::readTable(Database &db)
{
    return doctor_list::read(db);
}

void FRMDRE::saveLines(Database &db, const master_grid::Lines &lines)
{
    doctor_list::save(db, lines, master_grid::administratorStamp(context().session, QTime::currentTime()));
}
