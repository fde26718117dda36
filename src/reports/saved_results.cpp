/*
 * Reads saved results from PER_DT, either the header alone or one line with its header, and the
 * notes of a bill from DNOTE_PER. A row that is not found gives nothing, while a NULL header
 * column only leaves its field unset. Header::update builds on that difference to lay one header
 * over another.
 */
#include "reports/saved_results.h"

#include "common/dates.h"
#include "data/database.h"

#include <QSqlRecord>

namespace saved_results {

namespace {

std::optional<QString> textOf(const QSqlRecord &row, const char *column)
{
    const QVariant value = row.value(QLatin1String(column));
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

Header headerOf(const QSqlRecord &row)
{
    Header header;
    if (const auto date = textOf(row, "REC_DT"))
        header.reportDate = dates::fromIso(*date);
    header.specimen = textOf(row, "speci");
    header.title = textOf(row, "s_name");
    header.age = textOf(row, "age");
    header.ageSex = textOf(row, "l_age");
    header.card = textOf(row, "DCARD");
    return header;
}

// Shared by header() and line(), because headerOf looks these columns up by name in the rows of
// both.
const QString HeaderColumns = QStringLiteral("REC_DT, speci, s_name, age, l_age, DCARD");

} // namespace

// Merges field by field: a value set in `later` wins, an unset one leaves the present value. Title
// "A" and age "30" updated with age "31" alone give "A" and "31". An empty text counts as set and
// does replace.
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

// Of the report's several lines, the one with the lowest T_CODE supplies the header.
std::optional<Header> header(Database &db, qint64 reference, const QString &testCode, const QDate &day)
{
    const auto row = db.firstRow(QStringLiteral("SELECT %1 FROM PER_DT WHERE REF_NO = ? AND TS_CODE = ?"
                                                " AND REC_DT = ? ORDER BY T_CODE")
                                     .arg(HeaderColumns),
                                 {reference, testCode, dates::toIso(day)});
    if (!row)
        return std::nullopt;
    return headerOf(*row);
}

std::optional<Line> line(Database &db, qint64 reference, const QString &testCode, qint64 lineCode, const QDate &day)
{
    const auto row = db.firstRow(QStringLiteral("SELECT %1, TEST_V, DMETHOD, D_BL_YN FROM PER_DT WHERE REF_NO = ?"
                                                " AND TS_CODE = ? AND T_CODE = ? AND REC_DT = ?")
                                     .arg(HeaderColumns),
                                 {reference, testCode, lineCode, dates::toIso(day)});
    if (!row)
        return std::nullopt;
    Line line;
    line.value = textOf(*row, "TEST_V");
    line.method = textOf(*row, "DMETHOD");
    // A NULL mark reads as 0, unlike the value and method, which stay unset.
    line.mark = row->value(QStringLiteral("D_BL_YN")).toLongLong();
    line.header = headerOf(*row);
    return line;
}

// Slot 0 of the array stays empty so that the index is the note's number: DNT3 is column 2 of the
// row and goes to slot 3. A NULL note becomes an empty text.
std::optional<std::array<QString, 11>> notes(Database &db, qint64 billNumber)
{
    const auto row = db.firstRow(
        QStringLiteral("SELECT DNT1, DNT2, DNT3, DNT4, DNT5, DNT6, DNT7, DNT8, DNT9, DNT10 FROM DNOTE_PER WHERE BILL_NO = ?"),
        {billNumber});
    if (!row)
        return std::nullopt;
    std::array<QString, 11> lines;
    for (int k = 1; k <= 10; ++k)
        lines[size_t(k)] = row->value(k - 1).toString();
    return lines;
}

} // namespace saved_results
