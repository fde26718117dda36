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

QString lineColumns()
{
    return LineColumns;
}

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

std::optional<std::array<QString, 11>> notes(Database &db, qint64 billNumber)
{
    std::optional<std::array<QString, 11>> lines;
    db.eachRow(
        QStringLiteral("SELECT DNT1, DNT2, DNT3, DNT4, DNT5, DNT6, DNT7, DNT8, DNT9, DNT10 FROM DNOTE_PER WHERE BILL_NO = ?"),
        {billNumber}, [&](const Database::Row &row) {
            if (lines)
                return;
            lines.emplace();
            for (int k = 1; k <= 10; ++k)
                (*lines)[size_t(k)] = row.value(k - 1).toString();
        });
    return lines;
}

} // namespace saved_results
