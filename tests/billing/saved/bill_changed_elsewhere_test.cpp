#include "billing/bill/bill_delete.h"
#include "billing/bill/shown_bill.h"
#include "billing/dues/dues_receipt.h"
#include "billing/sample_bill.h"
#include "billing/saved/saved_bill_session.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"
#include "support/generous_waits.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <span>

namespace {

using Mode = FRMBILL::Mode;

// The windows that store a saved bill again: the billing window's edit
// mode, where PRINT PREVIEW saves, and the bill edit window, where PRINT does.
struct Window
{
    const char *name;
    Mode mode;
};
constexpr Window Windows[]{{"edit and cancel", Mode::EditAndCancel}, {"bill edit", Mode::BillEdit}};

const QString ChangedQuestion = QStringLiteral(
    "THE BILL ON THE SCREEN WAS CHANGED SINCE IT WAS LOADED (ON ANOTHER DESK, OR BY A RESTORE OF THE DATA). LOAD IT "
    "AGAIN AS IT NOW STANDS AND LEAVE THE CHANGES TYPED ?");
const QString LeaveQuestion =
    QStringLiteral("THE CHANGES TYPED TO THE BILL ON THE SCREEN ARE NOT SAVED. LOAD THE BILL AND LEAVE THEM ?");

// The window open on bill 15 (reference 7, today: ASHA RAO's CBC 600 and
// ESR 400, nothing paid) beside bill 16 (reference 8), loaded the window's
// way; discounts are amounts.
void openOnBill15(EditSession &s)
{
    s.settings().D_EDFM = 1;
    s.settings().D_DIS_PER = 0;
    store(s.db(), StoredBill{});
    store(s.db(), otherBill());
    s.open();
    s.loadReference(QStringLiteral("7"));
    QTRY_COMPARE(s.bill().txtkot->text(), QStringLiteral("15"));
}

// A discount of 150 typed and taken with Enter, not saved.
void typeDiscount(EditSession &s)
{
    FRMBILL &b = s.bill();
    s.retype(b.txtdisp, QStringLiteral("150"));
    QTest::keyClick(b.txtdisp, Qt::Key_Return);
    QCOMPARE(numbers::amountOf(b.lbldue->text()), 850.0); // as the window shows amounts
}

// Bill 15 as another desk leaves it: stored again by the bill edit, changed
// or not (a receipt leaves the bill as it was).
StoredBill changedBill(const QString &change)
{
    StoredBill bill;
    if (change == QLatin1String("name corrected"))
        bill.name = QStringLiteral("ASHA R");
    else if (change == QLatin1String("test struck"))
        bill = {.lines = {{"CBC", "1", "600", "600"}}, .total = QStringLiteral("600")};
    else if (change == QLatin1String("test added"))
        bill = {.lines = {{"CBC", "1", "600", "600"}, {"ESR", "1", "400", "400"}, {"UREA", "1", "100", "100"}},
                .total = QStringLiteral("1100")};
    else if (change == QLatin1String("payment recorded"))
        bill.paid = QStringLiteral("700");
    else if (change == QLatin1String("discount changed"))
        bill.discount = QStringLiteral("100");
    return bill;
}

// What another desk does to bill 15 meanwhile: a receipt in the dues
// window, or the bill edit storing the bill again, changed or not.
void changeOnAnotherDesk(const QString &location, const QString &change)
{
    Database otherDesk(location, QStringLiteral("other desk"));
    if (change == QLatin1String("receipt recorded")) {
        QVERIFY(dues_receipt::record(otherDesk, 15, 700, QDate::currentDate()));
        return;
    }
    otherDesk.exec("DELETE FROM SALES WHERE BILL_NO = 15");
    otherDesk.exec("DELETE FROM DSALE WHERE BILL_NO = 15");
    store(otherDesk, changedBill(change));
}

// Bill 15's name corrected and printed in a second bill edit window of the
// same program, whose save empties the program-wide typing buffers; then
// the window under test is the active one again.
void correctInAnotherWindow(EditSession &s)
{
    {
        FRMBILL other(*s.context.context, Mode::BillEdit);
        other.open();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other, generous_waits::Milliseconds));
        s.focus(other.TXTREF);
        QTest::keyClicks(other.TXTREF, QStringLiteral("7"));
        QTest::keyClick(other.TXTREF, Qt::Key_Return);
        QTRY_COMPARE(other.txtkot->text(), QStringLiteral("15"));
        s.retype(other.txtname, QStringLiteral("ASHA R"));
        QTest::mouseClick(other.Command3, Qt::LeftButton);
        QCOMPARE(storedColumn(s.db(), "WT_NAME", 15), (QStringList{"ASHA R", "ASHA R"}));
    }
    QApplication::setActiveWindow(&s.bill());
    QVERIFY(QTest::qWaitForWindowActive(&s.bill(), generous_waits::Milliseconds));
    QCoreApplication::processEvents();
}

