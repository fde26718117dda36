#include "billing/bill/shown_bill.h"
#include "purchase/bills/item_grid.h"
#include "purchase/bills/purchase_bills.h"
#include "purchase/bills/purchase_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

using namespace purchase_lines;

// Two desks on one purchase bill: desk B loaded it, desk A changed it
// meanwhile; B's save or DELETE then stores or deletes nothing and says so,
// and B's next leaving of the number box shows the bill as it now stands.
class FrmpurDesksTest : public QObject
{
    Q_OBJECT

    // Bills 1 and 2 of SHARMA TRADERS; bill 2 buys 2 of ACID at 8.5.
    static void storeTwoBills(Database &db)
    {
        purchase_bills::Bill bill;
        bill.header = {QDate(2024, 3, 5), QTime(9, 0), "SHARMA TRADERS", 3700, 0, 0, 0, 0, 37};
        bill.lines = {Line{"ALUM", "3", "12.35", "37", "KG"}};
        purchase_bills::save(db, 1, std::nullopt, bill);
        bill.header.grossPaise = 1700;
        bill.header.net = 17;
        bill.lines = {Line{"ACID", "2", "8.5", "17", "LTR"}};
        purchase_bills::save(db, 2, std::nullopt, bill);
    }

    // The number typed over the number box and the box left with Tab: the bill under it is loaded.
    static void loadBill(PurchaseSession &s, const QString &number)
    {
        replaceText(s.window().txtkot, number);
        leaveNumberBox(s);
    }

    static void leaveNumberBox(PurchaseSession &s)
    {
        s.focus(s.window().txtkot);
        QTest::keyClick(s.window().txtkot, Qt::Key_Tab);
        PurchaseSession::settle();
    }

    // Every stored row of both tables, as text.
    static QStringList storedRows(Database &db)
    {
        QStringList all;
        for (const char *table : {"PUR", "DPUR"})
            for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT * FROM %1 ORDER BY BILL_NO").arg(table))) {
                QStringList values{QLatin1String(table)};
                for (int column = 0; column < row.count(); ++column)
                    values << row.value(column).toString();
                all << values.join(QLatin1Char('|'));
            }
        return all;
    }

    static void deleteWithTheButton(PurchaseSession &s)
    {
        QTest::mouseClick(s.window().Command5, Qt::LeftButton);
    }

