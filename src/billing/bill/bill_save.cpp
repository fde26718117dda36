#include "billing/bill/bill_save.h"

#include "billing/bill/bill_cancel.h"
#include "billing/bill/bill_numbering.h"
#include "billing/bill/bill_receipts.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/log.h"
#include "data/rows.h"
#include "data/schema.h"

#include <algorithm>

namespace bill_save {

using namespace bill_lines;

namespace {

const QString CheckAmounts = QStringLiteral("CHECK DISCOUNT AND AMOUNT PAID");
constexpr int Attempts = 5;

// A whole number as the text holds it; nothing when the text is not an amount as a whole.
std::optional<qint64> wholeNumber(const QString &text)
{
    return numbers::typedWholeAmount(text);
}

// The discount, paid and collection charge boxes: an empty box counts as 0.
std::optional<qint64> wholeAmount(const QString &text)
{
    return text.trimmed().isEmpty() ? std::optional<qint64>(0) : wholeNumber(text);
}

std::optional<qint64> typedBillNumber(const QString &text)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// Text as stored: never a Null.
QVariant text(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

// A cell of a text column: an empty cell is a blank.
QVariant cellText(const QString &value)
{
    return value.isEmpty() ? QStringLiteral(" ") : value;
}

// A single-precision number as stored: the value its text shows.
QVariant single(double value)
{
    return numbers::singleValue(float(value));
}

bool isStored(const Line &line)
{
    return hasTest(line) && float(numbers::numberOf(line[Amount])) != 0.0f;
}

QList<Line> storedLines(const QList<Line> &lines)
{
    QList<Line> stored;
    for (const Line &line : lines) {
        if (endsBill(line))
            break;
        if (isStored(line))
            stored << line;
    }
    return stored;
}

struct Numbers
{
    qint64 bill = 0;
    QString reference;
};

// The numbers the bill is offered under: the screen's, or the next free ones
// when the save numbers a new bill, read inside the saving transaction.
Numbers offeredNumbers(Database &db, const Bill &bill, const Numbering &numbering)
{
    if (numbering.atSave && !numbering.replacing) {
        const bill_numbering::Next next = bill_numbering::nextNumbers(db, numbering.referencePerDay, bill.header.billDate);
        return {next.billNumber, QString::number(next.reference)};
    }
    return {numbering.atSave ? *numbering.replacing : *typedBillNumber(bill.header.billNumber),
            blankFilled(bill.header.reference)};
}

// The screen's numbers another bill carries give way to the next free ones;
// nothing where the bill is stored again in its place and another bill holds
// its reference (on its day, where references count per day): the boxes name
// that bill, and the bill is not moved onto it under another reference.
std::optional<Numbers> freeNumbers(Database &db, const Bill &bill, const Numbering &numbering, Numbers offered,
                                   QStringList &notices)
{
    namespace n = bill_numbering;
    const QDate date = bill.header.billDate;
    const n::Taken taken = n::taken(db, offered.bill, offered.reference, date, numbering.replacing.value_or(0));
    if (!taken.billNumber && !taken.reference)
        return offered;
    if (taken.reference && numbering.replacing)
        return std::nullopt;
    const n::Next next = n::nextNumbers(db, numbering.referencePerDay, date);
    if (taken.billNumber) {
        notices << QStringLiteral("BILL NO %1 IS ALREADY TAKEN: THE BILL IS SAVED AS BILL NO %2")
                       .arg(offered.bill)
                       .arg(next.billNumber);
        offered.bill = next.billNumber;
    }
    if (taken.reference) {
        const QString free = QString::number(next.reference);
        notices << QStringLiteral("REF NO %1 IS ALREADY TAKEN: THE BILL IS SAVED WITH REF NO %2")
                       .arg(offered.reference.trimmed(), free);
        offered.reference = free;
    }
    return offered;
}

// After an attempt that failed before its commit: whether another desk took
// one of the numbers meanwhile. A database that cannot tell took none: the
// attempt's own failure stands.
bool numbersTakenMeanwhile(Database &db, const Bill &bill, const Numbering &numbering, const Numbers &tried)
{
    try {
        const bill_numbering::Taken taken =
            bill_numbering::taken(db, tried.bill, tried.reference, bill.header.billDate, numbering.replacing.value_or(0));
        return taken.billNumber || taken.reference;
    } catch (const DbError &) {
        return false;
    }
}

// What refuses replacing the stored bill `replaced`: the check of the bill
// the screen shows; without one, a cancelled bill.
std::optional<QString> replacedBillRefusal(Database &db, const Bill &bill, qint64 replaced)
{
    if (bill.shown && bill.shown->number == replaced)
        return shown_bill::refusal(db, *bill.shown, shown_bill::Cancelled::Refused);
    if (bill_cancel::isCancelled(db, replaced))
        return bill_cancel::cancelledMessage();
    return std::nullopt;
}

void deleteBill(Database &db, qint64 number)
{
    db.run(QStringLiteral("DELETE FROM SALES WHERE BILL_NO = ?"), {number});
    db.run(QStringLiteral("DELETE FROM DSALE WHERE BILL_NO = ?"), {number});
}

} // namespace

std::optional<QString> refusal(const Bill &bill, const Numbering &numbering, const Checks &checks)
{
    const Header &h = bill.header;
    const std::optional<qint64> total = wholeNumber(h.total);
    if (!total || *total <= 0 || !h.billDate.isValid() || (checks.nameRequired && h.name.trimmed().isEmpty()))
        return checks.message;
    if (!numbering.atSave) {
        const std::optional<qint64> number = typedBillNumber(h.billNumber);
        if (!number || *number <= 0)
            return checks.message;
    }
    if (!numbering.atSave || numbering.replacing) {
        if (const std::optional<QString> refused = bill_numbering::referenceRefusal(h.reference))
            return refused;
    }
    if (!wholeAmount(h.discount) || !wholeAmount(h.paid) || !wholeAmount(h.collectionCharge))
        return CheckAmounts;
    // Nothing is stored from figures SUNCAL refuses, and no bill owing less
    // than nothing: its net and due are never negative.
    if (bill.figures)
        if (std::optional<QString> refused = bill_totals::refusal(*bill.figures, bill_totals::figures(*bill.figures)))
            return refused;
    if (numbers::amountOf(h.net) < 0 || numbers::amountOf(h.due) < 0)
        return bill_totals::discountOverBillMessage();
    return std::nullopt;
}

Money moneyOf(const bill_totals::Entry &entry)
{
    return {bill_totals::figures(entry).net, numbers::roundHalfEven(numbers::amountOf(entry.paid))};
}

QString blankFilled(const QString &value)
{
    return value.isEmpty() ? QStringLiteral(" ") : value;
}

QString mobileFilled(const QString &value)
{
    qsizetype start = 0;
    while (start < value.size() && value.at(start) == QLatin1Char(' '))
        ++start;
    return blankFilled(value.mid(start));
}

namespace {

// What the rows take from the header's boxes, read once for a save.
struct Figures
{
    QString billDate;
    QString medicalDate;
    QString time;
    qint64 handed = 0;   // the paid box: what the patient handed over
    QVariant paid;       // PAYMENT of the lines: what the laboratory keeps of it (keepPaid)
    QVariant totalsPaid; // payment of the totals row: the same, unless the stored one stands
    qint64 discount = 0;
    qint64 wholeTotal = 0;
    double total = 0;
    double net = 0;
    QVariant due;        // DUE_AMT of the lines, and the totals row's dues
    QVariant refund;     // amt_refund
    qint64 handedBack = 0; // of the money taken on a replaced bill before: booked as a receipt of minus it
    double collectionCharge = 0;
    QVariant discountAmount;
};

// What is paid above the net goes back as the refund, first off what the
// paid box holds above the payment the bill stored (all of the box, on a new
// bill): change handed back at once, never booked. The laboratory keeps the
// rest of the box as paid. What the refund takes beyond that is money taken
// on the bill before, handed back now: returned, for the save to book.
qint64 keepPaid(Figures &f, qint64 storedPaid)
{
    const qint64 refund = std::max(numbers::roundHalfEven(f.refund.toDouble()), qint64(0));
    const qint64 change = std::clamp(f.handed - storedPaid, qint64(0), refund);
    f.paid = f.totalsPaid = f.handed - change;
    return refund - change;
}

Figures figuresOf(const Header &h, const Stamp &stamp)
{
    Figures f;
    f.billDate = dates::toIso(h.billDate);
    f.medicalDate = dates::toIso(h.medicalDate);
    f.time = dates::timeText(stamp.time);
    f.handed = *wholeAmount(h.paid);
    f.discount = *wholeAmount(h.discount);
    f.wholeTotal = *wholeNumber(h.total);
    f.total = numbers::amountOf(h.total);
    f.net = numbers::amountOf(h.net);
    f.due = numbers::amountOf(h.due);
    f.refund = numbers::amountOf(h.refund);
    f.collectionCharge = double(bill_totals::collectionCharge(numbers::amountOf(h.collectionCharge)));
    f.discountAmount = single(h.discountAmount);
    keepPaid(f, 0);
    return f;
}

QList<QVariantList> salesRowsOf(const Bill &bill, const QList<Line> &stored, const Figures &f, qint64 billNumber,
                                const QString &reference, const Stamp &stamp)
{
    const Header &h = bill.header;
    // The header's values, the same in every row: the line's own cells are set in each.
    const QVariantList header{billNumber,
                              f.billDate,
                              text(h.name),
                              QVariant(), // SL
                              QVariant(), // ITEM
                              QVariant(), // QTY
                              QVariant(), // RATE
                              QVariant(), // AMOUNT
                              text(h.doctor),
                              QVariant(), // TS_CODE
                              QVariant(), // GS_CODE
                              QVariant(), // TS_TYPE
                              QStringLiteral(" "),
                              QVariant(), // T_CODE
                              text(stamp.user),
                              QStringLiteral(""),
                              text(stamp.userType),
                              f.time,
                              f.paid,
                              f.discount,
                              f.discountAmount,
                              blankFilled(h.patientType),
                              QVariant(), // CPER
                              blankFilled(reference),
                              blankFilled(h.title),
                              blankFilled(h.age),
                              blankFilled(h.ageSex),
                              f.wholeTotal,
                              f.due,
                              QVariant(), // DLINE
                              QVariant(), // TEST_HEADING
                              QVariant(), // TEST_GROUP
                              QVariant(), // TEST_GROUP_CODE
                              text(h.shortNames),
                              QVariant(), // DSH_DES
                              blankFilled(h.extraId),
                              mobileFilled(h.mobile),
                              f.collectionCharge,
                              blankFilled(h.salesPerson),
                              f.medicalDate,
                              QVariant()}; // TEST_PLACE
    QList<QVariantList> rows;
    qint64 sl = 1;
    for (const Line &line : stored) {
        QVariantList row = header;
        row[3] = sl++;
        row[4] = cellText(line[TestName]);
        row[5] = single(numbers::numberOf(line[Qty]));
        row[6] = single(numbers::numberOf(line[Rate]));
        row[7] = single(numbers::numberOf(line[Amount]));
        row[9] = cellText(line[TsCode]);
        row[10] = cellText(line[GsCode]);
        row[11] = cellText(line[TsType]);
        row[13] = cellText(line[TCode]);
        row[22] = numbers::roundHalfEven(numbers::numberOf(line[DoctorPercent]));
        row[29] = single(numbers::numberOf(line[DLine]));
        row[30] = cellText(line[TestHeading]);
        row[31] = cellText(line[TestGroup]);
        row[32] = numbers::roundHalfEven(numbers::numberOf(line[GroupCode]));
        row[34] = cellText(line[ShortName]);
        row[40] = cellText(line[TestPlace]);
        rows << row;
    }
    return rows;
}

QVariantList dsaleRowOf(const Bill &bill, bool anyLine, const Figures &f, qint64 billNumber, const QString &reference)
{
    const Header &h = bill.header;
    const Line last = bill.lines.isEmpty() ? Line{} : bill.lines.last();
    return {billNumber,
            f.billDate,
            f.time,
            text(h.name),
            f.total,
            f.discount,
            f.net,
            f.totalsPaid,
            anyLine ? f.due : QVariant(QMetaType::fromType<double>()),
            f.refund,
            blankFilled(reference),
            cellText(last[TestGroup]),
            numbers::roundHalfEven(numbers::numberOf(last[GroupCode])),
            blankFilled(h.salesPerson),
            f.medicalDate,
            h.outsideAmount};
}

// The money a stored bill's rows hold: the payment and due of its first
// line, the payment and refund of its totals row (none without one).
struct StoredMoney
{
    QVariant paid;
    QVariant due;
    QVariant totalsPaid;
    QVariant refund;
};

StoredMoney storedMoney(Database &db, qint64 number)
{
    StoredMoney stored;
    const QString lines = QStringLiteral("SELECT PAYMENT, DUE_AMT FROM SALES WHERE BILL_NO = ? ORDER BY SL");
    if (const auto line = db.firstRow(lines, {number})) {
        stored.paid = line->value(0);
        stored.due = line->value(1);
    }
    const QString totalsRow = QStringLiteral("SELECT payment, amt_refund FROM DSALE WHERE BILL_NO = ?");
    if (const auto totals = db.firstRow(totalsRow, {number})) {
        stored.totalsPaid = totals->value(0);
        stored.refund = totals->value(1);
    }
    return stored;
}

// The money of the replaced bill `replaced`, read in the saving transaction
// before its rows go: while the person changed nothing that moves it, as its
// rows hold it (the lines' due is the totals row's due too); otherwise the
// due and the refund with every receipt recorded on it up to now, and what
// is handed back of the money taken on it before. The receipts counted.
shown_bill::Receipts settleDue(Database &db, const Bill &bill, qint64 replaced, Figures &f)
{
    const shown_bill::Receipts receipts = shown_bill::receipts(db, replaced);
    if (!bill.figures)
        return receipts;
    bill_totals::Entry entry = *bill.figures;
    entry.received = receipts.total;
    entry.handedBack = receipts.handedBack;
    const StoredMoney stored = storedMoney(db, replaced);
    if (bill.storedMoney == moneyOf(entry) && stored.paid.isValid()) {
        f.paid = stored.paid;
        f.due = stored.due;
        f.totalsPaid = stored.totalsPaid.isValid() ? stored.totalsPaid : stored.paid;
        if (stored.refund.isValid())
            f.refund = stored.refund;
        return receipts;
    }
    const bill_totals::Figures settled = bill_totals::figures(entry);
    f.due = numbers::amountOf(settled.dueLabel);
    f.refund = numbers::amountOf(settled.refundLabel);
    f.handedBack = keepPaid(f, numbers::roundHalfEven(stored.paid.toDouble()));
    return receipts;
}

// Books what the save hands back of the money taken on the bill before, on
// the stamp's day; the bill owes nothing after it.
void bookHandedBack(Database &db, const Bill &bill, const Figures &f, const Numbers &chosen, const Stamp &stamp)
{
    if (f.handedBack <= 0)
        return;
    bill_receipts::record(db, {bill.header.billDate, bill.header.name, f.wholeTotal,
                               numbers::roundHalfEven(double(bill.header.discountAmount)),
                               numbers::roundHalfEven(f.net), -f.handedBack, numbers::roundHalfEven(f.due.toDouble()),
                               stamp.day, chosen.bill, chosen.reference});
}

} // namespace

QList<QVariantList> salesRows(const Bill &bill, qint64 billNumber, const QString &reference, const Stamp &stamp)
{
    return salesRowsOf(bill, storedLines(bill.lines), figuresOf(bill.header, stamp), billNumber, reference, stamp);
}

QVariantList dsaleRow(const Bill &bill, qint64 billNumber, const QString &reference, const Stamp &stamp)
{
    return dsaleRowOf(bill, !storedLines(bill.lines).isEmpty(), figuresOf(bill.header, stamp), billNumber, reference);
}

Outcome save(Database &db, const Bill &bill, const Stamp &stamp, const Numbering &numbering, const Checks &checks)
{
    Outcome outcome;
    outcome.refusal = refusal(bill, numbering, checks);
    if (outcome.refusal)
        return outcome;
    static const schema::Table &totals = *schema::find(QStringLiteral("DSALE"));
    static const schema::Table &lines = *schema::find(QStringLiteral("SALES"));
    const QList<Line> stored = storedLines(bill.lines);
    Figures figures;
    const auto totalsRow = [&](const Numbers &n) { return dsaleRowOf(bill, !stored.isEmpty(), figures, n.bill, n.reference); };
    for (int attempt = 1;; ++attempt) {
        QStringList notices;
        Numbers chosen;
        figures = figuresOf(bill.header, stamp);
        shown_bill::Receipts receipts;
        bool committing = false;
        try {
            Transaction tx(db, Transaction::Mode::Writing);
            if (numbering.replacing) {
                if ((outcome.refusal = replacedBillRefusal(db, bill, *numbering.replacing)))
                    return outcome;
                receipts = settleDue(db, bill, *numbering.replacing, figures);
                deleteBill(db, *numbering.replacing);
            }
            chosen = offeredNumbers(db, bill, numbering);
            // The totals row first: its unique indexes refuse a number taken meanwhile. The
            // screen's numbers are stored when no bill carries them, checked in the same
            // statement; only numbers found taken are looked at again.
            const bool freshNumbers = numbering.atSave && !numbering.replacing;
            if (freshNumbers) {
                rows::insert(db, totals, totalsRow(chosen));
            } else {
                const bill_numbering::Condition free = bill_numbering::numbersFree(
                    db, chosen.bill, chosen.reference, bill.header.billDate, numbering.replacing.value_or(0));
                if (!rows::insertWhen(db, totals, totalsRow(chosen), free.sql, free.params)) {
                    const std::optional<Numbers> given = freeNumbers(db, bill, numbering, chosen, notices);
                    if (!given) {
                        outcome.refusal = bill_numbering::referenceTakenMessage();
                        return outcome;
                    }
                    chosen = *given;
                    rows::insert(db, totals, totalsRow(chosen));
                }
            }
            for (const QVariantList &row : salesRowsOf(bill, stored, figures, chosen.bill, chosen.reference, stamp))
                rows::insert(db, lines, row);
            bookHandedBack(db, bill, figures, chosen, stamp);
            if (bill.staysShown)
                outcome.shown = shown_bill::stored(db, chosen.bill, shown_bill::View::Whole);
            committing = true;
            tx.commit();
        } catch (const DbError &) {
            // A commit that failed is never followed by another attempt: it
            // may have stored the bill, and its failure says what is known.
            if (committing || attempt >= Attempts || chosen.bill == 0
                || !numbersTakenMeanwhile(db, bill, numbering, chosen))
                throw;
            qCWarning(lcDb) << "bill numbers taken meanwhile, saving again:" << chosen.bill << chosen.reference;
            continue;
        }
        outcome.billNumber = chosen.bill;
        outcome.reference = chosen.reference;
        outcome.notices = notices;
        outcome.receipts = receipts;
        outcome.paid = numbers::roundHalfEven(figures.paid.toDouble());
        return outcome;
    }
}

} // namespace bill_save
