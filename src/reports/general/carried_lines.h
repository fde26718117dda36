#pragma once
#include "reports/general/general_report_screen.h"
#include "reports/saved/report_owner.h"

#include <QString>
#include <optional>

namespace general_report {

// Whose report the general report window's lines are. A bill loaded with no
// report of its own keeps the lines shown; where they are another bill's
// report, the person is told whose, once for each bill they stay on. The
// lines are a bill's report once its saved report is shown or stored; the
// test's own lines, and the lines NEXT empties, are nobody's.
class CarriedLines
{
public:
    // The lines shown are the report of `owner`'s bill, for the patient
    // named in it as shown.
    void belongTo(const report_owner::Owner &owner);
    // The lines shown are nobody's report.
    void clear();
    // The person knows already whose lines bill `billNumber` is shown with:
    // he chose to show them on it.
    void told(qint64 billNumber);
    // What to tell when bill `shown` is loaded without a report of its own
    // and keeps `lines`: whose report they are, when another bill's with a
    // description or value written, not told for `shown` yet; otherwise empty.
    QString carriedTo(const report_owner::Owner &shown, const QList<GridLine> &lines);

private:
    std::optional<report_owner::Owner> m_owner;
    qint64 m_toldOn = 0; // the bill last told of, or shown with them by the person's choice
};

} // namespace general_report