private slots:
    // Desks A and B both propose bill 1; B stores it. Leaving A's number box
    // on 1 loads B's bill the first time, whether A types the number over the
    // proposed one or passes through the box, and whether or not A left the
    // box on 1 before B stored it (then typing it again looks anew). A's
    // DELETE then deletes the bill A shows.
    void theBillAnotherDeskStoredUnderTheProposedNumberLoads_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("leftBefore"); // A left the box on 1 before B stored bill 1
        QTest::addColumn<bool>("typed");      // A types 1 over the box's text; else passes through
        for (const QString &engine : test_databases::engines()) {
            const auto row = [&](const char *name, bool leftBefore, bool typed) {
                QTest::addRow("%s, %s", qPrintable(engine), name) << engine << leftBefore << typed;
            };
            row("typed", false, true);
            row("passed through", false, false);
            row("left before, typed again", true, true);
        }
    }
    void theBillAnotherDeskStoredUnderTheProposedNumberLoads()
    {
        QFETCH(QString, engine);
        QFETCH(bool, leftBefore);
        QFETCH(bool, typed);
        PurchaseSession b(engine);
        b.open();
        PurchaseSession a(b);
        a.open();
        QCOMPARE(a.window().txtkot->text(), QStringLiteral("1"));
        QCOMPARE(b.window().txtkot->text(), QStringLiteral("1"));
        if (leftBefore) {
            leaveNumberBox(a);
            QCOMPARE(a.window().KIKAF, qint16(0));
        }

        b.activate();
        b.window().txtname->setText("VERMA & SONS");
        b.typeLine(1, "al", "3");
        b.saveWithEnter();
        QCOMPARE(b.messages().shown, QStringList());
        QCOMPARE(b.db().scalar("SELECT COUNT(*) FROM DPUR WHERE BILL_NO = 1").toInt(), 1);

        a.activate();
        if (typed)
            loadBill(a, "1");
        else
            leaveNumberBox(a);
        QTRY_COMPARE(a.window().KIKAF, qint16(1));
        QCOMPARE(a.cells(1), (QStringList{"ALUM", "3", "12.35", "37", "KG"}));
        QCOMPARE(a.window().txtname->text(), QStringLiteral("VERMA & SONS"));

        deleteWithTheButton(a);
        QCOMPARE(a.messages().shown, QStringList{"PURCHASE BILL HASBEEN DELETED SUCCESSFULLY"});
        QCOMPARE(storedRows(a.db()), QStringList());
    }

    // A left the number box on 1 before desk B stored bill 1 and shows no
    // stored bill: A's DELETE deletes nothing of B's and says why, without
    // speaking of a bill loaded; the number typed again loads B's bill.
    void deleteOfABillNeverShownDeletesNothing_data() { PATHLAB_ENGINE_ROWS() }
    void deleteOfABillNeverShownDeletesNothing()
    {
        QFETCH(QString, engine);
        PurchaseSession b(engine);
        b.open();
        PurchaseSession a(b);
        a.open();
        leaveNumberBox(a);
        b.activate();
        b.typeLine(1, "al", "3");
        b.saveWithEnter();
        const QStringList stored = storedRows(b.db());
        QCOMPARE(stored.size(), 2);

        a.activate();
        deleteWithTheButton(a);
        QCOMPARE(a.messages().shown, QStringList{"PURCHASE BILL NO 1 WAS SAVED ON ANOTHER DESK AND IS NOT THE ONE ON THE "
                                                 "SCREEN: NOTHING WAS DELETED. TYPE ITS NUMBER TO LOAD IT."});
        QCOMPARE(storedRows(a.db()), stored);
        QTRY_VERIFY(a.window().txtkot->hasFocus());
        QTest::keyClicks(a.window().txtkot, "1"); // over the number, selected
        QTest::keyClick(a.window().txtkot, Qt::Key_Tab);
        QTRY_COMPARE(a.window().KIKAF, qint16(1));
        QCOMPARE(a.cells(1).first(), QStringLiteral("ALUM"));
    }

    void aBillChangedOnAnotherDeskIsNeverOverwritten_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("deskA");    // what desk A does to bill 2 meanwhile
        QTest::addColumn<bool>("deleteOnB");   // desk B presses DELETE; else it saves
        QTest::addColumn<QStringList>("line"); // bill 2's line 1 on desk B once it left the number box
        QTest::addColumn<QString>("party");    // and its party
        for (const QString &engine : test_databases::engines())
            for (const bool deleteOnB : {false, true}) {
                const auto row = [&](const char *name) -> QTestData & {
                    return QTest::addRow("%s, %s, %s", qPrintable(engine), name, deleteOnB ? "delete" : "save")
                           << engine << QString::fromLatin1(name) << deleteOnB;
                };
                row("deleted and billed anew") << QStringList{"ACID", "2", "8.5", "17", "LTR"} << "VERMA & SONS";
                row("deleted") << QStringList{"ACID", "5", "8.5", "43", "LTR"} << "SHARMA TRADERS";
                row("changed") << QStringList{"ACID", "4", "8.5", "34", "LTR"} << "SHARMA TRADERS";
            }
    }
    void aBillChangedOnAnotherDeskIsNeverOverwritten()
    {
        QFETCH(QString, deskA);
        QFETCH(QString, engine);
        QFETCH(bool, deleteOnB);
        QFETCH(QStringList, line);
        QFETCH(QString, party);
        PurchaseSession b(engine);
        storeTwoBills(b.db());
        b.open();
        loadBill(b, "2");
        QTRY_COMPARE(b.window().KIKAF, qint16(1));
        b.toCell(1, 2);
        b.enterCell("5");
        const QStringList onB = b.cells(1);
        QCOMPARE(onB, (QStringList{"ACID", "5", "8.5", "43", "LTR"}));

        PurchaseSession a(b);
        a.open();
        loadBill(a, "2");
        QTRY_COMPARE(a.window().KIKAF, qint16(1));
        if (deskA.startsWith("deleted")) {
            deleteWithTheButton(a);
            QCOMPARE(a.messages().shown, QStringList{"PURCHASE BILL HASBEEN DELETED SUCCESSFULLY"});
            QCOMPARE(a.window().txtkot->text(), QStringLiteral("2")); // the number offered again
        }
        if (deskA == "deleted and billed anew")
            a.window().txtname->setText("VERMA & SONS");
        if (deskA == "changed") {
            a.toCell(1, 2);
            a.enterCell("4");
        }
        if (deskA != "deleted")
            a.saveWithEnter();
        QCOMPARE(a.messages().shown.size(), deskA.startsWith("deleted") ? 1 : 0);
        const QStringList afterDeskA = storedRows(b.db());

        b.activate();
        if (deleteOnB)
            deleteWithTheButton(b);
        else
            b.saveWithEnter();
        QCOMPARE(b.messages().shown, QStringList{shown_bill::changedMessage()});
        QCOMPARE(storedRows(b.db()), afterDeskA);
        QCOMPARE(b.cells(1), onB);
        QTRY_VERIFY(b.window().txtkot->hasFocus());

        // Leaving the number box shows bill 2 as it now stands; a bill no
        // longer stored leaves desk B's lines on the screen.
        leaveNumberBox(b);
        QTRY_COMPARE(b.cells(1), line);
        QCOMPARE(b.window().txtname->text(), party);
        QCOMPARE(b.window().KIKAF, qint16(deskA == "deleted" ? 0 : 1));

        // Now the save or the delete acts on what desk B shows.
        if (deleteOnB) {
            deleteWithTheButton(b);
            QCOMPARE(b.messages().shown.last(), deskA == "deleted" ? QStringLiteral("PURCHASE BILL NO 2 IS NOT FOUND")
                                                                   : QStringLiteral("PURCHASE BILL HASBEEN DELETED SUCCESSFULLY"));
            QCOMPARE(b.db().scalar("SELECT COUNT(*) FROM PUR WHERE BILL_NO = 2").toInt(), 0);
        } else {
            b.saveWithEnter();
            QCOMPARE(b.messages().shown.size(), 1);
            QCOMPARE(b.db().scalar("SELECT QTY FROM PUR WHERE BILL_NO = 2").toString(), line.at(1));
            QCOMPARE(b.db().scalar("SELECT WT_NAME FROM DPUR WHERE BILL_NO = 2").toString(), party);
        }
        QCOMPARE(b.db().scalar("SELECT COUNT(*) FROM PUR WHERE BILL_NO = 1").toInt(), 1);
    }
};

PATHLAB_TEST(FrmpurDesksTest)
#include "frmpur_desks_test.moc"
