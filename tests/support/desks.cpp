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
    QSemaphore written;
    QString failure;
    std::unique_ptr<QThread> otherDesk(QThread::create([&] {
        try {
            Database db(location, QStringLiteral("other desk"));
            Transaction tx(db, Transaction::Mode::Writing);
            write(db);
            written.release();
            QThread::msleep(400);
            tx.commit();
        } catch (const DbError &error) {
            failure = error.detail();
            written.release();
        }
    }));
    otherDesk->start();
    written.acquire();
    meanwhile();
    if (!otherDesk->wait(30000))
        return QStringLiteral("the other desk did not finish");
    return failure;
}

} // namespace desks
