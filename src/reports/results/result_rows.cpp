#include "reports/results/result_rows.h"

#include "common/numbers.h"
#include "reports/results/result_sources.h"

namespace result_rows {

namespace {

using report_definitions::Line;
const QString Sp = QStringLiteral("SP");
const QString End = QStringLiteral("END");
const QString Blank = QStringLiteral(" ");

// The three kinds of line rows: a single test's lines, a multi test member's
// own lines, and the member's group lines.
enum class Block { Single, Member, Group };

bool describedAsEnd(const QString &description)
{
    QString text = description;
    while (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    return text == QLatin1String("END") || text == QLatin1String("End") || text == QLatin1String("end");
}

class Filler
{
public:
    Filler(const result_sources::Sources &sources, const saved_results::Lines &saved, const report_bill::Bill &bill)
        : m_sources(sources), m_saved(saved), m_bill(bill)
    {
    }

    Filled run()
    {
        const QList<report_bill::Line> &lines = m_bill.lines;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const report_bill::Line &line = lines.at(i);
            m_groupCode = line.groupCode;
            m_lineNumber = QString::number(line.lineNumber);
            beginTest(line);
            if (line.isSingle())
                singleTest(line);
            else
                multiTest(line);
            if (line.testType == QLatin1String(" Single")) {
                ++m_counter;
                row(m_counter).cells[LineCode] = End;
                row(m_counter).cells[TestType] = m_lineNumber;
            }
            if (i + 1 < lines.size())
                lookAhead(lines.at(i + 1));
        }
        ++m_counter;
        row(m_counter).cells[Description] = End;
        m_filled.lastTestName = m_sources.lastTestName();
        return m_filled;
    }

private:
    Row &row(int gridRow)
    {
        while (m_filled.rows.size() < gridRow)
            m_filled.rows.append(Row{});
        return m_filled.rows[gridRow - 1];
    }

    // A heading row (the heading text), or a gap row under it (no text).
    void headingRow(const std::optional<QString> &text, bool withLineNumber)
    {
        Row &r = row(m_counter);
        if (text)
            r.cells[Description] = *text;
        r.cells[RowCode] = Sp;
        r.cells[GroupCode] = m_groupCode;
        if (withLineNumber)
            r.cells[TestType] = m_lineNumber;
        ++m_counter;
    }

    // The test's name, its entry in the print choice and its heading text.
    void beginTest(const report_bill::Line &line)
    {
        m_filled.choices.append({line.item + QStringLiteral(" : ") + line.remark + Blank + line.groupCode + Blank
                                     + line.testCode,
                                 line.testCode, line.lineNumber});
        // A heading repeated by the test right after it is shown once.
        const std::optional<QString> pv = m_sources.heading(line.testCode);
        m_heading = (!pv || *pv == m_heading) ? Blank : *pv;
    }

    void singleTest(const report_bill::Line &line)
    {
        const QList<Line> definition = m_sources.linesOfTest(line.testCode);
        if (!definition.isEmpty()) {
            if (const auto saved = m_saved.header(line.testCode))
                m_filled.header.update(*saved);
            if (m_counter > 1) {
                Row &spacer = row(m_counter);
                spacer.cells[RowCode] = Sp;
                spacer.cells[GroupCode] = m_groupCode;
                ++m_counter;
            }
            headingRow(m_heading, true);
            headingRow(std::nullopt, true);
            for (const Line &definitionLine : definition)
                lineRow(definitionLine, Block::Single, line);
        }
        Row &trailing = row(m_counter);
        trailing.cells[RowCode] = Sp;
        trailing.cells[GroupCode] = m_groupCode;
    }

    void multiTest(const report_bill::Line &line)
    {
        if (line.testCode != m_multiCode) {
            // Only a multi test on the first bill line comes here; later ones are headed by the look-ahead.
            m_heading = m_sources.heading(line.testCode).value_or(Blank);
            m_multiCode = line.testCode;
            headingRow(m_heading, false);
        }
        const qint64 member = numbers::roundHalfEven(numbers::numberOf(line.lineCode));
        const QList<Line> own = m_sources.memberLines(line.testCode, member);
        for (const Line &definitionLine : own)
            lineRow(definitionLine, Block::Member, line);
        if (line.groupLineCode.trimmed().isEmpty())
            return;
        for (const Line &definitionLine : m_sources.groupLines(line.testCode, member))
            lineRow(definitionLine, Block::Group, line);
    }

    // Before the next bill line: a new multi test gets its separator, heading
    // and gap rows now.
    void lookAhead(const report_bill::Line &next)
    {
        if (next.testCode == m_multiCode)
            return;
        m_groupCode = next.groupCode;
        m_multiCode = next.testCode;
        if (next.isSingle())
            return;
        ++m_counter;
        Row &separator = row(m_counter);
        separator.cells[GroupCode] = m_groupCode;
        separator.cells[TestType] = m_lineNumber;
        m_heading = m_sources.heading(next.testCode).value_or(Blank);
        ++m_counter;
        headingRow(m_heading, true);
        headingRow(std::nullopt, true);
    }

    void lineRow(const Line &definition, Block block, const report_bill::Line &billLine)
    {
        QString value = definition.value;
        QString method = definition.method;
        std::optional<qint64> mark;
        if (definition.lineCode) {
            if (const auto saved = m_saved.line(billLine.testCode, *definition.lineCode)) {
                saved_results::Header fromLine;
                fromLine.reportDate = saved->header.reportDate;
                if (block == Block::Member)
                    fromLine.card = saved->header.card;
                m_filled.header.update(fromLine);
                value = saved->value.value_or(value);
                method = saved->method.value_or(method);
                mark = saved->mark;
            }
        }
        Row &r = row(m_counter);
        if (block != Block::Single || !describedAsEnd(definition.description))
            r.cells[Description] = definition.description;
        r.cells[Method] = method;
        r.cells[Value] = value;
        r.marked = mark && *mark > 0;
        r.cells[NormalRange] = definition.normalRange;
        r.cells[ListKey] = definition.listKey;
        r.cells[Unit] = definition.unit;
        r.cells[RowCode] = definition.rowCode;
        r.cells[TestCode] = definition.testCode;
        r.cells[GroupCode] = definition.groupCode;
        r.cells[LineCode] = definition.lineCodeText;
        r.cells[TestType] = definition.testType;
        if (block == Block::Single)
            r.cells[BillLine] = m_lineNumber;
        r.cells[Mark] = mark ? QString::number(*mark) : QString();
        ++m_counter;
    }

    const result_sources::Sources &m_sources;
    const saved_results::Lines &m_saved;
    const report_bill::Bill &m_bill;
    Filled m_filled;
    int m_counter = 1;
    QString m_groupCode;
    QString m_lineNumber;
    QString m_heading;
    QString m_multiCode = Blank;
};

} // namespace

Filled fill(Database &db, const report_bill::Bill &bill, const saved_results::Lines &saved)
{
    const result_sources::Sources sources(db, bill);
    return Filler(sources, saved, bill).run();
}

} // namespace result_rows
