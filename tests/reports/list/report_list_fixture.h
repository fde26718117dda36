#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

class Database;

// The patients the report list tests look up, written straight into a test database.
namespace report_list_fixture {

// One bill line; a null item or amount stores Null.
void addBillLine(Database &db, qint64 bill, const QString &reference, const QString &day, const QString &name,
                 qint64 line, const QVariant &item, const QVariant &amount,
                 const QString &mobile = QStringLiteral("9830012345"));

// The totals row of a bill.
void addBillTotals(Database &db, qint64 bill, const QString &reference, const QString &day, const QString &name);

// One saved result line of a test; a null test code or investigation stores Null.
void addResultLine(Database &db, qint64 reference, qint64 bill, const QString &day, const QString &name,
                   const QVariant &testCode, qint64 lineCode, const QString &testName, const QVariant &investigation);

// Bill 125 (reference 7, 5 March 2026, ASHA D'SOUZA, mobile 9830012345): CBC
// 150, LIPID PROFILE 99.50 and a line with neither test nor amount; her
// results of 6 March for reference 7, stored out of order: LIPID PROFILE
// (code 12, two lines, no investigation), CBC (code 5, three lines,
// HAEMOGRAM) and a line without a code. Bill 126 (reference 8, 7 March, the
// same patient and mobile): ESR 80. Results without a bill for reference 9
// (bill 127, RAVI KUMAR, 8 March): a line of code 0, then URINE (code 7).
// Bill 130 (reference 12A, GOPAL, mobile 9000000000): CBC 150. Bills are
// saved by ADMIN at 10:15:30, results by LAB at 11:00:00.
void seedPatients(Database &db);

// The lines of `lines` each joined with "|".
QStringList joined(const QList<QStringList> &lines);

} // namespace report_list_fixture
