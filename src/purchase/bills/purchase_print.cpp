/*
 * Copies ready-made texts into the captions of a report layout, adding fixed wording around the
 * percentages and the amount in words. Nothing is calculated or checked here, so the caller must
 * have filled in the fields first, and an empty one leaves its caption blank or with the fixed
 * wording alone.
 */
#include "purchase/bills/purchase_print.h"

#include "output/layouts/report_layout.h"

namespace purchase_print {

void fill(ReportLayout &layout, const Screen &s)
{
    constexpr int PageHeader = int(SectionKind::PageHeader);
    constexpr int ReportFooter = int(SectionKind::ReportFooter);
    // The blanks inside the literals add to the joining one: a discount percent of "5" gives
    // "Disc.  5 %" with two blanks.
    const std::initializer_list<std::tuple<int, const char *, QString>> captions{
        {PageHeader, "LBLkot", s.billNumber},
        {PageHeader, "LBLDt", s.date},
        {PageHeader, "LBLtbl", s.counter},
        {PageHeader, "LBLtm", s.time},
        {PageHeader, "LBLWT", s.party},
        {ReportFooter, "LBLTOt", s.total},
        {ReportFooter, "LBLdisp", QStringLiteral("Disc. ") + QLatin1Char(' ') + s.discountPercent + QStringLiteral(" %")},
        {ReportFooter, "LBLdisam", s.discountAmount},
        {ReportFooter, "LBLTxp", QStringLiteral(" Vat") + QLatin1Char(' ') + s.gstPercent + QStringLiteral(" %")},
        {ReportFooter, "LBLsvm", s.gstAmount},
        {ReportFooter, "LBLnump", QStringLiteral("Rupees") + QLatin1Char(' ') + s.inWords + QLatin1Char(' ')
                                      + QStringLiteral("only.")},
        {ReportFooter, "LBLnet", s.net},
    };
    for (const auto &[section, name, caption] : captions)
        layout.control(section, QLatin1String(name)).setCaption(caption);
}

} // namespace purchase_print
