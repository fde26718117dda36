/*
 * Lets a valid saved day earlier than the bill's, or beside an invalid bill day, start the range.
 */
#include "reports/saved/report_days.h"

namespace report_days {

Days ofBill(const QDate &billDay, const std::optional<QDate> &savedDay)
{
    if (savedDay && savedDay->isValid() && (!billDay.isValid() || *savedDay < billDay))
        return {*savedDay};
    return {billDay};
}

} // namespace report_days
