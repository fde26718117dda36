#include "billing/bill/kept_numbers.h"

#include "data/database.h"
#include "data/schema.h"

#include <QStringList>

namespace kept_numbers {

namespace {

// The records that carry a bill's number, table and column: the bill's own
// lines and totals (a bill stored under it), its dues receipts, the bill
// totals kept beside DSALE, its saved laboratory results and their notes.
struct NumberCarrier
{
    const char *table;
    const char *column;
};
constexpr NumberCarrier NumberCarriers[]{{"SALES", "BILL_NO"},  {"DSALE", "BILL_NO"},  {"RECEIVE", "DREC_NO"},
                                         {"dueS_rec", "BILL_NO"}, {"PER_DT", "BILL_NO"}, {"DNOTE_PER", "BILL_NO"}};

// The reports found by a bill's reference and a report day instead: the
// histopathology and general reports. Theirs are those saved under the
// reference from the bill's day until the reference is billed again (as
// report_days counts them), so a deleted bill stays kept while one of its
// own days holds a report of its reference.
struct ReferenceCarrier
{
    const char *table;
    bool textReference; // the reference is stored as text, read by the number it begins with
};
constexpr ReferenceCarrier ReferenceCarriers[]{{"PERH_DT", false}, {"PERG_DT", true}};

// Whether a record carries the number of `kept`'s row.
QString numberCarried(const QString &kept)
{
    QStringList carried;
    for (const NumberCarrier &c : NumberCarriers)
        carried << QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %1.%2 = %3.BILL_NO)")
                       .arg(QLatin1String(c.table), QLatin1String(c.column), kept);
    return carried.join(QStringLiteral(" OR "));
}

// Whether a report found by reference carries the deleted bill of a
// DELETED_BILLS row: one saved under its reference on its day or after, no
// bill of that reference (stored or deleted) made after it on or before the
// report's day.
QString referenceCarried(Engine engine)
{
    const QString reference = schema::leadingNumberSql(engine, QStringLiteral("DELETED_BILLS.DREF"));
    QStringList carried;
    for (const ReferenceCarrier &c : ReferenceCarriers) {
        const QString report = QLatin1String(c.table);
        const QString reportReference =
            c.textReference ? schema::leadingNumberSql(engine, report + QStringLiteral(".REF_NO"))
                            : report + QStringLiteral(".REF_NO");
        QStringList billedAgain;
        for (const char *bills : {"SALES", "DELETED_BILLS"})
            billedAgain << QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 LATER WHERE %2 = %3 AND LATER.BILL_DT > "
                                          "DELETED_BILLS.BILL_DT AND LATER.BILL_DT <= %4.REC_DT)")
                               .arg(QLatin1String(bills), schema::leadingNumberSql(engine, QStringLiteral("LATER.DREF")),
                                    reference, report);
        carried << QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 = %3 AND %1.REC_DT >= DELETED_BILLS.BILL_DT AND %4)")
                       .arg(report, reportReference, reference, billedAgain.join(QStringLiteral(" AND ")));
    }
    return carried.join(QStringLiteral(" OR "));
}

QString narrowed(const QString &where)
{
    return where.isEmpty() ? QString() : QStringLiteral("(%1) AND ").arg(where);
}

} // namespace

void forgetUncarried(Database &db, const QString &where, const QVariantList &params)
{
    // The deleted bills first: a cancel mark stays while its bill is kept as deleted.
    db.run(QStringLiteral("DELETE FROM DELETED_BILLS WHERE %1NOT (%2 OR %3)")
               .arg(narrowed(where), numberCarried(QStringLiteral("DELETED_BILLS")), referenceCarried(db.engine())),
           params);
    db.run(QStringLiteral("DELETE FROM CANCELLED_BILLS WHERE %1NOT (%2 OR EXISTS (SELECT 1 FROM DELETED_BILLS WHERE "
                          "DELETED_BILLS.BILL_NO = CANCELLED_BILLS.BILL_NO))")
               .arg(narrowed(where), numberCarried(QStringLiteral("CANCELLED_BILLS"))),
           params);
}

} // namespace kept_numbers
