#include "reports/results/result_sources.h"

#include "common/numbers.h"
#include "data/database.h"
#include "data/server_array.h"
#include "data/table_size.h"

#include <QHash>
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
                    const std::function<void(qsizetype question, const Database::Row &row)> &each,
                    const SetWise &setWise)
{
    m_kinds.append({columns, count, table, where, order, each, setWise});
    for (qsizetype i = 0; i < questions.size(); ++i)
        m_parts.append({m_kinds.size() - 1, i, questions.at(i)});
}

bool Statement::atOnce(Database &db, const SetWise &setWise)
{
    return db.engine() == Engine::Postgres && !setWise.query.isEmpty()
           && std::all_of(setWise.tables.begin(), setWise.tables.end(),
                          [&](const QString &table) { return table_size::atMost(db, table, SmallTableBytes); });
}

void Statement::beside(const QString &statement, const QVariantList &params, int columns,
                       const std::function<void(const Database::Row &row)> &each)
{
    m_beside = Beside{statement, params, columns, each};
}

void Statement::run(Database &db)
{
    // The parts of the widest kinds first: on a server the Nulls standing for
    // the columns a part lacks take the types of the columns before them.
    std::stable_sort(m_parts.begin(), m_parts.end(),
                     [&](const Part &a, const Part &b) { return m_kinds.at(a.kind).count > m_kinds.at(b.kind).count; });
    Q_ASSERT(!m_beside || db.engine() == Engine::Postgres);
    if (db.engine() == Engine::Postgres)
        runByKinds(db);
    else
        runByParts(db);
}

int Statement::width() const
{
    int widest = 0;
    for (const Kind &kind : m_kinds)
        widest = std::max(widest, kind.count);
    return widest;
}

QString Statement::select(const Kind &kind, const QString &tag, const QString &columns, const QString &from,
                          int trailing) const
{
    QString select = u"SELECT " % tag % u" AS K, " % columns;
    for (int column = kind.count; column < width() + trailing; ++column)
        select += u", NULL";
    return select + u" FROM " % from;
}

void Statement::runByParts(Database &db)
{
    for (qsizetype from = 0; from < m_parts.size(); from += MostParts) {
        const qsizetype parts = std::min(MostParts, m_parts.size() - from);
        QByteArray shape;
        QVariantList params;
        for (qsizetype part = 0; part < parts; ++part) {
            const Part &asked = m_parts.at(from + part);
            shape += char(asked.kind);
            params << asked.params;
        }
        QString &written = m_written[shape];
        if (written.isEmpty())
            written = partsStatement(shape);
        const QString statement = written;
        db.eachRow(statement, params, [&](const Database::Row &row) {
            const Part &asked = m_parts.at(from + row.value(0).toInt());
            m_kinds.at(asked.kind).each(asked.question, row);
        });
    }
}

QString Statement::partsStatement(const QByteArray &shape) const
{
    // A part of its own order is read in its index's order, without sorting
    // the whole, as a subquery.
    QString statement;
    for (qsizetype part = 0; part < shape.size();) {
        const Kind &kind = m_kinds.at(shape.at(part));
        qsizetype end = part + 1;
        if (part > 0)
            statement += u" UNION ALL ";
        if (!kind.setWise.sqliteFrom.isEmpty()) {
            while (end < shape.size() && shape.at(end) == shape.at(part))
                ++end;
            QString from = kind.setWise.sqliteFrom;
            from.replace(QStringLiteral("{questions}"), sqliteQuestions(kind, end - part));
            statement += select(kind, QString::number(part) % u" + q.n - 1", kind.columns, from);
        } else {
            const QString one = select(kind, QString::number(part), kind.columns, kind.table % u" WHERE " % kind.where);
            if (kind.order.isEmpty())
                statement += one;
            else
                statement += u"SELECT * FROM (" % one % u" ORDER BY " % kind.order % u") AS part" % QString::number(part);
        }
        part = end;
    }
    return statement;
}

