/*
 * Turns the bills of a date range into a workbook: a builder sets up a sheet object, has eachBill
 * stream the bills that pass a filter into it, and calls finish once the last bill is in. A box
 * left blank becomes an absent filter member through chosen. When the filter takes no bill, the
 * builder returns nothing and the sheet it began is dropped unfinished.
 */
#include "registers/workbooks/register_workbooks.h"

#include "billing/pickers/doctor_lookup.h"
#include "data/settings.h"
#include "registers/workbooks/bill_item_sheet.h"
#include "registers/workbooks/bill_wise_sheet.h"

namespace register_workbooks {

namespace {

// Hands the bills of `filter` to `add` with the dues collected on each; false when there is none.
bool eachBill(Database &db, const sale_bills::Filter &filter, sale_bills::Detail detail, const Progress &progress,
              const std::function<void(const sale_bills::Bill &, qint64 collected)> &add)
{
    // The dues are read once for the whole range and keyed by bill number, so no query is made
    // here per bill. A bill that is not in the hash gets value()'s default of 0.
    const QHash<qint64, qint64> collected = sale_bills::collectedByBill(db, filter.from, filter.to);
    bool any = false;
    sale_bills::forEach(db, filter, detail, [&](const sale_bills::Bill &bill) {
        any = true;
        add(bill, collected.value(bill.number));
        if (progress)
            progress();
    });
    return any;
}

} // namespace

std::optional<QString> chosen(const QString &box)
{
    // The trimming serves the test alone: a box holding " A" returns " A" with its blank, while "
    // " returns nullopt.
    return box.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(box);
}

std::optional<Workbook> billWise(Database &db, const Settings &settings, const register_range::Range &range,
                                 const QString &userBox, const Progress &progress)
{
    const std::optional<QString> user = chosen(userBox);
    BillWiseSheet sheet(settings, range.fromText, range.toText, user.value_or(QString()));
    if (!eachBill(db, {range.from, range.to, user, {}, {}}, sale_bills::Detail::Bills, progress,
                  [&](const sale_bills::Bill &bill, qint64 collected) { sheet.add(bill, collected); }))
        return std::nullopt;
    // With D_CASH_RPT at 0 or below the collections are not read at all and the sheet closes on an
    // empty list.
    return sheet.finish(settings.D_CASH_RPT > 0 ? sale_bills::collectedIn(db, range.from, range.to)
                                                : QList<sale_bills::Collection>());
}

std::optional<Workbook> billAndItem(Database &db, const Settings &settings, const register_range::Range &range,
                                    const QString &doctorBox, const QString &salesPersonBox,
                                    const Progress &progress)
{
    BillItemSheet sheet(settings, range.fromText, range.toText);
    if (!eachBill(db, {range.from, range.to, {}, chosen(doctorBox), chosen(salesPersonBox)},
                  sale_bills::Detail::BillsWithLines, progress,
                  [&](const sale_bills::Bill &bill, qint64 collected) { sheet.add(bill, collected); }))
        return std::nullopt;
    return sheet.finish(sale_bills::collectedIn(db, range.from, range.to));
}

std::optional<Workbook> business(Database &db, BusinessSheet::Kind kind, const Settings &settings,
                                 const register_range::Range &range, const QString &doctorBox,
                                 const QString &salesPersonBox, const Progress &progress)
{
    // The doctor box wins when both are filled. A name without a party leaves the cut at 0.
    const auto party = doctor_lookup::shownAs(db, chosen(doctorBox) ? doctorBox : salesPersonBox);
    const double cutPercent = party ? party->cut : 0;
    sale_bills::Filter filter{range.from, range.to, {}, chosen(doctorBox), chosen(salesPersonBox)};
    // The company sheet filters on the doctor box even when it is blank. The nullopt that chosen
    // gives for a blank box would lift the restriction, so the text is set as it stands.
    if (kind == BusinessSheet::Kind::Company)
        filter.doctor = doctorBox;
    BusinessSheet sheet(kind, settings, range.fromText, range.toText, doctorBox, salesPersonBox);
    if (!eachBill(db, filter, sale_bills::Detail::Bills, progress,
                  [&](const sale_bills::Bill &bill, qint64) { sheet.add(bill); }))
        return std::nullopt;
    return sheet.finish(cutPercent);
}

} // namespace register_workbooks
