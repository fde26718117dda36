/*
 * Runs database work on threads that each open their own connection, and turns a DbError there
 * into text for the caller, since an exception leaving a thread would end the program. atOnce
 * starts one thread for each name and then waits for them; whileAnotherDeskWrites uses two
 * semaphores to keep a writing transaction open on the other thread while the caller's work runs.
 */
#include "support/desks.h"

#include "data/database.h"

#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <memory>
#include <vector>

namespace desks {

QStringList atOnce(const QString &location, const QStringList &names,
                   const std::function<void(Database &db, const QString &name)> &work)
{
    QStringList failures;
    QMutex failuresLock;
    std::vector<std::unique_ptr<QThread>> threads;
    for (const QString &name : names)
        threads.emplace_back(QThread::create([&, name] {
            try {
                Database db(location, name);
                work(db, name);
            } catch (const DbError &error) {
                QMutexLocker lock(&failuresLock);
                failures << name + QStringLiteral(": ") + error.detail();
            }
        }));
    for (auto &thread : threads)
        thread->start();
    for (auto &thread : threads)
        if (!thread->wait(120000))
            failures << QStringLiteral("a desk did not finish");
    return failures;
}

QString whileAnotherDeskWrites(const QString &location, const std::function<void(Database &db)> &write,
                               const std::function<void()> &meanwhile)
{
    // Long enough for this desk's work to have come to the lock, far inside
    // the 10 s a save waits for one.
    constexpr int MostHeldMilliseconds = 3000;
    QSemaphore written;
    QSemaphore meanwhileEnded;
    QString failure;
    std::unique_ptr<QThread> otherDesk(QThread::create([&] {
        try {
            Database db(location, QStringLiteral("other desk"));
            Transaction tx(db, Transaction::Mode::Writing);
            write(db);
            written.release();
            // Goes on to commit when the caller's work has ended or after 3 s, whichever comes
            // first, so work that itself waits for this transaction is not stuck.
            meanwhileEnded.tryAcquire(1, MostHeldMilliseconds);
            tx.commit();
        } catch (const DbError &error) {
            failure = error.detail();
            // Without this release, a failure before or during the write would leave the caller
            // waiting for ever in acquire().
            written.release();
        }
    }));
    otherDesk->start();
    written.acquire();
    meanwhile();
    meanwhileEnded.release();
    if (!otherDesk->wait(120000))
        return QStringLiteral("the other desk did not finish");
    return failure;
}

} // namespace desks
