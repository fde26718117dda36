/*
 * Puts a purchase window on a test database and works it by simulated keys, so that a test reads
 * like a person at the keyboard. The constructor stores the raw materials and the tax rate before
 * it builds the window; open() must then come before the key helpers, which need an active window
 * with the focus. Cell text goes through the grid MF2 and its box TEXT2, and cells() reads the
 * result back. seedNumberWords stands apart and fills NUM for tests that need amounts in words.
 */
#include "purchase_session.h"

#include "data/rows.h"
#include "purchase/item_grid.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

PurchaseSession::PurchaseSession(const QString &engine, double gst) : context(engine)
{
    Database &db = context.main();
    rows::insert(db, "SCHEEMR", {"1", "ACID", "LTR", 8.5, 0.0, 0.0});
    rows::insert(db, "SCHEEMR", {"2", "ALUM", "KG", 12.35, 0.0, 0.0});
    rows::insert(db, "SCHEEMR", {"3", "BORAX", QVariant(), QVariant(), QVariant(), QVariant()});
    // An UPDATE adds no row, so the rate arrives because RPT already holds one.
    db.exec("UPDATE RPT SET VATP = ?", {gst});
    context.session.LOGIN_USER = QStringLiteral("ADMIN");
    context.session.LOGIN_TYPE = QStringLiteral("SADM");
    purchase = std::make_unique<FRMPUR>(*context.context);
}

PurchaseSession::~PurchaseSession()
{
    // The window goes first, while the context it was built on still exists.
    purchase.reset();
}

void PurchaseSession::open()
{
    purchase->open();
    QApplication::setActiveWindow(purchase.get());
    // A failed QVERIFY leaves this helper but not the calling test, which runs on with the failure
    // recorded.
    QVERIFY(QTest::qWaitForWindowActive(purchase.get()));
}

void PurchaseSession::focus(QWidget *control)
{
    control->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(control->hasFocus());
}

void PurchaseSession::type(QWidget *control, const QString &text)
{
    QTest::keyClicks(control, text);
    QTest::keyClick(control, Qt::Key_Return);
    settle();
}

void PurchaseSession::pick(const QString &letters)
{
    // The first letter goes to the grid and the rest to TEXT2, which also takes the Enter.
    QTest::keyClicks(purchase->MF2, letters.left(1));
    QTest::keyClicks(purchase->TEXT2, letters.mid(1));
    QTest::keyClick(purchase->TEXT2, Qt::Key_Return);
}

void PurchaseSession::enterCell(const QString &text)
{
    QTest::keyClicks(purchase->MF2, text.left(1));
    QTest::keyClicks(purchase->TEXT2, text.mid(1));
    QTest::keyClick(purchase->TEXT2, Qt::Key_Return);
}

QStringList PurchaseSession::cells(int row)
{
    QStringList cells;
    for (int column = 1; column <= purchase_lines::Columns; ++column)
        cells << purchase->items().cells().text(row, column);
    return cells;
}

void PurchaseSession::settle()
{
    // The second pass runs what handlers of the first one queued.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void seedNumberWords(Database &db, const QList<int> &leftOut)
{
    static const QStringList ones{"",        "One",     "Two",       "Three",    "Four",     "Five",    "Six",
                                  "Seven",   "Eight",   "Nine",      "Ten",      "Eleven",   "Twelve",  "Thirteen",
                                  "Fourteen", "Fifteen", "Sixteen",  "Seventeen", "Eighteen", "Nineteen"};
    static const QStringList tens{"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
    Transaction tx(db);
    for (int n = 1; n <= 99; ++n) {
        if (leftOut.contains(n))
            continue;
        // 40 gives "Forty" alone, 42 gives "Forty Two".
        const QString words = n < 20 ? ones.at(n) : tens.at(n / 10) + (n % 10 ? " " + ones.at(n % 10) : QString());
        rows::insert(db, "NUM", {n, words});
    }
    tx.commit();
}