QString Statement::sqliteQuestions(const Kind &kind, qsizetype count)
{
    // A question's values are bound in its row of a VALUES list, numbered from 1.
    const qsizetype values = kind.where.count(u'?');
    QString names = QStringLiteral("column1 AS n");
    QString marks;
    for (qsizetype place = 0; place < values; ++place) {
        names += u", column" % QString::number(place + 2) % u" AS p" % QString::number(place);
        marks += QStringLiteral(", ?");
    }
    QStringList rows;
    for (qsizetype n = 1; n <= count; ++n)
        rows << u"(" % QString::number(n) % marks % u")";
    return u"(SELECT " % names % u" FROM (VALUES " % rows.join(QStringLiteral(", ")) % u")) AS q";
}

QString Statement::kindsStatement(const QList<KindRun> &runs) const
{
    // One part a kind: its questions' values bound as arrays, one a place,
    // unnested into a row a question, each question asked beside its row with
    // its own order, or all at once by the kind's set-wise query. Behind a
    // sub-select an array's length is unknown to the planner whatever it
    // holds, so the plan made once serves every bill instead of being made
    // again on each load.
    QString statement;
    const int trailing = m_beside ? m_beside->columns : 0;
    if (m_beside) {
        // First, so that the types of its columns stand for the Nulls in their place in the kinds' rows.
        statement = QStringLiteral("SELECT -1 AS K");
        for (int column = 0; column < width(); ++column)
            statement += u", NULL";
        statement += u", b.* FROM (" % m_beside->statement % u") AS b";
    }
    for (const KindRun &run : runs) {
        const Kind &kind = m_kinds.at(run.kind);
        const QVariantList &sample = m_parts.at(run.first).params;
        QStringList arrays, places;
        QString where = kind.where;
        for (qsizetype place = 0; place < sample.size(); ++place) {
            const bool text = sample.at(place).typeId() == QMetaType::QString;
            arrays << (text ? QStringLiteral("(SELECT CAST(? AS CITEXT[]))")
                            : QStringLiteral("(SELECT CAST(? AS BIGINT[]))"));
            places << QStringLiteral("p%1").arg(place);
            where.replace(where.indexOf(QLatin1Char('?')), 1, QStringLiteral("q.p%1").arg(place));
        }
        const QString questions = u"UNNEST(" % arrays.join(QStringLiteral(", ")) % u") WITH ORDINALITY AS q("
                                  % places.join(QStringLiteral(", ")) % u", n)";
        // The tag of the kind's first question is bound, so that the statement serves any number of questions.
        const QString firstTag = QStringLiteral("CAST(? AS BIGINT)");
        if (!statement.isEmpty())
            statement += u" UNION ALL ";
        if (run.atOnce) {
            QStringList names, columns;
            for (int column = 1; column <= kind.count; ++column) {
                names << QStringLiteral("c%1").arg(column);
                columns << u"s.c" % QString::number(column);
            }
            QString setWise = kind.setWise.query;
            setWise.replace(QStringLiteral("{questions}"), questions);
            statement += select(kind, firstTag % u" + s.n - 1", columns.join(QStringLiteral(", ")),
                                u"(" % setWise % u") AS s(n, " % names.join(QStringLiteral(", ")) % u")", trailing);
        } else {
            QString asked = u"SELECT " % kind.columns % u" FROM " % kind.table % u" WHERE " % where;
            if (!kind.order.isEmpty())
                asked += u" ORDER BY " % kind.order;
            statement += select(kind, firstTag % u" + q.n - 1", QStringLiteral("a.*"),
                                questions % u" CROSS JOIN LATERAL (" % asked % u") AS a", trailing);
        }
    }
    return statement;
}

