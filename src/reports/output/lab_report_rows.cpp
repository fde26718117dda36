/*
 * Closes a report's rows for printing and pads a short report with blanks, keeping a line count
 * beside the real number of rows.
 */
#include "reports/output/lab_report_rows.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReportRows, "pathlab.reports.rows")

namespace lab_report_rows {

namespace {

const QString Description = QStringLiteral("DESCRIPTION");
const QString Result = QStringLiteral("TEST_V");

// Appends a row with no values and says where it is.
int appendBlank(ReportRows &rows)
{
    rows.appendNamed({});
    return rows.count() - 1;
}

} // namespace

Completed complete(ReportRows rows, const std::array<QString, 11> &notes, const QString &testName,
                   qint32 linesPerPage)
{
    // Five rows without notes end at a count of 8, the true number of rows; a comment block also
    // adds two blank rows that are not counted.
    qint32 count = 1 + rows.count();
    appendBlank(rows);
    int current = appendBlank(rows);
    if (!notes[1].trimmed().isEmpty()) {
        rows.setValue(current, Description, CommentsHeading);
        for (size_t n = 1; n < notes.size(); ++n) {
            if (notes[n].trimmed().isEmpty())
                continue;
            rows.setValue(appendBlank(rows), Description, notes[n]);
            ++count;
        }
        appendBlank(rows);
        current = appendBlank(rows);
    }
    ++count;
    rows.setValue(current, Result, EndOfReport);
    appendBlank(rows);
    ++count;

    qint32 lineCount = count;
    qint32 target = linesPerPage;
    if (testName == LipidProfile) {
        lineCount += 10;
        target = LipidProfileLines;
    }
    if (target > MostFilledLines) {
        qCWarning(lcReportRows) << "lines per page" << target << "taken as" << MostFilledLines;
        target = MostFilledLines;
    }
    // The fill runs one past the target: a count of 8 with a target of 20 gets 13 blank rows and
    // ends at 21, while a count already at 20 gets none.
    if (lineCount < target) {
        while (lineCount <= target) {
            appendBlank(rows);
            ++lineCount;
        }
    }
    return {std::move(rows), lineCount};
}

} // namespace lab_report_rows
