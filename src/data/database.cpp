#include "data/database.h"
#include "data/log.h"
#include "data/open_database_files.h"
#include "data/open_failure.h"
#include "data/sqlite_row_bytes.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>
#include <cmath>
#include <cstring>
#include <utility>

Q_LOGGING_CATEGORY(lcDb, "pathlab.db")

using open_failure::Kind;

DbError::DbError(const QString &message, const QString &detail, bool repeated)
    : std::runtime_error(message.toStdString()), m_message(message), m_detail(detail), m_repeated(repeated)
{
}

static QString nextConnectionName(const QString &role)
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("%1#%2").arg(role).arg(counter.fetchAndAddRelaxed(1));
}

// The kind of each bound value, for the log: never the values themselves.
static QString kindsOf(const QVariantList &params)
{
    QStringList kinds;
    for (const QVariant &value : params) {
        if (value.isNull())
            kinds << QStringLiteral("null");
        else if (value.typeId() == QMetaType::QString)
            kinds << QStringLiteral("text(%1)").arg(value.toString().size());
        else
            kinds << QString::fromLatin1(value.typeName());
    }
    return kinds.join(QStringLiteral(", "));
}

bool Database::isServerUrl(const QString &location)
{
    return location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || location.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

Database::Database(const QString &location, const QString &role, Opening opening)
    : m_location(location), m_role(role), m_connectionName(nextConnectionName(role)),
      m_engine(isServerUrl(location) ? Engine::Postgres : Engine::Sqlite), m_opening(opening)
{
    if (m_engine == Engine::Postgres) {
        const QUrl url(location);
        if (!url.password().isEmpty() || QUrlQuery(url).hasQueryItem(QStringLiteral("password")))
            throw open_failure::error(Kind::PasswordInAddress, role, location, QStringLiteral("password in address"));
        connect();
    } else {
        const bool existed = QFileInfo::exists(location);
        if (!existed && opening != Opening::Create)
            throw open_failure::error(Kind::Missing, role, location, QStringLiteral("no such file"));
        connect();
        try {
            checkFile(existed);
        } catch (...) {
            disconnect();
            throw;
        }
    }
    try {
        prepareSession();
    } catch (...) {
        disconnect();
        throw;
    }
}

Database::~Database()
{
    keepStatistics();
    disconnect();
}

void Database::keepStatistics()
{
    // SQLite gathers the statistics its planner chooses indexes by only when
    // asked: at the close, on the tables this connection's statements used
    // whose statistics are missing or out of date, each on a bounded sample so
    // that a close stays quick on any size. A server's own background work
    // keeps them there.
    if (m_engine != Engine::Sqlite || m_inTransaction)
        return;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isOpen())
        return;
    QSqlQuery query(db);
    for (const char *step : {"PRAGMA analysis_limit = 1000", "PRAGMA optimize"})
        if (!query.exec(QString::fromLatin1(step))) {
            qCInfo(lcDb).noquote() << "statistics of the" << m_role << "database not brought up to date:"
                                   << query.lastError().text();
            return;
        }
}

void Database::connect()
{
    QSqlDatabase db;
    if (m_engine == Engine::Postgres) {
        const QUrl url(m_location);
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
        db.setHostName(url.host().isEmpty() ? QStringLiteral("localhost") : url.host());
        if (url.port() > 0)
            db.setPort(url.port());
        db.setDatabaseName(url.path().mid(1));
        db.setUserName(url.userName());
        // No password is given: the server's client library takes it from
        // PGPASSWORD or the password file (~/.pgpass). A server that does not
        // answer is given up after a few seconds, not left to freeze the window.
        db.setConnectOptions(QStringLiteral("connect_timeout=3"));
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(m_location);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    }
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        qCWarning(lcDb).noquote() << "cannot open the" << m_role << "database"
                                  << open_failure::shownLocation(m_location) << ":" << error.text();
        throw open_failure::error(open_failure::classify(m_engine, error, m_location), m_role, m_location, error.text());
    }
    if (m_engine == Engine::Sqlite) {
        open_database_files::opened(m_location);
        m_registered = true;
    }
}

void Database::disconnect()
{
    m_prepared.clear();
    ++m_connectionGeneration;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen()) {
            if (m_inTransaction)
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    if (m_registered)
        open_database_files::closed(m_location);
    m_registered = false;
    m_inTransaction = false;
    m_transactionId = 0;
}

