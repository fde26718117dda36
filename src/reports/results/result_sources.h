#pragma once
#include "data/database.h"
#include "reports/results/member_lines.h"
#include "reports/saved/report_bill.h"
#include "reports/saved/report_definitions.h"
#include "reports/saved/saved_results.h"
#include "testdefs/description_match.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

// What the result rows of a bill are built from: its tests' names, headings
// and report lines, and the renames the test editor recorded for them. Read
// for the whole bill at once, in one statement whatever the number of tests
// and lines, and answered from memory afterwards.
namespace result_sources {

// A server scans a table of at most this many bytes whole for a kind of
// question asked set-wise rather than looking each question up in it.
constexpr qint64 SmallTableBytes = 65536;

// Questions of several kinds asked in one statement, each row tagged with
// its question, so that each question's rows are exactly the rows, in the
// order, that the question asked alone would give: on SQLite each distinct
// question of each kind as a part of a UNION ALL with its own order, or a
// kind's questions together in one part where the kind says how; on a
// server one part a kind, its questions' values bound as arrays, so that the
// statement is the same for any number of questions.
class Statement
{
public:
    // The statements written for a caller whose kinds are always the same on
    // an engine, by the kinds of their parts: kept by the caller, so that a
    // statement is written once.
    using Written = QHash<QByteArray, QString>;
    explicit Statement(Written &written) : m_written(written) {}

    // A query asking all of a kind's questions at once, and the tables it
    // reads whole.
    struct SetWise
    {
        QString query;
        QStringList tables;
        // On SQLite, what a part asking all the questions at once reads,
        // after FROM: the questions named in it as {questions}, q(n, p0, p1,
        // ...), each question's rows in the order it gives alone.
        QString sqliteFrom;
    };

    // A kind of question: "SELECT `columns` FROM `table` WHERE `where` ORDER
    // BY `order`" (no ORDER BY when `order` is empty; `order` may end in a
    // LIMIT), asked once for each of
    // `questions`; `each` hears each row with the index of its question. A
    // row's first column is the tag, the `count` columns selected follow,
    // then Nulls up to the widest kind's columns.
    // `setWise`, when given, asks all the kind's questions at once on a
    // server: a query of the questions' table, named {questions} in it as
    // q(p0, p1, ..., n), giving each row's n and the `count` columns, in the
    // order of n and then the kind's `order`; given where atOnce() tells.
    // Its sqliteFrom does so on SQLite, the `columns` read from it.
    void add(const QString &columns, int count, const QString &table, const QString &where, const QString &order,
             const QList<QVariantList> &questions,
             const std::function<void(qsizetype question, const Database::Row &row)> &each,
             const SetWise &setWise = {});
    // On a server, a statement of its own asked in the same round trip as
    // the questions: its rows (of `columns` columns, `params` bound) go to
    // `each`. SQLite, which makes no round trips, runs such a statement alone.
    void beside(const QString &statement, const QVariantList &params, int columns,
                const std::function<void(const Database::Row &row)> &each);
    // Asks every question added. Throws DbError.
    void run(Database &db);
    // Whether a kind is best asked by `setWise` on `db`: on a server while
    // every table it reads is small. Looking a question up costs a server
    // more than scanning a small table.
    static bool atOnce(Database &db, const SetWise &setWise);

private:
    struct Kind
    {
        QString columns;
        int count;
        QString table, where, order;
        std::function<void(qsizetype, const Database::Row &)> each;
        SetWise setWise;
    };
    struct Part
    {
        qsizetype kind;
        qsizetype question;
        QVariantList params;
    };
    struct Beside
    {
        QString statement;
        QVariantList params;
        int columns;
        std::function<void(const Database::Row &)> each;
    };
    // The columns of the widest kind.
    int width() const;
    // "SELECT `tag` AS K, `columns` (the kind's), Nulls up to width(), then
    // `trailing` Nulls, FROM `from`".
    QString select(const Kind &kind, const QString &tag, const QString &columns, const QString &from,
                   int trailing = 0) const;
    void runByParts(Database &db);
    // The SQLite statement of parts of the kinds `shape` names, one a part,
    // or one for the parts in a row of a kind given its sqliteFrom.
    QString partsStatement(const QByteArray &shape) const;
    // The questions of a part asking `count` of them of `kind` at once, as its sqliteFrom names them.
    static QString sqliteQuestions(const Kind &kind, qsizetype count);
    // The parts of one kind, from m_parts[first] to before m_parts[end];
    // `atOnce`: asked set-wise.
    struct KindRun
    {
        qsizetype kind, first, end;
        bool atOnce;
    };
    // The server statement of `runs`, one part a kind, after the statement
    // beside them when there is one.
    QString kindsStatement(const QList<KindRun> &runs) const;
    void runByKinds(Database &db);

