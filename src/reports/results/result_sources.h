#pragma once
#include "data/database.h"
#include "reports/saved/report_bill.h"
#include "reports/saved/report_definitions.h"
#include "reports/saved/saved_results.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

// What the result rows of a bill are built from: its tests' names, headings
// and report lines, and the saved results of its reference on its date. Read
// for the whole bill at once, one statement a kind of question whatever the
// number of tests and lines, and answered from memory afterwards.
namespace result_sources {

// The questions of one kind, each asked with its own parameters. All are
// asked in one statement, as the parts of a UNION ALL each tagged with its
// question and each in its own order, so that each question's rows are
// exactly the rows, in the order, that the question asked alone would give.
class Questions
{
public:
    // Asks "SELECT `select` WHERE `where` ORDER BY `order`" (no ORDER BY
    // when `order` is empty) once for each distinct question, and hands each
    // row to `each` with the index of its question. A row's first column is
    // the tag, the selected columns follow. Throws DbError.
    void ask(Database &db, const QString &select, const QString &where, const QString &order,
             const QList<QVariantList> &questions,
             const std::function<void(qsizetype question, const Database::Row &row)> &each);
    // The index of `question`; -1 when it was not asked.
    qsizetype indexOf(const QVariantList &question) const;

private:
    QList<QVariantList> m_questions;
};

// The answers to one kind of question, each row read into a T as it comes.
template <typename T>
class Answers
{
public:
    // Asks as Questions::ask does, reading each row with `read`.
    void ask(Database &db, const QString &select, const QString &where, const QString &order,
             const QList<QVariantList> &questions, const std::function<T(const Database::Row &)> &read)
    {
        m_questions.ask(db, select, where, order, questions, [&](qsizetype question, const Database::Row &row) {
            if (question >= m_answers.size())
                m_answers.resize(question + 1);
            m_answers[question] << read(row);
        });
    }
    // What the rows answering `question` read; none when it was not asked.
    QList<T> of(const QVariantList &question) const
    {
        const qsizetype at = m_questions.indexOf(question);
        return at < 0 || at >= m_answers.size() ? QList<T>{} : m_answers.at(at);
    }

private:
    Questions m_questions;
    QList<QList<T>> m_answers;
};

class Sources
{
public:
    // Reads everything `bill` needs; `reference` finds its saved results of
    // the bill date. Throws DbError.
    Sources(Database &db, const report_bill::Bill &bill, qint64 reference);

    // The name of the test with that code; a null text when no line has the code.
    QString testName(const QString &testCode) const;
    // The heading printed above a test (TNMK PV): one blank when PV is Null;
    // nothing when the name has no TNMK row.
    std::optional<QString> heading(const QString &testName) const;
    // Every line of a single test, by its name.
    QList<report_definitions::Line> linesOfTest(const QString &testName) const;
    // A multi test's member: its own lines, by test code and line code.
    QList<report_definitions::Line> memberLines(const QString &testCode, qint64 lineCode) const;
    // The group lines of a member (trimmed GS_CODE equal to the member's line
    // code), except those described as the member's first own line.
    QList<report_definitions::Line> groupLines(const QString &testCode, qint64 lineCode) const;
    // The header of the first saved line of a test; nothing without one.
    std::optional<saved_results::Header> savedHeader(const QString &testCode) const;
    // The saved line; nothing without one.
    std::optional<saved_results::Line> savedLine(const QString &testCode, qint64 lineCode) const;

private:
    QVariantList groupQuestion(const QString &testCode, qint64 lineCode) const;

    // A saved line with its line code as stored.
    struct SavedLine
    {
        QVariant lineCode;
        saved_results::Line line;
    };

    QVariantList m_saved; // the reference and day every saved-results question begins with
    Answers<QString> m_names;                       // TSDT test names by test code
    Answers<report_definitions::Line> m_members;    // TSDT lines by test code and line code
    Answers<report_definitions::Line> m_byName;     // TSDT lines by test name
    Answers<report_definitions::Line> m_groups;     // TSDT group lines of a member
    Answers<QString> m_headings;                    // TNMK PV by test name, one blank for a Null
    Answers<SavedLine> m_savedLines;                // PER_DT by reference, test code and day
};

} // namespace result_sources
