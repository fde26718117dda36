#include "reports/results/result_sources.h"

#include "common/dates.h"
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

// Whether a stored whole-number column equals `number` as "column = ?" finds
// it: a stored number of equal value; never a Null or a text.
bool equalsNumber(const QVariant &stored, qint64 number)
{
    if (stored.isNull())
        return false;
    switch (stored.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong: return stored.toLongLong() == number;
    case QMetaType::ULongLong: return number >= 0 && stored.toULongLong() == quint64(number);
    case QMetaType::Float:
    case QMetaType::Double: return stored.toDouble() == double(number);
    default: return false;
    }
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
// The columns of the saved line reads: the tag, the line code, then the saved line.
constexpr int SavedLineCode = 1;
constexpr int SavedLineAfterCode = 2;

} // namespace

void Questions::ask(Database &db, const QString &select, const QString &where, const QString &order,
                    const QList<QVariantList> &questions,
                    const std::function<void(qsizetype question, const Database::Row &row)> &each)
{
    QList<QVariantList> asked;
    const auto askedBefore = [&](const QVariantList &question) {
        return indexOf(question) >= 0
               || std::any_of(asked.begin(), asked.end(), [&](const QVariantList &a) { return sameQuestion(a, question); });
    };
    for (const QVariantList &question : questions)
        if (!askedBefore(question))
            asked << question;
    for (qsizetype from = 0; from < asked.size(); from += MostParts) {
        const qsizetype parts = std::min(MostParts, asked.size() - from);
        QString statement;
        // Room for every part at once, so that the text is not moved as it grows.
        statement.reserve(parts * (select.size() + where.size() + order.size() + 64));
        QVariantList params;
        for (qsizetype part = 0; part < parts; ++part) {
            const QString tag = QString::number(part);
            if (part > 0)
                statement += u" UNION ALL ";
            // A part of its own order is a subquery, so that each part is read
            // in its index's order, without sorting the whole.
            if (order.isEmpty())
                statement += u"SELECT " % tag % u" AS K, " % select % u" WHERE " % where;
            else
                statement += u"SELECT * FROM (SELECT " % tag % u" AS K, " % select % u" WHERE " % where
                             % u" ORDER BY " % order % u") AS part" % tag;
            params << asked.at(from + part);
        }
        const qsizetype firstQuestion = m_questions.size();
        m_questions << asked.mid(from, parts);
        db.eachRow(statement, params,
                   [&](const Database::Row &row) { each(firstQuestion + row.value(0).toInt(), row); });
    }
}

qsizetype Questions::indexOf(const QVariantList &question) const
{
    for (qsizetype i = 0; i < m_questions.size(); ++i)
        if (sameQuestion(m_questions.at(i), question))
            return i;
    return -1;
}

Sources::Sources(Database &db, const report_bill::Bill &bill, qint64 reference)
    : m_saved{reference, dates::toIso(bill.header.billDate)}
{
    const QString lines = report_definitions::lineColumns() + QStringLiteral(" FROM TSDT");
    const QString byLineCode = QStringLiteral("T_CODE");

    QList<QVariantList> codes, members, saved;
    for (const report_bill::Line &line : bill.lines) {
        codes << QVariantList{line.testCode};
        if (!line.isSingle())
            members << QVariantList{line.testCode, memberOf(line)};
        saved << (m_saved + QVariantList{line.testCode});
    }
    m_names.ask(db, QStringLiteral("TEST_NAME FROM TSDT"), QStringLiteral("TS_CODE = ?"), byLineCode, codes,
                [](const Database::Row &row) {
                    const QVariant name = row.value(1);
                    return name.isNull() ? QString() : name.toString();
                });
    m_members.ask(db, lines, QStringLiteral("TS_CODE = ? AND T_CODE = ?"), byLineCode, members, lineAfterTag);
    m_savedLines.ask(db, QStringLiteral("T_CODE, ") + saved_results::lineColumns() + QStringLiteral(" FROM PER_DT"),
                     QStringLiteral("REF_NO = ? AND REC_DT = ? AND TS_CODE = ?"), byLineCode, saved,
                     [](const Database::Row &row) {
                         return SavedLine{row.value(SavedLineCode), saved_results::lineAt(row, SavedLineAfterCode)};
                     });

    QList<QVariantList> names, singleNames, groups;
    for (const report_bill::Line &line : bill.lines) {
        const QString name = testName(line.testCode);
        names << QVariantList{name};
        if (line.isSingle())
            singleNames << QVariantList{name};
        else if (!line.groupLineCode.trimmed().isEmpty())
            groups << groupQuestion(line.testCode, memberOf(line));
    }
    m_headings.ask(db, QStringLiteral("PV FROM TNMK"), QStringLiteral("TEST_NAME = ?"), QString(), names,
                   [](const Database::Row &row) {
                       const QVariant pv = row.value(1);
                       return pv.isNull() ? QStringLiteral(" ") : pv.toString();
                   });
    m_byName.ask(db, lines, QStringLiteral("TEST_NAME = ?"), byLineCode, singleNames, lineAfterTag);
    m_groups.ask(db, lines, QStringLiteral("TS_CODE = ? AND TRIM(GS_CODE) = ? AND DESCRIPTION <> ?"), byLineCode,
                 groups, lineAfterTag);
}

QString Sources::testName(const QString &testCode) const
{
    const QList<QString> names = m_names.of({testCode});
    return names.isEmpty() ? QString() : names.first();
}

std::optional<QString> Sources::heading(const QString &testName) const
{
    const QList<QString> headings = m_headings.of({testName});
    if (headings.isEmpty())
        return std::nullopt;
    return headings.first();
}

QList<Line> Sources::linesOfTest(const QString &testName) const
{
    return m_byName.of({testName});
}

QList<Line> Sources::memberLines(const QString &testCode, qint64 lineCode) const
{
    return m_members.of({testCode, lineCode});
}

QList<Line> Sources::groupLines(const QString &testCode, qint64 lineCode) const
{
    return m_groups.of(groupQuestion(testCode, lineCode));
}

QVariantList Sources::groupQuestion(const QString &testCode, qint64 lineCode) const
{
    const QList<Line> own = memberLines(testCode, lineCode);
    const QString firstDescription = own.isEmpty() ? QString() : own.first().description;
    return {testCode, QString::number(lineCode), firstDescription};
}

std::optional<saved_results::Header> Sources::savedHeader(const QString &testCode) const
{
    const QList<SavedLine> lines = m_savedLines.of(m_saved + QVariantList{testCode});
    if (lines.isEmpty())
        return std::nullopt;
    return lines.first().line.header;
}

std::optional<saved_results::Line> Sources::savedLine(const QString &testCode, qint64 lineCode) const
{
    for (const SavedLine &saved : m_savedLines.of(m_saved + QVariantList{testCode}))
        if (equalsNumber(saved.lineCode, lineCode))
            return saved.line;
    return std::nullopt;
}

} // namespace result_sources
