#include "billing/bill/bill_cancel.h"
#include "billing/bill/bill_delete.h"
#include "billing/bill/bill_save.h"
#include "billing/bill/shown_bill.h"
#include "billing/dues/dues_receipt.h"
#include "billing/sample_bill.h"
#include "data/database.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QSqlRecord>
#include <QTest>

Q_DECLARE_METATYPE(shown_bill::View)

namespace {

const QDate March5(2024, 3, 5);
const QDate March6(2024, 3, 6);
const QDate March7(2024, 3, 7);

// Bills 15 (5 March) and 16 (6 March) under the one reference 12, each
// RAVI O'BRIEN's two lines, 54 of 1005 still due.
void storeTwoBills(Database &db)
{
    QVERIFY(!saveNew(db, sampleBill("15", "12", March5), true).refusal);
    QVERIFY(!saveNew(db, sampleBill("16", "12", March6), true).refusal);
}

// What another desk does to bill 15 after this desk loaded it.
void change(const QString &location, const QString &what)
{
    Database otherDesk(location, QStringLiteral("other desk"));
    if (what == QLatin1String("patient")) {
        otherDesk.exec("UPDATE SALES SET WT_NAME = 'ASHA RAO' WHERE BILL_NO = 15");
    } else if (what == QLatin1String("age")) {
        otherDesk.exec("UPDATE SALES SET AGE = '26' WHERE BILL_NO = 15");
    } else if (what == QLatin1String("sex")) {
        otherDesk.exec("UPDATE SALES SET SEX = 'Yrs./F' WHERE BILL_NO = 15");
    } else if (what == QLatin1String("title")) {
        otherDesk.exec("UPDATE SALES SET S_NAME = 'Master ' WHERE BILL_NO = 15");
    } else if (what == QLatin1String("doctor")) {
        otherDesk.exec("UPDATE SALES SET DR_NAME = 'Dr. SEN' WHERE BILL_NO = 15");
    } else if (what == QLatin1String("one line's patient")) {
        otherDesk.exec("UPDATE SALES SET WT_NAME = 'ASHA RAO' WHERE BILL_NO = 15 AND SL = 2");
    } else if (what == QLatin1String("date")) {
        otherDesk.exec("UPDATE SALES SET BILL_DT = '2024-03-06' WHERE BILL_NO = 15");
    } else if (what == QLatin1String("reference")) {
        otherDesk.exec("UPDATE SALES SET DREF = '13' WHERE BILL_NO = 15");
    } else if (what == QLatin1String("gone")) {
        otherDesk.exec("DELETE FROM SALES WHERE BILL_NO = 15");
        otherDesk.exec("DELETE FROM DSALE WHERE BILL_NO = 15");
    } else if (what == QLatin1String("billed anew")) {
        // The same patient and reference under the number, on another day.
        otherDesk.exec("DELETE FROM SALES WHERE BILL_NO = 15");
        otherDesk.exec("DELETE FROM DSALE WHERE BILL_NO = 15");
        QVERIFY(!saveNew(otherDesk, sampleBill("15", "12", March7), true).refusal);
    } else if (what == QLatin1String("test struck")) {
        otherDesk.exec("DELETE FROM SALES WHERE BILL_NO = 15 AND SL = 2");
    } else if (what == QLatin1String("test added")) {
        otherDesk.exec("INSERT INTO SALES (BILL_NO, BILL_DT, WT_NAME, SL, ITEM, QTY, RATE, AMOUNT, TS_CODE, DREF, S_NAME, "
                       "AGE, SEX) SELECT BILL_NO, BILL_DT, WT_NAME, 3, 'ESR', 1, 100, 100, '103', DREF, S_NAME, AGE, SEX "
                       "FROM SALES WHERE BILL_NO = 15 AND SL = 1");
    } else if (what == QLatin1String("payment recorded")) {
        otherDesk.exec("UPDATE SALES SET PAYMENT = 954, DUE_AMT = 0 WHERE BILL_NO = 15");
    } else if (what == QLatin1String("discount changed")) {
        otherDesk.exec("UPDATE SALES SET DISCP = 150, DISCOUNT = 150, DUE_AMT = 5 WHERE BILL_NO = 15");
    } else if (what == QLatin1String("receipt recorded")) {
        QVERIFY(dues_receipt::record(otherDesk, 15, 54, March7));
    } else if (what == QLatin1String("printed")) {
        otherDesk.exec("UPDATE SALES SET RPT_REM = 'PRINTED' WHERE BILL_NO = 15");
    } else if (what == QLatin1String("cancelled")) {
        QVERIFY(!bill_cancel::cancel(otherDesk, shownBill(otherDesk, 15), bill_cancel::Marking::RemarkOnly));
    } else {
        QCOMPARE(what, QStringLiteral("nothing"));
    }
}

// The edit windows' save of bill 15 as shown, its payment raised.
std::optional<QString> rewrite(Database &db, const std::optional<shown_bill::Identity> &shown)
{
    bill_save::Bill bill = sampleBill("15", "12", March5);
    bill.header.paid = QStringLiteral("950");
    bill.shown = shown;
    bill_save::Numbering numbering;
    numbering.referencePerDay = true;
    numbering.replacing = 15;
    return bill_save::save(db, bill, sampleStamp(), numbering).refusal;
}

// A save on bill 15 as shown, by its kind; the message refusing it, if any.
std::optional<QString> saveOn(Database &db, const QString &kind, const shown_bill::Identity &shown)
{
    if (kind == QLatin1String("dues receipt"))
        return dues_receipt::record(db, shown, 20, QDate(2024, 3, 9)).refusal;
    if (kind == QLatin1String("bill edit"))
        return rewrite(db, shown);
    if (kind == QLatin1String("cancel"))
        return bill_cancel::cancel(db, shown, bill_cancel::Marking::RemarkAndAmounts);
    if (kind == QLatin1String("cancel window")) {
        const QString told = bill_cancel::cancelRemarkOnly(db, shown);
        return told == QLatin1String("BILL IS CANCELLED SUCCESSFULY") ? std::nullopt : std::optional(told);
    }
    return bill_delete::deleteBill(db, shown);
}

// What a save of that kind that went on left on bill 15.
bool doneOn(Database &db, const QString &kind)
{
    if (kind == QLatin1String("dues receipt"))
        return db.scalar("SELECT COUNT(*) FROM RECEIVE WHERE DREC_NO = 15 AND DUES_RECE = 20").toInt() == 1;
    if (kind == QLatin1String("bill edit"))
        return db.scalar("SELECT MIN(PAYMENT) FROM SALES WHERE BILL_NO = 15").toDouble() == 950.0;
    if (kind.startsWith(QLatin1String("cancel")))
        return bill_cancel::isCancelled(db, 15);
    return db.scalar("SELECT COUNT(*) FROM SALES WHERE BILL_NO = 15").toInt() == 0;
}

} // namespace

