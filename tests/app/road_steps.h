#pragma once
#include "billing/bill/bill_save.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTableWidget>
#include <QTest>
#include <QTime>
#include <QStringList>
#include <tuple>

class Database;
class FormBase;
class FRMBILL;
class QLineEdit;
class QWidget;
struct RenderedPage;
struct TestContext;


// Today's bill `number` (its reference the same) for `name`, referred by
// `doctor`; no lines yet.
bill_save::Bill todaysBill(const QString &number, const QString &name, const QString &doctor);

// Stores `bill`, its lines made up to the billing grid's, as the billing
// window's save does, made by `user` at `time`.
void storeBill(Database &db, bill_save::Bill bill, const QString &user = QStringLiteral("ADMIN"),
               const QTime &time = QTime(9, 0));

// Bill `number` under `reference` of `day` for `name` (34 Yrs./F), referred
// by Dr. ROY: one line of `test` (code `code`) at 100, paid.
void storeOneTestBill(Database &db, const QString &number, const QString &reference, const QDate &day,
                      const QString &name, const QString &test, const QString &code);

// A bill of today as the billing window's save stores it, made by `user`:
// its tests as (name, amount, place), the amount paid and what is left due.
void storeTodaysBill(Database &db, const QString &user, const QString &number, const QString &name,
                     const QString &doctor, const QList<std::tuple<QString, QString, QString>> &tests,
                     const QString &paid);

// Chooses `entry` of the utilities list with Enter and returns the window
// `window` it opened, made active; null when there is no such entry or
// window.
FormBase *openFromUtilities(TestContext &t, const QString &entry, const QString &window);

// Makes a window the active one and waits for it; false when it did not become active.
bool activated(QWidget *window);

// Logs `user` in through the login window, typing as a person does.
void logIn(TestContext &t, const QString &user, const QString &password);

// Types over what a box holds: to the end, back over the old text, the new.
void typeOver(QLineEdit *box, const QString &text);

// Types into a grid cell of the bill through the grid's box and presses Enter there.
void typeCell(FRMBILL &bill, int row, int column, const QString &text);

// CBC at 300 (250 for centres, 200 for laboratories) and ESR at 100 (80, 60), billable.
void priceCbcAndEsr(Database &db);

// In the billing window on a new bill: the first patient type, the patient
// ASHA RAO, CBC and ESR, `paid` handed over; the focus then on PRINT PREVIEW.
void fillCbcAndEsr(FRMBILL &bill, const QString &paid = QStringLiteral("400"));

// The bill of fillCbcAndEsr, then PRINT PREVIEW saves it (the print
// question is answered No).
void billCbcAndEsr(FRMBILL &bill, const QString &paid = QStringLiteral("400"));

// The texts of a page's items of that name, top to bottom.
QStringList textsOn(const RenderedPage &page, const QString &name);

// In a report window whose date box has the focus: Enter lists the day's
// bills, Enter on the list picks the first (whose patient is `name`), Enter
// in the reference box loads it and the report lines take the focus.
template <typename ReportWindow>
void loadFirstBillOfTheDay(ReportWindow *report, const QString &name)
{
    QTest::keyClick(report->TXTRDT, Qt::Key_Return);
    QTRY_VERIFY(report->MF2->hasFocus());
    QCOMPARE(report->MF2->item(0, 2)->text(), name);
    QTest::keyClick(report->MF2, Qt::Key_Return);
    QTRY_VERIFY(report->TXTREF->hasFocus());
    QTest::keyClick(report->TXTREF, Qt::Key_Return);
    QTRY_VERIFY(report->MF3->hasFocus());
}
