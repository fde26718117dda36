/*
 * Numbers saved reports by counting on from the highest number found in the register or in either
 * report table. take serves one new report, while giveAll numbers all rows that have none, the
 * histopathology reports first and the general ones straight after in the same series. The highest
 * number is read in one statement and used in later ones, so both rely on the caller's writing
 * transaction to keep other writers out.
 */
#include "data/report_numbers.h"

#include "data/database.h"
#include "data/log.h"

#include <QStringList>

namespace report_numbers {

namespace {

// REPORT_NUMBERS still knows the numbers of reports that are gone. With all three tables empty the
// result is 0, so the first number is 1.
qint64 highestGiven(Database &db)
{
    return db
        .scalar(QStringLiteral("SELECT MAX(n) FROM (SELECT MAX(REPORT_NO) AS n FROM REPORT_NUMBERS UNION ALL SELECT "
                               "MAX(REPORT_NO) FROM PERH_DT UNION ALL SELECT MAX(REPORT_NO) FROM PERG_DT) AS given"))
        .toLongLong();
}

// Numbers the reports of `table` that have none from `next` on, one for
// each set of values of `keys`, the earliest day first; the next number free.
qint64 numberIn(Database &db, const QString &table, const QStringList &keys, qint64 next)
{
    QList<QVariantList> reports;
    db.eachRow(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE REPORT_NO IS NULL ORDER BY REC_DT, %1")
                   .arg(keys.join(QStringLiteral(", ")), table),
               {}, [&](const Database::Row &row) {
                   QVariantList values;
                   for (int k = 0; k < keys.size(); ++k)
                       values << row.value(k);
                   reports << values;
               });
    for (const QVariantList &values : reports) {
        QStringList conditions{QStringLiteral("REPORT_NO IS NULL")};
        // The new number comes first because SET stands before WHERE. With `next` at 5, two
        // reports get 5 and 6, and 7 is returned.
        QVariantList params{next++};
        for (qsizetype k = 0; k < keys.size(); ++k) {
            // In SQL nothing equals null, so a report without a bill would match no row with "= ?"
            // and stay unnumbered.
            if (values.at(k).isNull()) {
                conditions << keys.at(k) + QStringLiteral(" IS NULL");
            } else {
                conditions << keys.at(k) + QStringLiteral(" = ?");
                params << values.at(k);
            }
        }
        db.run(QStringLiteral("UPDATE %1 SET REPORT_NO = ? WHERE %2").arg(table, conditions.join(QStringLiteral(" AND "))),
               params);
    }
    return next;
}

} // namespace

qint64 take(Database &db)
{
    const qint64 number = highestGiven(db) + 1;
    db.run(QStringLiteral("INSERT INTO REPORT_NUMBERS (REPORT_NO) VALUES (?)"), {number});
    return number;
}

void giveAll(Database &db)
{
    const qint64 first = highestGiven(db) + 1;
    const QStringList report{QStringLiteral("BILL_NO"), QStringLiteral("REF_NO"), QStringLiteral("REC_DT"),
                             QStringLiteral("P_NAME")};
    qint64 next = numberIn(db, QStringLiteral("PERH_DT"), report, first);
    next = numberIn(db, QStringLiteral("PERG_DT"), report + QStringList{QStringLiteral("PAD")}, next);
    // Numbers from `first` on are those given in this run. DISTINCT is needed because a report has
    // many rows and the unique index refuses a repeated number.
    for (const char *table : {"PERH_DT", "PERG_DT"})
        db.run(QStringLiteral("INSERT INTO REPORT_NUMBERS (REPORT_NO) SELECT DISTINCT REPORT_NO FROM %1 WHERE REPORT_NO >= ?")
                   .arg(QLatin1String(table)),
               {first});
    if (next > first)
        qCInfo(lcDb).noquote() << "the saved histopathology and general reports were numbered" << first << "to"
                               << next - 1 << "in the" << db.role() << "database";
}

} // namespace report_numbers