// What another desk, or another window of the program, does to bill 15 meanwhile.
void changeBill15(EditSession &s, const QString &change)
{
    if (change == QLatin1String("name corrected in another window"))
        correctInAnotherWindow(s);
    else
        changeOnAnotherDesk(s.db().location(), change);
}

// Names a bill by its reference the window's way: the edit mode loads it
// once the box is left (by Tab, or by Enter, which goes on to the sample
// source), the bill edit on Enter.
void nameBill(EditSession &s, Mode mode, const QString &reference, Qt::Key leaving = Qt::Key_Tab)
{
    FRMBILL &b = s.bill();
    s.focus(b.TXTREF);
    if (mode == Mode::BillEdit) {
        s.loadReference(reference);
        return;
    }
    if (b.TXTREF->text() != reference)
        s.retype(b.TXTREF, reference);
    QTest::keyClick(b.TXTREF, leaving);
    QTRY_VERIFY(!b.TXTREF->hasFocus());
    QCoreApplication::processEvents(); // the leaving's work, once the focus settled
}

// The boxes the person can type into on the window, with what is typed:
// over what the box shows, or (`atStart`) before it, the date boxes' digits
// typed over the day.
struct TypedBox
{
    const char *name;
    const char *typed;
    bool atStart = false;
};
constexpr TypedBox EditAndCancelBoxes[]{
    {"TXTRDT", "01", true}, {"TXTMDT", "01", true}, {"txtmob", "9811100000"}, {"TXTSAMP", "L"},
    {"txtmr", "Dr"},        {"txtname", "ASHA RANI"}, {"txtage", "37"},      {"txtyfm", "Yrs./M"},
    {"TXTUHID", "U42"},     {"TXTINV", "ar"},         {"TXTGP", "H"},        {"TXT_SALES_PER", "ar"},
    {"LBLTOT", "1500"},     {"txtdisp", "150"},       {"TXTCOL_CH", "50"},   {"txtpay", "100"}};
// The bill edit window finds a bill by its reference and date: the date
// box names the bill to load as the reference box does.
constexpr TypedBox BillEditBoxes[]{{"TXTSAMP", "A"},         {"TXTUHID", "U42"}, {"txtmr", "Dr"},
                                   {"txtname", "ASHA RANI"}, {"txtage", "37"},  {"txtyfm", "Yrs./M"},
                                   {"TXTINV", "ar"},         {"LBLTOT", "1500"}, {"txtdisp", "150"},
                                   {"txtpay", "100"}};

} // namespace

