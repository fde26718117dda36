#pragma once
#include <QList>
#include <QString>
#include <tuple>

class Database;
class FormBase;
class FRMBILL;
class QLineEdit;
class QWidget;
struct TestContext;

// A bill of today as the billing window's save stores it, made by `user`:
// its tests as (name, amount, place), the amount paid and what is left due.
void storeTodaysBill(Database &db, const QString &user, const QString &number, const QString &name,
                     const QString &doctor, const QList<std::tuple<QString, QString, QString>> &tests,
                     const QString &paid);

// Chooses `entry` of the utilities list with Enter and returns the window
// `window` it opened, made active; null when there is no such entry or
// window.
FormBase *openFromUtilities(TestContext &t, const QString &entry, const QString &window);

// Types over what a box holds: to the end, back over the old text, the new.
void typeOver(QLineEdit *box, const QString &text);

// Activates a window and waits for it.
bool activated(QWidget *window);

// Types into a grid cell of the bill through the grid's box and presses Enter there.
void typeCell(FRMBILL &bill, int row, int column, const QString &text);

// Logs `user` in through the login window with `password`.
void logIn(TestContext &t, const QString &user, const QString &password);

// CBC at 300 (250 for centres, 200 for laboratories) and ESR at 100 (80, 60), billable.
void priceCbcAndEsr(Database &db);

// In the billing window on a new bill: the first patient type, the patient
// ASHA RAO, CBC and ESR, 400 paid, then PRINT PREVIEW saves the bill (the
// print question is answered No).
void billCbcAndEsr(FRMBILL &bill);