void Statement::runByKinds(Database &db)
{
    // The parts run kind by kind, in the order of the rows' tags.
    QList<KindRun> runs;
    // Told apart from SQLite's shapes, a kind a part, which share the kept statements in a process of both.
    QByteArray shape(1, char(-1));
    for (qsizetype first = 0; first < m_parts.size();) {
        const qsizetype kind = m_parts.at(first).kind;
        qsizetype end = first;
        while (end < m_parts.size() && m_parts.at(end).kind == kind)
            ++end;
        // A kind given its set-wise query is asked by it.
        const Kind &asked = m_kinds.at(kind);
        const bool atOnce = !asked.setWise.query.isEmpty();
        runs.append({kind, first, end, atOnce});
        shape += char(kind);
        shape += char(atOnce);
        first = end;
    }
    if (runs.isEmpty() && !m_beside)
        return;
    QVariantList params;
    if (m_beside) {
        params = m_beside->params;
        // Told apart by the statement beside, whose text varies with what it asks.
        shape += m_beside->statement.toUtf8();
    }
    for (const KindRun &run : runs) {
        QVariantList part{run.first};
        for (qsizetype place = 0; place < m_parts.at(run.first).params.size(); ++place) {
            QVariantList values;
            for (qsizetype question = run.first; question < run.end; ++question)
                values << m_parts.at(question).params.at(place);
            part << server_array::text(values);
        }
        params << part;
    }
    QString &written = m_written[shape];
    if (written.isEmpty())
        written = kindsStatement(runs);
    const QString statement = written;
    db.eachRow(statement, params, [&](const Database::Row &row) {
        const int tag = row.value(0).toInt();
        if (tag < 0) {
            m_beside->each(Database::Row(row, 1 + width()));
            return;
        }
        const Part &asked = m_parts.at(tag);
        m_kinds.at(asked.kind).each(asked.question, row);
    });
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

Sources::Sources(Database &db, const report_bill::Bill &bill, saved_results::Reading &saved)
{
    const QString lines = report_definitions::lineColumns();
    const QString tsdt = QStringLiteral("TSDT");
    const QString byLineCode = QStringLiteral("T_CODE");

    QList<QVariantList> multiCodes, singles, last, codes;
    if (!bill.lines.isEmpty()) {
        m_lastCode = {bill.lines.last().testCode};
        last << m_lastCode;
    }
    for (const report_bill::Line &line : bill.lines) {
        (line.isSingle() ? singles : multiCodes) << QVariantList{line.testCode};
        codes << QVariantList{line.testCode};
    }
    static Statement::Written written;
    Statement statement(written);
    // A single test's lines each carry the heading of its name: the first
    // TNMK row's PV, one blank for a Null, a Null without a row. All tests
    // at once: the name of each code's first line with the heading of the
    // name (the TNMK row first in the table, as the lookup finds it), then
    // every line of the names, each with the name; one by one, without it.
    const QString headingOfLine = QStringLiteral("SELECT COALESCE(PV, ' ') AS PV FROM TNMK WHERE TNMK.TEST_NAME = "
                                           "TSDT.TEST_NAME LIMIT 1");
    // A server compares texts without letter case by lowering both sides at
    // each comparison and each hashing. Here each code and name is lowered
    // once, each table's rows in a query of their own (OFFSET 0 keeps the
    // server from merging it into the joins), and the lowered texts are
    // joined as they are: the same matches, with far less lowering.
    const QString testsAtOnce =
        u"SELECT f.n, " % lines
        % u", f.PV, f.ASKED_NAME FROM (SELECT DISTINCT ON (f.n) f.n, f.ASKED_NAME, f.NM, CASE WHEN h.R IS NOT NULL "
          u"THEN COALESCE(h.PV, ' ') END AS PV FROM (SELECT DISTINCT ON (q.n) q.n, T.TEST_NAME AS ASKED_NAME, T.NM "
          u"FROM (SELECT n, LOWER(CAST(p0 AS TEXT)) AS C FROM {questions} OFFSET 0) AS q JOIN (SELECT TEST_NAME, "
          u"T_CODE, LOWER(CAST(TS_CODE AS TEXT)) AS C, LOWER(CAST(TEST_NAME AS TEXT)) AS NM FROM TSDT OFFSET 0) AS T "
          u"ON T.C = q.C ORDER BY q.n, T.T_CODE) AS f LEFT JOIN (SELECT ctid AS R, PV, LOWER(CAST(TEST_NAME AS TEXT)) "
          u"AS NM FROM TNMK OFFSET 0) AS h ON h.NM = f.NM ORDER BY f.n, h.R) AS f JOIN (SELECT "
        % lines % u", LOWER(CAST(TEST_NAME AS TEXT)) AS NM FROM TSDT OFFSET 0) AS TSDT ON TSDT.NM = f.NM ORDER BY "
                  u"f.n, TSDT.T_CODE";
    const Statement::SetWise testsSetWise{testsAtOnce, {tsdt, QStringLiteral("TNMK")}, QString()};
    // SQLite asks all tests at once too: for each code in turn (CROSS JOIN
    // keeps the questions the outer loop) its name's lines by the index of
    // names, in the order of their line codes as a question alone reads them,
    // without sorting the rows.
    const Statement::SetWise testsSqlite{
        QString(), {},
        db.engine() == Engine::Sqlite
            ? u"{questions} CROSS JOIN TSDT ON TSDT.TEST_NAME = " % QString(NameOfCode).replace(u'?', QStringLiteral("q.p0"))
            : QString()};
    // Told once, so that the lines and the last name are asked alike.
    const bool linesAtOnce = Statement::atOnce(db, testsSetWise);
    // On a server the lines have a column for the name either way (a Null
    // one by one), so that the kinds, and the statements kept for them, are
    // the same whichever way a load asks. SQLite's rows go without it.
    const bool named = db.engine() == Engine::Postgres;
    m_tests.askIn(
        statement, lines % u", (" % headingOfLine % (named ? u"), NULL" : u")"),
        report_definitions::LineColumnCount + 1 + int(named), tsdt, QStringLiteral("TEST_NAME = ") + NameOfCode,
        byLineCode, singles,
        [named](const Database::Row &row) {
            const QVariant heading = row.value(LineAfterTag + report_definitions::LineColumnCount);
            return TestLine{lineAfterTag(row),
                            heading.isNull() ? std::nullopt : std::optional<QString>(heading.toString()),
                            named ? row.value(LineAfterTag + report_definitions::LineColumnCount + 1).toString()
                                  : QString()};
        },
        linesAtOnce ? testsSetWise : testsSqlite);
    // The last line's test name comes with its lines when they are asked all
    // at once. The kind is added either way, so that each kind keeps its
    // place in the kept statements' shapes.
    m_lastNameWithLines = linesAtOnce && !bill.lines.isEmpty() && bill.lines.last().isSingle();
    m_lastName.askIn(statement, QStringLiteral("TEST_NAME"), 1, tsdt, QStringLiteral("TS_CODE = ?"),
                     QStringLiteral("T_CODE LIMIT 1"), m_lastNameWithLines ? QList<QVariantList>() : last,
                     [](const Database::Row &row) { return textAfterTag(row, QString()); });
    m_headings.askIn(statement, QStringLiteral("PV"), 1, QStringLiteral("TNMK"), QStringLiteral("TEST_NAME = ") + NameOfCode,
                     QString(), multiCodes,
                     [](const Database::Row &row) { return textAfterTag(row, QStringLiteral(" ")); });
    m_multiLines.askIn(statement, lines, report_definitions::LineColumnCount, tsdt, QStringLiteral("TS_CODE = ?"),
                       byLineCode, multiCodes, lineAfterTag);
    // The renames the test editor recorded for the bill's tests (renamed_lines), as keys, in the same
    // statement; on SQLite every test's in one part.
    const Statement::SetWise renamesSqlite{
        QString(), {},
        db.engine() == Engine::Sqlite
            ? QStringLiteral("{questions} CROSS JOIN RENAMED_LINES ON RENAMED_LINES.TS_CODE = q.p0")
            : QString()};
    m_renames.askIn(
        statement, QStringLiteral("DESCRIPTION, NEW_DESCRIPTION"), 2, QStringLiteral("RENAMED_LINES"),
        QStringLiteral("TS_CODE = ?"), QString(), codes,
        [](const Database::Row &row) {
            return std::pair{description_match::keyOf(row.value(LineAfterTag).toString()),
                             description_match::keyOf(row.value(LineAfterTag + 1).toString())};
        },
        renamesSqlite);
    // SQLite reads the saved rows by statements of their own, each as narrow as its table's rows.
    if (db.engine() == Engine::Postgres)
        statement.beside(saved.statement(), saved.params(), saved.columns(),
                         [&saved](const Database::Row &row) { saved.take(row); });
    else
        saved.run(db);
    statement.run(db);
    if (db.engine() == Engine::Postgres)
        saved.finish();
    findMembers(bill);
}

void Sources::findMembers(const report_bill::Bill &bill)
{
    m_members.resize(bill.lines.size());
    QHash<QString, QList<qsizetype>> membersOfTest;
    for (qsizetype at = 0; at < bill.lines.size(); ++at)
        if (!bill.lines.at(at).isSingle())
            membersOfTest[bill.lines.at(at).testCode] << at;
    for (auto test = membersOfTest.cbegin(); test != membersOfTest.cend(); ++test) {
        QList<member_lines::Billed> billed;
        for (const qsizetype at : test.value()) {
            const report_bill::Line &line = bill.lines.at(at);
            billed.append({line.item, memberOf(line), !line.groupLineCode.trimmed().isEmpty()});
        }
        const QList<member_lines::Lines> found =
            member_lines::of(billed, m_multiLines.of(test.key()), [&] { return renamesOf(test.key()); });
        for (qsizetype m = 0; m < found.size(); ++m)
            m_members[test.value().at(m)] = found.at(m);
    }
}

qsizetype AnswersBase::indexOf(const QString &question) const
{
    for (qsizetype i = 0; i < m_questions.size(); ++i) {
        const QVariantList &asked = m_questions.at(i);
        if (asked.size() != 1 || asked.first().typeId() != QMetaType::QString)
            continue;
        const auto *text = static_cast<const QString *>(asked.first().constData());
        if (text->isNull() == question.isNull() && *text == question)
            return i;
    }
    return -1;
}

QString Sources::lastTestName() const
{
    if (m_lastNameWithLines) {
        const QList<TestLine> &lines = m_tests.of(m_lastCode);
        return lines.isEmpty() ? QString() : lines.first().name;
    }
    const QList<QString> &names = m_lastName.of(m_lastCode);
    return names.isEmpty() ? QString() : names.first();
}

std::optional<QString> Sources::heading(const QString &testCode) const
{
    // A single test's heading comes with its lines; a test without lines has none.
    if (m_tests.asked(testCode)) {
        const QList<TestLine> &lines = m_tests.of(testCode);
        return lines.isEmpty() ? std::nullopt : lines.first().heading;
    }
    const QList<QString> &headings = m_headings.of(testCode);
    if (headings.isEmpty())
        return std::nullopt;
    return headings.first();
}

QList<const Line *> Sources::linesOfTest(const QString &testCode) const
{
    QList<const Line *> lines;
    for (const TestLine &testLine : m_tests.of(testCode))
        lines << &testLine.line;
    return lines;
}

const member_lines::Lines &Sources::member(qsizetype billLine) const
{
    return m_members.at(billLine);
}

bool Sources::hasLines(const QString &multiTestCode) const
{
    return !m_multiLines.of(multiTestCode).isEmpty();
}

const description_match::Renames &Sources::renamesOf(const QString &testCode) const
{
    return m_renames.of(testCode);
}

} // namespace result_sources
