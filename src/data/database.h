#pragma once
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>
#include <unordered_map>

// A statement or connection that failed. Carries the statement and the
// driver's words for the log; what() is fit to show the user.
class DbError : public std::runtime_error
{
public:
    // `repeated`: the same failure was already reported to the person in this
    // action (a database that could not be opened a moment ago).
    DbError(const QString &message, const QString &detail, bool repeated = false);
    QString message() const { return m_message; }
    QString detail() const { return m_detail; }
    bool repeated() const { return m_repeated; }

private:
    QString m_message;
    QString m_detail;
    bool m_repeated;
};

enum class Engine { Sqlite, Postgres };

// One connection to one database (a SQLite file or a postgresql:// URL).
// Statements always take bound parameters; a failing statement throws DbError.
class Database
{
public:
    // How a SQLite file is taken. Whatever the way, a file that exists but is
    // not a database of this program (an empty file, another program's
    // database, any other file) is never written.
    enum class Opening {
        Existing, // a database of this program that must be there
        MayBeNew, // as Existing, or an empty file or database without tables, to be made ready
        Create    // as MayBeNew, and a missing file is created
    };

    // Opens `location`; the connection is private to this object and the
    // calling thread. `role` names the database in messages: "program",
    // "main", "print", or any other word. Throws DbError with a message that
    // says which database, where, what is wrong and what to do.
    Database(const QString &location, const QString &role, Opening opening = Opening::Existing);
    // As above: a missing file is created when `createIfMissing`.
    Database(const QString &location, const QString &role, bool createIfMissing)
        : Database(location, role, createIfMissing ? Opening::Create : Opening::Existing)
    {
    }
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    static bool isServerUrl(const QString &location);

    // The number a SQLite database of this program carries in its header.
    static constexpr qint32 ApplicationId = 0x50544c42;
    // The most characters a text value may have: what a text field holds.
    static constexpr qsizetype TextLimit = 255;

    QString location() const { return m_location; }
    QString role() const { return m_role; }
    Engine engine() const { return m_engine; }

    // The row a reading statement stands on: its columns are read in place,
    // by their position in the statement, with no copy of the row.
    class Row
    {
    public:
        explicit Row(const QSqlQuery &query) : m_query(query) {}
        // The columns of `row` from column `first` on, numbered from 0: the
        // part of a row that statements asked together share.
        Row(const Row &row, int first) : m_query(row.m_query), m_first(row.m_first + first) {}
        QVariant value(int column) const { return m_query.value(m_first + column); }
        bool isNull(int column) const { return m_query.isNull(m_first + column); }
        // The statement's row whole, with its column names, wherever this part
        // of it starts: a copy, for a reader that keeps it.
        QSqlRecord record() const { return m_query.record(); }

    private:
        const QSqlQuery &m_query;
        int m_first = 0;
    };

    // Runs one statement with positional ('?') parameters, prepared for this
    // call alone: for a statement run once (a table made, a work table
    // filled). A statement run again and again goes through run(), eachRow(),
    // firstRow(), scalar() or rows(), which keep it prepared.
    QSqlQuery exec(const QString &sql, const QVariantList &params = {});
    // Runs a statement that returns no rows (an insert, update or delete);
    // the statement is prepared once per connection and kept for its repeats.
    // A value no field holds is refused before it runs. Gives the number of
    // rows it changed.
    qint64 run(const QString &sql, const QVariantList &params = {});
    // The first row of a query, if any.
    std::optional<QSqlRecord> firstRow(const QString &sql, const QVariantList &params = {});
    // The first column of the first row, or a null value.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    // All rows of a query.
    QList<QSqlRecord> rows(const QString &sql, const QVariantList &params = {});
    // Hands the rows of a query to `each`, one at a time, none copied. The
    // statement is prepared once per connection and kept, and is done with
    // (its read of the database ended) when the last row is read or `each`
    // throws; `each` may run other statements, this one too.
    void eachRow(const QString &sql, const QVariantList &params, const std::function<void(const Row &)> &each);

    bool tableExists(const QString &table);

    void begin();
    // As begin(), and one such writing transaction at a time on the database
    // (SQLite: BEGIN IMMEDIATE; PostgreSQL: a transaction lock), so that what
    // it reads before it writes, another writing transaction cannot change
    // until it ends.
    void beginWriting();
    // Stores the transaction's work. When a server connection is lost on the
    // way and the server's answer with it, the server is asked on a new
    // connection what became of the transaction: stored, the commit returns;
    // not stored, it throws DbError saying so; when the server cannot tell
    // (out of reach), DbError says the work may or may not have been stored.
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

private:
    enum class CommitOutcome { Stored, NotStored, Unknown };

    void connect();
    void disconnect();
    // A SQLite file is looked into before anything may write it.
    void checkFile(bool existedBefore);
    void prepareSession();
    // Brings the planner's statistics up to date where they are missing or old.
    void keepStatistics();
    // A connection to a server that was found lost is made anew before the
    // next work starts on it.
    void reconnectIfLost();
    // Refuses values no field can hold before the statement runs.
    void checkValues(const QString &sql, const QVariantList &params) const;
    [[noreturn]] void fail(const QString &sql, const QVariantList &params, const QSqlQuery &query);
    // Runs SQLite's BEGIN, COMMIT or ROLLBACK, kept prepared as other
    // statements are: a report's load begins and ends its snapshot every
    // time. Gives the failure, if any.
    std::optional<QSqlError> runControl(const QString &sql);
    // Begins a transaction on the server with `sql`, whose first row answers
    // the transaction's id in column `idColumn`.
    void beginOnServer(const QString &sql, int idColumn);
    // What became of server transaction `transaction` whose commit lost its answer.
    CommitOutcome lostCommitOutcome(qint64 transaction);
    // The message of work that a lost connection kept from being saved.
    QString lostWorkMessage() const;
    // The error of work that failed with `error`: `message`, or the full
    // disk and what to do about it where the disk is full.
    DbError workFailure(const QString &message, const class QSqlError &error, const QString &detail) const;
    // Whether a failure on a server connection means the connection is gone.
    bool connectionLost(const class QSqlError &error) const;

    QString m_location;
    QString m_role;
    QString m_connectionName;
    Engine m_engine;
    Opening m_opening;
    bool m_registered = false;
    bool m_lost = false;
    bool m_inTransaction = false;
    // The server's id of the open transaction (txid_current), 0 when unknown.
    qint64 m_transactionId = 0;
    // Statements are long and few: their key is hashed on their length and
    // ends only, and told apart by comparing the whole text.
    struct StatementHash
    {
        size_t operator()(const QString &sql) const noexcept;
    };
    std::unordered_map<QString, QSqlQuery, StatementHash> m_prepared;
    using Kept = decltype(m_prepared)::iterator;
    // The statement prepared once for this connection, run with `params`:
    // where it is kept. A `reading` statement outside a transaction that
    // meets a lost connection is asked again on a new one: it changed nothing.
    Kept runPrepared(const QString &sql, const QVariantList &params, bool reading);
    // Counts the times the connection was closed or made anew: a statement
    // taken out of m_prepared while in use goes back only to the connection
    // it was prepared on.
    quint64 m_connectionGeneration = 0;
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
