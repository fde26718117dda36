#pragma once
#include "purchase/frmpur.h"
#include "purchase/purchase_lines.h"
#include "support/test_context.h"

#include <memory>

// The purchase window on a fresh data folder with three raw materials in
// SCHEEMR: ACID (code 1, 8.5, LTR), ALUM (code 2, 12.35, KG) and BORAX (code
// 3, no price, no unit), and the default GST of `gst` in RPT.
struct PurchaseSession
{
    explicit PurchaseSession(const QString &engine = QStringLiteral("sqlite"), double gst = 18);
    ~PurchaseSession();

    Database &db() { return context.main(); }
    FRMPUR &window() { return *purchase; }
    ScriptedMessages &messages() { return context.messages; }

    // Opens the window and waits until it is the active window.
    void open();
    // Gives a control the focus and waits for it.
    void focus(QWidget *control);
    // Types `text` into the focused box or grid, then Enter.
    void type(QWidget *control, const QString &text);
    // Takes a raw material on the cursor's line: its first letters typed on
    // the grid and Enter in the box.
    void pick(const QString &letters);
    // Types `text` on the cursor's cell and Enter in the box.
    void enterCell(const QString &text);
    QStringList cells(int row); // columns 1 to 5
    // Lets queued handlers (the load on leaving the bill number) run.
    static void settle();

    TestContext context;
    std::unique_ptr<FRMPUR> purchase;
};

// The words of the numbers 1 to 99 into NUM, as the laboratory keeps them.
void seedNumberWords(Database &db, const QList<int> &leftOut = {});
