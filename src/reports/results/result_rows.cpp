#include "reports/results/result_rows.h"

#include "reports/results/saved_line_match.h"
#include "testdefs/description_match.h"

#include <QHash>
#include <QStringBuilder>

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

bool isHeadingLine(const Line &definition)
{
    const QString kind = definition.rowCode.trimmed();
    return kind == QLatin1String("Y") || kind == QLatin1String("y");
}

// A definition line of a bill line, with the block it is written in.
struct BlockLine
{
    const Line *definition; // as the sources hold it
    Block block;

    // The description the grid shows: a single test's end line shows none.
    QString shownDescription() const
    {
        return block == Block::Single && describedAsEnd(definition->description) ? QString() : definition->description;
    }
};

// A test's saved lines and where they go among the lines the bill shows of
// it, which may come from several bill lines (a multi test's members).
struct TestPlaces
{
    QList<saved_results::Line> saved;
    saved_line_match::Matched matched;
    qsizetype next = 0;        // the test's next shown line to write
    bool startWritten = false; // the saved lines before its first line are written

    // The saved line of shown line `shown`; none without one.
    const saved_results::Line *savedOf(qsizetype shown) const
    {
        if (const std::optional<qsizetype> s = matched.savedOf.value(shown))
            return &saved.at(*s);
        return nullptr;
    }
    // Whether a line among `count` shown lines from `first` on has a saved result.
    bool anySaved(qsizetype first, qsizetype count) const
    {
        for (qsizetype shown = first; shown < first + count; ++shown)
            if (const saved_results::Line *line = savedOf(shown); line && !line->isSubHeading())
                return true;
        return false;
    }
};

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
        findMembers();
        placeSavedLines();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const report_bill::Line &line = lines.at(i);
            m_groupCode = line.groupCode;
            m_lineNumber = QString::number(line.lineNumber);
            beginTest(line);
            if (line.isSingle())
                singleTest(line, m_blockLines.at(i));
            else
                multiTest(line, m_blockLines.at(i));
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
    // The definition lines each bill line shows; each test's saved lines
    // matched to the lines shown of it over the whole bill.
    void placeSavedLines()
    {
        QHash<QString, QList<saved_line_match::Shown>> shown;
        for (qsizetype i = 0; i < m_bill.lines.size(); ++i) {
            const report_bill::Line &line = m_bill.lines.at(i);
            m_blockLines.append(blockLinesOf(i));
            for (const BlockLine &blockLine : std::as_const(m_blockLines.last())) {
                const Line &definition = *blockLine.definition;
                shown[line.testCode].append({blockLine.shownDescription(), definition.lineCode,
                                             isHeadingLine(definition), definition.normalRange, definition.unit});
            }
        }
        for (const report_bill::Line &line : m_bill.lines) {
            if (m_places.contains(line.testCode))
                continue;
            TestPlaces &places = m_places[line.testCode];
            places.saved = m_saved.of(line.testCode);
            const QList<saved_line_match::Shown> &lines = shown[line.testCode];
            places.matched = saved_line_match::match(places.saved, lines,
                                                     [&] { return m_sources.renamesOf(line.testCode); });
            for (qsizetype at = 0; at < lines.size(); ++at)
                if (const saved_results::Line *saved = places.savedOf(at))
                    noteRenamed(saved->description, lines.at(at).description);
        }
    }

    // A member without a line of its test (which has lines still) is told;
    // one found on a line of another description is noted, as is a saved line.
    void findMembers()
    {
        for (qsizetype i = 0; i < m_bill.lines.size(); ++i) {
            const report_bill::Line &line = m_bill.lines.at(i);
            if (line.isSingle())
                continue;
            const member_lines::Lines &member = m_sources.member(i);
            if (member.own.isEmpty()) {
                if (m_sources.hasLines(line.testCode) && !m_filled.lineless.contains(line.item.trimmed()))
                    m_filled.lineless << line.item.trimmed();
            } else {
                noteRenamed(line.item, member.own.front()->description);
            }
        }
    }

    void noteRenamed(const QString &was, const QString &now)
    {
        const Renamed renamed{was.trimmed(), now.trimmed()};
        if (description_match::keyOf(was) != description_match::keyOf(now) && !m_filled.renamed.contains(renamed))
            m_filled.renamed << renamed;
    }

    // The definition lines bill line `billLine` shows.
    QList<BlockLine> blockLinesOf(qsizetype billLine) const
    {
        QList<BlockLine> lines;
        const auto add = [&](const QList<const Line *> &definitions, Block block) {
            for (const Line *definition : definitions)
                lines.append({definition, block});
        };
        const report_bill::Line &line = m_bill.lines.at(billLine);
        if (line.isSingle()) {
            add(m_sources.linesOfTest(line.testCode), Block::Single);
            return lines;
        }
        const member_lines::Lines &member = m_sources.member(billLine);
        add(member.own, Block::Member);
        add(member.group, Block::Group);
        return lines;
    }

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
        m_filled.choices.append({line.item % u" : " % line.remark % Blank % line.groupCode % Blank % line.testCode,
                                 line.testCode, line.lineNumber});
        // A heading repeated by the test right after it is shown once.
        const std::optional<QString> pv = m_sources.heading(line.testCode);
        m_heading = (!pv || *pv == m_heading) ? Blank : *pv;
    }

    void singleTest(const report_bill::Line &line, const QList<BlockLine> &lines)
    {
        const TestPlaces &places = m_places[line.testCode];
        if (!lines.isEmpty() || (!places.startWritten && places.matched.keptAfter.contains(-1))) {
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
            lineRows(lines, line);
        }
        Row &trailing = row(m_counter);
        trailing.cells[RowCode] = Sp;
        trailing.cells[GroupCode] = m_groupCode;
    }

    void multiTest(const report_bill::Line &line, const QList<BlockLine> &lines)
    {
        if (line.testCode != m_multiCode) {
            // Only a multi test on the first bill line comes here; later ones are headed by the look-ahead.
            m_heading = m_sources.heading(line.testCode).value_or(Blank);
            m_multiCode = line.testCode;
            headingRow(m_heading, false);
        }
        lineRows(lines, line);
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

    // The rows of a bill line's definition lines, each saved line of the
    // report whose line is gone where it stood among them. Once the report
    // saved a result on any of them, a line it saved none on shows none.
    void lineRows(const QList<BlockLine> &lines, const report_bill::Line &billLine)
    {
        TestPlaces &places = m_places[billLine.testCode];
        const bool blockSaved = places.anySaved(places.next, lines.size());
        if (!places.startWritten) {
            places.startWritten = true;
            keptRows(places, -1, billLine);
        }
        for (const BlockLine &line : lines) {
            const qsizetype shown = places.next++;
            lineRow(line, places.savedOf(shown), blockSaved);
            keptRows(places, shown, billLine);
        }
    }

    // The header boxes a saved line of the block gives.
    void headerFrom(const saved_results::Line &saved, Block block)
    {
        saved_results::Header fromLine;
        fromLine.reportDate = saved.header.reportDate;
        if (block == Block::Member)
            fromLine.card = saved.header.card;
        m_filled.header.update(fromLine);
    }

    void lineRow(const BlockLine &line, const saved_results::Line *saved, bool blockSaved)
    {
        const Line &definition = *line.definition;
        QString value = definition.value;
        QString method = definition.method;
        QString normalRange = definition.normalRange;
        QString unit = definition.unit;
        std::optional<qint64> mark;
        if (saved)
            headerFrom(*saved, line.block);
        if (saved && !saved->isSubHeading()) {
            // The result as saved, beside the range and unit it was judged by.
            value = saved->value.value_or(value);
            method = saved->method.value_or(method);
            normalRange = saved->normalRange.value_or(normalRange);
            unit = saved->unit.value_or(unit);
            mark = saved->mark;
        } else if (blockSaved && !isHeadingLine(definition)) {
            value.clear();
        }
        Row &r = row(m_counter);
        r.cells[Description] = line.shownDescription();
        r.cells[Method] = method;
        r.cells[Value] = value;
        r.marked = mark && *mark > 0;
        r.cells[NormalRange] = normalRange;
        r.cells[ListKey] = definition.listKey;
        r.cells[Unit] = unit;
        r.cells[RowCode] = definition.rowCode;
        r.cells[TestCode] = definition.testCode;
        r.cells[GroupCode] = definition.groupCode;
        r.cells[LineCode] = definition.lineCodeText;
        r.cells[TestType] = definition.testType;
        if (line.block == Block::Single)
            r.cells[BillLine] = m_lineNumber;
        r.cells[Mark] = mark ? QString::number(*mark) : QString();
        ++m_counter;
    }

    // The report's saved lines that come after shown line `shown` (-1:
    // before the test's first), whose lines are gone: each as it was saved,
    // a sub-heading row as a heading line again, with no line code, as no
    // line of the test is theirs.
    void keptRows(const TestPlaces &places, qsizetype shown, const report_bill::Line &billLine)
    {
        const Block block = billLine.isSingle() ? Block::Single : Block::Member;
        for (const qsizetype s : places.matched.keptAfter.value(shown)) {
            const saved_results::Line &saved = places.saved.at(s);
            headerFrom(saved, block);
            Row &r = row(m_counter);
            r.cells[Description] = saved.description;
            r.cells[TestCode] = billLine.testCode;
            r.cells[GroupCode] = saved.groupCode;
            r.cells[TestType] = saved.testType;
            if (saved.isSubHeading()) {
                r.cells[RowCode] = QStringLiteral("Y");
            } else {
                const QString result = (saved.description + Blank + *saved.value).simplified();
                if (!m_filled.apart.contains(result))
                    m_filled.apart << result;
                r.cells[Method] = saved.method.value_or(QString());
                r.cells[Value] = *saved.value;
                r.cells[NormalRange] = saved.normalRange.value_or(QString());
                r.cells[ListKey] = saved.listKey;
                r.cells[Unit] = saved.unit.value_or(QString());
                r.cells[RowCode] = saved.rowCode;
                r.cells[Mark] = QString::number(saved.mark);
                r.marked = saved.mark > 0;
            }
            if (block == Block::Single)
                r.cells[BillLine] = m_lineNumber;
            ++m_counter;
        }
    }

    const result_sources::Sources &m_sources;
    const saved_results::Lines &m_saved;
    const report_bill::Bill &m_bill;
    Filled m_filled;
    QList<QList<BlockLine>> m_blockLines; // the definition lines of each bill line
    QHash<QString, TestPlaces> m_places;  // by test code
    int m_counter = 1;
    QString m_groupCode;
    QString m_lineNumber;
    QString m_heading;
    QString m_multiCode = Blank;
};

} // namespace

Filled fill(const result_sources::Sources &sources, const saved_results::Lines &saved, const report_bill::Bill &bill)
{
    return Filler(sources, saved, bill).run();
}

} // namespace result_rows
