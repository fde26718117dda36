/*
 * Stores ready-made bills through the program's own save and drives its windows with simulated
 * keys, for the road tests to share. The bill helpers build on one another: todaysBill fills the
 * header, a caller adds lines and amounts, and storeBill pads the lines and saves. The window
 * helpers wait for activation or focus before they type, since both arrive through the event loop.
 * Their checks are Qt Test macros, which on failure mark the running test failed but return only
 * from the helper itself, so a caller that must not go on has to ask.
 */
#include "road_steps.h"

#include "app/frmlogin.h"
#include "app/frmut.h"
#include "billing/window/frmbill.h"
#include "data/database.h"
#include "output/layouts/layout_render.h"
#include "program_run.h"
#include "support/test_context.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

bill_save::Bill todaysBill(const QString &number, const QString &name, const QString &doctor)
{
    bill_save::Bill bill;
    bill_save::Header &h = bill.header;
    h.billNumber = h.reference = number;
    h.billDate = h.medicalDate = QDate::currentDate();
    h.name = name;
    h.doctor = doctor;
    return bill;
}

void storeBill(Database &db, bill_save::Bill bill, const QString &user, const QTime &time)
{
    // The save is handed at least bill_lines::Lines lines, the unused ones blank; the bill came by
    // value, so the caller's own copy stays short.
    while (bill.lines.size() < bill_lines::Lines)
        bill.lines << bill_lines::Line{};
    const auto outcome = bill_save::save(db, bill, {user, "SADM", time}, {});
    QVERIFY(!outcome.refusal);
}

void storeOneTestBill(Database &db, const QString &number, const QString &reference, const QDate &day,
                      const QString &name, const QString &test, const QString &code)
{
    bill_save::Bill bill = todaysBill(number, name, QStringLiteral("Dr. ROY"));
    bill_save::Header &h = bill.header;
    // Replaces the reference todaysBill set equal to the number, so the two can differ here.
    h.reference = reference;
    h.billDate = h.medicalDate = day;
    h.age = QStringLiteral("34");
    h.ageSex = QStringLiteral("Yrs./F");
    h.total = h.net = h.paid = QStringLiteral("100");
    bill_lines::Line line;
    line[bill_lines::TestName] = test;
    line[bill_lines::Qty] = QStringLiteral("1");
    line[bill_lines::Rate] = line[bill_lines::Amount] = QStringLiteral("100");
    line[bill_lines::TsCode] = line[bill_lines::TCode] = code;
    line[bill_lines::TsType] = QStringLiteral("Single");
    bill.lines << line;
    storeBill(db, bill);
}

void storeTodaysBill(Database &db, const QString &user, const QString &number, const QString &name,
                     const QString &doctor, const QList<std::tuple<QString, QString, QString>> &tests,
                     const QString &paid)
{
    bill_save::Bill bill = todaysBill(number, name, doctor);
    bill_save::Header &h = bill.header;
    double total = 0;
    for (const auto &[test, amount, place] : tests) {
        bill_lines::Line line;
        line[bill_lines::TestName] = test;
        line[bill_lines::Qty] = QStringLiteral("1");
        line[bill_lines::Rate] = line[bill_lines::Amount] = amount;
        line[bill_lines::TestPlace] = place;
        bill.lines << line;
        total += amount.toDouble();
    }
    // With tests of 300 and 700 and 600 paid, total and net become 1000 and due 400.
    h.total = h.net = QString::number(total);
    h.paid = paid;
    h.due = QString::number(total - paid.toDouble());
    storeBill(db, bill, user);
}

FormBase *openFromUtilities(TestContext &t, const QString &entry, const QString &window)
{
    auto *menu = qobject_cast<FRMUT *>(t.windows.show("FRMUT"));
    // The match takes in the whole entry, so leading spaces count, as in "  DUES COLLECTION".
    const auto found = menu->List1->findItems(entry, Qt::MatchExactly);
    if (found.isEmpty())
        return nullptr;
    // The entry must be current before Enter is sent, because the key goes to the list and not to
    // an item.
    menu->List1->setCurrentItem(found.first());
    QTest::keyClick(menu->List1, Qt::Key_Return);
    // Looks the window up without creating it, so an entry that opened nothing gives null rather
    // than a fresh window.
    FormBase *opened = t.windows.existing(window);
    if (opened) {
        QApplication::setActiveWindow(opened);
        if (!QTest::qWaitForWindowActive(opened, generous_waits::Milliseconds))
            return nullptr;
    }
    return opened;
}

