/*
 * Wraps the lock's own waiting in a callback that keeps the user interface alive and decides
 * whether to go on. A short wait passes unseen; a longer one gets a window with a button to stop
 * it.
 */
#include "app/other_copy_wait.h"

#include "data/program_database_lock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <memory>

namespace other_copy_wait {

namespace {

// How long the wait goes on before the window shows.
constexpr qint64 MomentMilliseconds = 1000;

} // namespace

bool take(ProgramDatabaseLock &lock, const QString &path, std::chrono::milliseconds bound)
{
    std::unique_ptr<QProgressDialog> window;
    QElapsedTimer waited;
    waited.start();
    // Returning false from the callback ends the wait. With the limit at 1000 ms, a wait of 400 ms
    // shows no window.
    return lock.take(bound, [&] {
        if (!window && waited.elapsed() >= MomentMilliseconds) {
            // The range 0 to 0 makes the bar a busy indicator, as no progress is known.
            window = std::make_unique<QProgressDialog>(
                QStringLiteral("Another copy of the program is making the program database %1. This copy opens it "
                               "as soon as that is done.")
                    .arg(path),
                QStringLiteral("Stop waiting"), 0, 0);
            window->setWindowTitle(QCoreApplication::applicationName());
            window->setMinimumDuration(0);
            window->show();
        }
        // Without this the window would not be drawn and its button could not be pressed.
        QCoreApplication::processEvents();
        return !(window && window->wasCanceled());
    });
}

QString anotherCopyIsStarting(const QString &path)
{
    return QStringLiteral("Another copy of the program is starting on this data folder and making its program "
                          "database %1; this copy ends. Wait until that copy shows its login, then start the "
                          "program again if a second copy is needed.")
        .arg(path);
}

} // namespace other_copy_wait
