/*
 * Hands out a new database location on each call, either a numbered file under one temporary
 * folder or a database just created on the server, and can build the schema in it. The names of
 * server databases collect in a function-local static whose destructor drops them at program exit.
 * The temporary folder is static too, so it is removed then with the files in it.
 */
#include "support/test_databases.h"

#include "data/schema.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QUrl>
#include <QUuid>

namespace test_databases {

static QString serverUrl()
{
    return qEnvironmentVariable("PATHLAB_TEST_PG");
}

QStringList engines()
{
    QStringList all{QStringLiteral("sqlite")};
    if (!serverUrl().isEmpty())
        all << QStringLiteral("postgres");
    return all;
}

QString scratchFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

// Databases created on the server by this run, dropped when it ends.
struct ServerDatabases
{
    QStringList names;
    ~ServerDatabases()
    {
        if (names.isEmpty())
            return;
        try {
            Database admin(serverUrl(), QStringLiteral("test-admin"));
            for (const QString &name : names)
                admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
        } catch (const DbError &) {
            // the server may already be gone at the end of the run
        }
    }
};

static ServerDatabases &serverDatabases()
{
    static ServerDatabases all;
    return all;
}

QString freshLocation(const QString &engine)
{
    static QAtomicInteger<int> counter;
    // A server call takes a number as well, so file names can skip: file, server, file gives
    // db0.db, then db2.db.
    const int n = counter.fetchAndAddRelaxed(1);
    if (engine == QLatin1String("postgres")) {
        const QString name = QStringLiteral("pathlab_t_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(16));
        {
            Database admin(serverUrl(), QStringLiteral("test-admin"));
            admin.exec(QStringLiteral("CREATE DATABASE %1").arg(name));
        }
        // Recorded only once CREATE DATABASE has returned, so a creation that throws leaves no
        // name to drop.
        serverDatabases().names << name;
        QUrl url(serverUrl());
        // Only the path changes; host, user and port stay those of the server's URL.
        url.setPath(QLatin1Char('/') + name);
        return url.toString();
    }
    return QDir(scratchFolder()).filePath(QStringLiteral("db%1.db").arg(n));
}

std::unique_ptr<Database> freshWithSchema(const QString &engine)
{
    auto db = std::make_unique<Database>(freshLocation(engine), QStringLiteral("test"), true);
    schema::create(*db);
    return db;
}

} // namespace test_databases
