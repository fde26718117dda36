#include "reports/results/result_sources.h"

#include "common/numbers.h"
#include "data/database.h"

#include <QStringBuilder>
#include <algorithm>

namespace result_sources {

namespace {

using report_definitions::Line;

// SQLite takes at most 500 parts in one compound statement; a bill of more
// distinct questions than this is asked in several statements.
constexpr qsizetype MostParts = 200;

// Whether two parameters bind alike: the same type and value, and a null
// text apart from an empty one. Texts and whole numbers, what the questions
// hold, are compared in place.
bool sameParameter(const QVariant &a, const QVariant &b)
{
    if (a.typeId() != b.typeId())
        return false;
    switch (a.typeId()) {
    case QMetaType::QString: {
        const auto *x = static_cast<const QString *>(a.constData());
        const auto *y = static_cast<const QString *>(b.constData());
        return x->isNull() == y->isNull() && *x == *y;
    }
    case QMetaType::LongLong:
        return *static_cast<const qlonglong *>(a.constData()) == *static_cast<const qlonglong *>(b.constData());
    default: return a == b;
    }
}

bool sameQuestion(const QVariantList &a, const QVariantList &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameParameter);
}

qint64 memberOf(const report_bill::Line &line)
{
    return numbers::roundHalfEven(numbers::numberOf(line.lineCode));
}

// The columns of the line reads: the tag, then the line.
constexpr int LineAfterTag = 1;

Line lineAfterTag(const Database::Row &row)
{
    return report_definitions::lineAt(row, LineAfterTag);
}

QString textAfterTag(const Database::Row &row, const QString &forNull)
{
    const QVariant value = row.value(LineAfterTag);
    return value.isNull() ? forNull : value.toString();
}

// The name of the test whose code is bound: its first line's.
const QString NameOfCode = QStringLiteral("(SELECT TEST_NAME FROM TSDT WHERE TS_CODE = ? ORDER BY T_CODE LIMIT 1)");

} // namespace

void Statement::add(const QString &columns, int count, const QString &table, const QString &where,
                    const QString &order, const QList<QVariantList> &questions,
                    const std::function<void(qsizetype question, const Database::Row &row)> &each)
{
    m_kinds.append({columns, count, table, where, order, each});
    for (qsizetype i = 0; i < questions.size(); ++i)
        m_parts.append({m_kinds.size() - 1, i, questions.at(i)});
}

void Statement::run(Database &db)
{
    int width = 0;
    for (const Kind &kind : m_kinds)
        width = std::max(width, kind.count);
    // The parts of the widest kinds first: on a server the Nulls standing for
    // the columns a part lacks take the types of the columns before them.
    std::stable_sort(m_parts.begin(), m_parts.end(),
                     [&](const Part &a, const Part &b) { return m_kinds.at(a.kind).count > m_kinds.at(b.kind).count; });
    // A part of its own order is read in its index's order, without sorting
    // the whole: on SQLite a subquery, on a server a part in parentheses.
    const bool sqlite = db.engine() == Engine::Sqlite;
    for (qsizetype from = 0; from < m_parts.size(); from += MostParts) {
        const qsizetype parts = std::min(MostParts, m_parts.size() - from);
        QString statement;
        QVariantList params;
        for (qsizetype part = 0; part < parts; ++part) {
            const Part &asked = m_parts.at(from + part);
            const Kind &kind = m_kinds.at(asked.kind);
            if (part > 0)
                statement += u" UNION ALL ";
            QString select = u"SELECT " % QString::number(part) % u" AS K, " % kind.columns;
            for (int column = kind.count; column < width; ++column)
                select += u", NULL";
            select += u" FROM " % kind.table % u" WHERE " % kind.where;
            if (kind.order.isEmpty())
                statement += select;
            else if (sqlite)
                statement += u"SELECT * FROM (" % select % u" ORDER BY " % kind.order % u") AS part"
                             % QString::number(part);
            else
                statement += u"(" % select % u" ORDER BY " % kind.order % u")";
            params << asked.params;
        }
        db.eachRow(statement, params, [&](const Database::Row &row) {
            const Part &asked = m_parts.at(from + row.value(0).toInt());
            m_kinds.at(asked.kind).each(asked.question, row);
        });
    }
}

