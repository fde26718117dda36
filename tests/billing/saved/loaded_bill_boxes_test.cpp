#include "billing/saved/saved_bill_session.h"
#include "data/database.h"
#include "masters/windows/frmuna.h"
#include "support/generous_waits.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using Mode = FRMBILL::Mode;

const QString LeaveQuestion =
    QStringLiteral("THE CHANGES TYPED TO THE BILL ON THE SCREEN ARE NOT SAVED. LOAD THE BILL AND LEAVE THEM ?");

// Bill 15 (reference 7) of ASHA RAO from APEX LAB, Dr. ROY, sales person
// Mr. RAJ, CBC 600 and ESR 400 less 100, 300 paid; bill 16 (reference 8)
// of OTHER PATIENT from ALPHA LAB, Dr. SEN, sales person Mr. MOHAN, 50.
StoredBill bill15()
{
    StoredBill bill;
    bill.discount = QStringLiteral("100");
    bill.paid = QStringLiteral("300");
    bill.salesPerson = QStringLiteral("Mr. RAJ");
    return bill;
}

StoredBill bill16()
{
    StoredBill bill = otherBill();
    bill.lines = {{"ESR", "1", "50", "50"}};
    bill.total = QStringLiteral("50");
    bill.centre = QStringLiteral("ALPHA LAB");
    bill.doctor = QStringLiteral("Dr. SEN");
    bill.salesPerson = QStringLiteral("Mr. MOHAN");
    return bill;
}

// The window under test open on bill 15, bill 16 stored beside it.
void openOnBill15(EditSession &s)
{
    s.settings().D_EDFM = 1;
    s.settings().D_DIS_PER = 0;
    store(s.db(), bill15());
    store(s.db(), bill16());
    s.open();
    s.loadReference(QStringLiteral("7"));
    QTRY_COMPARE(s.bill().txtkot->text(), QStringLiteral("15"));
}

void activate(QWidget *window)
{
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window, generous_waits::Milliseconds));
    QCoreApplication::processEvents();
}

// A second bill edit window of the program, open on bill 16; `saves`: its
// name corrected and the bill printed there too.
void openSecondWindowOnBill16(EditSession &s, std::unique_ptr<FRMBILL> &other, bool saves)
{
    other = std::make_unique<FRMBILL>(*s.context.context, Mode::BillEdit);
    other->open();
    activate(other.get());
    s.focus(other->TXTREF);
    QTest::keyClicks(other->TXTREF, QStringLiteral("8"));
    QTest::keyClick(other->TXTREF, Qt::Key_Return);
    QTRY_COMPARE(other->txtkot->text(), QStringLiteral("16"));
    if (saves) {
        s.retype(other->txtname, QStringLiteral("OTHER P"));
        QTest::mouseClick(other->Command3, Qt::LeftButton);
        QCOMPARE(storedColumn(s.db(), "WT_NAME", 16), QStringList{"OTHER P"});
    }
}

// What happens in the program while the window shows bill 15: its own save
// of a corrected name, or a second window loading or saving bill 16, or a
// new-bill window opened, which stays open as `other`.
void meanwhile(EditSession &s, const QString &what, std::unique_ptr<FRMBILL> &other)
{
    FRMBILL &b = s.bill();
    if (what == QLatin1String("its own save")) {
        s.retype(b.txtname, QStringLiteral("ASHA R"));
        s.saveBill();
        QCOMPARE(storedColumn(s.db(), "WT_NAME", 15), (QStringList{"ASHA R", "ASHA R"}));
        if (!b.txtname->text().isEmpty())
            return; // the bill edit goes on showing the bill saved
        // The edit mode's PRINT PREVIEW empties the window for the next bill:
        // its party boxes show nothing of the bill saved; the bill is named again.
        for (QLineEdit *box : {b.TXTSAMP, b.TXTINV, b.TXT_SALES_PER}) {
            QTest::mouseClick(box, Qt::LeftButton);
            QTRY_VERIFY(box->hasFocus());
            QCOMPARE(box->text(), QString());
        }
        s.focus(b.TXTREF);
        s.loadReference(QStringLiteral("7"));
        QTRY_COMPARE(b.txtname->text(), QStringLiteral("ASHA R"));
        return;
    }
    if (what == QLatin1String("a new bill window opened")) {
        other = std::make_unique<FRMBILL>(*s.context.context, Mode::NewBill);
        other->open();
        activate(other.get());
    } else {
        openSecondWindowOnBill16(s, other, what == QLatin1String("another window's save"));
    }
    activate(&b);
}

