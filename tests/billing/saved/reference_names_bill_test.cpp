#include "billing/saved/saved_bill_session.h"
#include "common/dates.h"
#include "data/database.h"
#include "data/settings.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

namespace {

using Mode = FRMBILL::Mode;

// Bill 1, RAVI KUMAR's, reference 12 of the first day; bill 2 of the next
// day, reference 12 again where references start again each day, else 13.
const QDate FirstDay(2024, 3, 5);
const QDate SecondDay(2024, 3, 6);
const QDate FreeDay(2024, 3, 7); // no bill

const QString LeaveQuestion =
    QStringLiteral("THE CHANGES TYPED TO THE BILL ON THE SCREEN ARE NOT SAVED. LOAD THE BILL AND LEAVE THEM ?");

QString secondReference(bool perDay)
{
    return perDay ? QStringLiteral("12") : QStringLiteral("13");
}

void storeBills(Database &db, bool perDay)
{
    StoredBill first;
    first.number = QStringLiteral("1");
    first.reference = QStringLiteral("12");
    first.date = FirstDay;
    first.name = QStringLiteral("RAVI KUMAR");
    store(db, first);
    StoredBill second = first;
    second.number = QStringLiteral("2");
    second.reference = secondReference(perDay);
    second.date = SecondDay;
    second.name = QStringLiteral("SECOND DAY");
    store(db, second);
}

// Every bill stored: number, reference, day and name of its lines and of its totals row.
QStringList storedBills(Database &db)
{
    QStringList bills;
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT BILL_NO, DREF, BILL_DT, WT_NAME FROM SALES "
                                                        "GROUP BY BILL_NO, DREF, BILL_DT, WT_NAME ORDER BY BILL_NO")))
        bills << QStringLiteral("%1|%2|%3|%4").arg(row.value(0).toString(), row.value(1).toString(),
                                                   row.value(2).toString(), row.value(3).toString());
    for (const QSqlRecord &row :
         db.rows(QStringLiteral("SELECT BILL_NO, DREF, BILL_DT, name FROM DSALE ORDER BY BILL_NO")))
        bills << QStringLiteral("totals %1|%2|%3|%4").arg(row.value(0).toString(), row.value(1).toString(),
                                                          row.value(2).toString(), row.value(3).toString());
    return bills;
}

QStringList bothBillsAsStored(bool perDay)
{
    const QString first = QStringLiteral("1|12|%1|RAVI KUMAR").arg(dates::toIso(FirstDay));
    const QString second =
        QStringLiteral("2|%1|%2|SECOND DAY").arg(secondReference(perDay), dates::toIso(SecondDay));
    return {first, second, QStringLiteral("totals ") + first, QStringLiteral("totals ") + second};
}

// Types `day` over the bill date box as a person does (from its start) and
// takes it with Enter, which goes on to the reference box.
void typeDay(EditSession &s, const QDate &day)
{
    FRMBILL &b = s.bill();
    QTest::mouseClick(b.TXTRDT, Qt::LeftButton);
    QTRY_VERIFY(b.TXTRDT->hasFocus());
    QTest::keyClick(b.TXTRDT, Qt::Key_Home);
    QTest::keyClicks(b.TXTRDT, day.toString(QStringLiteral("ddMMyyyy")));
    QTest::keyClick(b.TXTRDT, Qt::Key_Return);
    QTRY_VERIFY(b.TXTREF->hasFocus());
}

// The reference typed over its box and entered: the bill edit loads on
// Enter, the edit mode once the box is left.
void enterReference(EditSession &s, const QString &reference)
{
    s.loadReference(reference);
    QCoreApplication::processEvents(); // the leaving's work, once the focus settled
}

// Bills 1 and 2 stored, references starting again each day or not, and the
// window, its bills open to changes, open on bill 1, named by its day and
// reference. A window that proposes no reference has it typed first, so
// that leaving its box refuses no empty one.
void openOnFirstBill(EditSession &s, bool perDay)
{
    s.settings().D_EDFM = 1;
    s.settings().D_REF_DT = perDay ? 1 : 0;
    storeBills(s.db(), perDay);
    s.open();
    FRMBILL &b = s.bill();
    if (b.TXTREF->text().isEmpty())
        QTest::keyClicks(b.TXTREF, QStringLiteral("12"));
    typeDay(s, FirstDay);
    enterReference(s, QStringLiteral("12"));
    QTRY_COMPARE(s.bill().txtkot->text(), QStringLiteral("1"));
    QCOMPARE(s.bill().txtname->text(), QStringLiteral("RAVI KUMAR"));
}

