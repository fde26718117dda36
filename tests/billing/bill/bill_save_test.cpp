/*
 * Saves sample bills through bill_save::save, directly or by way of saveNew, into a fresh database
 * on the engine named by the test row, then reads SALES and DSALE back with plain SQL. A slot
 * whose name ends in _data builds the rows, and Qt Test runs the slot of the same name once per
 * row. A refusal comes back in the Outcome, together with the number and reference used and any
 * notices, while a failure in the database arrives as a DbError. No test leans on data left by
 * another, so the order they run in does not matter. The last two tests open several connections
 * to one location to make desks compete for the same numbers.
 */
#include "billing/bill/bill_numbering.h"
#include "billing/bill/bill_save.h"
#include "data/database.h"
#include "data/rows.h"
#include "data/schema.h"
#include "billing/sample_bill.h"
#include "support/desks.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QSqlRecord>
#include <QTest>
#include <QMutex>
#include <QThread>

namespace {

// A null becomes "<null>" because QString treats a null string and an empty one as equal. Without
// the marker, a column that holds nothing would pass a comparison with "".
QStringList texts(const QVariantList &values)
{
    QStringList all;
    for (const QVariant &value : values)
        all << (value.isNull() ? QStringLiteral("<null>") : value.toString());
    return all;
}

// The columns come in the table's own order because of SELECT *, and callers pick them by position
// from 0. A column added to or moved within SALES shifts those positions.
QStringList salesRow(Database &db, qint64 bill, int sl)
{
    return texts(storedRow(db, "SELECT * FROM SALES WHERE BILL_NO = ? AND SL = ?", {bill, sl}));
}

// A placeholder can stand for a value but not for a table name, so the name goes into the
// statement as text. Pass only fixed names here.
int count(Database &db, const QString &table, qint64 bill)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE BILL_NO = ?").arg(table), {bill}).toInt();
}

// Rows count from 1, as on the bill, while the vector counts from 0. The new line starts as a copy
// of the first, so the cells other than name and amount keep that line's values. The row must
// already exist in lines, since nothing is appended.
void setLine(bill_save::Bill &bill, int row, const QString &name, const QString &amount)
{
    bill.lines[row - 1] = bill.lines[0];
    bill.lines[row - 1][bill_lines::TestName] = name;
    bill.lines[row - 1][bill_lines::Amount] = amount;
}

} // namespace

