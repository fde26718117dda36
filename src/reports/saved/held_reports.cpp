/*
 * Writes a report's rows over the report a window holds or under a new number, and writes nothing
 * when the tables hold something the window has not seen. A held report goes through
 * replaceHeld(), which compares versions first; without one, store() first looks for reports the
 * owner already has. Both paths read the version back after writing, so the Held they return is
 * what the next save has to bring. Check and write are separate statements, so one transaction
 * must span them.
 */
#include "reports/saved/held_reports.h"

#include "common/dates.h"
#include "data/database.h"
#include "data/report_numbers.h"
#include "data/schema.h"

#include <QStringList>

namespace held_reports {

namespace {

// The columns of what a report says: every one but where it stands.
QString sayingColumns(const QString &table)
{
    QStringList columns;
    // Taken from the schema, so a column added to the table counts in the version too.
    for (const schema::Column &column : schema::find(table)->columns)
        if (column.name != QLatin1String("BILL_NO") && column.name != QLatin1String("UNTIED_BILL_NO"))
            columns << schema::columnSql(column.name);
    return columns.join(QStringLiteral(", "));
}

QVariant numberOrNull(qint64 number)
{
    // 0 means no bill and is stored as Null, which is how kept_reports finds such a report.
    return number ? QVariant(number) : QVariant(QMetaType::fromType<qint64>());
}

QVariant numberOrNull(const std::optional<qint64> &number)
{
    return number ? QVariant(*number) : QVariant(QMetaType::fromType<qint64>());
}

// What the person is told of a report saved on the bill another desk took it for.
QString savedWhereTaken(Database &db, qint64 bill)
{
    const std::optional<shown_bill::Identity> now = shown_bill::stored(db, bill);
    if (!now)
        return QStringLiteral("THIS REPORT WAS TAKEN FOR BILL NO %1 ON ANOTHER DESK MEANWHILE: IT IS SAVED THERE.").arg(bill);
    // One arg() call fills all three places at once, so a name that holds a percent mark and a
    // digit is not filled in itself.
    return QStringLiteral("THIS REPORT WAS TAKEN FOR BILL NO %1 OF %2, OF %3, ON ANOTHER DESK MEANWHILE: IT IS SAVED "
                          "THERE.")
        .arg(QString::number(bill), dates::toDisplay(now->date), now->name.trimmed());
}

Outcome replaceHeld(Database &db, const QString &table, const Held &held, const WriteRows &write)
{
    Outcome outcome;
    const std::optional<report_owner::Report> now = report_owner::reportNumbered(db, table, held.number);
    if (now) {
        const saved_versions::Version version = versionOf(db, table, held.number);
        if (version != held.version) {
            outcome.found << Found{*now, version};
            return outcome;
        }
    }
    const bool moved = now && now->billNumber != held.standsOn;
    // Read on bill 0 to be saved on 12: if it still stands on 0 it goes to 12, but if another desk
    // put it on 15 it stays on 15 and the person is told.
    const qint64 placedOn = moved ? now->billNumber : held.savesOn.value_or(held.standsOn);
    // A report that stays on no bill keeps the bill an upgrade took it off.
    const std::optional<qint64> untiedFrom = placedOn == 0 && now ? now->untiedFrom : std::nullopt;
    // The new rows carry the same number, so the old ones go first; deleting afterwards would take
    // both.
    db.run(QStringLiteral("DELETE FROM %1 WHERE REPORT_NO = ?").arg(table), {held.number});
    write(held.number, numberOrNull(placedOn), numberOrNull(untiedFrom));
    outcome.stored = true;
    outcome.held = Held{held.number, held.reference, placedOn, moved ? std::optional<qint64>(placedOn) : held.savesOn,
                        versionOf(db, table, held.number), held.shownOn};
    if (moved)
        outcome.told = savedWhereTaken(db, placedOn);
    return outcome;
}

} // namespace

saved_versions::Version versionOf(Database &db, const QString &table, qint64 number)
{
    return saved_versions::of(db, QStringLiteral("SELECT %1 FROM %2 WHERE REPORT_NO = ?").arg(sayingColumns(table), table),
                              {number});
}

Held held(Database &db, const QString &table, const report_owner::Report &report, qint64 shownOn)
{
    return {report.number,   report.reference, report.billNumber, shownOn ? std::optional<qint64>(shownOn) : std::nullopt,
            versionOf(db, table, report.number), shownOn};
}

std::optional<Held> over(const std::optional<Held> &held, std::optional<qint64> reference,
                         const std::optional<report_owner::Owner> &owner)
{
    if (!held)
        return std::nullopt;
    // With shownOn 0 and reference 40, a box reading 41 or holding no number gives nothing. A
    // report shown on a bill's line needs a settled owner to match.
    if (held->shownOn == 0 ? reference == held->reference : owner && owner->billNumber == held->shownOn)
        return held;
    return std::nullopt;
}

Outcome store(Database &db, const QString &table, const Target &target, const WriteRows &write)
{
    if (target.held)
        return replaceHeld(db, table, *target.held, write);
    Outcome outcome;
    for (const report_owner::Report &report : report_owner::reportsOf(db, table, target.owner, target.within))
        outcome.found << Found{report, versionOf(db, table, report.number)};
    if (!outcome.found.isEmpty())
        return outcome;
    // Taken only once no other report was found, so a save that stops above uses up no number.
    const qint64 number = report_numbers::take(db);
    write(number, target.owner.storedBillNumber(), numberOrNull(std::nullopt));
    const std::optional<qint64> savesOn =
        target.owner.hasBill() ? std::optional<qint64>(target.owner.billNumber) : std::nullopt;
    outcome.stored = true;
    outcome.held = Held{number, target.owner.reference, target.owner.billNumber, savesOn, versionOf(db, table, number),
                        target.owner.billNumber};
    return outcome;
}

} // namespace held_reports
