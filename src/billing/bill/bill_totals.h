#pragma once
#include "billing/bill/bill_lines.h"

#include <QList>
#include <QString>
#include <optional>

// The bill's figures: the gross total of the grid (TOTCAL) and the discount,
// collection charge, net, due and refund worked out from it (SUNCAL).
namespace bill_totals {

// TOTCAL over the grid's lines (line 1 first).
struct Gross
{
    qint64 total = 0;         // the whole-number gross, rounded half to even after every line
    float lastAmount = 0.0f;  // the amount of the last line summed
    double outsideAmount = 0; // the lines sent to an outside laboratory
    QString shortNames;       // each summed line's short name followed by ","
    int endRow = 0;           // the first row without a test name; 0 when every row holds one
};

// Sums every line with an amount above 0, from line 1 down to the first line
// without a test name; a line with no positive amount (a "NO" mark, a zero or
// negative amount) is passed over, not an end. A line reading END ends the
// sum, as it ends the lines the save stores.
Gross gross(const QList<bill_lines::Line> &lines);

// The message refusing a discount larger than the bill, at the discount box
// and at the save.
QString discountOverBillMessage();

// The discount box's rule in every bill window: a percent above 100, or an
// amount above the gross, is more than the bill (compared in whole paise).
bool discountOverBill(qint64 gross, bool percent, double discount);

// The collection charge a bill counts, shows, stores and prints, from the
// charge box's amount: whole rupees, as the net it is added to and the
// amount paid, a half going to the even neighbour (12.5 is 12, 0.6 is 1);
// 0 for an amount not above 0.
qint64 collectionCharge(double typed);

// SUNCAL's inputs: the gross and the three boxes as typed.
struct Entry
{
    qint64 gross = 0;
    bool percentDiscount = false; // the discount box holds a percent of the gross
    QString discount;
    QString collectionCharge;
    QString paid;
    qint64 received = 0; // collected on the bill after it was made (an edited bill's receipts)
    qint64 handedBack = 0; // of it, money handed back (its receipts below 0), as an amount above 0
    // The amount paid the saved bill stores. Once money was handed back on
    // the bill, the paid box keeps it and any other figure is refused: what
    // went back was worked out from it, a lower figure would owe the
    // laboratory money it handed back (or book a payment below nothing), a
    // higher one give back change never handed over. A further payment is
    // taken in the dues window, on the day it comes.
    std::optional<qint64> storedPaid;
    // With nothing paid the due shows as money ("######.00"), not in plain digits.
    bool unpaidDueAsMoney = false;
    // A saved bill's discount in money as the bill stores it, while its box
    // and total are as loaded (bill_discount::Stored): taken as it stands,
    // not worked out again from the box.
    std::optional<float> storedDiscount;
};

// What SUNCAL shows: the boxes' texts afterwards (a non-positive value
// becomes "0", a collection charge with paise the whole charge it counts)
// and the labels' captions.
struct Figures
{
    float discountAmount = 0.0f; // TDISAMT
    qint64 net = 0;
    QString discountBox, collectionBox, paidBox;
    std::optional<QString> discountCaption; // "DISCOUNT", set when an amount discount is worked out
    QString discountLabel;                  // lbldisamt
    QString netLabel;                       // LBLDISTOT
    QString collectionLabel;                // LBLCOL_CH
    QString dueLabel;                       // lbldue
    QString refundLabel;                    // lblrefund
    bool dueAndRefundKept = false;          // the due and refund labels keep what they show
    // The discount is more than the bill: nothing is worked out from it (the
    // boxes stay as typed, the labels keep what they show).
    bool discountOverBill = false;
    // The paid box is not the stored payment of a bill on which money was
    // handed back (Entry::storedPaid): refused, nothing worked out, as above.
    bool paidChangedAfterRefund = false;
};

// What refuses figures SUNCAL works nothing out from: the discount more
// than the bill, or a paid box changed on a bill money was handed back on.
// Nothing when the figures stand.
std::optional<QString> refusal(const Entry &entry, const Figures &figures);

// Never a negative net: a discount more than the bill works nothing out.
Figures figures(const Entry &entry);

// SUNCAL of the windows that show a saved bill to delete or cancel it: the
// discount as the bill gave it (as stored, or worked out from the box as an
// amount or a percent) and no collection charge. A discount of
// 0 or more shows with the net (gross less discount, not rounded); a negative
// one sets its box to "0" and empties both labels, the net being the gross.
// What is paid (with the receipts since) above the net shows as a refund,
// below it as a due, equal to it as neither; a negative payment sets its box
// to "0" and keeps the due and refund labels. Amounts as "######.00".
Figures deleteOrCancelFigures(const Entry &entry);

// Money as "######.00": 1500.00, .50, -20.00.
QString money(double amount);

// The total box's own rule: a text that reads as a number is shown with two
// decimals ("#######.00"), any other text stays as it is.
QString totalBoxText(const QString &text);

} // namespace bill_totals
