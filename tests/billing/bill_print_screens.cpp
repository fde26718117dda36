/*
 * Gives the bill printing tests a filled-in bill screen, a table of as many test lines as they ask
 * for, and a way to read one named text off a rendered page.
 */
#include "bill_print_screens.h"

bill_print_fill::BillScreen sampleScreen()
{
    // The figures hang together: net 954.00 less 900 paid leaves 54.00 due.
    return {
        .billNumber = QStringLiteral("15"),
        .reference = QStringLiteral("7"),
        .billDate = QStringLiteral("05/03/2024"),
        .title = QStringLiteral("Mr. "),
        .name = QStringLiteral("RAVI O'BRIEN"),
        .age = QStringLiteral("25"),
        .ageSex = QStringLiteral("Yrs./M"),
        .doctor = QStringLiteral("Dr. ROY"),
        .total = QStringLiteral("1005.00"),
        .discount = QStringLiteral("100.50"),
        .net = QStringLiteral("954.00"),
        .paid = QStringLiteral("900"),
        .due = QStringLiteral("54.00"),
        .refund = QString(),
        .collectionCharge = QStringLiteral("50"),
        .shortNames = QStringLiteral("CBC,LIPID,"),
    };
}

ReportRows numberedLines(int count)
{
    // A count of 0 still gives a table with its columns, just without rows.
    ReportRows rows({QStringLiteral("SL"), QStringLiteral("ITEM"), QStringLiteral("QTY"), QStringLiteral("RATE"),
                     QStringLiteral("AMOUNT")});
    for (int i = 1; i <= count; ++i)
        rows.append({i, QStringLiteral("TEST %1").arg(i), 1.0, 100.0, 100.0});
    return rows;
}

QString textOn(const RenderedPage &page, const QString &name)
{
    const auto found = page.named(name);
    // A marker instead of a text makes a comparison fail readably when the name is missing or used
    // twice.
    if (found.empty())
        return QStringLiteral("<none>");
    if (found.size() > 1)
        return QStringLiteral("<many>");
    return found.front()->text;
}
