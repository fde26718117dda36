#pragma once
#include "billing/window/frmbill.h"
#include "support/test_context.h"

#include <memory>

class Database;

// The billing window on a fresh data folder with a few titles, doctors,
// groups and tests, a logged-in user, and stand-ins for the windows it leads
// to that count their openings.
struct BillingSession
{
    explicit BillingSession(const QString &engine = QStringLiteral("sqlite"),
                            FRMBILL::Mode mode = FRMBILL::Mode::NewBill);
    ~BillingSession();

    Database &db() { return context.main(); }
    FRMBILL &bill() { return *window; }
    Settings &settings() { return context.settings; }
    Session &session() { return context.session; }
    ScriptedMessages &messages() { return context.messages; }

    // Opens the window and waits until it is the active window.
    void open();
    // Gives a control the focus and waits for it.
    void focus(QWidget *control);
    // Puts the grid's cursor on a cell and gives the grid the focus.
    void toCell(int row, int column);
    // Types a line on the cursor's row: the test name (a billable test) into
    // the test entry box, taken with Enter, then each further cell that is
    // not empty typed over what the test put there, as a person types it;
    // ends it with Enter on the T_CODE cell, which sums the bill and goes to
    // the next line.
    void typeLine(const QStringList &cells);
    // Types `text` into `box` and presses Enter there.
    void enter(QWidget *box, const QString &text = QString());
    QStringList line(int row); // cells 1..15

    TestContext context;
    QHash<QString, int> opened; // openings of the stand-in windows
    std::unique_ptr<FRMBILL> window;
};

// Titles Mr. (M), Mrs. (F), Dr. (M); doctors; two groups; three tests.
void seedMasters(Database &db);

// The billing window with these masters and amount discounts (percent
// discounts when `percentDiscount`), one CBC line of `amount` typed and F2
// pressed on the grid (the focus goes to the discount box).
FRMBILL &oneLineBill(BillingSession &s, const QString &amount, bool percentDiscount = false);