// Storing a bill: the rows of SALES and DSALE column by column, the lines
// that are left out, the refusals, one transaction, and numbers that never
// replace another bill.
class BillSaveTest : public QObject
{
    Q_OBJECT
private slots:
    // The rows must supply the engine column, because QFETCH in the test reads it by that name.
    void rowsHoldTheBillColumnByColumn_data() { PATHLAB_ENGINE_ROWS() }
    void rowsHoldTheBillColumnByColumn()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // The database is empty, so the proposed number 15 and reference 7 are free. They must
        // come back unchanged and without a notice.
        const bill_save::Outcome outcome = saveNew(*db, sampleBill());
        QVERIFY(!outcome.refusal);
        QCOMPARE(outcome.billNumber, qint64(15));
        QCOMPARE(outcome.reference, QStringLiteral("7"));
        QVERIFY(outcome.notices.isEmpty());
        // The full row is compared, so an added column, a changed order or a null fails here. The
        // empty entry after ADMIN is a stored empty string, while the entries with one blank are
        // stored as a blank. The bill's figures repeat on the line: 1005 is 300 plus 705, and 54
        // is what remains of the net 954 after 900 is paid.
        QCOMPARE(salesRow(*db, 15, 1),
                 (QStringList{"15",     "2024-03-05", "RAVI O'BRIEN", "1",     "CBC",         "1",
                              "300",    "300",        "Dr. ROY",      "101",   "01",          "Single",
                              " ",      "5",          "ADMIN",        "",      "SADM",        "10:15:30",
                              "900",    "10",         "100.5",        "GENERAL", "10",        "7",
                              "Mr. ",   "25",         "Yrs./M",       "1005",  "54",          "6",
                              "HAEMATOLOGY REPORT", "HAEMATOLOGY", "1", "CBC,LIPID,", "CBC", " ",
                              "9830012345", "50",     " ",            "2024-03-04", "IN SIDE"}));
        // The second line is checked in slices: mid(3, 5) takes positions 3 to 7, which are the
        // line number, the test, 1, and 705 twice.
        const QStringList second = salesRow(*db, 15, 2);
        QCOMPARE(second.mid(3, 5), (QStringList{"2", "LIPID PROFILE", "1", "705", "705"}));
        QCOMPARE(second.mid(9, 3), (QStringList{"102", "02", "Multi"}));
        QCOMPARE(second.at(13), QStringLiteral("9"));
        QCOMPARE(second.at(22), QStringLiteral("0"));   // an empty DRCP cell
        QCOMPARE(second.mid(29, 4), (QStringList{"2.5", "BIOCHEMISTRY REPORT", " ", "0"}));
        QCOMPARE(second.at(34), QStringLiteral("LIPID"));
        QCOMPARE(second.at(40), QStringLiteral("OUTSIDE"));
        QCOMPARE(count(*db, "SALES", 15), 2);
        // DSALE holds one row for the bill, however many lines it has. It must agree with SALES on
        // the total 1005, the paid 900 and the due 54.
        QCOMPARE(texts(storedRow(*db, "SELECT * FROM DSALE WHERE BILL_NO = ?", {15})),
                 (QStringList{"15", "2024-03-05", "10:15:30", "RAVI O'BRIEN", "1005", "10", "954", "900", "54", "0",
                              "7", " ", "0", " ", "2024-03-04", "705"}));
    }

    void linesWithoutATestOrAnAmountAreLeftOut_data() { PATHLAB_ENGINE_ROWS() }
    void linesWithoutATestOrAnAmountAreLeftOut()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        bill_save::Bill bill = sampleBill();
        // This overwrites the sample's second test, so only CBC remains from the sample. An amount
        // of 0 and an empty amount both drop a line, but a negative one is kept. The header is not
        // adjusted, so the save does not need the lines to add up to its total.
        setLine(bill, 2, "ESR", "0");
        setLine(bill, 3, "REFUND LINE", "-50");
        setLine(bill, 4, "NO", "");
        setLine(bill, 5, "LFT", "400");
        QVERIFY(!saveNew(*db, bill).refusal);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM SALES").toInt(), 3);
        // SL counts the stored lines, not the rows on the screen. CBC is 1, the refund from row 3
        // becomes 2, and LFT from row 5 becomes 3, with no gaps for the lines left out.
        QCOMPARE(texts(storedRow(*db, "SELECT ITEM, AMOUNT FROM SALES WHERE SL = 2")), (QStringList{"REFUND LINE", "-50"}));
        QCOMPARE(texts(storedRow(*db, "SELECT ITEM FROM SALES WHERE SL = 3")), QStringList{"LFT"});
    }

    void anEndLineEndsTheLinesButNotTheBill_data() { PATHLAB_ENGINE_ROWS() }
    void anEndLineEndsTheLinesButNotTheBill()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        bill_save::Bill bill = sampleBill();
        // END carries an amount of 100, so it cannot be skipped merely as a line without one. The
        // LFT line after it is complete, and would be stored if END were dropped like any other
        // line.
        setLine(bill, 2, "END", "100");
        setLine(bill, 3, "LFT", "400");
        QVERIFY(!saveNew(*db, bill).refusal);
        // With a count of 1, MAX(ITEM) names the only stored line, so one query proves both how
        // many lines there are and which one it is.
        QCOMPARE(texts(storedRow(*db, "SELECT COUNT(*), MAX(ITEM) FROM SALES")), (QStringList{"1", "CBC"}));
        QCOMPARE(count(*db, "DSALE", 15), 1);
    }

    // A figure must be a number as a whole: "12x" is not read as 12, nor "12abc" as 12. A total of
    // ".00" counts as no total. A faulty bill number or total gives the general message, a faulty
    // discount gives its own.
    void refusals_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("message");
        for (const QString &engine : test_databases::engines()) {
            const QString check = QStringLiteral("CHECK BILL NO, DATE, NAME,TOTAL AMOUNT");
            // The lambda returns a pointer because a plain auto return would drop the reference
            // and try to copy the row. The values that follow must be streamed in the order of the
            // addColumn calls, and a string literal is stored as a QString.
            auto row = [&](const char *name) { return &QTest::newRow(qPrintable(engine + ": " + name)); };
            *row("no bill number") << engine << "0" << "500" << "0" << check;
            *row("no total") << engine << "15" << ".00" << "0" << check;
            *row("negative total") << engine << "15" << "-20.00" << "0" << check;
            *row("total not a number") << engine << "15" << "12x" << "0" << check;
            *row("bill number not a number") << engine << "A1" << "500" << "0" << check;
            *row("discount not a number") << engine << "15" << "500" << "12abc"
                                          << QStringLiteral("CHECK DISCOUNT AND AMOUNT PAID");
            // Figures no amount can be are refused, never stored as some other number.
            for (const char *figure : {"1e308", "nan", "inf", "12345678901234567890"}) {
                *row(qPrintable(QStringLiteral("discount %1").arg(figure)))
                    << engine << "15" << "500" << figure << QStringLiteral("CHECK DISCOUNT AND AMOUNT PAID");
                *row(qPrintable(QStringLiteral("total %1").arg(figure))) << engine << "15" << figure << "0" << check;
            }
        }
    }
    // Only the number, total and discount vary; the rest is the valid sample, so the message can
    // be traced to one field. The two counts are added because neither can be negative, so a sum
    // of 0 means both tables are empty.
    void refusals()
    {
        QFETCH(QString, engine);
        QFETCH(QString, number);
        QFETCH(QString, total);
        QFETCH(QString, discount);
        auto db = test_databases::freshWithSchema(engine);
        bill_save::Bill bill = sampleBill(number);
        bill.header.total = total;
        bill.header.discount = discount;
        const bill_save::Outcome outcome = saveNew(*db, bill);
        QVERIFY(outcome.refusal);
        QTEST(*outcome.refusal, "message");
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM SALES").toInt() + db->scalar("SELECT COUNT(*) FROM DSALE").toInt(), 0);
    }

    // A reference the screen gives is stored only when every window where a
    // reference is typed finds the bill by it; a bill numbered at the save
    // takes a fresh one.
    void aReferenceNoWindowFindsIsRefused_data()
    {
        // Blanks alone count as empty, yet a blank before digits is not trimmed away: " 12" is
        // refused as no number. Leading zeros are accepted if a value remains, so "007" passes and
        // "000" does not.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("message"); // empty: saved
        for (const QString &engine : test_databases::engines()) {
            auto row = [&](const char *name) { return &QTest::newRow(qPrintable(engine + ": " + name)); };
            *row("a letter first") << engine << "A12" << "REF NO SHOULD BE A NUMBER";
            *row("a letter after") << engine << "12A" << "REF NO SHOULD BE A NUMBER";
            *row("a blank before") << engine << " 12" << "REF NO SHOULD BE A NUMBER";
            *row("a point") << engine << "1.5" << "REF NO SHOULD BE A NUMBER";
            *row("0") << engine << "000" << "REF NO SHOULD BE A NUMBER";
            *row("sixteen digits") << engine << "1234567890123456" << "REF NO SHOULD BE A NUMBER";
            *row("blanks") << engine << "   " << "REF NO SHOULD NOT EMPTY";
            *row("empty") << engine << "" << "REF NO SHOULD NOT EMPTY";
            *row("digits") << engine << "12" << "";
            *row("leading zeros") << engine << "007" << "";
        }
    }
    void aReferenceNoWindowFindsIsRefused()
    {
        QFETCH(QString, engine);
        QFETCH(QString, reference);
        QFETCH(QString, message);
        auto db = test_databases::freshWithSchema(engine);
        const bill_save::Outcome outcome = saveNew(*db, sampleBill("15", reference));
        // A saved bill has no refusal, and value_or turns that into an empty string. One
        // comparison therefore serves both the saved and the refused rows.
        QCOMPARE(outcome.refusal.value_or(QString()), message);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM DSALE").toInt(), message.isEmpty() ? 1 : 0);
        // With atSave set, the same reference no longer matters, even one that was just refused,
        // and the bill number "0" is accepted too. On the rows that saved, bill 15 already stands
        // in this database, and the second bill still goes in.
        bill_save::Numbering atSave;
        atSave.atSave = true;
        const bill_save::Outcome numbered = bill_save::save(*db, sampleBill("0", reference), sampleStamp(), atSave);
        QVERIFY(!numbered.refusal);
    }

    void paidAndChargeNoBillCanHoldAreRefused_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("paid"); // the paid box, else the collection charge
        QTest::addColumn<QString>("figure");
        // The charge box is read for the number its text begins with, so
        // "nan" there is no number and counts as 0; a figure beyond any
        // amount is refused in both boxes.
        for (const QString &engine : test_databases::engines()) {
            for (const char *figure : {"1e308", "nan", "inf", "12345678901234567890"})
                QTest::addRow("%s paid %s", qPrintable(engine), figure) << engine << true << QString::fromLatin1(figure);
            for (const char *figure : {"1e308", "12345678901234567890"})
                QTest::addRow("%s charge %s", qPrintable(engine), figure) << engine << false << QString::fromLatin1(figure);
        }
    }
    void paidAndChargeNoBillCanHoldAreRefused()
    {
        QFETCH(QString, engine);
        QFETCH(bool, paid);
        QFETCH(QString, figure);
        auto db = test_databases::freshWithSchema(engine);
        // The conditional below yields the field itself, not a copy, so the figure is written into
        // the bill's paid box or its charge box. Both must give the same message.
        bill_save::Bill bill = sampleBill("15");
        (paid ? bill.header.paid : bill.header.collectionCharge) = figure;
        const bill_save::Outcome outcome = saveNew(*db, bill);
        QCOMPARE(outcome.refusal.value_or(QString()), QStringLiteral("CHECK DISCOUNT AND AMOUNT PAID"));
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM SALES").toInt() + db->scalar("SELECT COUNT(*) FROM DSALE").toInt(), 0);
    }

    // No bill is stored owing less than nothing: a discount more than the
    // bill, or a net or due below 0 however it came, is refused before
    // anything is written, and a bill saved before under the number stays as
    // it was.
    void aBillOwingLessThanNothingIsRefused_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("fault");
        for (const QString &engine : test_databases::engines())
            for (const char *fault : {"150 percent", "an amount over the bill", "a negative net", "a negative due"})
                QTest::addRow("%s, %s", qPrintable(engine), fault) << engine << QString::fromLatin1(fault);
    }
    // A good bill is stored first, then a faulty one is saved over it. The checks at the end prove
    // that the refusal came before the old rows were touched.
    void aBillOwingLessThanNothingIsRefused()
    {
        QFETCH(QString, engine);
        QFETCH(QString, fault);
        auto db = test_databases::freshWithSchema(engine);
        bill_save::Bill bill = sampleBill("15", "7");
        const bill_save::Outcome first = saveNew(*db, bill);
        QVERIFY(!first.refusal);
        // These figures are sound as they stand, so each row brings in a single fault. 150 percent
        // of 300 is 450, which leaves -150, and an amount of 500 leaves -200. The other two rows
        // keep the figures sound and put the negative value in the header's text, so both places
        // must be checked.
        bill_totals::Entry figures{.gross = 300, .discount = QStringLiteral("0"), .paid = QStringLiteral("0")};
        if (fault == QLatin1String("150 percent")) {
            figures.percentDiscount = true;
            figures.discount = QStringLiteral("150");
        } else if (fault == QLatin1String("an amount over the bill")) {
            figures.discount = QStringLiteral("500");
        } else if (fault == QLatin1String("a negative net")) {
            // The last branch takes whatever fault is not named above it. A new row in the data
            // slot needs its own branch, or it will test a negative due.
            bill.header.net = QStringLiteral("-150.00");
        } else {
            bill.header.due = QStringLiteral("-150");
        }
        bill.figures = figures;
        bill.header.name = QStringLiteral("NOT STORED");
        // Replacing names the stored bill that this save may overwrite. Without it the new bill
        // would be a separate one, and the rows of the first would prove nothing about the order
        // of checking and deleting.
        bill_save::Numbering numbering;
        numbering.replacing = first.billNumber;
        const bill_save::Outcome outcome = bill_save::save(*db, bill, sampleStamp(), numbering);
        QCOMPARE(outcome.refusal.value_or(QString()), QStringLiteral("DISCOUNT IS MORE THAN THE BILL"));
        QCOMPARE(count(*db, "SALES", first.billNumber), 2);
        QCOMPARE(db->scalar("SELECT name FROM DSALE WHERE BILL_NO = ?", {first.billNumber}).toString(),
                 QStringLiteral("RAVI O'BRIEN"));
        // MIN covers both SALES lines, so a lower due on either of them would show.
        QCOMPARE(db->scalar("SELECT MIN(net_amount) FROM DSALE").toDouble(), 954.0);
        QCOMPARE(db->scalar("SELECT MIN(DUE_AMT) FROM SALES").toDouble(), 54.0);

        // The whole bill off is no fault: nothing is owed.
        bill = sampleBill("16", "8");
        // A discount equal to the gross is the limit that still passes: 1005 less 1005 is 0, not
        // below it. The header's net and due of 50 are above 0 as well. Number 16 and reference 8
        // keep this bill clear of the stored one.
        bill.figures = bill_totals::Entry{.gross = 1005, .discount = QStringLiteral("1005"), .paid = QStringLiteral("0")};
        bill.header.discount = QStringLiteral("1005");
        bill.header.net = QStringLiteral("50.00");
        bill.header.paid = QStringLiteral("0");
        bill.header.due = QStringLiteral("50");
        QVERIFY(!saveNew(*db, bill).refusal);
    }

    // A window's own checks: its message, and a name it requires; a bill
    // without a date is refused under any checks.
    void aWindowsOwnChecksRefuse_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("nameRequired");
        QTest::addColumn<QString>("message"); // empty: saved
        // This text differs from the usual message only by a space after NAME and a blank at the
        // end. The comparison is exact, so it shows which set of checks gave the refusal.
        const QString own = QStringLiteral("CHECK BILL NO, DATE, NAME, TOTAL AMOUNT ");
        const QDate day(2024, 3, 5);
        for (const QString &engine : test_databases::engines()) {
            auto row = [&](const char *name) { return &QTest::newRow(qPrintable(engine + ": " + name)); };
            *row("name required, none") << engine << "" << day << true << own;
            *row("name required, blanks") << engine << "   " << day << true << own;
            *row("name required and given") << engine << "ASHA" << day << true << "";
            *row("no date") << engine << "ASHA" << QDate() << true << own;
            *row("no date, the usual checks") << engine << "ASHA" << QDate() << false
                                              << "CHECK BILL NO, DATE, NAME,TOTAL AMOUNT";
        }
    }
    void aWindowsOwnChecksRefuse()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        QFETCH(QDate, date);
        QFETCH(bool, nameRequired);
        QFETCH(QString, message);
        auto db = test_databases::freshWithSchema(engine);
        bill_save::Bill bill = sampleBill();
        bill.header.name = name;
        bill.header.billDate = date;
        // Left untouched, the checks give the usual message. The braces below set the window's
        // message first and then the flag that requires a name; a name of blanks alone counts as
        // missing.
        bill_save::Checks checks;
        if (nameRequired)
            checks = {QStringLiteral("CHECK BILL NO, DATE, NAME, TOTAL AMOUNT "), true};
        const bill_save::Outcome outcome = bill_save::save(*db, bill, sampleStamp(), {}, checks);
        QCOMPARE(outcome.refusal.value_or(QString()), message);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM DSALE").toInt(), message.isEmpty() ? 1 : 0);
    }

    void aBillWithoutANameIsSaved_data() { PATHLAB_ENGINE_ROWS() }
    void aBillWithoutANameIsSaved()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        bill_save::Bill bill = sampleBill();
        bill.header.name.clear();
        bill.header.age.clear();
        QVERIFY(!saveNew(*db, bill).refusal);
        // The two empty fields are stored differently: the name as an empty string, the age as one
        // blank. Neither is null, or texts would show the marker.
        QCOMPARE(texts(storedRow(*db, "SELECT WT_NAME, AGE FROM SALES WHERE SL = 1")), (QStringList{"", " "}));
        QCOMPARE(db->scalar("SELECT name FROM DSALE").toString(), QString(""));
    }

    void aTakenNumberGivesWayToTheNextFreeOne_data() { PATHLAB_ENGINE_ROWS() }
    void aTakenNumberGivesWayToTheNextFreeOne()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        QVERIFY(!saveNew(*db, sampleBill("15", "7")).refusal);
        bill_save::Bill other = sampleBill("15", "7");
        // This name sorts after RAVI O'BRIEN, so MAX(WT_NAME) over bill 15 would return it if even
        // one of the first bill's lines had been overwritten.
        other.header.name = QStringLiteral("SECOND PATIENT");
        // The number and the reference are both taken, and each moves on by itself: 15 to 16 and 7
        // to 8. The notices are compared in order, the bill number first.
        const bill_save::Outcome outcome = saveNew(*db, other);
        QCOMPARE(outcome.billNumber, qint64(16));
        QCOMPARE(outcome.reference, QStringLiteral("8"));
        QCOMPARE(outcome.notices,
                 (QStringList{"BILL NO 15 IS ALREADY TAKEN: THE BILL IS SAVED AS BILL NO 16",
                              "REF NO 7 IS ALREADY TAKEN: THE BILL IS SAVED WITH REF NO 8"}));
        // The first bill is whole and untouched.
        QCOMPARE(db->scalar("SELECT MAX(WT_NAME) FROM SALES WHERE BILL_NO = 15").toString(), QStringLiteral("RAVI O'BRIEN"));
        QCOMPARE(count(*db, "SALES", 15), 2);
        QCOMPARE(count(*db, "SALES", 16), 2);
        QCOMPARE(db->scalar("SELECT DREF FROM DSALE WHERE BILL_NO = 16").toString(), QStringLiteral("8"));
    }

    // References are unique per day, whether or not the numbering starts
    // again each day: the rule the reference box checks.
    void referencesMayRepeatOnAnotherDay_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("perDay");
        for (const QString &engine : test_databases::engines())
            for (const bool perDay : {false, true})
                QTest::addRow("%s, numbered %s", qPrintable(engine), perDay ? "per day" : "overall") << engine << perDay;
    }
    // Reference 1 is used on 5 March, is free again on 6 March, and is taken when the third bill
    // asks for it that same day, so that bill gets 2. Bill number 3 is free, which is why there is
    // one notice and not two. The result must be the same for both values of perDay.
    void referencesMayRepeatOnAnotherDay()
    {
        QFETCH(QString, engine);
        QFETCH(bool, perDay);
        auto db = test_databases::freshWithSchema(engine);
        QVERIFY(!saveNew(*db, sampleBill("1", "1", QDate(2024, 3, 5)), perDay).refusal);
        const bill_save::Outcome nextDay = saveNew(*db, sampleBill("2", "1", QDate(2024, 3, 6)), perDay);
        QCOMPARE(nextDay.reference, QStringLiteral("1"));
        QVERIFY(nextDay.notices.isEmpty());
        const bill_save::Outcome sameDay = saveNew(*db, sampleBill("3", "1", QDate(2024, 3, 6)), perDay);
        QCOMPARE(sameDay.reference, QStringLiteral("2"));
        QCOMPARE(sameDay.notices.size(), 1);
    }

    void savingTheSameScreenAgainReplacesItsOwnBill_data() { PATHLAB_ENGINE_ROWS() }
    void savingTheSameScreenAgainReplacesItsOwnBill()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // Both ways of numbering run in the same database, so the second round meets the bill of
        // the first. Two bills must remain at the end, not four.
        for (const bool atSave : {false, true}) {
            bill_save::Numbering numbering;
            numbering.atSave = atSave;
            bill_save::Bill bill = sampleBill(atSave ? "0" : "15", atSave ? "" : "7");
            const bill_save::Outcome first = bill_save::save(*db, bill, sampleStamp(), numbering);
            // The given number and reference go back into the bill, as a screen would show them
            // after the save. With replacing set, the bill's own number does not count as taken,
            // and atSave does not draw a new one.
            bill.header.billNumber = QString::number(first.billNumber);
            bill.header.reference = first.reference;
            bill.header.name = QStringLiteral("CORRECTED NAME");
            numbering.replacing = first.billNumber;
            const bill_save::Outcome again = bill_save::save(*db, bill, sampleStamp(), numbering);
            QCOMPARE(again.billNumber, first.billNumber);
            QCOMPARE(again.reference, first.reference);
            QVERIFY(again.notices.isEmpty());
            // The old lines must go before the new ones are stored, or the bill would have four.
            QCOMPARE(count(*db, "SALES", first.billNumber), 2);
            QCOMPARE(count(*db, "DSALE", first.billNumber), 1);
            QCOMPARE(db->scalar("SELECT name FROM DSALE WHERE BILL_NO = ?", {first.billNumber}).toString(),
                     QStringLiteral("CORRECTED NAME"));
        }
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM DSALE").toInt(), 2);
    }

    void networkNumbersAreTakenAtTheSave_data() { PATHLAB_ENGINE_ROWS() }
    void networkNumbersAreTakenAtTheSave()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // Bill 41 is stored before bill 40, so the next number has to come from the highest one
        // and not from the latest save: 42, not 41.
        QVERIFY(!saveNew(*db, sampleBill("41", "1")).refusal);
        // The save itself refuses a reference with a letter, so this one is put in afterwards. As
        // text A15 sorts above 120, and it belongs to the highest bill. The next reference must
        // still be 121, counted from the numeric ones.
        giveOldReference(*db, 41, "A15");
        QVERIFY(!saveNew(*db, sampleBill("40", "120")).refusal);
        bill_save::Numbering numbering;
        numbering.atSave = true;
        const bill_save::Outcome outcome = bill_save::save(*db, sampleBill("0", ""), sampleStamp(), numbering);
        QCOMPARE(outcome.billNumber, qint64(42));
        QCOMPARE(outcome.reference, QStringLiteral("121"));
        QVERIFY(outcome.notices.isEmpty());
    }

    void aFailedSaveLeavesNothing_data() { PATHLAB_ENGINE_ROWS() }
    void aFailedSaveLeavesNothing()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        refuseSalesRows(*db);
        // The lines cannot be stored, so the DSALE row must not remain either. The connection must
        // also be out of its transaction, or later work on it would join the failed one.
        QVERIFY_THROWS_EXCEPTION(DbError, saveNew(*db, sampleBill()));
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM DSALE").toInt(), 0);
        QVERIFY(!db->inTransaction());
    }

    void theDatabaseRefusesASecondBillUnderOneNumber_data() { PATHLAB_ENGINE_ROWS() }
    void theDatabaseRefusesASecondBillUnderOneNumber()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        QVERIFY(!saveNew(*db, sampleBill("15", "7")).refusal);
        // These rows go straight into the table, past the checks of the save, so the database
        // itself has to refuse them. Each clashes in one point only: the first repeats number 15
        // with a new reference, the second repeats reference 7 on the same day with a new number.
        const QVariantList row = bill_save::dsaleRow(sampleBill("15", "99"), 15, "99", sampleStamp());
        QVERIFY_THROWS_EXCEPTION(DbError, rows::insert(*db, "DSALE", row));
        const QVariantList sameReference = bill_save::dsaleRow(sampleBill("16", "7"), 16, "7", sampleStamp());
        QVERIFY_THROWS_EXCEPTION(DbError, rows::insert(*db, "DSALE", sameReference));
    }

    // Another desk stores bill 15 while this one is saving it: the bill gives
    // way to the next free number and says so.
    void aNumberTakenDuringTheSaveGivesWay_data() { PATHLAB_ENGINE_ROWS() }
    void aNumberTakenDuringTheSaveGivesWay()
    {
        QFETCH(QString, engine);
        // Two connections must reach the same database, so the test asks for a location and opens
        // it itself. The inner scope closes the preparing connection before the desks begin.
        const QString location = test_databases::freshLocation(engine);
        {
            Database db(location, "prepare", true);
            schema::create(db);
        }
        Database db(location, "this desk");
        bill_save::Outcome outcome;
        const QString otherDeskFailure = desks::whileAnotherDeskWrites(
            location,
            [](Database &other) {
                // The other desk uses reference 70, so only the bill number clashes and a single
                // notice is expected.
                rows::insert(other, "DSALE", bill_save::dsaleRow(sampleBill("15", "70"), 15, "70", sampleStamp()));
            },
            [&] { outcome = saveNew(db, sampleBill("15", "7")); });
        // The other desk's failure is checked first, since without its row there would be no clash
        // to test.
        QVERIFY2(otherDeskFailure.isEmpty(), qPrintable(otherDeskFailure));
        QCOMPARE(outcome.billNumber, qint64(16));
        QCOMPARE(outcome.notices, QStringList{"BILL NO 15 IS ALREADY TAKEN: THE BILL IS SAVED AS BILL NO 16"});
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM SALES WHERE BILL_NO = 16").toInt(), 2);
        QCOMPARE(db.scalar("SELECT DREF FROM DSALE WHERE BILL_NO = 15").toString(), QStringLiteral("70"));
    }

    // Two desks save at the same moment, each on its own connection: every
    // bill gets a number of its own and keeps all its lines.
    void twoDesksNeverShareANumber_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("atSave");
        for (const QString &engine : test_databases::engines()) {
            QTest::newRow(qPrintable(engine + ": numbered at the desk")) << engine << false;
            QTest::newRow(qPrintable(engine + ": numbered at the save")) << engine << true;
        }
    }
    // Each desk saves 12 bills in its own thread. Checks are left to the test's own thread,
    // because a QVERIFY inside the lambda would return only from the lambda.
    void twoDesksNeverShareANumber()
    {
        QFETCH(QString, engine);
        QFETCH(bool, atSave);
        const QString location = test_databases::freshLocation(engine);
        {
            Database db(location, "prepare", true);
            schema::create(db);
        }
        constexpr int billsPerDesk = 12;
        QStringList failures;
        // Both threads may append to failures, so the list is changed only under this lock.
        QMutex failuresLock;
        auto desk = [&](const QString &name) {
            try {
                // The connection is opened inside the thread and stays with it, so the desks share
                // the database but no Database object.
                Database db(location, name);
                bill_save::Numbering numbering;
                numbering.atSave = atSave;
                for (int i = 0; i < billsPerDesk; ++i) {
                    // Both desks propose the same next numbers, as two screens opened together do.
                    const QString proposed = QString::number(bill_numbering::nextBillNumber(db));
                    // The proposals are read before the save begins, so the other desk can take
                    // them in between. The save has to settle that, by moving on or, with atSave,
                    // by numbering the bill itself.
                    const QString reference = QString::number(bill_numbering::nextReference(db, false, {}));
                    bill_save::Bill bill = sampleBill(proposed, reference);
                    bill.header.name = name;
                    const bill_save::Outcome outcome = bill_save::save(db, bill, sampleStamp(), numbering);
                    // A refusal is only a value in the outcome. Throwing it stops this desk and
                    // leaves an entry in failures, where it would otherwise show up merely as a
                    // missing bill.
                    if (outcome.refusal)
                        throw DbError(*outcome.refusal, QString());
                }
            } catch (const DbError &error) {
                QMutexLocker lock(&failuresLock);
                failures << error.detail();
            }
        };
        QThread *first = QThread::create(desk, QStringLiteral("DESK ONE"));
        QThread *second = QThread::create(desk, QStringLiteral("DESK TWO"));
        first->start();
        second->start();
        // Both threads must have ended before failures is read without the lock and before the
        // bills are counted.
        QVERIFY(first->wait(120000));
        QVERIFY(second->wait(120000));
        delete first;
        delete second;
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n")));

        Database db(location, "check");
        // Two desks with 12 bills make 24, and 24 distinct numbers and references show that none
        // is shared. With two lines on each bill, SALES must hold 48 rows.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM DSALE").toInt(), 2 * billsPerDesk);
        QCOMPARE(db.scalar("SELECT COUNT(DISTINCT BILL_NO) FROM DSALE").toInt(), 2 * billsPerDesk);
        QCOMPARE(db.scalar("SELECT COUNT(DISTINCT DREF) FROM DSALE").toInt(), 2 * billsPerDesk);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM SALES").toInt(), 2 * 2 * billsPerDesk);
        // Each bill's lines carry its own patient.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM SALES s JOIN DSALE d ON d.BILL_NO = s.BILL_NO "
                           "WHERE s.WT_NAME <> d.name OR s.DREF <> d.DREF")
                     .toInt(),
                 0);
        // Distinct numbers from 1 with a highest of 24 leave no gaps, so a bill that had to give
        // way took the next free number and skipped none.
        QCOMPARE(db.scalar("SELECT MAX(BILL_NO) FROM DSALE").toLongLong(), qint64(2 * billsPerDesk));
    }
};

// The moc include has to follow the class, because Q_OBJECT stands in a .cpp file and the code moc
// makes for it needs the full declaration.
PATHLAB_TEST(BillSaveTest)
#include "bill_save_test.moc"
