/*
 * Serves several windows with one lookup: an id selects a fixed Caller, the Caller names the table
 * and the column to list, and the picked record is copied into fields of the Session. callerFor()
 * comes first, since entries() and handBack() both work from the Caller it finds. Each Entry keeps
 * its whole record beside its text, so a pick needs no second query.
 */
#include "masters/forms/search_list.h"

#include "data/database.h"
#include "data/session.h"
#include "masters/forms/master_grid.h"

namespace search_list {

static const QString CollectionCentres = QStringLiteral("FRMSAMPS");
static const QString RawMaterials = QStringLiteral("FRMRMA");

const Caller *callerFor(const QString &id)
{
    // Static, so that the pointer returned stays good after the call.
    static const QList<Caller> callers{
        {CollectionCentres, QStringLiteral("frmuna"), QStringLiteral("SAMPS"), QStringLiteral("UN_NAME")},
        {RawMaterials, QStringLiteral("FRMRMA"), QStringLiteral("SCHEEMR"), QStringLiteral("SG_NAME")},
    };
    for (const Caller &caller : callers)
        if (caller.id == id)
            return &caller;
    return nullptr;
}

QList<Entry> entries(Database &db, const Caller &caller)
{
    QList<Entry> list;
    const auto rows = db.rows(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(caller.table, caller.entryColumn));
    for (const QSqlRecord &row : rows) {
        const QVariant text = row.value(caller.entryColumn);
        if (!text.isNull())
            list.append({text.toString(), row});
    }
    return list;
}

// The result points into `entries` and is good only while that list lives unchanged.
const Entry *entryWithText(const QList<Entry> &entries, const QString &text)
{
    for (const Entry &entry : entries)
        if (entry.text == text)
            return &entry;
    return nullptr;
}

static void keepUnlessNull(QString &target, const QVariant &value)
{
    if (!value.isNull())
        target = master_grid::cellText(value);
}

void handBack(const Caller &caller, const QSqlRecord &row, Session &s)
{
    if (caller.id == CollectionCentres) {
        keepUnlessNull(s.ROW_S1, row.value(QStringLiteral("UN_NO")));
        s.ROW_S2 = row.value(QStringLiteral("UN_NAME")).toString();
        return;
    }
    // Any id other than the collection centres' is handled as raw materials, so a further caller
    // needs a branch of its own above.
    keepUnlessNull(s.ROW_S1, row.value(QStringLiteral("SG_CODE")));
    s.ROW_S2 = row.value(QStringLiteral("SG_NAME")).toString();
    s.ROW_N1 = row.value(QStringLiteral("PRICE")).toFloat();
    s.ROW_N2 = row.value(QStringLiteral("TAX")).toFloat();
    keepUnlessNull(s.ROW_S3, row.value(QStringLiteral("GR_NAME")));
    const QVariant stock = row.value(QStringLiteral("OD_QTY"));
    if (!stock.isNull())
        s.ROW_N5 = stock.toFloat();
}

} // namespace search_list