bool activated(QWidget *window)
{
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window, generous_waits::Milliseconds);
}

void logIn(TestContext &t, const QString &user, const QString &password)
{
    // The window is a local and is destroyed on return, so the whole login has to happen within
    // this function.
    frmlogin login(*t.context);
    login.open();
    QVERIFY(activated(&login));
    typeAndEnter(login.TXTUSER, user);
    typeAndEnter(login.TXTPASS, password);
    // Enter is pressed on the button only once the focus has moved there from the password box.
    QTRY_VERIFY(login.Command1->hasFocus());
    QTest::keyClick(login.Command1, Qt::Key_Return);
}

void typeOver(QLineEdit *box, const QString &text)
{
    box->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key_End);
    // One Backspace for each character held at the start: a box with "400" gets three. Going
    // through keys lets the box's own key handling see the change, which setting the text would
    // bypass.
    for (qsizetype typed = box->text().size(); typed > 0; --typed)
        QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

void typeCell(FRMBILL &bill, int row, int column, const QString &text)
{
    bill.MF2->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(bill.MF2->hasFocus());
    bill.grid().setCurrentCell(row, column);
    // The first character goes to the grid and the rest to its edit box: "CBC" is sent as "C" to
    // MF2 and "BC" to TEXT2, which also takes the Enter.
    QTest::keyClicks(bill.MF2, text.left(1));
    QTest::keyClicks(bill.TEXT2, text.mid(1));
    QTest::keyClick(bill.TEXT2, Qt::Key_Return);
}

void priceCbcAndEsr(Database &db)
{
    const QString test = QStringLiteral("INSERT INTO BNMK (TEST_NAME, T_CODE, TEST_CODE, PRICE, PRICE_CGS, PRICE_LAB, "
                                        "TS_TYPE, TS_CODE, GS_CODE) VALUES (?, ?, ?, ?, ?, ?, 'Single', '1', '01')");
    db.exec(test, {"CBC", 1, "C1", 300, 250, 200});
    db.exec(test, {"ESR", 2, "E2", 100, 80, 60});
}

void fillCbcAndEsr(FRMBILL &bill, const QString &paid)
{
    typeAndEnter(bill.TXTSAMP, QString()); // an empty box takes the first type, GENERAL
    QCOMPARE(bill.TXTSAMP->text(), QStringLiteral("GENERAL"));
    typeAndEnter(bill.txtname, "ASHA RAO");
    typeCell(bill, 1, 1, "CBC");
    typeCell(bill, 2, 1, "ESR");
    // 300 for CBC and 100 for ESR: the prices of priceCbcAndEsr have to be stored before this
    // runs.
    QCOMPARE(bill.LBLTOT->text(), QStringLiteral("400.00"));
    typeOver(bill.txtpay, paid);
    QTest::keyClick(bill.txtpay, Qt::Key_Return);
    QTRY_VERIFY(bill.Command6->hasFocus());
}

void billCbcAndEsr(FRMBILL &bill, const QString &paid)
{
    fillCbcAndEsr(bill, paid);
    // A failed check in fillCbcAndEsr only ends that function; without this test, Enter would go
    // on to save a half-filled bill.
    if (QTest::currentTestFailed())
        return;
    QTest::keyClick(bill.Command6, Qt::Key_Return); // saved; the bill not printed
}

QStringList textsOn(const RenderedPage &page, const QString &name)
{
    QStringList texts;
    // Texts keep the order in which the page gives its items; a name without items gives an empty
    // list.
    for (const auto *item : page.named(name))
        texts << item->text;
    return texts;
}
