#include "reports/saved/saved_results.h"

#include "common/dates.h"

namespace saved_results {

namespace {

std::optional<QString> textOf(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

const QString LineColumns = QStringLiteral("REC_DT, speci, s_name, age, l_age, DCARD, TEST_V, DMETHOD, D_BL_YN");
constexpr int LineColumnCount = 9;

// The saved line in `row`'s columns from `first` on, as LineColumns selects them.
Line lineAt(const Database::Row &row, int first)
{
    const auto at = [&](int column) { return row.value(first + column); };
    Line line;
    if (const auto date = textOf(at(0)))
        line.header.reportDate = dates::fromIso(*date);
    line.header.specimen = textOf(at(1));
    line.header.title = textOf(at(2));
    line.header.age = textOf(at(3));
    line.header.ageSex = textOf(at(4));
    line.header.card = textOf(at(5));
    line.value = textOf(at(6));
    line.method = textOf(at(7));
    line.mark = at(8).toLongLong();
    return line;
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

QString marks(qsizetype count)
{
    QStringList all;
    for (qsizetype i = 0; i < count; ++i)
        all << QStringLiteral("?");
    return all.join(QStringLiteral(", "));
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

// PER_DT read once for the version and the saved lines: a row of the report
// (reference and bill number) is marked in the first column, a row of the
// reference's test `codes[i]` of the day in column 1 + i; then come the line
// code, the saved line's columns and the whole row. In line-code order, rows
// of one line code as stored one after the other.
void readLines(Database &db, qint64 reference, qint64 billNumber, const QString &day, const QStringList &codes,
               Saved &saved)
{
    QString sql = QStringLiteral("SELECT CASE WHEN BILL_NO = ? THEN 1 ELSE 0 END");
    QVariantList params{billNumber};
    for (const QString &code : codes) {
        sql += QStringLiteral(", CASE WHEN REC_DT = ? AND TS_CODE = ? THEN 1 ELSE 0 END");
        params << day << code;
    }
    sql += QStringLiteral(", T_CODE, %1, * FROM PER_DT WHERE (REF_NO = ? AND BILL_NO = ?)").arg(LineColumns);
    params << reference << billNumber;
    if (!codes.isEmpty()) {
        sql += QStringLiteral(" OR (REF_NO = ? AND REC_DT = ? AND TS_CODE IN (%1))").arg(marks(codes.size()));
        params << reference << day;
        for (const QString &code : codes)
            params << code;
    }
    sql += QStringLiteral(" ORDER BY T_CODE, %1").arg(db.engine() == Engine::Postgres ? QStringLiteral("ctid")
                                                                                       : QStringLiteral("rowid"));
    const int lineCode = 1 + int(codes.size());
    const int line = lineCode + 1;
    const int whole = line + LineColumnCount;
    saved_versions::Collector report;
    db.eachRow(sql, params, [&](const Database::Row &row) {
        if (row.value(0).toInt() == 1)
            report.add(row, whole);
        for (qsizetype i = 0; i < codes.size(); ++i)
            if (row.value(1 + int(i)).toInt() == 1)
                saved.lines.add(codes.at(i), row.value(lineCode), lineAt(row, line));
    });
    saved.version += report.version();
}

// DNOTE_PER read once for the version and the notes: a row of the report
// (reference as text and bill number) is marked in the first column; the ten
// note lines follow, then the whole row. The notes are the first row's of the bill.
void readNotes(Database &db, qint64 reference, qint64 billNumber, Saved &saved)
{
    constexpr int NoteLines = 10;
    static const QString sql = [] {
        QStringList lines;
        for (int k = 1; k <= NoteLines; ++k)
            lines << QStringLiteral("DNT%1").arg(k);
        return QStringLiteral("SELECT CASE WHEN DREF = ? THEN 1 ELSE 0 END, %1, * FROM DNOTE_PER WHERE BILL_NO = ?")
            .arg(lines.join(QStringLiteral(", ")));
    }();
    saved_versions::Collector report;
    db.eachRow(sql, {QString::number(reference), billNumber}, [&](const Database::Row &row) {
        if (row.value(0).toInt() == 1)
            report.add(row, 1 + NoteLines);
        if (saved.notes)
            return;
        saved.notes.emplace();
        for (int k = 1; k <= NoteLines; ++k)
            (*saved.notes)[size_t(k)] = row.value(k).toString();
    });
    saved.version += report.version();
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
}

void Lines::add(const QString &testCode, const QVariant &lineCode, const Line &line)
{
    for (auto &[code, lines] : m_tests)
        if (code == testCode) {
            lines.append({lineCode, line});
            return;
        }
    m_tests.append({testCode, TestLines{{lineCode, line}}});
}

const Lines::TestLines *Lines::linesOf(const QString &testCode) const
{
    if (testCode.isNull())
        return nullptr;
    for (const auto &[code, lines] : m_tests)
        if (code == testCode)
            return &lines;
    return nullptr;
}

std::optional<Header> Lines::header(const QString &testCode) const
{
    const TestLines *lines = linesOf(testCode);
    if (!lines)
        return std::nullopt;
    return lines->first().second.header;
}

std::optional<Line> Lines::line(const QString &testCode, qint64 lineCode) const
{
    if (const TestLines *lines = linesOf(testCode))
        for (const auto &[stored, line] : *lines)
            if (equalsNumber(stored, lineCode))
                return line;
    return std::nullopt;
}

Saved read(Database &db, qint64 reference, qint64 billNumber, const QDate &day, const QStringList &testCodes)
{
    Saved saved;
    readLines(db, reference, billNumber, dates::toIso(day), distinctCodes(testCodes), saved);
    readNotes(db, reference, billNumber, saved);
    return saved;
}

} // namespace saved_results
