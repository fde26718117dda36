/*
 * Saves the sample bill with round figures written over it, so tests of later payments start from
 * a known due: 1000 less 100 is 900 net, and 300 paid leaves 600.
 */
#include "billing/dues/dues_fixture.h"

#include "billing/sample_bill.h"

#include <QTest>

qint64 storeDuesBill(Database &db, const QString &number, const QString &reference, const QDate &date, int paid)
{
    bill_save::Bill bill = sampleBill(number, reference, date);
    bill_save::Header &h = bill.header;
    h.total = QStringLiteral("1000.00");
    h.discount = QStringLiteral("100");
    h.discountAmount = 100.0f;
    h.collectionCharge = QStringLiteral("0");
    h.net = QStringLiteral("900.00");
    h.paid = QString::number(paid);
    h.due = QString::number(900 - paid);
    // The two amounts must add up to the total set above: 400 + 600 = 1000.
    bill.lines[0][bill_lines::Rate] = QStringLiteral("400");
    bill.lines[0][bill_lines::Amount] = QStringLiteral("400");
    bill.lines[1][bill_lines::Rate] = QStringLiteral("600");
    bill.lines[1][bill_lines::Amount] = QStringLiteral("600");
    const bill_save::Outcome outcome = saveNew(db, bill, true);
    // A refusal is only logged; the caller still gets a number back.
    if (outcome.refusal)
        qWarning() << "the dues bill was refused:" << *outcome.refusal;
    return outcome.billNumber;
}
