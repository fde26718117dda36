#pragma once
#include "reports/output/lab_report_print.h"
#include "reports/report_session.h"

#include <QStringList>

class PreviewWindow;

// The report window with bill 345 (reference 12: the test `testName` for
// Mr. A. B., 45 Yrs./M) loaded, and settings for a letter-head report on one
// page. The window's test chooses the report's layout.
struct PrintSession
{
    explicit PrintSession(const QString &engine, const QString &testName = QStringLiteral("CBC"));

    // What the dispatch leaves for the print run: the chosen tests' rows in
    // TEMP_DT_PRINT (written here out of serial order); and the report's
    // note lines.
    void fillWorkTable();
    // Note line `line` of the report in the window, put in the notes window
    // the window opens.
    void setNote(int line, const QString &text);

    OutputResult print(const lab_report_print::RunDesign &design);
    OutputResult print(lab_report_layouts::MethodColumn method);

    // The one preview the window shows, if exactly one.
    PreviewWindow *onlyPreview();

    ReportSession s;
};

// The texts of the report of the work table above, in their order.
extern const QStringList reportInOrder;
