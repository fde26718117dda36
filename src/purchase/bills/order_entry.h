#pragma once
#include "output/layouts/report_rows.h"

#include <QString>
#include <optional>

class FRMPUR;

// What the purchase window keeps of an order-entry way of taking a bill (a
// counter number, a waiter and lines held apart from the grid), which the
// window does not use: nothing calls these operations. Each does what is
// left of it in a window without the order screen's boxes and grid.
class OrderEntry
{
public:
    explicit OrderEntry(FRMPUR &window);

    // At the window's opening: the lines are taken as set up, the counter is 1.
    void reset();

    // Fresh order lines holding one blank line; the line counter at 1.
    void ORDER_SETUP();
    // The bill number and date must be given; the counter number, which the
    // window has no box for, never is: false.
    bool ORDER_CHECK();
    // Nothing with a loaded bill; otherwise it fails at once, on the order
    // screen's first control: "ERROR" and the failure.
    void ORDER_SAVE();
    // A new bill without saving: the window reset, fresh lines, the next number.
    void NEW_BILL();
    // Empties the order-ticket work table and shows the held lines' totals
    // with a bill total of 0.
    void billcal();
    // "TABLE NO OR WATER NAME IS EMPTY": the window has neither box.
    void ITEM_CODE_ENTRY();
    // "ERROR" and the failure: the window has no counter-number box.
    void COUNTER_CHECK();
    // "ITEM  NOT FOUND": the window has no item-name box.
    void ITEM_NAME_LOOKUP();

    // The held order lines (SL, ICODE, ITEM, QTY, RATE, AMOUNT, TAX, IR), once set up.
    const std::optional<ReportRows> &lines() const { return m_lines; }
    bool ready() const { return m_ready; }
    qint16 KK = 1; // the line counter
    qint16 TT = 0; // the line serial of the aggregation

private:
    FRMPUR &m_window;
    std::optional<ReportRows> m_lines;
    bool m_ready = false;
};
