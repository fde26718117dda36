#pragma once
#include "purchase/grid_window_session.h"
#include "purchase/bills/frmpur.h"

// The purchase window on a fresh data folder with three raw materials in
// SCHEEMR: ACID (code 1, 8.5, LTR), ALUM (code 2, 12.35, KG) and BORAX (code
// 3, no price, no unit), and the default GST of `gst` in RPT.
struct PurchaseSession : GridWindowSession<FRMPUR>
{
    explicit PurchaseSession(const QString &engine = QStringLiteral("sqlite"), double gst = 18);
    // Another desk's purchase window, working on the main database of `desk`.
    explicit PurchaseSession(PurchaseSession &desk);

    // A line typed on `row`: the raw material found by its first letters (no
    // letters: the list's first entry, as Enter on the empty box takes it),
    // then its quantity, and its rate when one is given.
    void typeLine(int row, const QString &letters, const QString &qty, const QString &rate = QString());
    // Enter in "GST %": the bill is stored.
    void saveWithEnter();

private:
    void makeWindow();
};

// Types over a box's text as the person does, entering it with Tab or Enter: its text selected.
void replaceText(QLineEdit *box, const QString &text);

// The words of the numbers 1 to 99 into NUM, as the laboratory keeps them.
void seedNumberWords(Database &db, const QList<int> &leftOut = {});
