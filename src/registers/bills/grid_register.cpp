/*
 * Reads the sales lines with one query and turns them into numbered grid rows in a single pass,
 * keeping the sums the closing rows need. Sums stay in whole paise until they become cell text.
 * Row numbers leave gaps, so a row's number, not its place in the list, says where it belongs.
 */
#include "registers/bills/grid_register.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"
#include "registers/bills/sale_bills.h"

#include <QSqlQuery>
#include <QVariant>

namespace grid_register {

namespace {

QString numberText(qint64 paise)
{
    return numbers::numberText(numbers::fromPaise(paise));
}

} // namespace

QList<Row> fill(Database &db, const QDate &from, const QDate &to, const QString &doctor)
{
    QString sql = QStringLiteral("SELECT DREF, BILL_DT, WT_NAME, SL, ITEM, QTY, RATE, AMOUNT, CPER, RPT_REM FROM SALES "
                                 "WHERE BILL_DT BETWEEN ? AND ?");
    QVariantList params{dates::toIso(from), dates::toIso(to)};
    if (!doctor.isEmpty()) {
        sql += QStringLiteral(" AND TRIM(DR_NAME) = ?");
        params << doctor.trimmed();
    }
    QSqlQuery lines = db.exec(sql + QStringLiteral(" ORDER BY BILL_NO, SL"), params);

    QList<Row> rows;
    int r = 1;
    qint64 subTotal = 0;                 // paise
    qint64 cutHundredths = 0;            // percent times paise, summed over the lines
    std::optional<qint64> percent;       // the lines' percent, while they all carry one
    bool onePercent = true;
    while (lines.next()) {
        // The heading comes only with a first line; row 2 stays free.
        if (r == 1) {
            Row heading{1, {}};
            heading.cells[3] = doctor;
            rows << heading;
            r = 3;
        }
        const QString remark = lines.value(9).isNull() || lines.value(9).toString().isEmpty()
                                   ? QStringLiteral(" ")
                                   : lines.value(9).toString();
        // A cancelled line stays listed at 0, so it adds nothing to the sub-total or the cut.
        const qint64 amount = remark == sale_bills::Cancelled ? 0 : numbers::toPaise(lines.value(7).toDouble());
        // Rounded to a whole percent before use: 12.5 counts as 12.
        const qint64 linePercent = numbers::roundHalfEven(lines.value(8).toDouble());
        Row row{r++, {}};
        row.cells[1] = lines.value(0).toString();
        row.cells[2] = sale_bills::shownDate(lines.value(1).toString());
        row.cells[3] = lines.value(2).toString();
        row.cells[4] = lines.value(3).toString();
        row.cells[5] = lines.value(4).toString();
        row.cells[6] = numbers::singleText(float(lines.value(5).toDouble()));
        row.cells[7] = QString::number(numbers::roundHalfEven(lines.value(6).toDouble()));
        row.cells[8] = numberText(amount);
        row.cells[9] = remark;
        rows << row;
        subTotal += amount;
        // At 20 percent, 15000 paise add 300000, which the division by 100 below makes 3000 paise.
        cutHundredths += linePercent * amount;
        // One change between neighbouring lines settles it for the whole fill; cancelled lines are
        // compared too.
        if (percent && *percent != linePercent)
            onePercent = false;
        percent = linePercent;
    }

    qint64 cut = 0;
    // Above zero at least one line was read, so `percent` is set when the cut row reads it.
    if (subTotal > 0) {
        ++r;
        Row sub{r, {}};
        sub.cells[7] = QStringLiteral("Sub Total");
        sub.cells[8] = numberText(subTotal);
        rows << sub;
        ++r;
        // Each line's cut at its own percent; one percent is shown when the lines share it.
        cut = numbers::roundHalfEven(double(cutHundredths) / 100.0);
        Row cutRow{r, {}};
        cutRow.cells[7] = onePercent ? QStringLiteral("Cut %  %1").arg(*percent) : QStringLiteral("Cut %");
        cutRow.cells[8] = numberText(cut);
        rows << cutRow;
        ++r;
    }
    // With lines in rows 3 and 4, the sub-total is in row 6, the cut in 7, TOTAL in 10 and END in
    // 11; with no lines, TOTAL is in 3 and END in 4.
    Row totalRow{r + 2, {}};
    totalRow.cells[7] = QStringLiteral("TOTAL");
    totalRow.cells[8] = numberText(subTotal - cut);
    rows << totalRow;
    Row end{r + 3, {}};
    end.cells[1] = QStringLiteral("END");
    rows << end;
    return rows;
}

} // namespace grid_register
