#include "reports/saved/saved_results.h"

#include "common/dates.h"

#include <QHash>
#include <array>
#include <cmath>
#include <limits>

namespace saved_results {

namespace {

std::optional<QString> textOf(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

// The columns of a saved line, read after the marks, in this order.
constexpr std::array<const char *, 19> LineColumns{
    "T_CODE", "REC_DT",   "speci",  "s_name", "age",    "l_age",           "DCARD",   "TEST_V",  "DMETHOD",  "D_BL_YN",
    "DESCRIPTION", "NORMAL_R", "F_TYPE", "T_TYPE", "S_TYPE", "TEST_GROUP_CODE", "TS_TYPE", "GRID_ROW", "P_NAME"};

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
    line.lineCode = wholeNumberOf(at(0));
    line.lineCodeText = at(0).toString();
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
    return line;
}

// The codes a question finds rows of, each once: a null code finds none.
QStringList distinctCodes(const QStringList &testCodes)
{
    QStringList codes;
    for (const QString &code : testCodes)
        if (!code.isNull() && !codes.contains(code))
            codes << code;
    return codes;
}

// The codes one column of a saved row's marks stands for, a bit each: as
// many as a whole number holds.
constexpr qsizetype CodesAColumn = 62;

// The statement of readLines() for `codes` codes on `engine`, written once for each.
QString linesStatement(Engine engine, qsizetype codes)
{
    static QHash<std::pair<int, qsizetype>, QString> written;
    QString &sql = written[{int(engine), codes}];
    if (!sql.isEmpty())
        return sql;
    const qsizetype markColumns = (codes + CodesAColumn - 1) / CodesAColumn;
    QString marks;
    for (qsizetype column = 0; column < markColumns; ++column) {
        QStringList bits;
        for (qsizetype bit = 0; bit < CodesAColumn && column * CodesAColumn + bit < codes; ++bit)
            bits << QStringLiteral("CASE WHEN TS_CODE = ? THEN %1 ELSE 0 END").arg(qint64(1) << bit);
        marks += QStringLiteral(", CASE WHEN REC_DT = ? THEN %1 ELSE 0 END").arg(bits.join(QStringLiteral(" + ")));
    }
    QStringList lineColumns;
    for (const char *column : LineColumns)
        lineColumns << QLatin1String(column);
    const QString after = marks + QStringLiteral(", ") + lineColumns.join(QStringLiteral(", "));
    const bool sqlite = engine == Engine::Sqlite;
    const int firstLineColumn = 2 + int(markColumns);
    sql = QStringLiteral("SELECT %1, %2%3 FROM PER_DT WHERE REF_NO = ? AND BILL_NO = ?")
              .arg(sqlite ? QStringLiteral("rowid") : QStringLiteral("ctid"),
                   saved_versions::rowTextSql(engine, QStringLiteral("PER_DT")), after)
          + QStringLiteral(" ORDER BY %1, 1").arg(firstLineColumn + 1);
    return sql;
}

// PER_DT read once for the version and the saved lines: the rows of the
// report (reference and bill number) alone, whatever other bill its
// reference and day named before. A row of test `codes[i]` of the day is
// marked by bit i % 62 of column 2 + i / 62. The first columns are the row's
// place in the table and its version text; the marks and the line's columns
// follow. The rows come in line-code order, rows of one line code as stored
// one after the other.
void readLines(Database &db, qint64 reference, qint64 billNumber, const QString &day, const QStringList &codes,
               Saved &saved)
{
    const qsizetype markColumns = (codes.size() + CodesAColumn - 1) / CodesAColumn;
    QVariantList marked;
    for (qsizetype column = 0; column < markColumns; ++column) {
        marked << day;
        for (qsizetype bit = 0; bit < CodesAColumn && column * CodesAColumn + bit < codes.size(); ++bit)
            marked << codes.at(column * CodesAColumn + bit);
    }
    marked << reference << billNumber;
    const int firstLineColumn = 2 + int(markColumns);
    const QString sql = linesStatement(db.engine(), codes.size());
    QStringList report;
    db.eachRow(sql, marked, [&](const Database::Row &row) {
        report << row.value(1).toString();
        Line line = lineAt(row, firstLineColumn);
        // Each test marked gets the line; the last one takes it whole.
        const QString *marked = nullptr;
        for (qsizetype column = 0; column < markColumns; ++column) {
            const qint64 bits = row.value(2 + int(column)).toLongLong();
            for (qsizetype bit = 0; bit < CodesAColumn; ++bit)
                if (bits & (qint64(1) << bit)) {
                    if (marked)
                        saved.lines.add(*marked, line);
                    marked = &codes.at(column * CodesAColumn + bit);
                }
        }
        if (marked)
            saved.lines.add(*marked, std::move(line));
    });
    saved.version += saved_versions::ofRowTexts(report);
}

// DNOTE_PER read once for the version and the notes: the version text of a
// row of the report (reference as text and bill number) in the first column,
// Null for another row of the bill; the note lines follow. The notes are the
// first row's of the bill.
void readNotes(Database &db, qint64 reference, qint64 billNumber, Saved &saved)
{
    constexpr int NoteLines = 10;
    static const auto statement = [](Engine engine) {
        QStringList lines;
        for (int k = 1; k <= NoteLines; ++k)
            lines << QStringLiteral("DNT%1").arg(k);
        return QStringLiteral("SELECT CASE WHEN DREF = ? THEN %1 END, %2 FROM DNOTE_PER WHERE BILL_NO = ?")
            .arg(saved_versions::rowTextSql(engine, QStringLiteral("DNOTE_PER")), lines.join(QStringLiteral(", ")));
    };
    static const QString sqlite = statement(Engine::Sqlite), postgres = statement(Engine::Postgres);
    QStringList report;
    db.eachRow(db.engine() == Engine::Sqlite ? sqlite : postgres, {QString::number(reference), billNumber},
               [&](const Database::Row &row) {
                   if (!row.isNull(0))
                       report << row.value(0).toString();
                   if (saved.notes)
                       return;
                   saved.notes.emplace();
                   for (int k = 1; k <= NoteLines; ++k)
                       (*saved.notes)[size_t(k)] = row.value(k).toString();
               });
    saved.version += saved_versions::ofRowTexts(report);
}

} // namespace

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

std::optional<Header> Lines::header(const QString &testCode) const
{
    const QList<Line> lines = of(testCode);
    if (lines.isEmpty())
        return std::nullopt;
    return lines.first().header;
}

Saved read(Database &db, qint64 reference, qint64 billNumber, const QDate &day, const QStringList &testCodes)
{
    Saved saved;
    readLines(db, reference, billNumber, dates::toIso(day), distinctCodes(testCodes), saved);
    readNotes(db, reference, billNumber, saved);
    return saved;
}

} // namespace saved_results
