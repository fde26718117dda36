#pragma once
#include "billing/bill/bill_save.h"

#include <QStringList>
#include <QVariantList>

class Database;

// A two-line bill (CBC 300 and LIPID PROFILE 705 from an outside laboratory,
// ten percent off, a collection charge of 50, 900 paid) under `number` and
// `reference` on `date`.
bill_save::Bill sampleBill(const QString &number = QStringLiteral("15"), const QString &reference = QStringLiteral("7"),
                           const QDate &date = QDate(2024, 3, 5));

// Stored bill `number` as a window shows it once it loaded it.
shown_bill::Identity shownBill(Database &db, qint64 number);

// The stamp of a save by ADMIN at 10:15:30.
bill_save::Stamp sampleStamp();

// Saves `bill` as a new bill numbered at the desk (not at the save).
bill_save::Outcome saveNew(Database &db, const bill_save::Bill &bill, bool referencePerDay = false);

// A stored row's values, in column order.
QVariantList storedRow(Database &db, const QString &sql, const QVariantList &params = {});

// Gives stored bill `bill` a reference the save no longer takes (a letter in
// it, say), as bills an older program stored may carry.
void giveOldReference(Database &db, qint64 bill, const QString &reference);

// Makes every insert into SALES fail from now on, as a broken disk or a lost server would.
void refuseSalesRows(Database &db);

// A saved report's row under a reference on a report date (PER_DT).
void savedReport(Database &db, qint64 reference, const char *day, qint64 bill);

// Every stored row of the bills, their receipts and saved reports, as text.
QStringList storedBillRows(Database &db);

// What another desk finds at `location`: the bills of SALES and DSALE and the
// report dates of PER_DT, each as "TABLE value,value".
QStringList billsAndReports(const QString &location);