// The name corrected to ASHA RANI and the bill saved, as it is stored.
void correctNameAndSave(EditSession &s)
{
    s.retype(s.bill().txtname, QStringLiteral("ASHA RANI"));
    s.saveBill();
    QCOMPARE(s.messages().shown, QStringList());
    QCOMPARE(storedColumn(s.db(), "WT_NAME", 15), (QStringList{"ASHA RANI", "ASHA RANI"}));
}

const char *const Meanwhile[]{"its own save", "another window's load", "another window's save"};

// The party boxes of each window: its sample source (a patient type or a
// collection centre), its doctor and, where the window has one, its sales person.
struct PartyBox
{
    const char *name;
    const char *column;     // where the bill stores it
    const char *stored;     // bill 15's
    const char *otherBills; // bill 16's
    bool billingFieldsOnly; // only the windows with the billing window's fields have it
};
constexpr PartyBox PartyBoxes[]{{"TXTSAMP", "DSAMP", "APEX LAB", "ALPHA LAB", false},
                                {"TXTINV", "DR_NAME", "Dr. ROY", "Dr. SEN", false},
                                {"TXT_SALES_PER", "D_SALES_PER", "Mr. RAJ", "Mr. MOHAN", true}};

struct Window
{
    const char *name;
    Mode mode;
    bool billingFields;
};
constexpr Window Windows[]{{"edit and cancel", Mode::EditAndCancel, true}, {"bill edit", Mode::BillEdit, false}};

// The centre master, opened for real by F3 in the sample source box.
void addCentreMaster(EditSession &s)
{
    s.context.windows.add(QStringLiteral("frmuna"), WindowDirectory::Kind::TopLevel,
                          [](Context &c) { return new frmuna(c); });
}

} // namespace

