#pragma once
#include "billing/saved/saved_bill_session.h"

#include <QStringList>
#include <span>

class Settings;

// A bill made under one laboratory's settings and opened again under its
// settings of today, in the windows that load a saved bill.
namespace made_bill {

// How a laboratory works: the discount setting (D_DIS_PER) its bill was
// made under and the one the bill is opened again under (a switch, or a
// backup made under the other setting restored), and the other settings
// that change what a window loads or stores.
struct Laboratory
{
    const char *name;
    int madeAsPercent;
    int openedAsPercent;
    int salesPersonHandsOn = 0; // D_P_P
    int referencesPerDay = 0;   // D_REF_DT
    bool typedTotal = false;    // a total of 350 typed over the lines' 400
};
std::span<const Laboratory> laboratories();

// What bill 15 came to: a tenth of its total off, a collection charge of
// 50, 100 paid at the desk and 60 collected since.
struct Money
{
    qint64 total = 0;
    qint64 discount = 0;
    qint64 net = 0;
    qint64 due = 0;
};
Money moneyOf(const Laboratory &lab);

// What the discount box shows of it: ten percent, or the rupees.
QString discountBox(const Laboratory &lab);

// Bill 15, reference 7 of today, as the laboratory made it: CBC 300 and ESR
// 100 (a total of 400, or 350 typed over them), ten percent off or a tenth
// of the total in rupees, and the money above.
void store(Database &db, const Laboratory &lab);

// The laboratory's settings of today, the edit mode allowed to change bills.
void applySettings(Settings &settings, const Laboratory &lab);

// A window's rows for a test of each window and laboratory, on every engine:
// columns "engine", "mode" and "lab" (the laboratory's place).
struct Window
{
    const char *name;
    FRMBILL::Mode mode;
};
void addRows(std::initializer_list<Window> windows);

// The windows that store a saved bill again: the billing window's edit mode
// (with D_EDFM allowing edits) and the bill edit window.
std::span<const Window> rewritingWindows();

// The rows of `sql` on bill 15, each as its values with numbers in their plain form.
QStringList rowsOf(Database &db, const char *sql);
extern const char *const Totals;   // the totals row's money but its due
extern const char *const Receipts; // the receipts, smallest first

// Every stored figure of bill 15: its lines', its totals row's and its
// receipts'. The totals row's due is the bill's due as of its last save,
// which a receipt does not change.
QStringList storedMoney(Database &db);

// Opens `s`'s window of `mode` on bill 15 of `billDate`, named the window's
// way: its number in the cancel window, its reference 7 in the others, and
// in the bill edit window on its bill date typed where it is not today's.
void openOnBill15(EditSession &s, FRMBILL::Mode mode, const QDate &billDate = QDate::currentDate());

// Bill 15, made under laboratory `lab` (store), opened again in `s`'s
// window of `mode` under the laboratory's settings of today, named the
// window's way (its number in the cancel window, its reference 7 in the
// others): the discount box shows the discount the way it was given, under
// its caption, and the money it came to.
void openAgain(EditSession &s, FRMBILL::Mode mode, const Laboratory &lab);

} // namespace made_bill

Q_DECLARE_METATYPE(FRMBILL::Mode)