// Runs a statement of the opening steps; a failure is a failure to open.
static QVariant openingStep(const QString &connection, const QString &sql, Engine engine, const QString &role,
                            const QString &location, QStringList *column = nullptr)
{
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (!query.exec(sql)) {
        const QSqlError error = query.lastError();
        qCWarning(lcDb).noquote() << "cannot open the" << role << "database" << open_failure::shownLocation(location)
                                  << ":" << sql << "->" << error.text();
        throw open_failure::error(open_failure::classify(engine, error, location), role, location, error.text());
    }
    QVariant first;
    while (query.next()) {
        if (!first.isValid())
            first = query.value(0);
        if (column)
            *column << query.value(0).toString();
    }
    return first;
}

void Database::checkFile(bool existedBefore)
{
    auto step = [this](const QString &sql, QStringList *column = nullptr) {
        return openingStep(m_connectionName, sql, m_engine, m_role, m_location, column);
    };
    // Reading the header: a file that is no SQLite database fails here.
    const qint64 pages = step(QStringLiteral("PRAGMA page_count")).toLongLong();
    if (pages == 0) {
        if (existedBefore && m_opening == Opening::Existing)
            throw open_failure::error(Kind::Empty, m_role, m_location, QStringLiteral("empty file"));
        return;
    }
    const qint64 application = step(QStringLiteral("PRAGMA application_id")).toLongLong();
    if (application == ApplicationId)
        return;
    QStringList tables;
    step(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), &tables);
    if (application == 0) {
        // A database made before the header carried the number.
        if (tables.contains(QStringLiteral("RPTSS"), Qt::CaseInsensitive))
            return;
        if (tables.isEmpty() && m_opening != Opening::Existing)
            return;
    }
    throw open_failure::error(Kind::Foreign, m_role, m_location,
                              QStringLiteral("application id %1, %2 tables").arg(application).arg(tables.size()));
}

void Database::prepareSession()
{
    auto step = [this](const QString &sql) { openingStep(m_connectionName, sql, m_engine, m_role, m_location); };
    if (m_engine == Engine::Sqlite) {
        step(QStringLiteral("PRAGMA journal_mode=WAL"));
        step(QStringLiteral("PRAGMA foreign_keys=ON"));
        if (!sqlite_row_bytes::addTo(QSqlDatabase::database(m_connectionName, false))) {
            qCWarning(lcDb).noquote() << "cannot open the" << m_role << "database"
                                      << open_failure::shownLocation(m_location)
                                      << ": the SQL module's SQLite driver gives no connection to add ROW_BYTES to";
            throw open_failure::error(Kind::Other, m_role, m_location, QStringLiteral("no SQLite connection handle"));
        }
    } else {
        step(QStringLiteral("SET client_min_messages TO WARNING"));
    }
}

void Database::reconnectIfLost()
{
    if (!m_lost || m_inTransaction)
        return;
    m_prepared.clear();
    ++m_connectionGeneration;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    db.close();
    if (!db.open()) {
        const QSqlError error = db.lastError();
        qCWarning(lcDb).noquote() << "cannot open the" << m_role << "database again"
                                  << open_failure::shownLocation(m_location) << ":" << error.text();
        throw open_failure::error(open_failure::classify(m_engine, error, m_location), m_role, m_location, error.text());
    }
    m_lost = false;
    prepareSession();
    qCInfo(lcDb).noquote() << "the connection to the" << m_role << "database was made anew";
}

bool Database::connectionLost(const QSqlError &error) const
{
    if (m_engine != Engine::Postgres)
        return false;
    const QString state = error.nativeErrorCode();
    if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P0")))
        return true;
    if (!state.isEmpty())
        return false;
    // No state from the server: the client library's own failure. The
    // connection is gone when it cannot run the simplest statement.
    QSqlQuery probe(QSqlDatabase::database(m_connectionName, false));
    return !probe.exec(QStringLiteral("SELECT 1"));
}