// A bill loaded into a window keeps its own sample source, doctor, sales
// person and total: what another window loads, saves or leaves, and the
// window's own save, never reach its boxes, its checks or its stored row.
class LoadedBillBoxesTest : public QObject
{
    Q_OBJECT
private slots:
    // After the window's own save, or with the focus left in a party box while
    // another window loads or saves a bill, the box (the window activated
    // again, then clicked into) shows bill 15's text, and the name corrected
    // and saved again stores it unchanged.
    void aBoxShowsAndStoresItsOwnBill_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("otherBills");
        QTest::addColumn<QString>("what");
        for (const QString &engine : test_databases::engines())
            for (const Window &window : Windows)
                for (const PartyBox &box : PartyBoxes)
                    for (const char *what : Meanwhile)
                        if (window.billingFields || !box.billingFieldsOnly)
                            QTest::addRow("%s, %s, %s, %s", qPrintable(engine), window.name, box.name, what)
                                << engine << window.mode << QString::fromLatin1(box.name)
                                << QString::fromLatin1(box.column) << QString::fromLatin1(box.stored)
                                << QString::fromLatin1(box.otherBills) << QString::fromLatin1(what);
    }
    void aBoxShowsAndStoresItsOwnBill()
    {
        QFETCH(QString, engine);
        QFETCH(Mode, mode);
        QFETCH(QString, box);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, otherBills);
        QFETCH(QString, what);
        EditSession s(engine, mode);
        openOnBill15(s);
        FRMBILL &b = s.bill();
        auto *partyBox = b.findChild<QLineEdit *>(box);
        QVERIFY(partyBox);
        s.focus(partyBox);
        QCOMPARE(partyBox->text(), stored);

        std::unique_ptr<FRMBILL> other;
        meanwhile(s, what, other);
        if (other) { // the focus comes back into the box with the window's activation
            QTRY_VERIFY(partyBox->hasFocus());
            QCOMPARE(partyBox->text(), stored);
        }
        s.focus(b.txtname);
        QTest::mouseClick(partyBox, Qt::LeftButton);
        QTRY_VERIFY(partyBox->hasFocus());
        QCOMPARE(partyBox->text(), stored);

        correctNameAndSave(s);
        QCOMPARE(storedColumn(s.db(), column, 15), (QStringList{stored, stored}));
        QCOMPARE(storedColumn(s.db(), column, 16), QStringList{otherBills});
    }

    // Bill 15's discount of 100 is checked against its own total of 1,000,
    // whatever total another window showed or emptied meanwhile: the name
    // corrected, the bill saves with its discount.
    void theDiscountIsCheckedAgainstTheWindowsOwnTotal_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("what");
        for (const QString &engine : test_databases::engines())
            for (const Window &window : Windows)
                for (const char *what : {"another window's load", "another window's save", "a new bill window opened"})
                    QTest::addRow("%s, %s, %s", qPrintable(engine), window.name, what)
                        << engine << window.mode << QString::fromLatin1(what);
    }
    void theDiscountIsCheckedAgainstTheWindowsOwnTotal()
    {
        QFETCH(QString, engine);
        QFETCH(Mode, mode);
        QFETCH(QString, what);
        EditSession s(engine, mode);
        openOnBill15(s);
        FRMBILL &b = s.bill();
        std::unique_ptr<FRMBILL> other;
        meanwhile(s, what, other);
        QCOMPARE(b.BILL_TOTAL, qint64(1000));

        s.focus(b.txtdisp);
        QTest::keyClick(b.txtdisp, Qt::Key_Return); // the discount checked
        QCOMPARE(s.messages().shown, QStringList());
        correctNameAndSave(s);
        QCOMPARE(storedColumn(s.db(), "DISCOUNT", 15), (QStringList{"100", "100"}));
        QCOMPARE(storedColumn(s.db(), "TOT_AMT", 15), (QStringList{"1000", "1000"}));
    }

    // A centre stored in the centre master, opened by F3 in the bill edit
    // window's sample source box, comes into that box as a change typed:
    // it stays there whatever another window does meanwhile, naming the
    // bill again asks before it goes, and the save stores it.
    void aCentreHandedBackCountsAsTyped_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("what");
        for (const QString &engine : test_databases::engines())
            for (const char *what : {"nothing", "another window's load", "another window's save"})
                QTest::addRow("%s, %s", qPrintable(engine), what) << engine << QString::fromLatin1(what);
    }
    void aCentreHandedBackCountsAsTyped()
    {
        QFETCH(QString, engine);
        QFETCH(QString, what);
        EditSession s(engine, Mode::BillEdit);
        addCentreMaster(s);
        s.session().ADM_TYPE = QStringLiteral("ADM");
        openOnBill15(s);
        FRMBILL &b = s.bill();
        s.focus(b.TXTSAMP);
        QTest::keyClick(b.TXTSAMP, Qt::Key_F3);
        auto *master = qobject_cast<frmuna *>(s.context.windows.existing(QStringLiteral("frmuna")));
        QVERIFY(master && master->isVisible());
        activate(master);
        s.focus(master->txtname);
        QTest::keyClicks(master->txtname, QStringLiteral("NEW CENTRE"));
        master->Command1->click();
        QCOMPARE(b.TXTSAMP->text(), QStringLiteral("NEW CENTRE"));
        master->close();
        activate(&b);

        std::unique_ptr<FRMBILL> other;
        if (what != QLatin1String("nothing"))
            meanwhile(s, what, other);
        s.focus(b.txtname);
        QTest::mouseClick(b.TXTSAMP, Qt::LeftButton);
        QTRY_VERIFY(b.TXTSAMP->hasFocus());
        QCOMPARE(b.TXTSAMP->text(), QStringLiteral("NEW CENTRE"));

        // Naming the bill again: asked, and No keeps the centre.
        s.messages().questions.clear();
        s.messages().answer(false);
        s.focus(b.TXTREF);
        s.loadReference(QStringLiteral("7"));
        QCOMPARE(s.messages().questions, QStringList{LeaveQuestion});
        QCOMPARE(b.TXTSAMP->text(), QStringLiteral("NEW CENTRE"));

        s.saveBill();
        QCOMPARE(storedColumn(s.db(), "DSAMP", 15), (QStringList{"NEW CENTRE", "NEW CENTRE"}));
        delete master;
    }
};

PATHLAB_TEST(LoadedBillBoxesTest)
#include "loaded_bill_boxes_test.moc"
