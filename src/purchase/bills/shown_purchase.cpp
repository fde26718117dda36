#include "purchase/bills/shown_purchase.h"

#include "data/database.h"

namespace shown_purchase {

namespace {

QVariantList valuesOf(const QSqlRecord &record)
{
    QVariantList values;
    for (int column = 0; column < record.count(); ++column)
        values << record.value(column);
    return values;
}

} // namespace

Rows read(Database &db, qint64 number)
{
    // Lines under one SL (written by an older program) come in the same order at every read.
    return {db.rows(QStringLiteral("SELECT * FROM PUR WHERE BILL_NO = ? ORDER BY SL, ITEM, QTY, RATE, AMOUNT, UNIT"),
                    {number}),
            db.firstRow(QStringLiteral("SELECT * FROM DPUR WHERE BILL_NO = ?"), {number})};
}

Stored of(qint64 number, const Rows &rows)
{
    Stored stored;
    stored.number = number;
    for (const QSqlRecord &line : rows.lines)
        stored.lines << valuesOf(line);
    if (rows.figures)
        stored.figures = valuesOf(*rows.figures);
    return stored;
}

bool standsAsShown(Database &db, const Stored &shown)
{
    return of(shown.number, read(db, shown.number)) == shown;
}

} // namespace shown_purchase