void Database::checkValues(const QString &sql, const QVariantList &params) const
{
    for (const QVariant &value : params) {
        // Read in place: a copy of every text of every row is not free.
        if (value.typeId() == QMetaType::QString && static_cast<const QString *>(value.constData())->size() > TextLimit) {
            const QString detail = QStringLiteral("%1 [%2] -> text longer than %3").arg(sql, kindsOf(params)).arg(TextLimit);
            qCWarning(lcDb).noquote() << m_role << "statement refused:" << detail;
            throw DbError(QStringLiteral("A text of %1 characters is too long: a field holds at most %2 characters. "
                                         "Nothing was saved; shorten the text and try again.")
                              .arg(value.toString().size())
                              .arg(TextLimit),
                          detail);
        }
        const bool number = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
        if (number && !value.isNull() && !std::isfinite(value.toDouble())) {
            const QString detail = QStringLiteral("%1 [%2] -> a number that is not finite").arg(sql, kindsOf(params));
            qCWarning(lcDb).noquote() << m_role << "statement refused:" << detail;
            throw DbError(QStringLiteral("A number too large to hold, or no number at all, cannot be stored. Nothing "
                                         "was saved; check the amounts and quantities typed and try again."),
                          detail);
        }
    }
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &params)
{
    reconnectIfLost();
    checkValues(sql, params);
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
    const QSqlError error = query.lastError();
    const QString detail = QStringLiteral("%1 [%2] -> %3").arg(sql, kindsOf(params), error.text());
    qCWarning(lcDb).noquote() << m_role << "statement failed:" << detail;
    if (connectionLost(error)) {
        m_lost = true;
        throw DbError(lostWorkMessage(), detail);
    }
    throw workFailure(QStringLiteral("The database could not carry out the work: %1").arg(error.text()), error, detail);
}

DbError Database::workFailure(const QString &message, const QSqlError &error, const QString &detail) const
{
    if (m_engine == Engine::Sqlite && open_failure::classify(m_engine, error, m_location) == Kind::DiskFull)
        return DbError(open_failure::error(Kind::DiskFull, m_role, m_location).message(), detail);
    return DbError(message, detail);
}

size_t Database::StatementHash::operator()(const QString &sql) const noexcept
{
    constexpr qsizetype End = 48;
    const QStringView text(sql);
    return qHashMulti(0, text.size(), text.first(std::min(End, text.size())), text.last(std::min(End, text.size())));
}

// Whether `bound` binds to the statement exactly what `wanted` would: the
// same type, the same null-ness and the same value (an empty text is not a
// null one, -0.0 is not 0.0). Only plain texts and numbers are compared;
// anything else counts as different.
static bool bindsAlike(const QVariant &bound, const QVariant &wanted)
{
    if (bound.typeId() != wanted.typeId() || bound.isNull() != wanted.isNull())
        return false;
    if (wanted.isNull())
        return true;
    switch (wanted.typeId()) {
    case QMetaType::QString: {
        const auto *a = static_cast<const QString *>(bound.constData());
        const auto *b = static_cast<const QString *>(wanted.constData());
        return a->isNull() == b->isNull() && *a == *b;
    }
    case QMetaType::LongLong:
        return *static_cast<const qlonglong *>(bound.constData()) == *static_cast<const qlonglong *>(wanted.constData());
    case QMetaType::Int:
        return *static_cast<const int *>(bound.constData()) == *static_cast<const int *>(wanted.constData());
    case QMetaType::Double:
        return std::memcmp(bound.constData(), wanted.constData(), sizeof(double)) == 0;
    default:
        return false;
    }
}

// Binds `params` to a kept statement. Binding a value is costly in the SQL
// module, and a kept statement keeps its values from its last run: a value
// already bound as it is wanted (the header columns of a bill's lines) is
// left as it is.
static void bindAll(QSqlQuery &query, const QVariantList &params)
{
    const QVariantList bound = query.boundValues();
    const bool sameShape = bound.size() == params.size();
    for (qsizetype i = 0; i < params.size(); ++i)
        if (!sameShape || !bindsAlike(bound.at(i), params.at(i)))
            query.bindValue(int(i), params.at(i));
}

