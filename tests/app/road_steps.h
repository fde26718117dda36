#pragma once
#include <QList>
#include <QString>
#include <tuple>

class Database;
class FormBase;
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