// Every save that acts on a bill a window found by its number acts only
// while the number still names the bill shown: same reference, date and
// patient (title, name, age and sex) on every line, and the same lines,
// figures and receipts where the window took them (the billing windows take
// the whole bill). A bill another desk changed, removed or billed anew under
// the number, or one a restore replaced, is refused with a message and
// nothing is stored; a cancelled bill takes no receipt and no rewrite, which
// would undo its cancel.
class ShownBillTest : public QObject
{
    Q_OBJECT
private slots:
    void aSaveActsOnlyOnTheBillShown_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refusal"); // empty: the save goes on
        const QString changed = shown_bill::changedMessage();
        for (const QString &engine : test_databases::engines())
            for (const char *kind : {"dues receipt", "bill edit", "cancel", "cancel window", "delete"}) {
                const bool refusesCancelled = QByteArray(kind) == "dues receipt" || QByteArray(kind) == "bill edit";
                for (const char *change :
                     {"patient", "age", "sex", "title", "one line's patient", "date", "reference", "gone", "billed anew",
                      "doctor", "test struck", "test added", "payment recorded", "discount changed", "receipt recorded"})
                    QTest::addRow("%s, %s, %s", qPrintable(engine), kind, change)
                        << engine << kind << change << changed;
                const QString cancelled = refusesCancelled ? bill_cancel::cancelledMessage() : QString();
                QTest::addRow("%s, %s, cancelled", qPrintable(engine), kind) << engine << kind << "cancelled" << cancelled;
                QTest::addRow("%s, %s, nothing", qPrintable(engine), kind) << engine << kind << "nothing" << QString();
                // A report printed marks the bill's lines, which no window works from.
                QTest::addRow("%s, %s, printed", qPrintable(engine), kind) << engine << kind << "printed" << QString();
            }
    }
    void aSaveActsOnlyOnTheBillShown()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        auto db = test_databases::freshWithSchema(engine);
        storeTwoBills(*db);
        const shown_bill::Identity shown = shownBill(*db, 15);
        QCOMPARE(shown.reference, QStringLiteral("12"));
        QCOMPARE(shown.date, March5);
        QCOMPARE(shown.name, QStringLiteral("RAVI O'BRIEN"));
        QCOMPARE((QStringList{shown.title, shown.age, shown.ageSex}), (QStringList{"Mr. ", "25", "Yrs./M"}));
        ::change(db->location(), change);
        const QStringList before = storedBillRows(*db);

        const std::optional<QString> refused = saveOn(*db, kind, shown);
        QVERIFY(!db->inTransaction());
        QCOMPARE(refused.value_or(QString()), refusal);
        if (refused)
            QCOMPARE(storedBillRows(*db), before);
        else
            QVERIFY(doneOn(*db, kind));
        // The other bill under the reference is never touched.
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM SALES WHERE BILL_NO = 16 AND RPT_REM = ' ' AND AMOUNT > 0").toInt(),
                 2);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM RECEIVE WHERE DREC_NO = 16").toInt(), 0);
    }

    // Whether a window may leave the bill it shows as it is when it is named
    // again: while it is stored as shown, as far as its view of the bill
    // goes, cancelled or not as it was shown; a window that shows cancelled
    // and other bills alike looks at the bill alone. The bill as stored under
    // its number is the one read anew, in the view asked for; the view a
    // window takes from its own read of the lines, in whatever order, is the
    // one read anew.
    void aBillStandsWhileStoredAsShown_data()
    {
        using V = shown_bill::View;
        QTest::addColumn<QString>("engine");
        QTest::addColumn<V>("view");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("standsNotCancelled"); // shown as a bill not cancelled
        QTest::addColumn<bool>("standsCancelled");    // shown as a cancelled bill
        QTest::addColumn<bool>("standsAlike");        // shown by a window that takes both alike
        const std::pair<const char *, V> views[] = {{"tests", V::Tests}, {"report", V::Report}, {"whole", V::Whole}};
        for (const QString &engine : test_databases::engines())
            for (const auto &[name, view] : views) {
                auto row = [&](const char *change, bool notCancelled, bool cancelled, bool alike) {
                    QTest::addRow("%s, %s, %s", qPrintable(engine), name, change)
                        << engine << view << change << notCancelled << cancelled << alike;
                };
                row("nothing", true, false, true);
                row("printed", true, false, true);
                for (const char *change : {"patient", "age", "date", "gone", "billed anew", "test struck", "test added"})
                    row(change, false, false, false);
                // The due, and what it is worked out from, only where the window shows it.
                const bool due = view != V::Tests;
                row("receipt recorded", !due, false, !due);
                row("payment recorded", !due, false, !due);
                row("discount changed", !due, false, !due);
                row("doctor", view != V::Whole, false, view != V::Whole);
                row("cancelled", false, true, true); // the mark alone: no window works from it
            }
    }
    void aBillStandsWhileStoredAsShown()
    {
        QFETCH(QString, engine);
        QFETCH(shown_bill::View, view);
        QFETCH(QString, change);
        auto db = test_databases::freshWithSchema(engine);
        storeTwoBills(*db);
        const std::optional<shown_bill::Identity> shown = shown_bill::stored(*db, 15, view);
        QVERIFY(shown && shown->contents);
        QCOMPARE(shown->contents->lines.size(), 2);
        QCOMPARE(shown->contents->receipts, (shown_bill::Receipts{}));
        // A window's own read of the lines, last line first, takes the same view.
        const QStringList columns{"ITEM", "DUE_AMT", "SL", "BILL_NO", "TS_TYPE", "DLINE", "GS_CODE", "T_CODE",
                                  "TS_CODE", "TEST_GROUP_CODE"};
        if (view != shown_bill::View::Whole) {
            shown_bill::Taking taking(view, columns);
            db->eachRow(QStringLiteral("SELECT %1 FROM SALES WHERE BILL_NO = 15 ORDER BY SL DESC").arg(columns.join(", ")),
                        {}, [&](const Database::Row &line) { taking.add(line); });
            QVERIFY(taking.contents() == *shown->contents);
        } else {
            QVERIFY(shown == shownBill(*db, 15));
        }
        ::change(db->location(), change);
        QTEST(shown_bill::standsAsShown(*db, *shown, false), "standsNotCancelled");
        QTEST(shown_bill::standsAsShown(*db, *shown, true), "standsCancelled");
        QTEST(shown_bill::standsAsShown(*db, *shown), "standsAlike");
        const std::optional<shown_bill::Identity> now = shown_bill::stored(*db, 15, view);
        QCOMPARE(now.has_value(), change != QLatin1String("gone"));
        if (now && change == QLatin1String("age"))
            QCOMPARE(now->age, QStringLiteral("26"));
        if (now && view == shown_bill::View::Whole && change == QLatin1String("receipt recorded"))
            QCOMPARE(now->contents->receipts, (shown_bill::Receipts{1, 54}));
    }

    // The storage keeps the cancel mark even when the rewrite is asked for
    // without a bill on a screen: a cancelled bill is not stored again.
    void aRewriteNeverUndoesACancel_data() { PATHLAB_ENGINE_ROWS() }
    void aRewriteNeverUndoesACancel()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        storeTwoBills(*db);
        QVERIFY(!bill_cancel::cancel(*db, shownBill(*db, 15), bill_cancel::Marking::RemarkAndAmounts));
        const QStringList before = storedBillRows(*db);
        QCOMPARE(rewrite(*db, std::nullopt).value_or(QString()), bill_cancel::cancelledMessage());
        QCOMPARE(storedBillRows(*db), before);
        QVERIFY(bill_cancel::isCancelled(*db, 15));
        QVERIFY(!bill_cancel::isCancelled(*db, 16));
        // A bill not cancelled is rewritten as before.
        QVERIFY(!bill_cancel::cancel(*db, shownBill(*db, 15), bill_cancel::Marking::RemarkOnly));
        db->exec("UPDATE SALES SET RPT_REM = ' ' WHERE BILL_NO = 15 AND SL = 1");
        QVERIFY(!bill_cancel::isCancelled(*db, 15)); // one line left unmarked: not a cancelled bill
        QVERIFY(!rewrite(*db, std::nullopt));
        QCOMPARE(db->scalar("SELECT MAX(PAYMENT) FROM SALES WHERE BILL_NO = 15").toDouble(), 950.0);
    }

    // A receipt recorded by bill number (no bill on a screen) is refused on
    // a cancelled bill too: nothing is collected on it.
    void noCollectionOnACancelledBill_data() { PATHLAB_ENGINE_ROWS() }
    void noCollectionOnACancelledBill()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        storeTwoBills(*db);
        QVERIFY(dues_receipt::record(*db, 15, 10, QDate(2024, 3, 8)));
        QVERIFY(!bill_cancel::cancel(*db, shownBill(*db, 15), bill_cancel::Marking::RemarkOnly));
        const QStringList before = storedBillRows(*db);
        QVERIFY(!dues_receipt::record(*db, 15, 20, QDate(2024, 3, 9)));
        QCOMPARE(storedBillRows(*db), before);
        QVERIFY(dues_receipt::record(*db, 16, 20, QDate(2024, 3, 9)));
    }
};

PATHLAB_TEST(ShownBillTest)
#include "shown_bill_test.moc"
