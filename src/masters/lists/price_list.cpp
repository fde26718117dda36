/*
 * Produces the price list in two separate steps: read() fetches the tests already filtered and
 * sorted, and workbook() lays out whatever list it is given, in that order and without the
 * database. The caller passes the result of the one to the other.
 */
#include "masters/lists/price_list.h"

#include "data/database.h"

#include <QSqlRecord>

namespace price_list {

QList<PricedTest> read(Database &db)
{
    QList<PricedTest> tests;
    // A Null price fails the comparison too, so tests without a price are left out.
    const auto rows = db.rows(QStringLiteral("SELECT TEST_NAME, PRICE FROM BNMK WHERE PRICE > ? ORDER BY TEST_NAME"), {0});
    for (const QSqlRecord &row : rows)
        tests.append({row.value(0).toString(), row.value(1).toDouble()});
    return tests;
}

Workbook workbook(const QString &laboratory, const QDate &today, const QList<PricedTest> &tests)
{
    // Columns are numbered from 1, as the rows are.
    constexpr int B = 2;
    constexpr int C = 3;
    const CellFont title{QStringLiteral("arial"), 14, true};
    const CellFont dated{QStringLiteral("arial"), 12, true};

    Workbook book;
    Sheet &sheet = book.addSheet(QStringLiteral("Sheet1"));
    sheet.setColumnWidth(B, 45);
    sheet.setColumnWidth(C, 12);
    sheet.setText(1, B, laboratory);
    sheet.setFont(1, B, title);
    sheet.setText(2, B, QStringLiteral("PRICE LIST  DATED   ") + today.toString(QStringLiteral("dd-MM-yyyy")));
    sheet.setFont(2, B, dated);
    sheet.setText(4, B, QStringLiteral("TEST NAME"));
    sheet.setFont(4, B, title);
    sheet.setText(4, C, QStringLiteral("PRICE"));
    sheet.setFont(4, C, title);
    // Row 5 stays empty below the headings, and the third test lands in row 8. With no tests the
    // sheet ends at the headings.
    int row = 6;
    for (const PricedTest &test : tests) {
        sheet.setText(row, B, test.name);
        sheet.setNumber(row, C, test.price);
        ++row;
    }
    return book;
}

} // namespace price_list