Database::Kept Database::runPrepared(const QString &sql, const QVariantList &params, bool reading)
{
    reconnectIfLost();
    auto askedAgain = [&](const QSqlQuery &failed) -> std::optional<Kept> {
        if (!reading || m_inTransaction || !connectionLost(failed.lastError()))
            return std::nullopt;
        qCInfo(lcDb).noquote() << "the connection to the" << m_role << "database was lost; the reading is asked again";
        m_lost = true;
        return runPrepared(sql, params, false);
    };
    auto kept = m_prepared.find(sql);
    if (kept == m_prepared.end()) {
        QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
        // SQLite steps through the rows as they are read. A server's rows come
        // whole, held by its client library: read one at a time, they would be
        // lost to the next statement run while they are being read.
        query.setForwardOnly(m_engine == Engine::Sqlite);
        if (!query.prepare(sql)) {
            if (const std::optional<Kept> again = askedAgain(query))
                return *again;
            fail(sql, params, query);
        }
        kept = m_prepared.emplace(sql, std::move(query)).first;
    }
    QSqlQuery &query = kept->second;
    bindAll(query, params);
    if (!query.exec()) {
        const QSqlQuery failed = query;
        m_prepared.erase(kept);
        if (const std::optional<Kept> again = askedAgain(failed))
            return *again;
        fail(sql, params, failed);
    }
    return kept;
}

std::optional<QSqlError> Database::runControl(const QString &sql)
{
    auto kept = m_prepared.find(sql);
    if (kept == m_prepared.end()) {
        QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
        if (!query.prepare(sql))
            return query.lastError();
        kept = m_prepared.emplace(sql, std::move(query)).first;
    }
    QSqlQuery &query = kept->second;
    const bool ok = query.exec();
    const QSqlError error = query.lastError();
    query.finish();
    if (ok)
        return std::nullopt;
    m_prepared.erase(kept);
    return error;
}

qint64 Database::run(const QString &sql, const QVariantList &params)
{
    // What a reading statement binds is only compared with, never stored.
    checkValues(sql, params);
    QSqlQuery &query = runPrepared(sql, params, false)->second;
    const qint64 changed = query.numRowsAffected();
    query.finish();
    return changed;
}

// The reading statements copy their rows out, so their prepared statements
// can be kept and used again.
std::optional<QSqlRecord> Database::firstRow(const QString &sql, const QVariantList &params)
{
    QSqlQuery &query = runPrepared(sql, params, true)->second;
    std::optional<QSqlRecord> row;
    if (query.next())
        row = query.record();
    query.finish();
    return row;
}

QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    QSqlQuery &query = runPrepared(sql, params, true)->second;
    QVariant value;
    if (query.next())
        value = query.value(0);
    query.finish();
    return value;
}

QList<QSqlRecord> Database::rows(const QString &sql, const QVariantList &params)
{
    QList<QSqlRecord> result;
    eachRow(sql, params, [&](const Row &row) { result.append(row.record()); });
    return result;
}

void Database::eachRow(const QString &sql, const QVariantList &params, const std::function<void(const Row &)> &each)
{
    // Taken out of the kept statements while its rows are read, so that `each`
    // running the same statement prepares one of its own.
    auto taken = m_prepared.extract(runPrepared(sql, params, true));
    const quint64 generation = m_connectionGeneration;
    struct Done
    {
        Database &db;
        decltype(taken) &statement;
        quint64 generation;
        ~Done()
        {
            statement.mapped().finish();
            // Kept again unless `each` kept one of its own meanwhile.
            if (generation == db.m_connectionGeneration)
                db.m_prepared.insert(std::move(statement));
        }
    } done{*this, taken, generation};
    QSqlQuery &query = taken.mapped();
    const Row row(query);
    while (query.next())
        each(row);
    // A server connection can fail between rows: that is no end of the rows.
    if (query.lastError().isValid())
        fail(sql, params, query);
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
    if (m_engine == Engine::Postgres) {
        beginOnServer(QStringLiteral("SELECT txid_current(); BEGIN"), 0);
        return;
    }
    const std::optional<QSqlError> error = runControl(QStringLiteral("BEGIN"));
    if (!error) {
        m_inTransaction = true;
        return;
    }
    const QString detail = error->text().trimmed().isEmpty() ? QStringLiteral("no answer") : error->text();
    qCWarning(lcDb).noquote() << m_role << "begin failed:" << detail;
    throw DbError(QStringLiteral("The database could not start the work (%1): nothing was saved. Try it again.").arg(detail),
                  detail);
}

