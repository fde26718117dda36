#pragma once
#include <QStringList>

class Database;
struct Context;

// Removes every bill: its lines (SALES), its totals (DSALE) and the dues
// collected on it (RECEIVE), and every row of the tables `alongside`, at once
// or not at all; every bill is kept as deleted while a record left carries
// it (kept_numbers) and what the lines consumed stays counted in the stock
// (record_purge::keepClearedBills). Throws DbError; then nothing changed.
void deleteEveryBill(Database &db, const QStringList &alongside = {});

// "CLEAR DATA" of the registers' windows: after the question "ARE YOU SURE
// TO CLEAR DATA", removes every bill as deleteEveryBill does. The
// administrator alone may; others are told "YOU ARE NOT AUTHORISED".
void clearEveryBill(Context &context);
