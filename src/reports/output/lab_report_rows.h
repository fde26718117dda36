#pragma once
#include "output/layouts/report_rows.h"

#include <QString>
#include <array>

// The print work table's rows completed for the page: two spacer rows, the
// comment block of the note lines, the end-of-report line, a trailer, and
// blank rows that fill a short report to a page.
namespace lab_report_rows {

inline const QString EndOfReport = QStringLiteral("......End of Report.......");
inline const QString CommentsHeading = QStringLiteral("COMMENTS :-");
inline const QString LipidProfile = QStringLiteral("LIPID PROFILE");
constexpr qint32 LipidProfileLines = 21;
// No fill reaches past this many lines, whatever the lines-per-page setting.
constexpr qint32 MostFilledLines = 1000;

struct Completed
{
    ReportRows rows;
    qint32 lineCount = 0; // the count the fill reached (LINE_COUNT)
};

// `notes` are the report's note lines 1..10 at [1]..[10], as stored. The comment
// block prints only when the first note line holds text. `testName` is
// PICK_TEXT untrimmed: exactly "LIPID PROFILE" fills to 21 counted lines
// (the count raised by 10 first), any other name to `linesPerPage` (DBDL).
Completed complete(ReportRows rows, const std::array<QString, 11> &notes, const QString &testName,
                   qint32 linesPerPage);

} // namespace lab_report_rows
