#include "billing_session.h"

#include "data/rows.h"
#include "support/stand_in_window.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

BillingSession::BillingSession(const QString &engine, FRMBILL::Mode mode) : context(engine)
{
    for (const char *name : {"FRMI", "FRMUT", "FRMRP"}) {
        const QString window = QString::fromLatin1(name);
        opened[window] = 0;
        context.windows.add(window, WindowDirectory::Kind::TopLevel, [this, window](Context &c) {
            return new StandInWindow(c, window, &opened[window]);
        });
    }
    context.session.LOGIN_USER = QStringLiteral("ADMIN");
    context.session.LOGIN_TYPE = QStringLiteral("SADM");
    window = std::make_unique<FRMBILL>(*context.context, mode);
}

BillingSession::~BillingSession()
{
    window.reset();
    for (const char *name : {"FRMI", "FRMUT", "FRMRP"})
        delete context.windows.existing(QString::fromLatin1(name));
}

void BillingSession::open()
{
    window->open();
    QApplication::setActiveWindow(window.get());
    // On a timeout QVERIFY fails the test but returns from this helper only, so the caller's next
    // lines still run.
    QVERIFY(QTest::qWaitForWindowActive(window.get(), generous_waits::Milliseconds));
}

void BillingSession::focus(QWidget *control)
{
    control->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(control->hasFocus());
}

void BillingSession::toCell(int row, int column)
{
    focus(window->MF2);
    window->grid().setCurrentCell(row, column);
}

void BillingSession::typeLine(const QStringList &cells)
{
    GridCellEditor &grid = window->grid();
    const int row = grid.currentRow();
    // The first character goes to the grid and the rest to the entry box: "CBC" is "C" to MF2,
    // then "BC" to TEXT2.
    QTest::keyClicks(window->MF2, cells.value(0).left(1));
    QTest::keyClicks(window->TEXT2, cells.value(0).mid(1));
    QTest::keyClick(window->TEXT2, Qt::Key_Return);
    for (int column = 2; column <= cells.size(); ++column) {
        const QString cell = cells.at(column - 1);
        if (cell.isEmpty())
            continue;
        grid.setCurrentCell(row, column);
        QTest::keyClicks(window->MF2, cell.left(1)); // starts the cell's new value
        QTest::keyClicks(window->TEXT2, cell.mid(1));
        QTest::keyClick(window->TEXT2, Qt::Key_Return);
    }
    grid.setCurrentCell(row, 8);
    QTest::keyClick(window->MF2, Qt::Key_Return);
}

void BillingSession::enter(QWidget *box, const QString &text)
{
    focus(box);
    // Empty text leaves the box as it is and only presses Enter.
    if (!text.isEmpty())
        QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

QStringList BillingSession::line(int row)
{
    QStringList cells;
    for (int c = 1; c <= 15; ++c)
        cells << window->grid().text(row, c);
    return cells;
}

FRMBILL &oneLineBill(BillingSession &s, const QString &amount, bool percentDiscount)
{
    seedMasters(s.db());
    s.settings().D_LIC_MOD = 0;
    s.settings().D_DIS_PER = percentDiscount ? 1 : 0;
    s.open();
    FRMBILL &b = s.bill();
    s.toCell(1, 1);
    s.typeLine({"CBC", "1", amount, amount});
    QTest::keyClick(b.MF2, Qt::Key_F2);
    // The window belongs to s, so the reference is valid only while that session lives.
    return b;
}

void seedMasters(Database &db)
{
    db.exec("DELETE FROM GN_MAST"); // three titles in place of the starting list
    rows::insert(db, "GN_MAST", {"M", "Mr. ", 1.0});
    rows::insert(db, "GN_MAST", {"F", "Mrs. ", 2.0});
    rows::insert(db, "GN_MAST", {"M", "Dr. ", 3.0});
    const QVariantList stamp{"ADMIN", "", "SADM", "09:00:00"};
    rows::insert(db, "DNMK", QVariantList{"ROY", "Dr. "} + stamp + QVariantList{10.0});
    // Inserted with blanks at the end, as are BIOCHEMISTRY and ESR below, so comparisons with
    // these names have to allow for padding.
    rows::insert(db, "DNMK", QVariantList{"arora  ", "Dr. "} + stamp + QVariantList{QVariant()});
    rows::insert(db, "TMGP", {"HAEMATOLOGY", 1, 1, "HAEMATOLOGY"});
    rows::insert(db, "TMGP", {"BIOCHEMISTRY  ", 2, 2, "BIOCHEMISTRY"});
    auto test = [&](const QString &name, double price) {
        rows::insert(db, "BNMK",
                     QVariantList{name, 1, "B1", price, "Single", "101", "01"} + stamp
                         + QVariantList{6, "REPORT", "HAEMATOLOGY", "1", name.left(3), price, price, "Value Based",
                                        "IN SIDE"});
    };
    test("LIPID PROFILE", 705);
    test("CBC", 300);
    test("ESR  ", 100);
}