void Database::beginWriting()
{
    // One writing transaction at a time, as SQLite has it; on a server a lock
    // of its own, held until the transaction ends. The lock is taken first and
    // the transaction begun after it, in one round trip: a statement before
    // BEGIN in one request belongs to the transaction BEGIN opens, and a lock
    // that fails is the request's first answer, so it is never passed over.
    static const QString sql = QStringLiteral("SELECT pg_advisory_xact_lock(%1), txid_current(); BEGIN").arg(0x70617468);
    if (m_engine == Engine::Sqlite) {
        exec(QStringLiteral("BEGIN IMMEDIATE"));
        m_inTransaction = true;
        return;
    }
    beginOnServer(sql, 1);
}

void Database::beginOnServer(const QString &sql, int idColumn)
{
    QSqlQuery started;
    try {
        started = exec(sql);
    } catch (const DbError &) {
        // Nothing of the work has run yet: on a lost connection it starts on a new one.
        if (!m_lost)
            throw;
        started = exec(sql);
    }
    m_transactionId = started.next() ? started.value(idColumn).toLongLong() : 0;
    m_inTransaction = true;
}

void Database::commit()
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    std::optional<QSqlError> failed;
    if (m_engine == Engine::Sqlite)
        failed = runControl(QStringLiteral("COMMIT"));
    else if (!db.commit())
        failed = db.lastError();
    const qint64 transaction = std::exchange(m_transactionId, 0);
    if (!failed) {
        m_inTransaction = false;
        return;
    }
    const QSqlError error = *failed;
    const bool lost = connectionLost(error);
    if (m_engine == Engine::Sqlite)
        runControl(QStringLiteral("ROLLBACK"));
    else
        db.rollback();
    m_inTransaction = false;
    m_lost = m_lost || lost;
    qCWarning(lcDb).noquote() << m_role << "commit failed:" << error.text();
    if (!lost)
        throw workFailure(QStringLiteral("The database could not store the work: %1").arg(error.text()), error,
                          error.text());
    switch (lostCommitOutcome(transaction)) {
    case CommitOutcome::Stored:
        qCInfo(lcDb).noquote() << "the answer to the commit on the" << m_role
                               << "database was lost; the server has the work stored";
        return;
    case CommitOutcome::NotStored:
        throw DbError(lostWorkMessage(), error.text());
    case CommitOutcome::Unknown:
        break;
    }
    throw DbError(QStringLiteral("The connection to the %1 database was lost while the work was being stored: "
                                 "it may or may not have been stored. Look it up before you try again.")
                      .arg(m_role),
                  error.text());
}

Database::CommitOutcome Database::lostCommitOutcome(qint64 transaction)
{
    if (transaction == 0)
        return CommitOutcome::Unknown;
    // The lost connection's work goes on until the server finds the connection
    // gone: a transaction still running is asked about again, a few seconds at most.
    constexpr int Asks = 25;
    constexpr unsigned long PauseMs = 200;
    static const QString sql = QStringLiteral("SELECT txid_status(?)");
    try {
        for (int ask = 1; ask <= Asks; ++ask) {
            const QString status = scalar(sql, {transaction}).toString();
            if (status == QLatin1String("committed"))
                return CommitOutcome::Stored;
            if (status == QLatin1String("aborted"))
                return CommitOutcome::NotStored;
            if (status != QLatin1String("in progress"))
                break;
            QThread::msleep(PauseMs);
        }
    } catch (const DbError &) {
        // The server cannot be reached again (logged where it failed): it cannot tell.
    }
    qCWarning(lcDb).noquote() << "what became of the work whose commit lost its answer on the" << m_role
                              << "database cannot be told";
    return CommitOutcome::Unknown;
}

QString Database::lostWorkMessage() const
{
    return QStringLiteral("The connection to the %1 database was lost: this work was not saved. Try it again; the "
                          "connection is then made anew.")
        .arg(m_role);
}

void Database::rollback()
{
    if (!m_inTransaction)
        return;
    if (m_engine == Engine::Sqlite)
        runControl(QStringLiteral("ROLLBACK"));
    else
        QSqlDatabase::database(m_connectionName, false).rollback();
    m_inTransaction = false;
    m_transactionId = 0;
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
