#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

class Database;
class FRMRP;
struct RenderedReport;
struct TestContext;

// A bill of today as the billing window stores it: its number (the
// reference the same), patient, tests as the grid's cells and amounts.
struct TodaysBill
{
    QString number, name, title, age, ageSex, shortNames;
    QList<QStringList> tests; // test name, quantity, rate, amount, code, remark, type, line number
    QString total, paid, due;
    QTime time;
};

void storeTodays(Database &db, const TodaysBill &b);

// CBC defined with a haemoglobin line and a total count line, and today's
// bill 1 of MEERA NAIR for it: the first results of the day to type.
void storeTodaysCbc(Database &db);

// The windows of the program on `t`, its user of type `loginType` past the login.
void startDesk(TestContext &t, const QString &loginType);

// The report window opened by the main screen's button, active, its date box
// focused; null when it is not.
FRMRP *openReportWindow(TestContext &t);

// In the report window: F10 from the results, then P on PRINT.
void pressPrint(FRMRP *report);

// PRINT on the report window, the one test chosen and OK: the report as printed.
void printTheReport(TestContext &t, FRMRP *report, RenderedReport &printed);
