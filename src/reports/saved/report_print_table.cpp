/*
 * Gathers the rows of the chosen tests for printing and marks those tests as printed on their
 * bill. fill() empties TEMP_DT_PRINT, copies the tests' rows of one reference from TEMP_DT, may
 * add a closing row, and stamps the investigation text on the result. markPrinted() is a separate
 * step that writes to SALES and can be refused.
 */
#include "reports/saved/report_print_table.h"

#include "data/database.h"
#include "reports/saved/report_work_tables.h"


namespace report_print_table {

namespace {

const QString Blank = QStringLiteral(" ");

// Without this, a test chosen twice would have its rows copied twice by fill(). First-seen order
// is kept.
QStringList distinctCodes(const QList<Chosen> &chosen)
{
    QStringList codes;
    for (const Chosen &test : chosen)
        if (!codes.contains(test.testCode))
            codes << test.testCode;
    return codes;
}

} // namespace

// "CBC:12" gives "CBC"; an entry without a colon is returned whole.
QString nameOf(const QString &entry)
{
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    return colon < 0 ? entry : entry.left(colon);
}

QString investigationOf(const QList<Chosen> &chosen)
{
    QStringList names;
    for (const Chosen &test : chosen)
        names << nameOf(test.entry);
    return names.join(QLatin1Char(','));
}

QString printedMark()
{
    return QStringLiteral(" (------ PRINTED ------) ");
}

// The values go in by position, without column names, so their order must match the table's
// columns.
QVariantList endRow(const EndRow &v, const QString &investigation, qint64 serial, double groupOrder)
{
    return {
        v.specimen, Blank, QStringLiteral("------End of Report------"), serial, Blank, Blank, v.patientName,
        v.patientAge, serial, Blank, v.collectionDate, Blank, Blank, v.reference, 1, 1, Blank, Blank,
        v.reportingDate, investigation, v.signatures[0], v.signatures[1], v.signatures[2], v.signatures[3], v.doctor,
        v.footers[0], v.footers[1], v.footers[2], v.letterHead[0], v.letterHead[1], v.letterHead[2], v.letterHead[3],
        v.letterHead[4], v.letterHead[5], Blank, groupOrder, v.mobile,
    };
}

qint64 fill(Database &db, const QList<Chosen> &chosen, const QString &reference, const QString &investigation,
          const EndRow *withEndRow)
{
    report_work_tables::ensure(db);
    Transaction transaction(db);
    db.run(QStringLiteral("DELETE FROM TEMP_DT_PRINT"));
    for (const QString &code : distinctCodes(chosen))
        db.run(QStringLiteral("INSERT INTO TEMP_DT_PRINT SELECT * FROM TEMP_DT WHERE TS_CODE = ? AND DREF = ?"),
               {code, reference});
    qint64 serial = 0;
    if (withEndRow) {
        // The sum exceeds each copied SL while none is negative: 1, 2 and 3 give 7. With no rows
        // the Null sum reads as 0, giving 1.
        serial = db.scalar(QStringLiteral("SELECT SUM(SL) FROM TEMP_DT_PRINT")).toLongLong() + 1;
        const double group = db.scalar(QStringLiteral("SELECT MAX(TEST_GROUP_SL) FROM TEMP_DT_PRINT")).toDouble() + 1;
        report_work_tables::insert(db, QStringLiteral("TEMP_DT_PRINT"), endRow(*withEndRow, investigation, serial, group));
    }
    // Runs after the closing row is added, and without a condition, so every row carries the same
    // text.
    db.run(QStringLiteral("UPDATE TEMP_DT_PRINT SET D_INVESTI = ?"), {investigation});
    transaction.commit();
    return serial;
}

std::optional<QString> markPrinted(Database &db, const shown_bill::Identity &bill, const QList<Chosen> &chosen)
{
    Transaction transaction(db, Transaction::Mode::Writing);
    // Checked inside the writing transaction, so the bill cannot change between the check and the
    // updates; a refusal returns before anything is written.
    if (const std::optional<QString> refused = shown_bill::refusal(db, bill, shown_bill::Cancelled::Refused))
        return refused;
    for (const QString &code : distinctCodes(chosen))
        db.run(QStringLiteral("UPDATE SALES SET RPT_REM = ? WHERE BILL_NO = ? AND TS_CODE = ?"),
               {printedMark(), bill.number, code});
    transaction.commit();
    return std::nullopt;
}

} // namespace report_print_table
