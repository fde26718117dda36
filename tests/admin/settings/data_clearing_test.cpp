/*
 * Fills the tables with records around March 2024, clears them through the data clearing window,
 * and checks what goes, what stays and which bill numbers come next. openFilled writes the records
 * before opening the window; a test then ticks the kinds of data, leaves the choice at all dates
 * or picks Option2 for a range, lines up the answer and clicks Command2. The window asks once
 * before it clears, and a refusal comes instead of that question. Cleared bills of a date range
 * move to DELETED_BILLS, while clearing everything lets the numbering go back to what the
 * remaining records carry.
 */
#include "admin/settings/frmclean.h"
#include "admin/admin_fixture.h"
#include "billing/bill/bill_numbering.h"
#include "common/dates.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "support/typed_dates.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The first and last day of March lie inside the range used below, and the days next to them, 29
// February and 1 April, just outside, so a bound that is off by one day shows. The dates are in
// ascending order, so the sorted result of datesIn can be compared with the list as it stands.
const QStringList Dates{"2024-02-29", "2024-03-01", "2024-03-15", "2024-03-31", "2024-04-01"};

// One bill (its number and reference 1, 2, ...), receipt, report (under the
// bill's number), purchase and doctor for each date.
void fill(Database &db)
{
    for (int i = 0; i < Dates.size(); ++i) {
        // Number and position go together: bill 1 is of 29 February, bill 2 of 1 March and bill 5
        // of 1 April. The numbering test counts on this.
        db.run("INSERT INTO SALES (BILL_NO, DREF, BILL_DT, WT_NAME) VALUES (?, ?, ?, ?)",
               {i + 1, QString::number(i + 1), Dates[i], QStringLiteral("P")});
        db.run("INSERT INTO DSALE (BILL_NO, DREF, BILL_DT) VALUES (?, ?, ?)", {i + 1, QString::number(i + 1), Dates[i]});
        db.run("INSERT INTO RECEIVE (BL_DT, REC_DT, DREC_NO) VALUES (?, ?, ?)", {Dates[i], Dates[i], i + 1});
        // The report carries its bill's number both as reference and as bill number, so reports
        // left behind keep the numbers 1 to 5 in use.
        db.run("INSERT INTO PER_DT (REF_NO, REC_DT, BILL_NO) VALUES (?, ?, ?)", {i + 1, Dates[i], i + 1});
        db.run("INSERT INTO PUR (BILL_NO, BILL_DT) VALUES (?, ?)", {i + 1, Dates[i]});
        db.run("INSERT INTO DPUR (BILL_NO, BILL_DT) VALUES (?, ?)", {i + 1, Dates[i]});
        // Doctors have no date, so they are counted where the other tables are compared by date.
        db.run("INSERT INTO DNMK (DR_NAME) VALUES (?)", {QStringLiteral("DR %1").arg(i)});
    }
}

QStringList datesIn(Database &db, const QString &table, const QString &column)
{
    QStringList found;
    // Table and column names cannot be bound as values, so they are put into the text of the
    // query. The sorting makes the result independent of the order in which rows were added.
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(column, table)))
        found << row.value(0).toString();
    return found;
}

qint64 count(Database &db, const QString &table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
}

// Types a date over the masked box as the person does: from its start.
void typeDate(QLineEdit *box, const QString &digits)
{
    box->setFocus();
    // The box has an input mask and shows a date already. From the start, each digit overwrites
    // the one under it and the slashes are passed over, so 01032024 becomes 01/03/2024.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClicks(box, digits);
}

} // namespace

class DataClearingTest : public QObject
{
    Q_OBJECT

    static FRMCLEAN *openFilled(TestContext &t)
    {
        fill(t.main());
        return qobject_cast<FRMCLEAN *>(admin_fixture::open(t, "FRMCLEAN"));
    }

private slots:
    void billsOfMarchGoAndTheRestStays_data() { PATHLAB_ENGINE_ROWS() }
    void billsOfMarchGoAndTheRestStays()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        FRMCLEAN *w = openFilled(t);
        // The date boxes are hidden until Option2 asks for a range.
        QVERIFY(!w->TXTDT1->isVisible());
        w->Check2->click();
        w->Option2->click();
        QVERIFY(w->TXTDT1->isVisible());
        typeDate(w->TXTDT1, "01032024");
        typeDate(w->TXTDT2, "31032024");
        QCOMPARE(w->TXTDT2->text(), QStringLiteral("31/03/2024"));
        // Lined up before the click, since Command2 puts the question while the click is being
        // handled.
        t.messages.answer(true);
        w->Command2->click();
        QCOMPARE(t.messages.questions.size(), 1);
        QVERIFY(t.messages.questions.at(0).contains("SALES, DSALE, RECEIVE"));
        QVERIFY(t.messages.questions.at(0).contains("01/03/2024 TO 31/03/2024"));
        // The question is also among those that default to No, so Enter alone clears nothing.
        QCOMPARE(t.messages.questionsDefaultNo, t.messages.questions);
        QCOMPARE(t.messages.shown, QStringList{"DATA IS CLEANED"});

