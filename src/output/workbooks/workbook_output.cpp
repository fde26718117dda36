/*
 * Saves a workbook under a name not yet taken in its folder, then opens it. The steps run in
 * order: make the folder, choose the name, write, open. A failure before the file is written ends
 * the work with saved still false, while a failed opening leaves saved true and only opened false.
 */
#include "output/workbooks/workbook_output.h"

#include "output/base/output_log.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>

bool openWithDesktop(const QUrl &file)
{
    return QDesktopServices::openUrl(file);
}

static QString freshFileName(const QDir &folder, const QString &baseName)
{
    const QString stem = baseName + QLatin1Char(' ') + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HHmmss"));
    QString name = stem + QStringLiteral(".xlsx");
    // A second file within the same second gets " (2)" before its ending, the next " (3)".
    for (int n = 2; folder.exists(name); ++n)
        name = QStringLiteral("%1 (%2).xlsx").arg(stem).arg(n);
    return folder.filePath(name);
}

WorkbookResult saveAndOpen(const Workbook &workbook, const QString &folder, const QString &baseName,
                           const std::function<void(const QString &)> &tell,
                           const std::function<bool(const QUrl &)> &open)
{
    WorkbookResult result;
    QDir dir(folder);
    // mkpath also succeeds when the folder is already there.
    if (!dir.mkpath(QStringLiteral("."))) {
        result.failure = QStringLiteral("The folder %1 could not be made.").arg(QDir::toNativeSeparators(folder));
        qCWarning(lcOutput).noquote() << result.failure;
        tell(QStringLiteral("WORKBOOK NOT SAVED : %1").arg(result.failure));
        return result;
    }
    result.path = freshFileName(dir, baseName);
    // The failure is not logged here because writeXlsx has already done so.
    if (auto failed = workbook.writeXlsx(result.path)) {
        result.failure = *failed;
        tell(QStringLiteral("WORKBOOK NOT SAVED : %1").arg(*failed));
        return result;
    }
    result.saved = true;
    result.opened = open(QUrl::fromLocalFile(result.path));
    if (!result.opened) {
        qCWarning(lcOutput).noquote() << "no program opened" << result.path;
        tell(QStringLiteral("THE WORKBOOK COULD NOT BE OPENED. IT IS SAVED AS %1").arg(QDir::toNativeSeparators(result.path)));
    }
    return result;
}
