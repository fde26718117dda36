/*
 * Removes the rows of four tables whose date column lies in a given range of days, in one
 * transaction that is committed after the last table.
 */
#include "billing/record_purge.h"

#include "data/database.h"
#include "data/rows.h"

namespace record_purge {

void purge(Database &db, const QDate &from, const QDate &to)
{
    static const std::pair<const char *, const char *> dated[]{
        {"SALES", "BILL_DT"}, {"DSALE", "BILL_DT"}, {"dueS_rec", "BILL_DT"}, {"PER_DT", "REC_DT"}};
    Transaction change(db, Transaction::Mode::Writing);
    for (const auto &[table, column] : dated)
        rows::deleteDated(db, QString::fromLatin1(table), QString::fromLatin1(column), from, to);
    change.commit();
}

} // namespace record_purge