// A saved bill on a window that stores it again, changed on another desk
// meanwhile: the save is checked against the whole bill as the window
// showed it, its lines, figures and receipts as well as its patient, and
// what was typed on the window goes only when the person says so.
class BillChangedElsewhereTest : public QObject
{
    Q_OBJECT
private slots:
    // A discount of 150 typed on the bill (or nothing); another desk
    // corrects the name, strikes ESR off, adds UREA, records a payment or a
    // receipt, or gives a discount of its own, or another bill edit window
    // of the program corrects the name: the save stores nothing over it,
    // prints nothing, says why, and the window keeps what was typed. The
    // bill named again (its reference typed again and entered) is loaded as
    // it now stands, asked first only over the discount typed, and then
    // saves. A bill stored again as it was shown (another stamp and time)
    // takes the save.
    void aSaveOverAChangeElsewhereIsRefused_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("refused");
        for (const QString &engine : test_databases::engines())
            for (const Window &window : Windows) {
                auto row = [&](const char *change, bool typed, bool refused) {
                    QTest::addRow("%s, %s, %s%s", qPrintable(engine), window.name, change,
                                  typed ? "" : ", nothing typed")
                        << engine << window.mode << QString::fromLatin1(change) << typed << refused;
                };
                for (const char *change : {"name corrected", "test struck", "test added", "payment recorded",
                                           "receipt recorded", "discount changed"})
                    row(change, true, true);
                row("name corrected", false, true);
                row("name corrected in another window", true, true);
                row("name corrected in another window", false, true);
                row("stored again unchanged", true, false);
            }
    }
    void aSaveOverAChangeElsewhereIsRefused()
    {
        QFETCH(QString, engine);
        QFETCH(Mode, mode);
        QFETCH(QString, change);
        QFETCH(bool, typed);
        QFETCH(bool, refused);
        EditSession s(engine, mode);
        openOnBill15(s);
        FRMBILL &b = s.bill();
        if (typed)
            typeDiscount(s);
        changeBill15(s, change);
        s.messages().questions.clear();
        const QStringList before = storedBillRows(s.db());
        const auto printedBefore = s.context.printers.printed.size();

        if (!refused) {
            s.saveBill();
            QCOMPARE(s.messages().shown, QStringList());
            QCOMPARE(storedColumn(s.db(), "DISCP", 15), (QStringList{"150", "150"}));
            return;
        }
        QTest::mouseClick(s.saveButton(), Qt::LeftButton); // refused before anything is offered
        QCOMPARE(s.messages().shown, QStringList{shown_bill::changedMessage()});
        QCOMPARE(storedBillRows(s.db()), before);
        QCOMPARE(s.context.printers.printed.size(), printedBefore);
        QVERIFY(s.previewTitles().isEmpty());
        QCOMPARE((QStringList{b.txtkot->text(), b.txtname->text(), b.txtdisp->text()}),
                 (QStringList{"15", "ASHA RAO", typed ? "150" : "0"}));
        QCOMPARE(s.line(2).first(), QStringLiteral("ESR"));

        // Named again: the bill as it now stands.
        if (typed)
            s.messages().answer(true);
        nameBill(s, mode, QStringLiteral("7"), Qt::Key_Return);
        QCOMPARE(s.messages().questions, typed ? QStringList{ChangedQuestion} : QStringList());
        const StoredBill now =
            changedBill(change == QLatin1String("name corrected in another window") ? QStringLiteral("name corrected")
                                                                                     : change);
        QTRY_COMPARE(b.txtname->text(), now.name);
        QCOMPARE((QStringList{b.txtkot->text(), b.txtdisp->text(), b.txtpay->text()}),
                 (QStringList{"15", now.discount, now.paid}));
        for (int line = 1; line <= now.lines.size(); ++line)
            QCOMPARE(s.line(line).first(), now.lines.at(line - 1).first());
        s.saveBill();
        QCOMPARE(s.messages().shown, QStringList{shown_bill::changedMessage()});
        QCOMPARE(storedColumn(s.db(), "WT_NAME", 15), QStringList(int(now.lines.size()), now.name));
    }

    // With a discount typed on bill 15, the person names the bill again
    // after another desk corrected its name, or names bill 16: the window
    // asks before what was typed goes. No keeps the window as typed, under
    // bill 15's reference, and its save still refuses a bill changed
    // meanwhile; Yes loads the bill named as it stands. An unchanged bill
    // named again is left as typed, nothing asked.
    void typedChangesGoOnlyWhenThePersonSays_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("named"); // the reference named
        QTest::addColumn<bool>("changed");  // bill 15 changed on another desk first
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<bool>("yes");
        for (const QString &engine : test_databases::engines())
            for (const Window &window : Windows) {
                auto row = [&](const char *what, const char *named, bool changed, const QStringList &questions,
                               bool yes) {
                    QTest::addRow("%s, %s, %s, %s", qPrintable(engine), window.name, what, yes ? "Yes" : "No")
                        << engine << window.mode << named << changed << questions << yes;
                };
                for (const bool yes : {false, true}) {
                    row("changed bill again", "7", true, {ChangedQuestion}, yes);
                    row("another bill", "8", false, {LeaveQuestion}, yes);
                }
                // The edit mode loads nothing when its box is left as loaded; the
                // bill edit loads on Enter, and asks.
                row("unchanged bill again", "7", false,
                    window.mode == Mode::EditAndCancel ? QStringList() : QStringList{LeaveQuestion}, false);
            }
    }
    void typedChangesGoOnlyWhenThePersonSays()
    {
        QFETCH(QString, engine);
        QFETCH(Mode, mode);
        QFETCH(QString, named);
        QFETCH(bool, changed);
        QFETCH(QStringList, questions);
        QFETCH(bool, yes);
        EditSession s(engine, mode);
        openOnBill15(s);
        FRMBILL &b = s.bill();
        typeDiscount(s);
        if (changed)
            changeOnAnotherDesk(s.db().location(), QStringLiteral("name corrected"));

        s.messages().answer(yes);
        nameBill(s, mode, named);
        QCOMPARE(s.messages().questions, questions);
        QCOMPARE(s.messages().questionsDefaultNo, questions);
        if (yes) {
            const bool other = named == QLatin1String("8");
            QTRY_COMPARE(b.txtkot->text(), other ? QStringLiteral("16") : QStringLiteral("15"));
            QCOMPARE(b.txtname->text(), other ? QStringLiteral("OTHER PATIENT") : QStringLiteral("ASHA R"));
            QCOMPARE(b.txtdisp->text(), QStringLiteral("0"));
            return;
        }
        QCOMPARE((QStringList{b.TXTREF->text(), b.txtkot->text(), b.txtname->text(), b.txtdisp->text()}),
                 (QStringList{"7", "15", "ASHA RAO", "150"}));
        const QStringList before = storedBillRows(s.db());
        s.saveBill();
        if (changed) {
            QCOMPARE(s.messages().shown, QStringList{shown_bill::changedMessage()});
            QCOMPARE(storedBillRows(s.db()), before);
        } else {
            QCOMPARE(s.messages().shown, QStringList());
            QCOMPARE(storedColumn(s.db(), "DISCP", 15), (QStringList{"150", "150"}));
            QCOMPARE(storedColumn(s.db(), "DREF", 15), (QStringList{"7", "7"}));
            QCOMPARE(storedColumn(s.db(), "WT_NAME", 16), (QStringList{"OTHER PATIENT", "OTHER PATIENT"}));
        }
    }

    // Whatever box the person typed into, the typed change is not thrown
    // away unasked: naming another bill asks first, and so does leaving the
    // edit mode (the bill edit window leaves at once, as its QUIT and
    // Escape always do). Answered No, the window keeps what was typed.
    void everyTypedBoxIsAskedAbout_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("atStart");
        QTest::addColumn<bool>("quit"); // QUIT, else bill 16 named
        for (const QString &engine : test_databases::engines())
            for (const Window &window : Windows) {
                const bool edit = window.mode == Mode::EditAndCancel;
                for (const TypedBox &box : edit ? std::span<const TypedBox>(EditAndCancelBoxes)
                                                : std::span<const TypedBox>(BillEditBoxes))
                    for (const bool quit : {false, true})
                        if (edit || !quit)
                            QTest::addRow("%s, %s, %s, %s", qPrintable(engine), window.name, box.name,
                                          quit ? "QUIT" : "another bill named")
                                << engine << window.mode << box.name << box.typed << box.atStart << quit;
            }
    }
    void everyTypedBoxIsAskedAbout()
    {
        QFETCH(QString, engine);
        QFETCH(Mode, mode);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(bool, atStart);
        QFETCH(bool, quit);
        EditSession s(engine, mode);
        s.settings().D_MED_DT = 1;     // the medical date shown
        s.settings().D_LIC_MOD = 1;    // and open to typing
        s.settings().D_TEST_GP = 1;    // the test group shown
        s.settings().D_OTH_FLD_RPT = 1; // the extra field shown
        s.settings().D_EXF = QStringLiteral("UHID");
        openOnBill15(s);
        FRMBILL &b = s.bill();
        auto *typedBox = b.findChild<QLineEdit *>(box);
        QVERIFY(typedBox && typedBox->isVisible() && typedBox->isEnabled());
        const QString before = typedBox->text();
        if (atStart) {
            QTest::mouseClick(typedBox, Qt::LeftButton);
            QTRY_VERIFY(typedBox->hasFocus());
            QTest::keyClick(typedBox, Qt::Key_Home);
            QTest::keyClicks(typedBox, typed);
        } else {
            s.retype(typedBox, typed);
        }
        const QString after = typedBox->text();
        QVERIFY2(after != before, qPrintable(before));

        s.messages().answer(false);
        if (quit) {
            QTest::mouseClick(b.Command2, Qt::LeftButton);
            QCOMPARE(s.messages().questionsDefaultNo, QStringList{"DO WANT TO QUIT "});
            QVERIFY(b.isVisible());
        } else {
            nameBill(s, mode, QStringLiteral("8"));
            QCOMPARE(s.messages().questionsDefaultNo, QStringList{LeaveQuestion});
        }
        QCOMPARE(s.messages().questions, s.messages().questionsDefaultNo);
        QVERIFY2(typedBox->text().startsWith(after), qPrintable(typedBox->text())); // a total in its form once left
        QCOMPARE((QStringList{b.TXTREF->text(), b.txtkot->text()}), (QStringList{"7", "15"}));
    }

    // Bill 15 (with a discount of 100) deleted on another desk while its
    // report of the next day stays (so its number and reference are kept):
    // named again, with a change typed to it or not, the window says once
    // that it is no longer stored, asks nothing and is emptied whole;
    // leaving the reference box says nothing more, and PRINT says what it
    // says on an empty window, storing nothing. Named in a bill edit window
    // that held no bill, it is not found, said once.
    void aBillDeletedElsewhereIsSaidOnce_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("held"); // what the window held when the bill was named
        QTest::addColumn<int>("percents"); // D_DIS_PER
        for (const QString &engine : test_databases::engines())
            for (const Window &window : Windows)
                for (const int percents : {0, 1}) {
                    auto row = [&](const char *held) {
                        QTest::addRow("%s, %s, %s, %s", qPrintable(engine), window.name, held,
                                      percents ? "discounts in percents" : "discounts in amounts")
                            << engine << window.mode << held << percents;
                    };
                    row("the bill");
                    row("the bill with a discount typed");
                    if (window.mode == Mode::BillEdit)
                        row("no bill");
                }
    }
    void aBillDeletedElsewhereIsSaidOnce()
    {
        QFETCH(QString, engine);
        QFETCH(Mode, mode);
        QFETCH(QString, held);
        QFETCH(int, percents);
        EditSession s(engine, mode);
        s.settings().D_EDFM = 1;
        s.settings().D_DIS_PER = qint16(percents);
        store(s.db(), StoredBill{.discount = QStringLiteral("100"), .discountAmount = 100.0f});
        store(s.db(), otherBill());
        s.db().exec("INSERT INTO PER_DT (REF_NO, REC_DT, BILL_NO) VALUES (7, ?, 15)",
                    {dates::toIso(QDate::currentDate().addDays(1))});
        s.open();
        FRMBILL &b = s.bill();
        if (held != QLatin1String("no bill")) {
            s.loadReference(QStringLiteral("7"));
            QTRY_COMPARE(b.txtkot->text(), QStringLiteral("15"));
            if (held == QLatin1String("the bill with a discount typed"))
                typeDiscount(s);
        }
        {
            Database otherDesk(s.db().location(), QStringLiteral("other desk"));
            const std::optional<shown_bill::Identity> stored =
                shown_bill::stored(otherDesk, 15, shown_bill::View::Whole);
            QVERIFY(stored);
            QCOMPARE(bill_delete::deleteBill(otherDesk, *stored), std::optional<QString>());
        }
        const QStringList before = storedBillRows(s.db());

        s.messages().answer(true);
        nameBill(s, mode, QStringLiteral("7"));
        const QString told = held == QLatin1String("no bill") ? QStringLiteral("REF NO NOT FOUND")
                                                              : shown_bill::goneMessage();
        QCOMPARE(s.messages().shown, QStringList{told});
        QCOMPARE(s.messages().questions, QStringList());
        QCOMPARE((QStringList{b.txtkot->text(), b.txtname->text(), s.line(1).first()}), (QStringList{"", "", ""}));

        // The reference box left: nothing more is said; PRINT says what it says
        // on an empty window and stores nothing.
        QTest::mouseClick(b.txtname, Qt::LeftButton);
        QTRY_VERIFY(b.txtname->hasFocus());
        QCoreApplication::processEvents();
        QCOMPARE(s.messages().shown, QStringList{told});
        QTest::mouseClick(s.saveButton(), Qt::LeftButton);
        QCOMPARE(s.messages().shown, (QStringList{told, b.design().checks.message}));
        QCOMPARE(storedBillRows(s.db()), before);
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM DSALE WHERE BILL_NO = 15").toInt(), 0);
    }

    // Where a bill is found by its reference and date, a date typed with a
    // reference names the bill to load: another day's bill is loaded at once,
    // the bill on the window having no change typed to it.
    void aDateNamingAnotherDaysBillIsNoChange_data() { PATHLAB_ENGINE_ROWS() }
    void aDateNamingAnotherDaysBillIsNoChange()
    {
        QFETCH(QString, engine);
        EditSession s(engine, Mode::BillEdit);
        StoredBill yesterdays = otherBill();
        yesterdays.date = QDate::currentDate().addDays(-1);
        store(s.db(), StoredBill{});
        store(s.db(), yesterdays);
        s.open();
        s.loadReference(QStringLiteral("7"));
        FRMBILL &b = s.bill();
        QTRY_COMPARE(b.txtkot->text(), QStringLiteral("15"));
        s.retype(b.TXTRDT, yesterdays.date.toString(QStringLiteral("ddMMyyyy")));
        nameBill(s, Mode::BillEdit, QStringLiteral("8"));
        QCOMPARE(s.messages().questions, QStringList());
        QTRY_COMPARE(b.txtkot->text(), QStringLiteral("16"));
        QCOMPARE(b.txtname->text(), QStringLiteral("OTHER PATIENT"));
    }
};

PATHLAB_TEST(BillChangedElsewhereTest)
#include "bill_changed_elsewhere_test.moc"
