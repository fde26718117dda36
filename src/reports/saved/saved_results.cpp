#include "reports/saved/saved_results.h"

#include "common/dates.h"

#include <array>

namespace saved_results {

namespace {

std::optional<QString> textOf(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

// The columns of a saved line, read after the marks, in this order.
constexpr std::array<const char *, 11> LineColumns{"T_CODE", "REC_DT", "speci",   "s_name",  "age",   "l_age",
                                                   "DCARD",  "TEST_V", "DMETHOD", "D_BL_YN", "P_NAME"};

// The saved line of `row`'s columns from `first` on, as LineColumns names them.
Line lineAt(const Database::Row &row, int first)
{
    const auto at = [&](int column) { return row.value(first + column + 1); };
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
    line.header.name = textOf(at(9));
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

// PER_DT read once for the version and the saved lines: the rows of the
// report (reference and bill number), marked 1 in the first column, then the
// other rows of the reference of the day. A row of test `codes[i]` of the
// day is marked by bit i % 62 of column 3 + i / 62. The first columns are
// the mark of the report's rows, the row's place in the table and the
// version text of a row of the report; the marks and the line's columns
// follow. Each part finds its rows through its own index; together they come
// in line-code order, rows of one line code as stored one after the other.
void readLines(Database &db, qint64 reference, qint64 billNumber, const QString &day, const QStringList &codes,
               Saved &saved)
{
    const qsizetype markColumns = (codes.size() + CodesAColumn - 1) / CodesAColumn;
    QString marks;
    QVariantList marked;
    for (qsizetype column = 0; column < markColumns; ++column) {
        QStringList bits;
        marked << day;
        for (qsizetype bit = 0; bit < CodesAColumn && column * CodesAColumn + bit < codes.size(); ++bit) {
            bits << QStringLiteral("CASE WHEN TS_CODE = ? THEN %1 ELSE 0 END").arg(qint64(1) << bit);
            marked << codes.at(column * CodesAColumn + bit);
        }
        marks += QStringLiteral(", CASE WHEN REC_DT = ? THEN %1 ELSE 0 END").arg(bits.join(QStringLiteral(" + ")));
    }
    QStringList lineColumns;
    for (const char *column : LineColumns)
        lineColumns << QLatin1String(column);
    const QString after = marks + QStringLiteral(", ") + lineColumns.join(QStringLiteral(", "));
    static const QString sqliteText = saved_versions::rowTextSql(Engine::Sqlite, QStringLiteral("PER_DT"));
    static const QString postgresText = saved_versions::rowTextSql(Engine::Postgres, QStringLiteral("PER_DT"));
    const bool sqlite = db.engine() == Engine::Sqlite;
    const QString place = sqlite ? QStringLiteral("rowid") : QStringLiteral("ctid");
    QString sql = QStringLiteral("SELECT 1, %1, %2%3 FROM PER_DT WHERE REF_NO = ? AND BILL_NO = ?")
                      .arg(place, sqlite ? sqliteText : postgresText, after);
    QVariantList params = marked + QVariantList{reference, billNumber};
    if (!codes.isEmpty()) {
        sql += QStringLiteral(" UNION ALL SELECT 0, %1, NULL%2 FROM PER_DT WHERE REF_NO = ? AND REC_DT = ? "
                              "AND CASE WHEN BILL_NO = ? THEN 0 ELSE 1 END = 1")
                   .arg(place, after);
        params << marked << reference << day << billNumber;
    }
    const int firstLineColumn = 3 + int(markColumns);
    sql += QStringLiteral(" ORDER BY %1, 2").arg(firstLineColumn + 1);
    QStringList report;
    db.eachRow(sql, params, [&](const Database::Row &row) {
        if (row.value(0).toInt() == 1)
            report << row.value(2).toString();
        for (qsizetype column = 0; column < markColumns; ++column) {
            const qint64 bits = row.value(3 + int(column)).toLongLong();
            for (qsizetype bit = 0; bit < CodesAColumn; ++bit)
                if (bits & (qint64(1) << bit))
                    saved.lines.add(codes.at(column * CodesAColumn + bit), row.value(firstLineColumn),
                                    lineAt(row, firstLineColumn));
        }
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