QList<QVariantList> AnswersBase::distinct(const QList<QVariantList> &questions)
{
    QList<QVariantList> asked;
    for (const QVariantList &question : questions)
        if (indexOf(question) < 0) {
            m_questions << question;
            asked << question;
        }
    return asked;
}

qsizetype AnswersBase::indexOf(const QVariantList &question) const
{
    for (qsizetype i = 0; i < m_questions.size(); ++i)
        if (sameQuestion(m_questions.at(i), question))
            return i;
    return -1;
}

Sources::Sources(Database &db, const report_bill::Bill &bill)
{
    const QString lines = report_definitions::lineColumns();
    const QString tsdt = QStringLiteral("TSDT");
    const QString byLineCode = QStringLiteral("T_CODE");

    QList<QVariantList> codes, singles, members, groups, last;
    if (!bill.lines.isEmpty()) {
        m_lastCode = {bill.lines.last().testCode};
        last << m_lastCode;
    }
    for (const report_bill::Line &line : bill.lines) {
        codes << QVariantList{line.testCode};
        if (line.isSingle()) {
            singles << QVariantList{line.testCode};
            continue;
        }
        const qint64 member = memberOf(line);
        members << QVariantList{line.testCode, member};
        // The member's group lines leave out those described as its first own line.
        if (!line.groupLineCode.trimmed().isEmpty())
            groups << QVariantList{line.testCode, QString::number(member), line.testCode, member};
    }
    Statement statement;
    m_lastName.askIn(statement, QStringLiteral("TEST_NAME"), 1, tsdt, QStringLiteral("TS_CODE = ?"),
                     QStringLiteral("T_CODE LIMIT 1"), last,
                     [](const Database::Row &row) { return textAfterTag(row, QString()); });
    m_headings.askIn(statement, QStringLiteral("PV"), 1, QStringLiteral("TNMK"), QStringLiteral("TEST_NAME = ") + NameOfCode,
                     QString(), codes, [](const Database::Row &row) { return textAfterTag(row, QStringLiteral(" ")); });
    m_byName.askIn(statement, lines, report_definitions::LineColumnCount, tsdt, QStringLiteral("TEST_NAME = ") + NameOfCode, byLineCode,
                   singles, lineAfterTag);
    m_members.askIn(statement, lines, report_definitions::LineColumnCount, tsdt, QStringLiteral("TS_CODE = ? AND T_CODE = ?"), byLineCode,
                    members, lineAfterTag);
    m_groups.askIn(statement, lines, report_definitions::LineColumnCount, tsdt,
                   QStringLiteral("TS_CODE = ? AND TRIM(GS_CODE) = ? AND DESCRIPTION <> (SELECT DESCRIPTION FROM TSDT "
                                  "WHERE TS_CODE = ? AND T_CODE = ? ORDER BY T_CODE LIMIT 1)"),
                   byLineCode, groups, lineAfterTag);
    statement.run(db);
}

QString Sources::lastTestName() const
{
    const QList<QString> names = m_lastName.of(m_lastCode);
    return names.isEmpty() ? QString() : names.first();
}

std::optional<QString> Sources::heading(const QString &testCode) const
{
    const QList<QString> headings = m_headings.of({testCode});
    if (headings.isEmpty())
        return std::nullopt;
    return headings.first();
}

QList<Line> Sources::linesOfTest(const QString &testCode) const
{
    return m_byName.of({testCode});
}

QList<Line> Sources::memberLines(const QString &testCode, qint64 lineCode) const
{
    return m_members.of({testCode, lineCode});
}

QList<Line> Sources::groupLines(const QString &testCode, qint64 lineCode) const
{
    return m_groups.of({testCode, QString::number(lineCode), testCode, lineCode});
}

} // namespace result_sources
