#pragma once
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>
#include <unordered_map>

// A statement or connection that failed. Carries the statement and the
// driver's words for the log; what() is fit to show the user.
class DbError : public std::runtime_error
{
public:
    DbError(const QString &message, const QString &detail);
    QString message() const { return m_message; }
    QString detail() const { return m_detail; }

private:
    QString m_message;
    QString m_detail;
};

enum class Engine { Sqlite, Postgres };

// One connection to one database (a SQLite file or a postgresql:// URL).
// Statements always take bound parameters; a failing statement throws DbError.
class Database
{
public:
    // Opens `location`; the connection is private to this object and the
    // calling thread. Throws DbError when it cannot be opened.
    // A SQLite file is created when `createIfMissing`, otherwise a missing file fails.
    Database(const QString &location, const QString &role, bool createIfMissing = false);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    static bool isServerUrl(const QString &location);

    QString location() const { return m_location; }
    Engine engine() const { return m_engine; }

    // Runs one statement with positional ('?') parameters.
    QSqlQuery exec(const QString &sql, const QVariantList &params = {});
    // Runs a statement that returns no rows (an insert, update or delete);
    // the statement is prepared once per connection and kept for its repeats.
    void run(const QString &sql, const QVariantList &params = {});
    // The first row of a query, if any.
    std::optional<QSqlRecord> firstRow(const QString &sql, const QVariantList &params = {});
    // The first column of the first row, or a null value.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    // All rows of a query.
    QList<QSqlRecord> rows(const QString &sql, const QVariantList &params = {});

    bool tableExists(const QString &table);

    void begin();
    // As begin(), and one such writing transaction at a time on the database
    // (SQLite: BEGIN IMMEDIATE; PostgreSQL: a transaction lock), so that what
    // it reads before it writes, another writing transaction cannot change
    // until it ends.
    void beginWriting();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

private:
    // The statement prepared once for this connection, run with `params`.
    QSqlQuery &runPrepared(const QString &sql, const QVariantList &params);
    [[noreturn]] void fail(const QString &sql, const QVariantList &params, const QSqlQuery &query);

    QString m_location;
    QString m_connectionName;
    Engine m_engine;
    bool m_inTransaction = false;
    std::unordered_map<QString, QSqlQuery> m_prepared;
};

// All of a change or none of it: rolls back unless commit() was called.
class Transaction
{
public:
    enum class Mode { Default, Writing };
    explicit Transaction(Database &db, Mode mode = Mode::Default);
    ~Transaction();
    void commit();

private:
    Database &m_db;
    bool m_done = false;
};