    Written &m_written;
    QList<Kind> m_kinds;
    QList<Part> m_parts;
    std::optional<Beside> m_beside;
};

// The answers to one kind of question, each row read into a T as it comes.
class AnswersBase
{
protected:
    // Each distinct question once, in the order first asked.
    QList<QVariantList> distinct(const QList<QVariantList> &questions);
    qsizetype indexOf(const QVariantList &question) const;
    // The same for a question of one text, without making a list of it.
    qsizetype indexOf(const QString &question) const;

    QList<QVariantList> m_questions;
};

template <typename T>
class Answers : AnswersBase
{
public:
    // Adds the questions to `statement` as Statement::add() does, each row to be read with `read`.
    void askIn(Statement &statement, const QString &columns, int count, const QString &table, const QString &where,
               const QString &order, const QList<QVariantList> &questions,
               const std::function<T(const Database::Row &)> &read, const Statement::SetWise &setWise = {})
    {
        const QList<QVariantList> asked = distinct(questions);
        m_answers.resize(m_questions.size());
        statement.add(
            columns, count, table, where, order, asked,
            [this, read, first = m_questions.size() - asked.size()](qsizetype question, const Database::Row &row) {
                m_answers[first + question] << read(row);
            },
            setWise);
    }
    bool asked(const QString &question) const { return indexOf(question) >= 0; }
    // What the rows answering `question` (a list of values, or one text) read; none when it was not asked.
    const QList<T> &of(const QVariantList &question) const { return answersAt(indexOf(question)); }
    const QList<T> &of(const QString &question) const { return answersAt(indexOf(question)); }

private:
    const QList<T> &answersAt(qsizetype at) const
    {
        static const QList<T> none;
        return at < 0 ? none : m_answers.at(at);
    }

    QList<QList<T>> m_answers;
};

class Sources
{
public:
    // Reads everything `bill` needs, and `saved` with it: on a server in
    // the same round trip. Throws DbError.
    Sources(Database &db, const report_bill::Bill &bill, saved_results::Reading &saved);

    // The name of the test of the bill's last line (its first report line's);
    // a null text when no report line has its code.
    QString lastTestName() const;
    // The heading printed above the test of that code (TNMK PV of its name):
    // one blank when PV is Null; nothing when the name has no TNMK row.
    std::optional<QString> heading(const QString &testCode) const;
    // The lines below are handed out in place, valid as long as the Sources.
    // Every line of the single test of that code, by its name.
    QList<const report_definitions::Line *> linesOfTest(const QString &testCode) const;
    // The lines the member of the bill's line `billLine`, of a multi test, shows.
    const member_lines::Lines &member(qsizetype billLine) const;
    // Whether the multi test of that code has any report line.
    bool hasLines(const QString &multiTestCode) const;
    // The descriptions the test editor renamed in the test of that code, as
    // keys (renamed_lines).
    const description_match::Renames &renamesOf(const QString &testCode) const;

private:
    // Each member's lines among its test's lines.
    void findMembers(const report_bill::Bill &bill);

    // A line of a single test, with the heading of its test's name, and the
    // name when the lines are asked all at once (null otherwise).
    struct TestLine
    {
        report_definitions::Line line;
        std::optional<QString> heading;
        QString name;
    };

    QVariantList m_lastCode;                        // the test code of the bill's last line
    bool m_lastNameWithLines = false;               // its name is the one its lines came with
    Answers<QString> m_lastName;                    // else TSDT test name of that code
    Answers<TestLine> m_tests;                      // TSDT lines by the name of a single test's code
    Answers<report_definitions::Line> m_multiLines; // TSDT lines of a multi test by its code
    QList<member_lines::Lines> m_members;           // by bill line; none for a single test
    Answers<QString> m_headings;                    // TNMK PV by the name of a multi test's code, one blank for a Null
    Answers<std::pair<QString, QString>> m_renames; // RENAMED_LINES keys by test code
};

} // namespace result_sources