struct Window
{
    const char *name;
    Mode mode;
};
constexpr Window Windows[]{{"edit and cancel", Mode::EditAndCancel}, {"bill edit", Mode::BillEdit}};

} // namespace

// The reference box, with the bill date box where references start again
// each day, names the bill an edit window loads: another day's bill named
// by its reference and day is loaded (asked first only over changes typed),
// and no bill is moved to another day and reference because the date box
// was typed over to name another bill.
class ReferenceNamesBillTest : public QObject
{
    Q_OBJECT
private slots:
    // Bill 1 loaded, reference 12 (or 13) typed, after the next day where
    // the day names the bill, with or without a change typed to bill 1
    // first. The bill the reference and day name is loaded, asked first
    // over the change (Yes), or bill 1 stays, under its own day and
    // reference (No). With running references the edit mode finds a bill by
    // its reference alone: the next day typed with reference 12 leaves bill
    // 1 on the window, and the save corrects its day. Then the window saves:
    // no bill takes another's day and reference.
    void aReferenceAndDayLoadTheBillTheyName_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<bool>("perDay");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("day");       // the next day typed before the reference
        QTest::addColumn<bool>("typed");     // a name corrected on bill 1 first
        QTest::addColumn<bool>("yes");       // the answer to the question over it
        QTest::addColumn<QString>("loaded"); // the name the window shows then
        for (const QString &engine : test_databases::engines())
            for (const Window &window : Windows)
                for (const bool perDay : {true, false}) {
                    // The bill edit finds a bill by its reference and day, whatever the setting.
                    const bool dayNamesBill = perDay || window.mode == Mode::BillEdit;
                    auto row = [&](const char *reference, bool day, bool typed, bool yes, const char *loaded) {
                        QTest::addRow("%s, %s, %s, %sref %s, %s", qPrintable(engine), window.name,
                                      perDay ? "references per day" : "running references",
                                      day ? "next day, " : "", reference,
                                      typed ? (yes ? "a change typed, Yes" : "a change typed, No") : "nothing typed")
                            << engine << window.mode << perDay << QString::fromLatin1(reference) << day << typed << yes
                            << QString::fromLatin1(loaded);
                    };
                    const QByteArray second = secondReference(perDay).toLatin1();
                    row(second.constData(), dayNamesBill, false, true, "SECOND DAY");
                    row(second.constData(), dayNamesBill, true, true, "SECOND DAY");
                    row(second.constData(), dayNamesBill, true, false, "RAVI K");
                    if (!dayNamesBill)
                        row("12", true, false, true, "RAVI KUMAR");
                }
    }
    void aReferenceAndDayLoadTheBillTheyName()
    {
        QFETCH(QString, engine);
        QFETCH(Mode, mode);
        QFETCH(bool, perDay);
        QFETCH(QString, reference);
        QFETCH(bool, day);
        QFETCH(bool, typed);
        QFETCH(bool, yes);
        QFETCH(QString, loaded);
        EditSession s(engine, mode);
        openOnFirstBill(s, perDay);
        FRMBILL &b = s.bill();
        if (typed) {
            s.retype(b.txtname, QStringLiteral("RAVI K"));
            QTest::keyClick(b.txtname, Qt::Key_Tab);
        }

        if (typed)
            s.messages().answer(yes);
        if (day)
            typeDay(s, SecondDay);
        else
            s.focus(b.TXTREF);
        enterReference(s, reference);
        QCOMPARE(s.messages().questions, typed ? QStringList{LeaveQuestion} : QStringList());
        QCOMPARE(s.messages().shown, QStringList());
        const bool second = loaded == QLatin1String("SECOND DAY");
        QTRY_COMPARE(b.txtname->text(), loaded);
        QCOMPARE(b.txtkot->text(), second ? QStringLiteral("2") : QStringLiteral("1"));
        // Bill 1 kept after No shows its own day again; kept by a running reference, the day typed.
        const QDate shownDay = second || loaded == QLatin1String("RAVI KUMAR") ? SecondDay : FirstDay;
        QCOMPARE((QStringList{b.TXTREF->text(), b.TXTRDT->text()}),
                 (QStringList{second ? secondReference(perDay) : QStringLiteral("12"), dates::toDisplay(shownDay)}));

        s.saveBill();
        QCOMPARE(s.messages().shown, QStringList());
        QStringList expected = bothBillsAsStored(perDay);
        if (!second) { // bill 1 saved as the window shows it, on the day it shows
            const QString first = QStringLiteral("1|12|%1|%2").arg(dates::toIso(shownDay), loaded);
            expected[0] = first;
            expected[2] = QStringLiteral("totals ") + first;
        }
        QCOMPARE(storedBills(s.db()), expected);
    }

    // Bill 1 loaded, a day typed over its date, and PRINT or PRINT PREVIEW
    // clicked. A day on which another bill holds the reference: the edit
    // mode loads that bill, and a click whose leaving of the reference box
    // loaded it does not act on it, the bill shown until the person clicks
    // again, which saves it as it stands; the bill edit refuses, and bill 1
    // stays on its day. A day no bill holds it on: bill 1's day is corrected,
    // its reference kept, at the first click.
    void aDayTypedOverMovesNoBillOntoAnother_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("referenceBoxLeft"); // the reference box passed through by Enter first
        QTest::addColumn<bool>("freeDay");
        for (const QString &engine : test_databases::engines())
            for (const Window &window : Windows)
                for (const char *button : {"PRINT", "PRINT PREVIEW"})
                    for (const bool left : {false, true})
                        for (const bool freeDay : {false, true})
                            if (window.mode == Mode::EditAndCancel
                                || (!left && button == QLatin1String("PRINT")))
                                QTest::addRow("%s, %s, %s, %s, %s", qPrintable(engine), window.name, button,
                                              freeDay ? "a day without the reference" : "the day of bill 2",
                                              left ? "reference box passed" : "clicked at once")
                                    << engine << window.mode << QString::fromLatin1(button) << left << freeDay;
    }
    void aDayTypedOverMovesNoBillOntoAnother()
    {
        QFETCH(QString, engine);
        QFETCH(Mode, mode);
        QFETCH(QString, button);
        QFETCH(bool, referenceBoxLeft);
        QFETCH(bool, freeDay);
        EditSession s(engine, mode);
        openOnFirstBill(s, true);
        FRMBILL &b = s.bill();
        QPushButton *clicked = button == QLatin1String("PRINT") ? b.Command3 : b.Command6;

        typeDay(s, freeDay ? FreeDay : SecondDay);
        if (referenceBoxLeft) {
            QTest::keyClick(b.TXTREF, Qt::Key_Return);
            QTRY_VERIFY(!b.TXTREF->hasFocus());
            QCoreApplication::processEvents();
        }
        s.messages().answer(false); // the print offered after PRINT PREVIEW
        QTest::mouseClick(clicked, Qt::LeftButton);
        const bool edit = mode == Mode::EditAndCancel;
        if (edit && !freeDay && !referenceBoxLeft) {
            QCOMPARE((QStringList{b.txtkot->text(), b.txtname->text()}), (QStringList{"2", "SECOND DAY"}));
            QCOMPARE(storedColumn(s.db(), "USER_NAME", 2), (QStringList{"DESK", "DESK"}));
            QCOMPARE(s.context.printers.printed.size(), size_t(0));
            QCOMPARE(s.messages().questions, QStringList());
            QTest::mouseClick(clicked, Qt::LeftButton);
        }
        QStringList expected = bothBillsAsStored(true);
        if (freeDay) {
            QCOMPARE(s.messages().shown, QStringList());
            const QString moved = QStringLiteral("1|12|%1|RAVI KUMAR").arg(dates::toIso(FreeDay));
            expected = QStringList{moved, expected[1], QStringLiteral("totals ") + moved, expected[3]};
        } else if (mode == Mode::BillEdit) {
            QCOMPARE(s.messages().shown, QStringList{QStringLiteral("REF NO ALREADY EXSIST PLEASE ENTER ANOTHER REF NO")});
            QCOMPARE(b.txtname->text(), QStringLiteral("RAVI KUMAR"));
        } else {
            QCOMPARE(s.messages().shown, QStringList());
        }
        QCOMPARE(storedBills(s.db()), expected);
        QVERIFY(!s.messages().questions.contains(LeaveQuestion));
        // The click acted on the bill the window showed: stored again, printed or offered for printing.
        if (freeDay || edit) {
            const QString by = edit ? QStringLiteral("ADMIN") : QStringLiteral("RITA");
            QCOMPARE(storedColumn(s.db(), "USER_NAME", freeDay ? 1 : 2), (QStringList{by, by}));
            if (button == QLatin1String("PRINT"))
                QCOMPARE(s.context.printers.printed.size(), size_t(1));
            else
                QCOMPARE(s.messages().questions.value(0), QStringLiteral("PRINT BILL"));
        }
    }
};

PATHLAB_TEST(ReferenceNamesBillTest)
#include "reference_names_bill_test.moc"
