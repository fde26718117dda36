/*
 * Gives one bill in two forms, the keys that enter it and the text its stored row should read as.
 * A test types keysOf(nth(n)) and compares stored() with storedAs(nth(n)), so those two must keep
 * the same field order and separator.
 */
#include "typed_bills.h"

#include "data/database.h"
#include "data/rows.h"
#include "road_steps.h"

#include <QSqlRecord>

namespace typed_bills {

void setUpSettings(Database &program)
{
    program.exec("UPDATE RPTSS SET D_LIC_MOD = 1");
}

void setUpMasters(Database &main)
{
    priceCbcAndEsr(main);
    rows::insert(main, "DNMK", QVariantList{"ROY", "Dr.", "ADMIN", "", "SADM", "09:00:00", 10.0});
}

// `n` must not be negative, as it indexes the names, which repeat after ten. For n = 1: 4 March
// 2024, reference 240, age 25, ESR, 100 paid.
Bill nth(int n)
{
    static const char *const names[] = {"ASHA RAO",   "RAVI KUMAR", "MEERA NAIR", "JOHN DAS",  "PRIYA SEN",
                                        "ANIL GHOSH", "SITA DEVI",  "KIRAN PAL",  "USHA JAIN", "VIJAY SHAH"};
    return {QDate(2024, 3, 1).addDays(3 * n),
            QString::number(203 + 37 * n),
            QStringLiteral("98310%1").arg(10000 + 7 * n),
            QString::fromLatin1(names[n % 10]),
            QString::number(21 + 4 * n),
            n % 2 ? QStringLiteral("ESR") : QStringLiteral("CBC"),
            n % 2 ? QStringLiteral("100") : QStringLiteral("250")};
}

QString keysOf(const Bill &b, const QString &refusal)
{
    // With refusal "999" and 250 paid the keys are 999, Enter, Enter, 250: the first Enter enters
    // the amount, the second answers the message.
    const QString paid = refusal.isEmpty() ? b.paid : refusal + QStringLiteral("\n\n") + b.paid;
    return b.date.toString(QStringLiteral("ddMMyyyy")) + "\n\n" + b.reference + "\n" + b.mobile + "\n\n\n" + b.name
           + "\n" + b.age + "\n\n\nROY\n" + b.test + "\n{F2}\n\n\n" + paid + "\n\n";
}

QString storedAs(const Bill &b)
{
    return QStringList{b.date.toString(Qt::ISODate), b.reference, b.mobile, b.name, b.age, QStringLiteral("Yrs."),
                       QStringLiteral("Dr. ROY"), b.test, b.paid, QDate::currentDate().toString(Qt::ISODate)}
        .join('|');
}

// The join gives one entry per SALES line, so a bill of two tests would appear twice.
QStringList stored(Database &main)
{
    QStringList bills;
    const auto rows = main.rows(QStringLiteral(
        "SELECT d.BILL_DT, d.DREF, s.DMBN, d.name, s.AGE, s.SEX, s.DR_NAME, s.ITEM, d.payment, d.med_dt "
        "FROM DSALE d JOIN SALES s ON s.BILL_NO = d.BILL_NO ORDER BY d.BILL_NO, s.SL"));
    for (const QSqlRecord &row : rows) {
        QStringList fields;
        // Column 8 is the payment, passed through a double so that 250.00 reads "250", as typed.
        for (int i = 0; i < row.count(); ++i)
            fields << (i == 8 ? QString::number(row.value(i).toDouble()) : row.value(i).toString());
        bills << fields.join('|');
    }
    return bills;
}

} // namespace typed_bills
