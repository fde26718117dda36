#include "billing/bill/kept_numbers.h"

#include "data/database.h"
#include "data/schema.h"

#include <QStringList>

namespace kept_numbers {

namespace {

// The records that carry a bill's number, table and column: the bill's own
// lines and totals (a bill stored under it), its dues receipts, the bill
// totals kept beside DSALE, its saved laboratory results and their notes,
// its histopathology and general reports and those an upgrade took off it.
struct NumberCarrier
{
    const char *table;
    const char *column;
};
constexpr NumberCarrier NumberCarriers[]{{"SALES", "BILL_NO"},  {"DSALE", "BILL_NO"},     {"RECEIVE", "DREC_NO"},
                                         {"dueS_rec", "BILL_NO"}, {"PER_DT", "BILL_NO"},    {"DNOTE_PER", "BILL_NO"},
                                         {"PERH_DT", "BILL_NO"},  {"PERG_DT", "BILL_NO"},   {"PERH_DT", "UNTIED_BILL_NO"},
                                         {"PERG_DT", "UNTIED_BILL_NO"}};

// The histopathology and general reports that carry no bill number (saved
// before reports carried one): they belong to the bill of their reference
// made on their report day (report_owner), so they carry a deleted bill of
// that reference and day.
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

// Whether a report without a bill number carries the deleted bill of a
// DELETED_BILLS row: one of its reference dated its bill day.
QString referenceCarried(Engine engine)
{
    QStringList carried;
    for (const ReferenceCarrier &c : ReferenceCarriers) {
        const QString report = QLatin1String(c.table);
        const QString reportReference = c.textReference
                                            ? schema::leadingNumberSql(engine, report + QStringLiteral(".REF_NO"))
                                            : report + QStringLiteral(".REF_NO");
        carried << QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %1.BILL_NO IS NULL AND %2 = %3 AND %1.REC_DT = "
                                  "DELETED_BILLS.BILL_DT)")
                       .arg(report, reportReference,
                            schema::leadingNumberSql(engine, QStringLiteral("DELETED_BILLS.DREF")));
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
