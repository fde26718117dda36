#pragma once
#include "reports/report_list_search.h"

#include <QString>
#include <optional>

struct Context;
struct Session;

// What the report windows share about the report list's hand-over.
namespace report_windows {

// The patient of a report list line, as the report window it opens takes it.
struct HandedPatient
{
    QString reference;
    QString name;
    QString age;
    QString doctor;
    std::optional<report_list_search::Bill> bill; // the line's bill, when it has one
};

// Enter on a report list line: the line's reference, and its name and bill
// when it belongs to one, handed to the report window it opens; the other
// patient carriers, which hold an earlier patient, emptied.
void handOverLine(Session &session, const QString &reference, const QString &name,
                  const std::optional<report_list_search::Bill> &bill);

// The patient the report list handed over, when it opened the window;
// nothing otherwise: a window opened afresh shows no patient.
std::optional<HandedPatient> handedPatient(const Session &session);

// Leaving a report window that the report list opened closes the report list
// and the utilities list as well; the hand-over flag is cleared either way.
void leaveReportList(Context &context);

} // namespace report_windows
