#include "data/database.h"
#include "data/log.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QUrl>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcDb, "pathlab.db")

DbError::DbError(const QString &message, const QString &detail)
    : std::runtime_error(message.toStdString()), m_message(message), m_detail(detail)
{
}

static QString nextConnectionName(const QString &role)
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("%1#%2").arg(role).arg(counter.fetchAndAddRelaxed(1));
}

bool Database::isServerUrl(const QString &location)
{
    return location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || location.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

Database::Database(const QString &location, const QString &role, bool createIfMissing)
    : m_location(location), m_connectionName(nextConnectionName(role)),
      m_engine(isServerUrl(location) ? Engine::Postgres : Engine::Sqlite)
{
    QSqlDatabase db;
    if (m_engine == Engine::Postgres) {
        const QUrl url(location);
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
        db.setHostName(url.host().isEmpty() ? QStringLiteral("localhost") : url.host());
        if (url.port() > 0)
            db.setPort(url.port());
        db.setDatabaseName(url.path().mid(1));
        db.setUserName(url.userName());
        db.setPassword(url.password());
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    } else {
        if (!createIfMissing && !QFileInfo::exists(location)) {
            QSqlDatabase::removeDatabase(m_connectionName);
            throw DbError(QStringLiteral("The database file %1 does not exist.").arg(location),
                          QStringLiteral("missing file"));
        }
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(location);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    }
    if (!db.open()) {
        const QString detail = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        qCWarning(lcDb) << "cannot open" << role << location << detail;
        throw DbError(QStringLiteral("The database %1 cannot be opened: %2").arg(location, detail), detail);
    }
    if (m_engine == Engine::Sqlite) {
        exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    } else {
        exec(QStringLiteral("SET client_min_messages TO WARNING"));
    }
}

Database::~Database()
{
    m_prepared.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen()) {
            if (m_inTransaction)
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &params)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.setForwardOnly(true);
    bool ok;
    if (params.isEmpty()) {
        ok = query.exec(sql);
    } else {
        ok = query.prepare(sql);
        if (ok) {
            for (const QVariant &value : params)
                query.addBindValue(value);
            ok = query.exec();
        }
    }
    if (!ok)
        fail(sql, params, query);
    return query;
}

void Database::fail(const QString &sql, const QVariantList &params, const QSqlQuery &query)
{
    const QString driverText = query.lastError().text();
    QStringList shown;
    for (const QVariant &value : params)
        shown << value.toString();
    const QString detail = QStringLiteral("%1 [%2] -> %3").arg(sql, shown.join(QStringLiteral(", ")), driverText);
    qCWarning(lcDb).noquote() << "statement failed:" << detail;
    throw DbError(QStringLiteral("The database could not carry out the work: %1").arg(driverText), detail);
}

QSqlQuery &Database::runPrepared(const QString &sql, const QVariantList &params)
{
    auto kept = m_prepared.find(sql);
    if (kept == m_prepared.end()) {
        QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            fail(sql, params, query);
        kept = m_prepared.emplace(sql, std::move(query)).first;
    }
    QSqlQuery &query = kept->second;
    for (qsizetype i = 0; i < params.size(); ++i)
        query.bindValue(int(i), params.at(i));
    if (!query.exec()) {
        const QSqlQuery failed = query;
        m_prepared.erase(kept);
        fail(sql, params, failed);
    }
    return query;
}

void Database::run(const QString &sql, const QVariantList &params)
{
    runPrepared(sql, params).finish();
}

// The reading statements copy their rows out, so their prepared statements
// can be kept and used again.
std::optional<QSqlRecord> Database::firstRow(const QString &sql, const QVariantList &params)
{
    QSqlQuery &query = runPrepared(sql, params);
    std::optional<QSqlRecord> row;
    if (query.next())
        row = query.record();
    query.finish();
    return row;
}

QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    QSqlQuery &query = runPrepared(sql, params);
    QVariant value;
    if (query.next())
        value = query.value(0);
    query.finish();
    return value;
}

QList<QSqlRecord> Database::rows(const QString &sql, const QVariantList &params)
{
    QSqlQuery &query = runPrepared(sql, params);
    QList<QSqlRecord> result;
    while (query.next())
        result.append(query.record());
    query.finish();
    return result;
}

bool Database::tableExists(const QString &table)
{
    if (m_engine == Engine::Sqlite)
        return scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND lower(name)=lower(?)"),
                      {table}).toInt() > 0;
    return scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                 "WHERE table_schema = current_schema() AND lower(table_name)=lower(?)"),
                  {table}).toInt() > 0;
}

void Database::begin()
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.transaction()) {
        const QString detail = db.lastError().text();
        qCWarning(lcDb) << "begin failed:" << detail;
        throw DbError(QStringLiteral("The database could not start the work: %1").arg(detail), detail);
    }
    m_inTransaction = true;
}

void Database::beginWriting()
{
    if (m_engine == Engine::Postgres) {
        // One writing transaction at a time, as SQLite has it: a lock of the
        // server's, held until the transaction ends.
        static constexpr qint64 WritingLock = 0x70617468;
        begin();
        try {
            exec(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {WritingLock});
        } catch (const DbError &) {
            rollback();
            throw;
        }
        return;
    }
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    m_inTransaction = true;
}

void Database::commit()
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    const bool ok = db.commit();
    if (!ok) {
        const QString detail = db.lastError().text();
        db.rollback();
        m_inTransaction = false;
        qCWarning(lcDb) << "commit failed:" << detail;
        throw DbError(QStringLiteral("The database could not store the work: %1").arg(detail), detail);
    }
    m_inTransaction = false;
}

void Database::rollback()
{
    if (!m_inTransaction)
        return;
    QSqlDatabase::database(m_connectionName, false).rollback();
    m_inTransaction = false;
}

Transaction::Transaction(Database &db, Mode mode) : m_db(db)
{
    if (mode == Mode::Writing)
        m_db.beginWriting();
    else
        m_db.begin();
}

Transaction::~Transaction()
{
    if (!m_done)
        m_db.rollback();
}

void Transaction::commit()
{
    m_done = true;
    m_db.commit();
}
