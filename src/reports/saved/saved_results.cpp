#include "reports/saved/saved_results.h"

#include "billing/bill/bill_numbering.h"
#include "common/dates.h"
#include "data/sqlite_order.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace saved_results {

namespace {

std::optional<QString> textOf(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

// The columns of a saved line, read after the marks, in this order.
constexpr std::array<const char *, 20> LineColumns{
    "T_CODE", "REC_DT",   "speci",  "s_name", "age",    "l_age",           "DCARD",   "TEST_V",  "DMETHOD",  "D_BL_YN",
    "DESCRIPTION", "NORMAL_R", "F_TYPE", "T_TYPE", "S_TYPE", "TEST_GROUP_CODE", "TS_TYPE", "GRID_ROW", "P_NAME",
    "REF_NO"};

// A stored whole-number column as "column = ?" compares it: a stored number
// of a whole value; never a Null or a text.
std::optional<qint64> wholeNumberOf(const QVariant &stored)
{
    if (stored.isNull())
        return std::nullopt;
    switch (stored.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong: return stored.toLongLong();
    case QMetaType::ULongLong:
        if (stored.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(stored.toULongLong());
    case QMetaType::Float:
    case QMetaType::Double: {
        const double number = stored.toDouble();
        if (number != std::trunc(number) || std::abs(number) > 9.0e15)
            return std::nullopt;
        return qint64(number);
    }
    default: return std::nullopt;
    }
}

// The saved line of `row`'s columns from `first` on, as LineColumns names them.
Line lineAt(const Database::Row &row, int first)
{
    const auto at = [&](int column) { return row.value(first + column); };
    Line line;
    const QVariant lineCode = at(0);
    line.lineCode = wholeNumberOf(lineCode);
    line.lineCodeText = lineCode.isNull() ? QString() : lineCode.toString();
    if (const auto date = textOf(at(1)))
        line.header.reportDate = dates::fromIso(*date);
    line.header.specimen = textOf(at(2));
    line.header.title = textOf(at(3));
    line.header.age = textOf(at(4));
    line.header.ageSex = textOf(at(5));
    line.header.card = textOf(at(6));
    line.value = textOf(at(7));
    line.method = textOf(at(8));
    line.mark = at(9).toLongLong();
    line.description = at(10).toString();
    line.normalRange = textOf(at(11));
    line.unit = textOf(at(12));
    line.listKey = at(13).toString();
    line.rowCode = at(14).toString();
    line.groupCode = at(15).toString();
    line.testType = at(16).toString();
    line.gridRow = wholeNumberOf(at(17));
    line.header.name = textOf(at(18));
    line.reference = wholeNumberOf(at(19));
    return line;
}

// The codes a question finds rows of, each once: a null code finds none.
// With each, where given, its compared text.
std::pair<QStringList, QStringList> distinctCodes(const QStringList &testCodes, const QStringList &comparedCodes)
{
    QStringList codes, compared;
    for (qsizetype i = 0; i < testCodes.size(); ++i) {
        const QString &code = testCodes.at(i);
        if (code.isNull() || codes.contains(code))
            continue;
        codes << code;
        if (i < comparedCodes.size())
            compared << comparedCodes.at(i);
    }
    return {codes, compared};
}

// The codes one column of a saved row's marks stands for, a bit each: as
// many as a whole number holds.
constexpr qsizetype CodesAColumn = 62;
constexpr int NoteLines = 10;

qsizetype markColumnsOf(qsizetype codes)
{
    return (codes + CodesAColumn - 1) / CodesAColumn;
}

// PER_DT's rows of the bill, whatever reference and day they were saved
// under: the row's place in the table and its version's value; marks; the
// line's columns, as LineColumns names them. On SQLite the marks are a
// column for each 62 codes, the bit of code i set where the row is of that
// test. A server gives one column: the row's code as it compares it. The
// codes it is of are told from it by the program.
QString linesSelect(Engine engine, qsizetype codes)
{
    QStringList lineColumns;
    for (const char *column : LineColumns)
        lineColumns << QLatin1String(column);
    const QString where = QStringLiteral("FROM PER_DT WHERE BILL_NO = ?");
    const QString version = saved_versions::rowSql(engine, QStringLiteral("PER_DT"));
    if (engine != Engine::Sqlite) {
        // A server compares texts without letter case by lowering both
        // sides. Here the row's code is lowered, and compared with the bill's
        // codes as the server lowered them when it read the bill.
        return QStringLiteral("SELECT ctid AS P, %1 AS V, LOWER(CAST(TS_CODE AS TEXT)) AS M0, %2 %3")
            .arg(version, lineColumns.join(QStringLiteral(", ")), where);
    }
    QString marks;
    for (qsizetype column = 0; column < markColumnsOf(codes); ++column) {
        QStringList bits;
        for (qsizetype bit = 0; bit < CodesAColumn && column * CodesAColumn + bit < codes; ++bit)
            bits << QStringLiteral("CASE WHEN TS_CODE = ? THEN %1 ELSE 0 END").arg(qint64(1) << bit);
        marks += QStringLiteral(", (%1) AS M%2")
                     .arg(bits.join(QStringLiteral(" + ")))
                     .arg(column);
    }
    return QStringLiteral("SELECT rowid AS P, %1 AS V%2, %3 %4")
        .arg(version, marks, lineColumns.join(QStringLiteral(", ")), where);
}

// The marks of a saved row, a column of bits for each 62 codes, from its
// code as a server compares it (`compared`, Null for a row without one):
// the bit of each of the codes compared alike.
QVarLengthArray<qint64, 1> marksOfCode(const QVariant &compared, const QStringList &comparedCodes)
{
    QVarLengthArray<qint64, 1> marks(markColumnsOf(comparedCodes.size()), 0);
    if (compared.isNull())
        return marks;
    const QString text = compared.toString();
    for (qsizetype code = 0; code < comparedCodes.size(); ++code)
        if (comparedCodes.at(code) == text)
            marks[code / CodesAColumn] |= qint64(1) << (code % CodesAColumn);
    return marks;
}

// A row's place in its table: SQLite's rowid; a server's ctid, "(block,offset)".
qint64 placeOf(const QVariant &stored)
{
    if (stored.typeId() != QMetaType::QString)
        return stored.toLongLong();
    const QString text = stored.toString();
    const qsizetype comma = text.indexOf(u',');
    // Offsets within a block are below 2^16.
    return QStringView(text).mid(1, comma - 1).toLongLong() * 65536
           + QStringView(text).mid(comma + 1, text.size() - comma - 2).toLongLong();
}

// DNOTE_PER's rows of the bill: the row's place in the table; its version's
// value; the note lines; the reference they were saved under. Then, in the
// same statement, the default notes of a test (its first DNOTE row), with
// no place, version or reference: what the report shows without saved notes.
QString notesSelect(Engine engine)
{
    QStringList lines;
    for (int k = 1; k <= NoteLines; ++k)
        lines << QStringLiteral("DNT%1").arg(k);
    const QString place = engine == Engine::Sqlite ? QStringLiteral("rowid") : QStringLiteral("ctid");
    return QStringLiteral("SELECT %1 AS P, %2 AS V, %3, DREF FROM DNOTE_PER WHERE BILL_NO = ? UNION ALL "
                          "SELECT NULL, NULL, %3, NULL FROM DNOTE WHERE %1 = (SELECT %1 FROM DNOTE WHERE TS_CODE = ? "
                          "LIMIT 1)")
        .arg(place, saved_versions::rowSql(engine, QStringLiteral("DNOTE_PER")), lines.join(QStringLiteral(", ")));
}

} // namespace

// How the report's rows are read on an engine, for a number of codes: the
// statements, and where the columns stand in their rows.
struct Reading::Layout
{
    // On a server both tables in one statement, which saves a round trip,
    // each row led by its table: 0 PER_DT, 1 DNOTE_PER. On SQLite one
    // statement a table, each as narrow as its table's rows.
    QStringList statements;
    Engine engine = Engine::Sqlite;
    // Where the columns stand: a row's place; a saved line's version value,
    // first mark and first line column; the notes' version value and first
    // note line, the reference after the last.
    int place = 0;
    int lineVersion = 0, firstMark = 0, firstLine = 0;
    int notesVersion = 0, firstNote = 0;
    // The mark is the row's code as the server compares it, not columns of bits.
    bool markCode = false;
    // The columns of the server's rows.
    int columns = 0;

    static const Layout &of(Engine engine, qsizetype codes);
};

const Reading::Layout &Reading::Layout::of(Engine engine, qsizetype codes)
{
    // A map's entries stay in place as others are added, for the readings holding them.
    static std::map<std::pair<int, qsizetype>, Layout> written;
    Layout &read = written[{int(engine), codes}];
    if (!read.statements.isEmpty())
        return read;
    const int lineColumns = int(LineColumns.size());
    read.engine = engine;
    // The lines' rows come in any order and are put in line-code order by
    // finish(), rows of one line code as stored; of the notes' rows, the
    // notes of the first stored stand. A statement's sorter would copy each
    // row whole, version and all, to order a handful of lines.
    if (engine == Engine::Sqlite) {
        read.lineVersion = 1;
        read.firstMark = 2;
        read.firstLine = 2 + int(markColumnsOf(codes));
        read.notesVersion = 1;
        read.firstNote = 2;
        read.statements = {linesSelect(engine, codes), notesSelect(engine)};
        return read;
    }
    read.place = 1;
    read.lineVersion = 2;
    read.firstMark = 3;
    read.firstLine = 4;
    read.markCode = true;
    read.notesVersion = 2;
    read.firstNote = read.firstLine + lineColumns;
    read.columns = read.firstNote + NoteLines + 1;
    QStringList linesPadding, notesPadding, noteLines;
    for (int column = 0; column < NoteLines; ++column) {
        linesPadding << QStringLiteral("NULL");
        noteLines << QStringLiteral("n.DNT%1").arg(column + 1);
    }
    linesPadding << QStringLiteral("NULL");
    noteLines << QStringLiteral("n.DREF");
    for (int column = read.firstMark; column < read.firstNote; ++column)
        notesPadding << QStringLiteral("NULL");
    read.statements = {QStringLiteral("SELECT 0, l.*, %1 FROM (%2) AS l UNION ALL SELECT 1, n.P, n.V, %3, %4 FROM (%5) "
                                      "AS n")
                           .arg(linesPadding.join(QStringLiteral(", ")), linesSelect(engine, codes),
                                notesPadding.join(QStringLiteral(", ")), noteLines.join(QStringLiteral(", ")),
                                notesSelect(engine))};
    return read;
}

Reading::Reading(Engine engine, qint64 billNumber, const QStringList &testCodes, const QStringList &comparedCodes,
                 const QString &defaultNotesCode)
    : Reading(engine, billNumber, distinctCodes(testCodes, comparedCodes), defaultNotesCode)
{
}

Reading::Reading(Engine engine, qint64 billNumber, std::pair<QStringList, QStringList> codes,
                 const QString &defaultNotesCode)
    : m_codes(std::move(codes.first)), m_comparedCodes(std::move(codes.second)),
      m_layout(Layout::of(engine, m_codes.size()))
{
    if (!m_layout.markCode)
        for (const QString &code : m_codes)
            m_linesKey << code;
    m_linesKey << billNumber;
    m_notesKey = {billNumber, defaultNotesCode};
    m_params = m_linesKey + m_notesKey;
}

const QString &Reading::statement() const
{
    return m_layout.statements.first();
}

int Reading::columns() const
{
    return m_layout.columns;
}

void Reading::takeLine(const Database::Row &row)
{
    m_linesRead << saved_versions::rowRead(row.value(m_layout.lineVersion));
    Taken taken{row.value(m_layout.firstLine), placeOf(row.value(m_layout.place)), lineAt(row, m_layout.firstLine), {}};
    if (m_layout.engine != Engine::Sqlite)
        taken.writer = quint32(row.value(m_layout.lineVersion).toString().toULongLong());
    if (m_layout.markCode)
        taken.marks = marksOfCode(row.value(m_layout.firstMark), m_comparedCodes);
    else
        for (int column = m_layout.firstMark; column < m_layout.firstLine; ++column)
            taken.marks.append(row.value(column).toLongLong());
    m_taken.push_back(std::move(taken));
}

void Reading::place(Taken &taken)
{
    const QString *marked = nullptr;
    for (qsizetype column = 0; column < taken.marks.size(); ++column)
        for (qsizetype bit = 0; bit < CodesAColumn; ++bit)
            if (taken.marks.at(column) & (qint64(1) << bit)) {
                if (marked)
                    m_saved.lines.add(*marked, taken.line);
                marked = &m_codes.at(column * CodesAColumn + bit);
            }
    if (marked)
        m_saved.lines.add(*marked, std::move(taken.line));
}

void Reading::takeNotes(const Database::Row &row)
{
    Saved::NoteLines notes;
    for (int k = 1; k <= NoteLines; ++k)
        notes[size_t(k)] = row.value(m_layout.firstNote + k - 1).toString();
    // The test's default notes are no row of the report.
    if (row.isNull(m_layout.place)) {
        m_saved.defaultNotes = notes;
        return;
    }
    m_notesRead << saved_versions::rowRead(row.value(m_layout.notesVersion));
    const std::optional<qint64> reference =
        bill_numbering::referenceNumber(row.value(m_layout.firstNote + NoteLines).toString());
    m_notes.append({placeOf(row.value(m_layout.place)), {reference, notes}});
}

QList<SaveKey> Reading::savesOf() const
{
    // How late each row was written: SQLite gives a new row a rowid above
    // every row's then; a server's transactions are numbered in turn, round
    // a circle of 2^32, so they are compared by their distance from one of
    // the rows, which those of one report lie well within.
    const auto lateness = [&](const Taken &taken) {
        if (m_layout.engine == Engine::Sqlite)
            return taken.place;
        return qint64(qint32(taken.writer - m_taken.front().writer));
    };
    QList<std::pair<SaveKey, qint64>> saves;
    for (const Taken &taken : m_taken) {
        const SaveKey key = taken.line.savedUnder();
        auto save = std::find_if(saves.begin(), saves.end(), [&](const auto &s) { return s.first == key; });
        if (save == saves.end())
            saves.append({key, lateness(taken)});
        else
            save->second = std::max(save->second, lateness(taken));
    }
    // Of saves one transaction wrote, the later day, then the higher reference.
    std::sort(saves.begin(), saves.end(), [](const auto &a, const auto &b) {
        if (a.second != b.second)
            return a.second > b.second;
        if (a.first.day != b.first.day)
            return a.first.day > b.first.day;
        return a.first.reference > b.first.reference;
    });
    QList<SaveKey> keys;
    for (const auto &save : saves)
        keys << save.first;
    return keys;
}

void Reading::take(const Database::Row &row)
{
    row.value(0).toInt() == 0 ? takeLine(row) : takeNotes(row);
}

void Reading::finish()
{
    std::vector<Taken *> order;
    order.reserve(m_taken.size());
    for (Taken &taken : m_taken)
        order.push_back(&taken);
    // By line code as the engine orders T_CODE: SQLite as it orders stored
    // values; a server its whole numbers, Nulls last. Then as stored.
    const auto byPlace = [](const Taken *a, const Taken *b) { return a->place < b->place; };
    if (m_layout.engine == Engine::Sqlite)
        std::sort(order.begin(), order.end(), [&](const Taken *a, const Taken *b) {
            const int byCode = sqlite_order::compare(a->lineCode, b->lineCode);
            return byCode != 0 ? byCode < 0 : byPlace(a, b);
        });
    else
        std::sort(order.begin(), order.end(), [&](const Taken *a, const Taken *b) {
            const std::optional<qint64> &x = a->line.lineCode, &y = b->line.lineCode;
            if (x.has_value() != y.has_value())
                return x.has_value();
            return x != y ? *x < *y : byPlace(a, b);
        });
    if (!m_taken.empty())
        m_saved.saves = savesOf();
    for (Taken *taken : order)
        place(*taken);
    m_taken.clear();
    std::sort(m_notes.begin(), m_notes.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[place, notes] : std::as_const(m_notes))
        m_saved.notesByReference << notes;
    if (!m_notes.isEmpty())
        m_saved.notes = m_notes.front().second.second;
    m_notes.clear();
}

void Reading::run(Database &db)
{
    if (m_layout.statements.size() == 1) {
        db.eachRow(statement(), m_params, [&](const Database::Row &row) { take(row); });
    } else {
        db.eachRow(m_layout.statements.first(), m_linesKey, [&](const Database::Row &row) { takeLine(row); });
        db.eachRow(m_layout.statements.last(), m_notesKey, [&](const Database::Row &row) { takeNotes(row); });
    }
    finish();
}

Saved Reading::result() const
{
    Saved saved = m_saved;
    saved.version += saved_versions::ofRows(m_linesRead);
    saved.version += saved_versions::ofRows(m_notesRead);
    return saved;
}

void Header::update(const Header &later)
{
    auto take = [](auto &mine, const auto &theirs) {
        if (theirs)
            mine = theirs;
    };
    take(reportDate, later.reportDate);
    take(specimen, later.specimen);
    take(title, later.title);
    take(age, later.age);
    take(ageSex, later.ageSex);
    take(card, later.card);
    take(name, later.name);
}

bool Line::isSubHeading() const
{
    return !value || value->trimmed().isEmpty();
}

void Lines::add(const QString &testCode, Line line)
{
    for (auto &[code, lines] : m_tests)
        if (code == testCode) {
            lines.append(std::move(line));
            return;
        }
    QList<Line> lines;
    lines.append(std::move(line));
    m_tests.append({testCode, std::move(lines)});
}

QList<Line> Lines::of(const QString &testCode) const
{
    if (!testCode.isNull())
        for (const auto &[code, lines] : m_tests)
            if (code == testCode)
                return lines;
    return {};
}

Lines Lines::savedUnder(const SaveKey &key) const
{
    Lines lines;
    for (const auto &[code, saved] : m_tests)
        for (const Line &line : saved)
            if (line.savedUnder() == key)
                lines.add(code, line);
    return lines;
}

QList<Line> Lines::all() const
{
    QList<Line> all;
    for (const auto &[code, lines] : m_tests)
        all += lines;
    return all;
}

Saved Saved::savedUnder(const SaveKey &key) const
{
    Saved saved = *this;
    saved.lines = lines.savedUnder(key);
    for (const auto &[reference, noteLines] : notesByReference)
        if (reference && reference == key.reference) {
            saved.notes = noteLines;
            break;
        }
    return saved;
}

std::optional<Header> Lines::header(const QString &testCode) const
{
    const QList<Line> lines = of(testCode);
    if (lines.isEmpty())
        return std::nullopt;
    return lines.first().header;
}

} // namespace saved_results
