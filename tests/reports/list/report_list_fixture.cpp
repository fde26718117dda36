/*
 * Writes bills and results into a test database with plain INSERT statements, and turns lists of
 * cells into text for comparison. Each add function writes one row; seedPatients combines them
 * into a fixed set whose row counts and order tests rely on, so a change to it changes expected
 * values elsewhere.
 */
#include "reports/list/report_list_fixture.h"

#include "data/database.h"

namespace report_list_fixture {

void addBillLine(Database &db, qint64 bill, const QString &reference, const QString &day, const QString &name,
                 qint64 line, const QVariant &item, const QVariant &amount, const QString &mobile)
{
    db.exec(QStringLiteral("INSERT INTO SALES (BILL_NO, DREF, BILL_DT, WT_NAME, SL, ITEM, AMOUNT, DMBN, USER_NAME, TIME) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'ADMIN', '10:15:30')"),
            {bill, reference, day, name, line, item, amount, mobile});
}

void addBillTotals(Database &db, qint64 bill, const QString &reference, const QString &day, const QString &name)
{
    db.exec(QStringLiteral("INSERT INTO DSALE (BILL_NO, BILL_DT, name, DREF) VALUES (?, ?, ?, ?)"),
            {bill, day, name, reference});
}

void addResultLine(Database &db, qint64 reference, qint64 bill, const QString &day, const QString &name,
                   const QVariant &testCode, qint64 lineCode, const QString &testName, const QVariant &investigation)
{
    db.exec(QStringLiteral("INSERT INTO PER_DT (REF_NO, BILL_NO, REC_DT, P_NAME, TS_CODE, T_CODE, PAD, INV, USER_NAME, "
                           "TIME) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'LAB', '11:00:00')"),
            {reference, bill, day, name, testCode, lineCode, testName, investigation});
}

void seedPatients(Database &db)
{
    const QString asha = QStringLiteral("ASHA D'SOUZA");
    // A default QVariant is invalid and is bound as Null, which is not the same as an empty text.
    const QVariant none;
    addBillLine(db, 125, "7", "2026-03-05", asha, 1, "CBC", 150.0);
    addBillLine(db, 125, "7", "2026-03-05", asha, 2, "LIPID PROFILE", 99.5);
    addBillLine(db, 125, "7", "2026-03-05", asha, 3, none, none);
    addBillLine(db, 126, "8", "2026-03-07", asha, 1, "ESR", 80.0);
    addBillLine(db, 130, "12A", "2026-03-09", "GOPAL", 1, "CBC", 150.0, "9000000000");
    // Code 12 is stored before code 5, so a reader that sorts by test code can be told from one
    // that keeps the stored order.
    for (qint64 line = 1; line <= 2; ++line)
        addResultLine(db, 7, 125, "2026-03-06", asha, "12", line, "LIPID PROFILE", none);
    for (qint64 line = 1; line <= 3; ++line)
        addResultLine(db, 7, 125, "2026-03-06", asha, "5", line, "CBC", "HAEMOGRAM");
    addResultLine(db, 7, 125, "2026-03-06", asha, none, 9, "HEADING", none);
    // Bill 127 gets no line in SALES, so these results have no bill to be joined to.
    addResultLine(db, 9, 127, "2026-03-08", "RAVI KUMAR", "0", 1, "NOTE", "NONE");
    addResultLine(db, 9, 127, "2026-03-08", "RAVI KUMAR", "7", 1, "URINE", "ROUTINE");
}

QStringList joined(const QList<QStringList> &lines)
{
    QStringList all;
    // An empty cell keeps its place between the bars: 7, an empty cell and CBC give "7||CBC".
    for (const QStringList &line : lines)
        all << line.join(QLatin1Char('|'));
    return all;
}

} // namespace report_list_fixture
