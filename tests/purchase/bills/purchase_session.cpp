/*
 * Prepares a database and a logged-in user for the purchase window, then works the window by key
 * presses as a person would. The main constructor stores its rows before the window is made; the
 * one for a second desk opens the same database and adds none. The free functions at the end serve
 * tests that type into boxes or need number words.
 */
#include "purchase/bills/purchase_session.h"

#include "data/rows.h"

PurchaseSession::PurchaseSession(const QString &engine, double gst) : GridWindowSession(engine)
{
    Database &db = context.main();
    rows::insert(db, "SCHEEMR", {"1", "ACID", "LTR", 8.5, 0.0, 0.0});
    rows::insert(db, "SCHEEMR", {"2", "ALUM", "KG", 12.35, 0.0, 0.0});
    // The null QVariants store SQL NULL, not 0 or an empty text.
    rows::insert(db, "SCHEEMR", {"3", "BORAX", QVariant(), QVariant(), QVariant(), QVariant()});
    // Without a WHERE this sets each row of RPT, and it needs a row to be there already.
    db.exec("UPDATE RPT SET VATP = ?", {gst});
    makeWindow();
}

PurchaseSession::PurchaseSession(PurchaseSession &desk) : GridWindowSession(TestContext::MainAt{desk.db().location()})
{
    makeWindow();
}

void PurchaseSession::makeWindow()
{
    // The login is set before the window is built from the same context.
    context.session.LOGIN_USER = QStringLiteral("ADMIN");
    context.session.LOGIN_TYPE = QStringLiteral("SADM");
    form = std::make_unique<FRMPUR>(*context.context);
}

void PurchaseSession::typeLine(int row, const QString &letters, const QString &qty, const QString &rate)
{
    FRMPUR &w = window();
    focus(w.MF2);
    w.items().cells().setCurrentCell(row, 1);
    if (letters.isEmpty()) {
        QTest::keyClick(w.MF2, Qt::Key_Return);
        QTest::keyClick(w.TEXT2, Qt::Key_Return);
    } else {
        pick(letters);
    }
    enterCell(qty);
    if (rate.isEmpty())
        return;
    // The rate is entered only after moving to column 3 explicitly. An empty rate returns above
    // and leaves that cell alone.
    toCell(row, 3);
    enterCell(rate);
}

void PurchaseSession::saveWithEnter()
{
    focus(window().TXTTXP);
    QTest::keyClick(window().TXTTXP, Qt::Key_Return);
    settle();
}

void replaceText(QLineEdit *box, const QString &text)
{
    // A QLineEdit selects its text when focus comes by Tab, so the keys replace it. With another
    // reason they could be inserted into the old text.
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, text);
}

void seedNumberWords(Database &db, const QList<int> &leftOut)
{
    // The empty first entry makes each index equal its number.
    static const QStringList ones{"",        "One",     "Two",       "Three",    "Four",     "Five",    "Six",
                                  "Seven",   "Eight",   "Nine",      "Ten",      "Eleven",   "Twelve",  "Thirteen",
                                  "Fourteen", "Fifteen", "Sixteen",  "Seventeen", "Eighteen", "Nineteen"};
    static const QStringList tens{"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
    Transaction tx(db);
    for (int n = 1; n <= 99; ++n) {
        if (leftOut.contains(n))
            continue;
        // 21 gives "Twenty One", while 40 gives "Forty" with no trailing space.
        const QString words = n < 20 ? ones.at(n) : tens.at(n / 10) + (n % 10 ? " " + ones.at(n % 10) : QString());
        rows::insert(db, "NUM", {n, words});
    }
    tx.commit();
}
