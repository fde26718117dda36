/*
 * Runs a workbook maker against the main database, saves and opens what it gives, and tells the
 * person how it went. The book and the outcome of the guarded block outlive that block, so the
 * word for an empty result comes after the progress dialog has gone.
 */
#include "registers/workbooks/workbook_run.h"

#include "data/database_roles.h"
#include "output/workbooks/workbook_output.h"
#include "registers/workbooks/purchase_sheets.h"
#include "registers/workbooks/work_progress.h"
#include "ui/context.h"
#include "ui/guarded.h"
#include "ui/message_service.h"

#include <QDir>

namespace workbook_run {

void write(Context &context, QWidget *window, const QString &baseName, const QString &empty, const Make &make,
           const Open &open)
{
    std::optional<Workbook> book;
    const bool read = guarded(context.messages, [&] {
        // Held in an optional so that the message callback can take the dialog down early; on a
        // return or an exception it goes with the scope.
        std::optional<WorkProgress> progress(std::in_place, window, QStringLiteral("READING THE BILLS"));
        book = make(context.databases.main(),
                    [&progress] { progress->advance(); });
        if (!book)
            return;
        progress->finishing(QStringLiteral("WRITING THE WORKBOOK"));
        // What the person is told comes once the work is over.
        saveAndOpen(*book, QDir(context.databases.dataFolder()).filePath(QStringLiteral("output")), baseName,
                    [&](const QString &text) {
                        progress.reset();
                        context.messages.inform(text);
                    },
                    open);
    });
    // A failure and an empty result both leave book unset; read tells them apart.
    if (read && !book && !empty.isEmpty())
        context.messages.inform(empty);
}

void writeBlankSheet(Context &context, QWidget *window, const Open &open)
{
    write(context, window, QStringLiteral("AS21"), QString(), [](Database &, const register_workbooks::Progress &) {
        return std::optional<Workbook>(purchase_sheets::cleared());
    }, open);
}

} // namespace workbook_run
