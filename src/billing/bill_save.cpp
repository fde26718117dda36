/*
 * Stores a bill as one SALES row per kept line and one DSALE totals row, in a single transaction.
 * The typed figures are checked first, since the row builders rely on them being readable. Inside
 * the transaction a replaced bill is deleted, the numbers are chosen, and the totals row goes in
 * before the lines. When the attempt fails because a chosen number was taken meanwhile, the whole
 * transaction is run again with numbers read anew.
 */
#include "billing/bill_save.h"

#include "billing/bill_numbering.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/log.h"
#include "data/rows.h"
#include "data/schema.h"

namespace bill_save {

using namespace bill_lines;

namespace {

const QString CheckBill = QStringLiteral("CHECK BILL NO, DATE, NAME,TOTAL AMOUNT");
const QString CheckAmounts = QStringLiteral("CHECK DISCOUNT AND AMOUNT PAID");
// Tries in all, the first included; the error of the last one goes to the caller.
constexpr int Attempts = 5;

// A whole number as the text holds it; nothing when the text is not an amount as a whole.
std::optional<qint64> wholeNumber(const QString &text)
{
    return numbers::typedWholeAmount(text);
}

// The discount and paid boxes: an empty box counts as 0.
std::optional<qint64> wholeAmount(const QString &text)
{
    return text.trimmed().isEmpty() ? std::optional<qint64>(0) : wholeNumber(text);
}

// Blank text gives nothing, as toLongLong fails on it. Zero and negative numbers are returned as
// read, and refusal turns them down.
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

// The amount is tested in single precision, as it is stored, so one that rounds to 0 there counts
// as 0. A negative amount is kept.
bool isStored(const Line &line)
{
    return hasTest(line) && float(numbers::numberOf(line[Amount])) != 0.0f;
}

// A line without a test or amount is passed over, but the first line that ends the bill stops the
// reading. Amounts 200, 0, 150, then an ending line, then 90 keep 200 and 150 only.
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

// A bill of 0 means no numbers were chosen yet; save tells by it that an attempt failed before
// that point.
struct Numbers
{
    qint64 bill = 0;
    QString reference;
};

// The numbers the bill is stored under, read inside the saving transaction.
Numbers chooseNumbers(Database &db, const Bill &bill, const Numbering &numbering, QStringList &notices)
{
    namespace n = bill_numbering;
    const bool perDay = numbering.referencePerDay;
    const QDate date = bill.header.billDate;
    // A new bill numbered at save takes both numbers from the database, and what the header holds
    // for them is not looked at.
    if (numbering.atSave && !numbering.replacing) {
        const n::Next next = n::nextNumbers(db, perDay, date);
        return {next.billNumber, QString::number(next.reference)};
    }

    // A replaced bill keeps its number when numbering is at save; otherwise the typed number is
    // used. It can be read without a test because refusal has already turned down one that is
    // unreadable or below 1.
    Numbers chosen{numbering.atSave ? *numbering.replacing : *typedBillNumber(bill.header.billNumber),
                   blankFilled(bill.header.reference)};
    // The replaced bill's rows are already deleted in this transaction, so its own number does not
    // stand in its way.
    const n::Taken taken = n::taken(db, chosen.bill, chosen.reference, date);
    if (!taken.billNumber && !taken.reference)
        return chosen;
    const n::Next next = n::nextNumbers(db, perDay, date);
    // Each number is changed only if it is itself taken. With bill 12 taken, reference 7 free and
    // 44 next, the bill is saved as 44 and keeps reference 7.
    if (taken.billNumber) {
        notices << QStringLiteral("BILL NO %1 IS ALREADY TAKEN: THE BILL IS SAVED AS BILL NO %2")
                       .arg(chosen.bill)
                       .arg(next.billNumber);
        chosen.bill = next.billNumber;
    }
    if (taken.reference) {
        const QString free = QString::number(next.reference);
        notices << QStringLiteral("REF NO %1 IS ALREADY TAKEN: THE BILL IS SAVED WITH REF NO %2")
                       .arg(chosen.reference.trimmed(), free);
        chosen.reference = free;
    }
    return chosen;
}

// After a failed attempt: whether another desk took one of the numbers meanwhile.
bool numbersTakenMeanwhile(Database &db, const Bill &bill, const Numbering &numbering, const Numbers &tried)
{
    // The failed attempt did not commit its delete, so the replaced bill is stored again and has
    // to be left out. Counted in, its own number would make an unrelated error look like a clash
    // and be retried.
    const bill_numbering::Taken taken =
        bill_numbering::taken(db, tried.bill, tried.reference, bill.header.billDate, numbering.replacing.value_or(0));
    return taken.billNumber || taken.reference;
}

// Runs in the caller's transaction, so the old bill goes only if the new one is stored.
void deleteBill(Database &db, qint64 number)
{
    db.run(QStringLiteral("DELETE FROM SALES WHERE BILL_NO = ?"), {number});
    db.run(QStringLiteral("DELETE FROM DSALE WHERE BILL_NO = ?"), {number});
}

} // namespace

// The total must be above 0, while an empty discount or paid box passes as 0. The typed bill
// number is checked only where it may be used, that is when numbering is not at save. salesRows
// and dsaleRow read these figures without testing them, so a bill must pass here before it reaches
// them.
std::optional<QString> refusal(const Bill &bill, const Numbering &numbering)
{
    const Header &h = bill.header;
    const std::optional<qint64> total = wholeNumber(h.total);
    if (!total || *total <= 0)
        return CheckBill;
    if (!numbering.atSave) {
        const std::optional<qint64> number = typedBillNumber(h.billNumber);
        if (!number || *number <= 0)
            return CheckBill;
    }
    if (!wholeAmount(h.discount) || !wholeAmount(h.paid) || !numbers::isAmount(numbers::numberOf(h.collectionCharge)))
        return CheckAmounts;
    return std::nullopt;
}

QString blankFilled(const QString &value)
{
    return value.isEmpty() ? QStringLiteral(" ") : value;
}

// Only leading spaces are dropped: two spaces before a number go, one after it stays. Text of
// spaces alone becomes a single blank.
QString mobileFilled(const QString &value)
{
    qsizetype start = 0;
    while (start < value.size() && value.at(start) == QLatin1Char(' '))
        ++start;
    return blankFilled(value.mid(start));
}

// The header is repeated on every row, and SL counts the kept lines alone, so it runs from 1
// without gaps. The values carry no column names: their order has to stay that of the SALES
// columns in the schema.
QList<QVariantList> salesRows(const Bill &bill, qint64 billNumber, const QString &reference, const Stamp &stamp)
{
    const Header &h = bill.header;
    QList<QVariantList> rows;
    qint64 sl = 1;
    for (const Line &line : storedLines(bill.lines)) {
        rows << QVariantList{billNumber,
                             dates::toIso(h.billDate),
                             text(h.name),
                             sl++,
                             cellText(line[TestName]),
                             single(numbers::numberOf(line[Qty])),
                             single(numbers::numberOf(line[Rate])),
                             single(numbers::numberOf(line[Amount])),
                             text(h.doctor),
                             cellText(line[TsCode]),
                             cellText(line[GsCode]),
                             cellText(line[TsType]),
                             QStringLiteral(" "),
                             cellText(line[TCode]),
                             text(stamp.user),
                             QStringLiteral(""),
                             text(stamp.userType),
                             dates::timeText(stamp.time),
                             *wholeAmount(h.paid),
                             *wholeAmount(h.discount),
                             single(h.discountAmount),
                             blankFilled(h.patientType),
                             numbers::roundHalfEven(numbers::numberOf(line[DoctorPercent])),
                             blankFilled(reference),
                             blankFilled(h.title),
                             blankFilled(h.age),
                             blankFilled(h.ageSex),
                             *wholeNumber(h.total),
                             numbers::numberOf(h.due),
                             single(numbers::numberOf(line[DLine])),
                             cellText(line[TestHeading]),
                             cellText(line[TestGroup]),
                             numbers::roundHalfEven(numbers::numberOf(line[GroupCode])),
                             text(h.shortNames),
                             cellText(line[ShortName]),
                             blankFilled(h.extraId),
                             mobileFilled(h.mobile),
                             numbers::numberOf(h.collectionCharge),
                             blankFilled(h.salesPerson),
                             dates::toIso(h.medicalDate),
                             cellText(line[TestPlace])};
    }
    return rows;
}

QVariantList dsaleRow(const Bill &bill, qint64 billNumber, const QString &reference, const Stamp &stamp)
{
    const Header &h = bill.header;
    const Line last = bill.lines.isEmpty() ? Line{} : bill.lines.last();
    // With no line kept, the due is stored as Null rather than as a number.
    const bool anyLine = !storedLines(bill.lines).isEmpty();
    return {billNumber,
            dates::toIso(h.billDate),
            dates::timeText(stamp.time),
            text(h.name),
            numbers::numberOf(h.total),
            *wholeAmount(h.discount),
            numbers::numberOf(h.net),
            *wholeAmount(h.paid),
            anyLine ? QVariant(numbers::numberOf(h.due)) : QVariant(QMetaType::fromType<double>()),
            numbers::numberOf(h.refund),
            blankFilled(reference),
            cellText(last[TestGroup]),
            numbers::roundHalfEven(numbers::numberOf(last[GroupCode])),
            blankFilled(h.salesPerson),
            dates::toIso(h.medicalDate),
            h.outsideAmount};
}

// A refused bill returns before the database is touched, with only the refusal set. The numbers in
// the outcome are the ones stored, which may differ from those typed; the notices say so.
Outcome save(Database &db, const Bill &bill, const Stamp &stamp, const Numbering &numbering)
{
    Outcome outcome;
    outcome.refusal = refusal(bill, numbering);
    if (outcome.refusal)
        return outcome;
    static const schema::Table &totals = *schema::find(QStringLiteral("DSALE"));
    static const schema::Table &lines = *schema::find(QStringLiteral("SALES"));
    for (int attempt = 1;; ++attempt) {
        // Begun afresh on each attempt, so that a notice naming a number from a failed one is not
        // shown.
        QStringList notices;
        Numbers chosen;
        try {
            Transaction tx(db, Transaction::Mode::Writing);
            // Has to come before the numbers are chosen, or the replaced bill would hold its own
            // number against itself.
            if (numbering.replacing)
                deleteBill(db, *numbering.replacing);
            chosen = chooseNumbers(db, bill, numbering, notices);
            // The totals row first: its unique indexes refuse a number taken meanwhile.
            rows::insert(db, totals, dsaleRow(bill, chosen.bill, chosen.reference, stamp));
            for (const QVariantList &row : salesRows(bill, chosen.bill, chosen.reference, stamp))
                rows::insert(db, lines, row);
            tx.commit();
        } catch (const DbError &) {
            // Tries again only when a number it chose is now taken. If 44 was chosen and another
            // desk stored 44 first, the next attempt reads 45. An error with the numbers still
            // free has another cause and is passed on.
            if (attempt >= Attempts || chosen.bill == 0 || !numbersTakenMeanwhile(db, bill, numbering, chosen))
                throw;
            qCWarning(lcDb) << "bill numbers taken meanwhile, saving again:" << chosen.bill << chosen.reference;
            continue;
        }
        // Reached only after the commit.
        outcome.billNumber = chosen.bill;
        outcome.reference = chosen.reference;
        outcome.notices = notices;
        return outcome;
    }
}

} // namespace bill_save