        Database &db = t.main();
        const QStringList outside{"2024-02-29", "2024-04-01"};
        QCOMPARE(datesIn(db, "SALES", "BILL_DT"), outside);
        QCOMPARE(datesIn(db, "DSALE", "BILL_DT"), outside);
        // Receipts go with the date of the bill, BL_DT, and so leave together with the bills they
        // belong to.
        QCOMPARE(datesIn(db, "RECEIVE", "BL_DT"), outside);
        // Purchases, reports and doctors were not ticked, so they keep their records of March too.
        QCOMPARE(datesIn(db, "PUR", "BILL_DT"), Dates);
        QCOMPARE(datesIn(db, "DPUR", "BILL_DT"), Dates);
        QCOMPARE(datesIn(db, "PER_DT", "REC_DT"), Dates);
        QCOMPARE(count(db, "DNMK"), qint64(Dates.size()));
        // The bills cleared are kept as deleted: their reports stay apart.
        QCOMPARE(datesIn(db, "DELETED_BILLS", "BILL_DT"), (QStringList{"2024-03-01", "2024-03-15", "2024-03-31"}));
    }

    // The same date typed after Home into both boxes, each showing today, is
    // the day cleared, or it is refused and nothing asked or cleared.
    void theDayTypedIsCleared_data() { typed_dates::addRows(typed_dates::Box::MaskedShowingToday, true); }
    void theDayTypedIsCleared()
    {
        const auto [engine, typed, date, farYear] = typed_dates::fetch();
        TestContext t(engine);
        FRMCLEAN *w = openFilled(t);
        w->Check2->click();
        w->Option2->click();
        typed_dates::type(w->TXTDT1, typed);
        typed_dates::type(w->TXTDT2, typed);
        t.messages.answer(true);
        w->Command2->click();
        QStringList left = Dates;
        if (!date.isValid()) {
            // Both boxes hold the same refused date, but only FROM DATE is named: the check stops
            // at the first box that fails.
            QCOMPARE(t.messages.shown, QStringList{typed_dates::refusal(QStringLiteral("FROM DATE"), farYear)});
            QVERIFY(t.messages.questions.isEmpty());
        } else {
            QCOMPARE(t.messages.shown, QStringList{"DATA IS CLEANED"});
            QCOMPARE(t.messages.questions.size(), 1);
            // Both %1 are filled by the one arg call, so the question must name the same day
            // twice.
            QVERIFY(t.messages.questions.at(0).endsWith(QStringLiteral("%1 TO %1 ?").arg(dates::toDisplay(date))));
            // Nothing is removed from the list when the typed day is not one of Dates, and then
            // all the bills have to be there still.
            left.removeOne(dates::toIso(date));
        }
        QCOMPARE(datesIn(t.main(), "SALES", "BILL_DT"), left);
    }

    void refusedOrDeclinedClearsNothing_data()
    {
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("message"); // empty: the question was answered No
        // Each row has just one thing wrong. Here the dates are good and the answer would be Yes,
        // so the missing tick alone must stop the clearing.
        QTest::newRow("nothing ticked") << false << "01032024" << true << "NOTHING IS TICKED: NO DATA IS CLEARED";
        QTest::newRow("from after to") << true << "01042024" << true
                                       << "THE FROM DATE IS AFTER THE TO DATE: NO DATA IS CLEARED";
        // The mask lets 31 February through because it looks at digits only; the refusal comes
        // with the click on Command2.
        QTest::newRow("impossible date") << true << "31022024" << true << "DATE IS NOT CORRECT";
        QTest::newRow("answered No") << true << "01032024" << false << "";
    }
    void refusedOrDeclinedClearsNothing()
    {
        QFETCH(bool, tick);
        QFETCH(QString, from);
        QFETCH(bool, yes);
        QFETCH(QString, message);
        TestContext t;
        FRMCLEAN *w = openFilled(t);
        if (tick)
            w->Check2->click();
        w->Option2->click();
        typeDate(w->TXTDT1, from);
        typeDate(w->TXTDT2, "31032024");
        // Yes is lined up even in the rows that expect a refusal, so a window that wrongly went on
        // to ask would clear the data and fail the counts below.
        t.messages.answer(yes);
        w->Command2->click();
        // For the row answered No, no message at all is expected, not an empty one.
        QCOMPARE(t.messages.shown, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(count(t.main(), "SALES"), qint64(Dates.size()));
        QCOMPARE(count(t.main(), "RECEIVE"), qint64(Dates.size()));
    }

    // "TOTAL" of the bills and the reports, after bill 9 was deleted and
    // cancelled earlier while its receipt stayed: once no record carries a
    // number, the numbering starts again at 1 and 1; a histopathology report,
    // which the clearing leaves, keeps its bill's (reference 2 of 1 March).
    void aTotalClearingStartsTheNumberingAgain_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("reports"); // "PREVIOUS REPORT" ticked beside "BILL"
        QTest::addColumn<bool>("histopathology");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<qint64>("reference");
        QTest::addColumn<qint64>("marchFirst"); // the next reference of 1 March, bill 2's day
        for (const QString &engine : test_databases::engines()) {
            // With no record left, all three numbers start at 1. The LL suffix gives the literals
            // the type of the qint64 columns, which plain int literals would not match.
            QTest::addRow("%s: bills and reports", qPrintable(engine)) << engine << true << false << 1LL << 1LL << 1LL;
            // The report left behind holds number and reference 2, so 3 comes next in all three.
            QTest::addRow("%s: bills and reports, a histopathology report left", qPrintable(engine))
                << engine << true << true << 3LL << 3LL << 3LL;
            // The reports keep 1 to 5 in use, so 6 comes next overall. Of 1 March only number 2
            // remains, and the next reference of that day is 3.
            QTest::addRow("%s: bills alone, their reports left", qPrintable(engine))
                << engine << false << false << 6LL << 6LL << 3LL;
        }
    }
    void aTotalClearingStartsTheNumberingAgain()
    {
        QFETCH(QString, engine);
        QFETCH(bool, reports);
        QFETCH(bool, histopathology);
        QFETCH(qint64, number);
        QFETCH(qint64, reference);
        QFETCH(qint64, marchFirst);
        TestContext t(engine);
        Database &db = t.main();
        // 9 is above the five bills that fill adds. If one of these three rows still counted after
        // the clearing, the next number would be 10 and not 1, 3 or 6.
        db.exec("INSERT INTO DELETED_BILLS (BILL_NO, DREF, BILL_DT) VALUES (9, '9', '2024-02-01')");
        db.exec("INSERT INTO CANCELLED_BILLS (BILL_NO) VALUES (9)");
        db.exec("INSERT INTO RECEIVE (BL_DT, REC_DT, DREC_NO) VALUES ('2024-02-01', '2024-02-02', 9)");
        // The report is dated 2 March while its bill is of 1 March, so the reference expected for
        // 1 March shows that the day of the bill counts, not that of the report.
        if (histopathology)
            db.exec("INSERT INTO PERH_DT (REF_NO, REC_DT, S_CODE, BILL_NO) VALUES (2, '2024-03-02', 1, 2)");
        // Opened after the old records are in, so the window works on a database that holds them
        // along with the five bills.
        FRMCLEAN *w = openFilled(t);
        // Option2 is not clicked, so the clearing covers all dates.
        w->Check2->click();
        if (reports)
            w->Check3->click();
        t.messages.answer(true);
        w->Command2->click();
        QCOMPARE(t.messages.shown, QStringList{"DATA IS CLEANED"});
        // Counts cannot be negative, so a sum of 0 means all three tables are empty, the receipt
        // of bill 9 included.
        QCOMPARE(count(db, "SALES") + count(db, "DSALE") + count(db, "RECEIVE"), qint64(0));

        QCOMPARE(bill_numbering::nextBillNumber(db), number);
        QCOMPARE(bill_numbering::nextReference(db, false, {}), reference);
        // The true and the date ask for the number within that day, whereas the call above takes
        // the whole run of references.
        QCOMPARE(bill_numbering::nextNumbers(db, true, QDate(2024, 3, 1)).reference, marchFirst);
        // The list of cancelled bills is emptied as well, even where reports were left behind.
        QCOMPARE(count(db, "CANCELLED_BILLS"), qint64(0));
    }

    void totalEmptiesTheTickedTables()
    {
        TestContext t;
        FRMCLEAN *w = openFilled(t);
        // Check1 stands for the doctors and Check3 for the reports; the bills are left unticked on
        // purpose.
        w->Check1->click();
        w->Check3->click();
        t.messages.answer(true);
        w->Command2->click();
        QVERIFY(t.messages.questions.at(0).contains("ALL DATES"));
        QCOMPARE(count(t.main(), "DNMK"), qint64(0));
        QCOMPARE(count(t.main(), "PER_DT"), qint64(0));
        QCOMPARE(count(t.main(), "SALES"), qint64(Dates.size()));
        // No bill was cleared, so none may turn up among the deleted ones.
        QCOMPARE(count(t.main(), "DELETED_BILLS"), qint64(0));
        // Reopened, the window starts afresh.
        w->close();
        w = qobject_cast<FRMCLEAN *>(admin_fixture::open(t, "FRMCLEAN"));
        // The ticks of the last clearing must not survive, as they would otherwise be set for the
        // next one without anybody having chosen them.
        QVERIFY(!w->Check1->isChecked());
        QVERIFY(w->Option1->isChecked());
        QCOMPARE(w->TXTDT1->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    }
};

PATHLAB_TEST(DataClearingTest)
#include "data_clearing_test.moc"
