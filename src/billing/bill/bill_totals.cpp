/*
 * Adds up a bill's lines and works out its discount, charge, net and due or refund without
 * touching a window or the database: everything comes in as arguments and goes back as values and
 * label texts. The steps in figures() build on each other, so their order matters: refusals first,
 * then discount, charge and payment. A refused entry comes back early with a flag set, which
 * refusal() turns into the message, so it must be given the same Entry.
 */
#include "billing/bill/bill_totals.h"

#include "common/numbers.h"

#include <algorithm>

namespace bill_totals {

using namespace bill_lines;

Gross gross(const QList<Line> &lines)
{
    Gross result;
    bool ended = false; // an END line: the lines from there on are not the bill's
    for (int row = 1; row <= lines.size(); ++row) {
        const Line &line = lines[row - 1];
        if (!hasTest(line)) {
            result.endRow = row;
            return result;
        }
        // Once set, this stays set, but the loop runs on: endRow must still find the first row
        // without a test below an END line.
        ended = ended || endsBill(line);
        const float amount = float(numbers::numberOf(line[Amount]));
        if (ended || !(amount > 0.0f))
            continue;
        result.lastAmount = amount;
        // Rounding at every line is not the same as rounding once: 10.5 and 10.5 give 10, then
        // 20.5 and so 20, not 21.
        result.total = numbers::roundHalfEven(double(result.total) + double(amount));
        result.shortNames += line[ShortName] + QLatin1Char(',');
        if (line[TestPlace].trimmed() == QLatin1String("OUTSIDE"))
            result.outsideAmount += double(amount);
    }
    return result;
}

QString discountOverBillMessage()
{
    return QStringLiteral("DISCOUNT IS MORE THAN THE BILL");
}

bool discountOverBill(qint64 gross, bool percent, double discount)
{
    constexpr qint64 WholeBillPercent = 100;
    // Both sides are in hundredths: 100.01 percent is 10001 against 10000 and too much, while 500
    // off a gross of 500 still passes.
    return numbers::toPaise(discount) > (percent ? WholeBillPercent : gross) * 100;
}

qint64 collectionCharge(double typed)
{
    return typed > 0 ? numbers::roundHalfEven(typed) : 0;
}

namespace {

// The discount in money: as the saved bill stores it, or worked out from the
// box's value `typed`.
float discountMoney(const Entry &entry, double typed)
{
    // Tests whether a stored discount is present, not its value, so a stored 0 also wins over the
    // box.
    if (entry.storedDiscount)
        return *entry.storedDiscount;
    return entry.percentDiscount ? float(double(entry.gross) * typed / 100.0) : float(typed);
}

} // namespace

Figures figures(const Entry &entry)
{
    Figures f;
    f.discountBox = entry.discount;
    f.collectionBox = entry.collectionCharge;
    f.paidBox = entry.paid;

    const double typed = numbers::amountOf(entry.discount);
    // A stored discount is already money, so it is held against the gross even when the box is a
    // percent.
    const bool overBill = entry.storedDiscount ? discountOverBill(entry.gross, false, *entry.storedDiscount)
                                               : discountOverBill(entry.gross, entry.percentDiscount, typed);
    // The paid amount is stored in whole rupees; the due is worked from that.
    const double paid = double(numbers::roundHalfEven(numbers::amountOf(entry.paid)));
    const bool paidChanged = entry.handedBack > 0 && entry.storedPaid && paid != double(*entry.storedPaid);
    if (overBill || paidChanged) {
        f.discountOverBill = overBill;
        f.paidChangedAfterRefund = !overBill;
        f.dueAndRefundKept = true;
        return f;
    }
    // A stored discount counts even when the box reads as 0.
    if (typed > 0 || entry.storedDiscount.value_or(0.0f) != 0.0f) {
        if (!entry.percentDiscount)
            f.discountCaption = QStringLiteral("DISCOUNT");
        f.discountAmount = discountMoney(entry, typed);
        // 12.5 percent of 999 is 124.875, which leaves 874.125 and a net of 874.
        f.net = numbers::roundHalfEven(double(entry.gross) - double(f.discountAmount));
        f.discountLabel = money(f.discountAmount);
    } else {
        f.discountBox = QStringLiteral("0");
        f.net = entry.gross;
    }
    f.netLabel = money(double(f.net));

    const double typedCharge = numbers::amountOf(entry.collectionCharge);
    if (const qint64 charge = collectionCharge(typedCharge); charge > 0) {
        // Added after the discount, so a percent never reduces the charge.
        f.net += charge;
        if (typedCharge != double(charge))
            f.collectionBox = QString::number(charge);
        f.collectionLabel = money(double(charge));
        f.netLabel = money(double(f.net));
    } else {
        f.collectionBox = QStringLiteral("0");
    }

    // With receipts on the bill an unpaid box still goes on to the settlement below; without them
    // the whole net is due.
    if (!(paid > 0)) {
        f.paidBox = QStringLiteral("0");
        if (entry.received == 0) {
            f.dueLabel = entry.unpaidDueAsMoney ? money(double(f.net)) : QString::number(f.net);
            return f;
        }
    }
    // A negative payment counts as 0. With a net of 874, 500 paid and 400 received make 900, a
    // refund of 26.00; an exact match leaves both labels empty.
    const double settled = std::max(paid, 0.0) + double(entry.received);
    if (settled > double(f.net))
        f.refundLabel = money(settled - double(f.net));
    else if (settled < double(f.net))
        f.dueLabel = money(double(f.net) - settled);
    return f;
}

std::optional<QString> refusal(const Entry &entry, const Figures &figures)
{
    if (figures.discountOverBill)
        return discountOverBillMessage();
    // The flag is set only when storedPaid holds a value, which makes the dereference below valid.
    if (figures.paidChangedAfterRefund)
        return QStringLiteral("%1 WAS HANDED BACK ON THIS BILL: THE AMOUNT PAID STAYS %2. A FURTHER PAYMENT IS TAKEN "
                              "IN THE DUES WINDOW")
            .arg(entry.handedBack)
            .arg(*entry.storedPaid);
    return std::nullopt;
}

Figures deleteOrCancelFigures(const Entry &entry)
{
    Figures f;
    f.discountBox = entry.discount;
    f.collectionBox = entry.collectionCharge;
    f.paidBox = entry.paid;
    double net = double(entry.gross);
    const double discount = numbers::amountOf(entry.discount);
    if (discount >= 0) {
        f.discountAmount = discountMoney(entry, discount);
        net -= double(f.discountAmount);
        f.discountLabel = money(f.discountAmount);
        f.netLabel = money(net);
    } else {
        f.discountBox = QStringLiteral("0");
    }
    // Only f.net is rounded; the labels use the exact net. A gross of 125 less 12.5 gives 112, yet
    // 112 paid leaves .50 due.
    f.net = numbers::roundHalfEven(net);
    const double paid = numbers::amountOf(entry.paid);
    if (paid < 0) {
        f.paidBox = QStringLiteral("0");
        f.dueAndRefundKept = true;
        return f;
    }
    const double settled = paid + double(entry.received);
    if (settled > net)
        f.refundLabel = money(settled - net);
    else if (settled < net)
        f.dueLabel = money(net - settled);
    return f;
}

QString money(double amount)
{
    return numbers::formatPattern(amount, QStringLiteral("######.00"));
}

QString totalBoxText(const QString &text)
{
    const std::optional<double> value = numbers::typedAmount(text);
    return value ? numbers::formatPattern(*value, QStringLiteral("#######.00")) : text;
}

} // namespace bill_totals
