/*
 * Keeps track of whose report the lines on screen are, and words the notice for a bill that is
 * shown with another bill's lines. The window names the owner or clears it as reports come and go.
 * On loading a bill without a report it asks for the notice, and asking also marks that bill as
 * told.
 */
#include "reports/general/carried_lines.h"

#include "common/dates.h"

namespace general_report {

namespace {

bool holdText(const QList<GridLine> &lines)
{
    // Only description and value count; cells of mere blanks do not.
    for (const GridLine &line : lines)
        for (const QString &text : {line[1], line[2]})
            if (!text.trimmed().isEmpty())
                return true;
    return false;
}

} // namespace

void CarriedLines::belongTo(const report_owner::Owner &owner)
{
    m_owner = owner;
    m_toldOn = owner.billNumber;
}

void CarriedLines::clear()
{
    m_owner.reset();
    m_toldOn = 0;
}

void CarriedLines::told(qint64 billNumber)
{
    m_toldOn = billNumber;
}

QString CarriedLines::carriedTo(const report_owner::Owner &shown, const QList<GridLine> &lines)
{
    if (!m_owner || shown.billNumber == m_owner->billNumber || shown.billNumber == m_toldOn || !holdText(lines))
        return {};
    m_toldOn = shown.billNumber;
    return QStringLiteral("THE LINES SHOWN ARE THE REPORT OF %1, REF NO %2 OF %3. THIS BILL HAS NO REPORT SAVED: "
                          "THE LINES STAY ON SCREEN FOR IT UNTIL NEXT CLEARS THEM.")
        .arg(m_owner->name.trimmed())
        .arg(m_owner->reference)
        .arg(dates::toDisplay(m_owner->day));
}

} // namespace general_report
