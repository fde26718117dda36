#pragma once
#include "output/workbooks/workbook.h"

#include <QUrl>
#include <functional>

struct WorkbookResult
{
    bool saved = false;
    bool opened = false;
    QString path;    // the file written
    QString failure;
};

// Opens a file with the desktop's program for its kind.
bool openWithDesktop(const QUrl &file);

// Saves the workbook as a new .xlsx file in `folder` (made when missing),
// named `baseName` with the date and time, and opens it with `open`. When
// saving fails the person is told why; when opening fails, where the file is.
WorkbookResult saveAndOpen(const Workbook &workbook, const QString &folder, const QString &baseName,
                           const std::function<void(const QString &)> &tell,
                           const std::function<bool(const QUrl &)> &open = openWithDesktop);
