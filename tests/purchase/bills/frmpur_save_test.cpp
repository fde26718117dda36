#include "common/dates.h"
#include "data/rows.h"
#include "masters/windows/frmrma.h"
#include "purchase/bills/item_grid.h"
#include "purchase/bills/purchase_totals.h"
#include "purchase/bills/purchase_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "support/typed_dates.h"
#include "ui/grid_cell_editor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// Enter in "GST %" stores the bill: what is checked first, what is stored,
// a loaded bill stored in its place, failures, and the delete.
class FrmpurSaveTest : public QObject
{
    Q_OBJECT

    static int count(PurchaseSession &s, const QString &table)
    {
        return s.db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }

    // No bill line and no bill stored.
    static void nothingStored(PurchaseSession &s)
    {
        QCOMPARE(count(s, "PUR"), 0);
        QCOMPARE(count(s, "DPUR"), 0);
    }

private slots:
    // Nothing is stored from a bill that fails its checks; the window keeps it.
    void aBillIsCheckedFirst_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        QTest::newRow("no number") << "" << "05-03-2024" << "BILL NO IS NOT CORRECT";
        QTest::newRow("number 0") << "0" << "05-03-2024" << "BILL NO IS NOT CORRECT";
        QTest::newRow("letters") << "12abc" << "05-03-2024" << "BILL NO IS NOT CORRECT";
        QTest::newRow("no date") << "1" << "" << "DATE IS NOT CORRECT";
        QTest::newRow("no such day") << "1" << "31-02-2024" << "DATE IS NOT CORRECT";
    }
    void aBillIsCheckedFirst()
    {
        QFETCH(QString, number);
        QFETCH(QString, date);
        QFETCH(QString, message);
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        s.typeLine(1, "al", "3");
        w.txtkot->setText(number);
        w.txtdt->setText(date);
        s.saveWithEnter();
        QCOMPARE(s.messages().shown, QStringList{message});
        nothingStored(s);
        QCOMPARE(s.cells(1).first(), QStringLiteral("ALUM"));
        QVERIFY((message == "DATE IS NOT CORRECT" ? w.txtdt : w.txtkot)->hasFocus());
    }

    // The date typed into the date box is the date the bill is stored on;
    // else nothing is stored and the focus goes back to the box.
    void aBillIsStoredOnTheDateTyped_data() { typed_dates::addRows(typed_dates::Box::Plain, true); }
    void aBillIsStoredOnTheDateTyped()
    {
        const auto [engine, typed, date, farYear] = typed_dates::fetch();
        PurchaseSession s(engine);
        s.open();
        FRMPUR &w = s.window();
        s.typeLine(1, "al", "3");
        typed_dates::type(w.txtdt, typed);
        s.saveWithEnter();
        if (!date.isValid()) {
            QCOMPARE(s.messages().shown, QStringList{typed_dates::refusal(QStringLiteral("PURCHASE BILL DATE"), farYear)});
            nothingStored(s);
            QVERIFY(w.txtdt->hasFocus());
            return;
        }
        QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
        QCOMPARE(dates::fromIso(s.db().scalar("SELECT BILL_DT FROM PUR").toString()), std::optional<QDate>(date));
    }

    // A grid without any amount stores nothing and says so, a stored bill included.
    void aBillWithoutAmountsIsNotStored()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        s.typeLine(1, "al", "3");
        s.saveWithEnter();
        QCOMPARE(count(s, "PUR"), 1);
        replaceText(w.txtkot, "1");
        QTest::keyClick(w.txtkot, Qt::Key_Tab);
        QTRY_COMPARE(s.cells(1).first(), QStringLiteral("ALUM"));
        s.focus(w.MF2);
        w.items().cells().setCurrentCell(1, 4);
        s.enterCell("0");
        s.saveWithEnter();
        QCOMPARE(s.messages().shown, QStringList{"NO ITEM WITH AN AMOUNT: NOTHING IS SAVED"});
        QCOMPARE(count(s, "PUR"), 1);
        QCOMPARE(s.db().scalar("SELECT AMOUNT FROM PUR").toDouble(), 37.0);
        QCOMPARE(w.txtkot->text(), QStringLiteral("1"));
    }

    // Every line with an amount is stored: 100, 0 and 50 give two lines and 150.
    void linesWithoutAmountArePassedOver()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        GridCellEditor &cells = w.items().cells();
        s.typeLine(1, "al", "1");
        s.typeLine(2, "", "1");
        s.typeLine(3, "b", "1");
        for (const auto &[row, amount] : {std::pair{1, "100"}, std::pair{2, "0"}, std::pair{3, "50"}}) {
            s.focus(w.MF2);
            cells.setCurrentCell(row, 4);
            s.enterCell(amount);
        }
        s.focus(w.MF2);
        cells.setCurrentCell(3, 5);
        QTest::keyClick(w.MF2, Qt::Key_Return);
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("150"));
        s.saveWithEnter();
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM PUR WHERE BILL_NO = 1").toInt(), 2);
        QCOMPARE(s.db().scalar("SELECT ITEM FROM PUR WHERE SL = 2").toString(), QStringLiteral("BORAX"));
        QCOMPARE(s.db().scalar("SELECT GROSS FROM DPUR").toDouble(), 150.0);
        QCOMPARE(s.db().scalar("SELECT NET_AMOUNT FROM DPUR").toDouble(), 177.0);
    }

    // The figures stored are those of the lines stored, even when an amount was typed after the last total.
    void theStoredFiguresAreThoseOfTheStoredLines()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        s.typeLine(1, "al", "3");
        s.focus(w.MF2);
        w.items().cells().setCurrentCell(1, 4);
        s.enterCell("40");
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("37"));
        s.saveWithEnter();
        QCOMPARE(s.db().scalar("SELECT GROSS FROM DPUR").toDouble(), 40.0);
        QCOMPARE(s.db().scalar("SELECT SV_AMT FROM DPUR").toDouble(), 7.0);
        QCOMPARE(s.db().scalar("SELECT NET_AMOUNT FROM DPUR").toDouble(), 47.0);
    }

    // The reset after a save empties every line, those below a gap too.
    void theResetEmptiesEveryLine()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        for (int row : {1, 2, 3})
            s.typeLine(row, "al", "1");
        w.items().cells().setText(5, 1, "ACID");
        w.items().cells().setText(5, 4, "8.5");
        s.saveWithEnter();
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM PUR").toInt(), 4);
        for (int row : {1, 4, 5})
            QCOMPARE(s.cells(row), QStringList(5, QString()));
        // Leaving "GST %" works the figures out once more, on the empty bill.
        QCOMPARE(w.txtdisp->text(), QStringLiteral("0"));
        QCOMPARE(w.lbldisamt->text(), QStringLiteral(".00"));
    }

    // A loaded bill is stored again in its place, with the time of that save.
    void aLoadedBillIsReplacedInPlace_data() { PATHLAB_ENGINE_ROWS() }
    void aLoadedBillIsReplacedInPlace()
    {
        QFETCH(QString, engine);
        PurchaseSession s(engine);
        s.open();
        FRMPUR &w = s.window();
        s.typeLine(1, "al", "1");
        s.typeLine(2, "al", "2");
        s.typeLine(3, "", "3");
        s.saveWithEnter();
        s.typeLine(1, "b", "1");
        s.focus(w.MF2);
        w.items().cells().setCurrentCell(1, 4);
        s.enterCell("5");
        s.saveWithEnter();
        QCOMPARE(w.txtkot->text(), QStringLiteral("3"));

        // A bill of 3 lines loaded over 5 shown leaves its 3 lines.
        for (int row = 1; row <= 5; ++row)
            w.items().cells().setText(row, 1, "OLD");
        replaceText(w.txtkot, "1");
        QTest::keyClick(w.txtkot, Qt::Key_Return);
        QTRY_COMPARE(s.cells(3), (QStringList{"ACID", "3", "8.5", "26", "LTR"}));
        QCOMPARE(s.cells(4), QStringList(5, QString()));
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("63.00"));

        s.focus(w.MF2);
        w.items().cells().setCurrentCell(2, 1);
        QTest::keyClick(w.MF2, Qt::Key_F7);
        s.saveWithEnter();
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM PUR WHERE BILL_NO = 1").toInt(), 2);
        QCOMPARE(s.db().scalar("SELECT ITEM FROM PUR WHERE BILL_NO = 1 AND SL = 2").toString(), QStringLiteral("ACID"));
        QCOMPARE(s.db().scalar("SELECT GROSS FROM DPUR WHERE BILL_NO = 1").toDouble(), 38.0);
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM DPUR").toInt(), 2);
        QCOMPARE(w.txtkot->text(), QStringLiteral("3"));
        QVERIFY(s.messages().shown.isEmpty());
        // Each save says in the status bar what it stored.
        QCOMPARE(s.messages().notes, (QStringList{"PURCHASE BILL NO 1 SAVED", "PURCHASE BILL NO 2 SAVED",
                                                   "PURCHASE BILL NO 1 SAVED"}));
    }

    // A bill reloaded after the raw material's price was changed in the
    // master sets the price only from a line whose item or rate the person
    // changed: stored again as it was, or with another quantity, it leaves
    // the master's price as it stands.
    void aReloadedBillSetsNoPriceBack_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<double>("price"); // ALUM's after the bill is stored again
        for (const QString &engine : test_databases::engines())
            for (const auto &[edit, price] : {std::pair{"nothing", 45.0}, std::pair{"the quantity", 45.0},
                                              std::pair{"the rate", 11.0}, std::pair{"a line at another rate", 12.0}})
                QTest::addRow("%s, %s", qPrintable(engine), edit) << engine << QString::fromLatin1(edit) << price;
    }
    void aReloadedBillSetsNoPriceBack()
    {
        QFETCH(QString, engine);
        QFETCH(QString, edit);
        QFETCH(double, price);
        PurchaseSession s(engine);
        s.open();
        FRMPUR &w = s.window();
        s.typeLine(1, "al", "2", "10");
        s.saveWithEnter();
        const auto alumPrice = [&] {
            return s.db().scalar("SELECT PRICE FROM SCHEEMR WHERE SG_NAME = 'ALUM'").toDouble();
        };
        QCOMPARE(alumPrice(), 10.0);

        FRMRMA master(*s.context.context);
        master.open();
        QVERIFY(QTest::qWaitForWindowActive(&master, generous_waits::Milliseconds));
        master.TXTCODE->setText("2");
        master.txtname->setText("ALUM");
        master.txtpr->setText("45");
        master.TXTUN->setText("KG");
        master.Command2->click();
        QCOMPARE(s.messages().shown, QStringList{"DATA UPDATED"});
        QCOMPARE(alumPrice(), 45.0);

        s.activate();
        replaceText(w.txtkot, "1");
        QTest::keyClick(w.txtkot, Qt::Key_Tab);
        QTRY_COMPARE(w.KIKAF, qint16(1));
        QCOMPARE(s.cells(1), (QStringList{"ALUM", "2", "10", "20", "KG"}));
        if (edit == "the quantity") {
            s.toCell(1, 2);
            s.enterCell("3");
        } else if (edit == "the rate") {
            s.toCell(1, 3);
            s.enterCell("11");
        } else if (edit == "a line at another rate") {
            s.typeLine(2, "al", "1", "12");
        }
        s.saveWithEnter();
        QCOMPARE(s.messages().shown, QStringList{"DATA UPDATED"});
        QCOMPARE(s.messages().notes.last(), QStringLiteral("PURCHASE BILL NO 1 SAVED"));
        QCOMPARE(alumPrice(), price);
        QCOMPARE(s.db().scalar("SELECT PRICE FROM SCHEEMR WHERE SG_NAME = 'ACID'").toDouble(), 8.5);
    }

    // "acid" typed stores ACID, and the rate typed becomes ACID's price, no other's.
    void theRawMaterialTypedIsStoredWithItsRate()
    {
        PurchaseSession s;
        s.open();
        s.typeLine(1, "acid", "2");
        s.toCell(1, 3);
        s.enterCell("9");
        s.saveWithEnter();
        QCOMPARE(s.db().scalar("SELECT ITEM FROM PUR").toString(), QStringLiteral("ACID"));
        QCOMPARE(s.db().scalar("SELECT AMOUNT FROM PUR").toDouble(), 18.0);
        QCOMPARE(s.db().scalar("SELECT PRICE FROM SCHEEMR WHERE SG_NAME = 'ACID'").toDouble(), 9.0);
        QCOMPARE(s.db().scalar("SELECT PRICE FROM SCHEEMR WHERE SG_NAME = 'ALUM'").toDouble(), 12.35);
    }

    // A reloaded bill shows the percentages it was stored with, whatever the
    // boxes held before; stored again unchanged, none of its figures changes.
    void aReloadedBillKeepsItsFigures_data()
    {
        QTest::addColumn<QString>("gst");
        QTest::addColumn<double>("gstAmount");
        QTest::addColumn<double>("net");
        QTest::newRow("no GST") << "0" << 0.0 << 810.0;
        QTest::newRow("5 %") << "5" << 45.0 << 855.0;
        QTest::newRow("12.5 %") << "12.5" << 112.0 << 922.0;
    }
    void aReloadedBillKeepsItsFigures()
    {
        QFETCH(QString, gst);
        QFETCH(double, gstAmount);
        QFETCH(double, net);
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        s.typeLine(1, "al", "1");
        s.toCell(1, 4);
        s.enterCell("900");
        replaceText(w.txtdisp, "10");
        replaceText(w.TXTTXP, gst);
        QTest::keyClick(w.TXTTXP, Qt::Key_Return);
        PurchaseSession::settle();
        const QString figures = QStringLiteral("SELECT GROSS, DISC_PER, DISCOUNT, SV_AMT, NET_AMOUNT FROM DPUR");
        const QVariantList stored{900.0, 10.0, 90.0, gstAmount, net};
        const auto storedFigures = [&] {
            const auto row = s.db().firstRow(figures);
            QVariantList values;
            for (int i = 0; row && i < row->count(); ++i)
                values << row->value(i).toDouble();
            return values;
        };
        QCOMPARE(storedFigures(), stored);
        QCOMPARE(w.TXTTXP->text(), QStringLiteral("18")); // the next bill starts from the default

        replaceText(w.txtkot, "1");
        QTest::keyClick(w.txtkot, Qt::Key_Tab);
        QTRY_COMPARE(w.KIKAF, qint16(1));
        QCOMPARE(w.txtdisp->text(), QStringLiteral("10"));
        QCOMPARE(w.TXTTXP->text(), gst);
        QCOMPARE(w.LBLNETAMT->text(), purchase_totals::caption(net));
        s.saveWithEnter();
        QCOMPARE(count(s, "DPUR"), 1);
        QCOMPARE(storedFigures(), stored);
        QVERIFY(s.messages().shown.isEmpty());
    }

    // Another desk took the proposed number meanwhile: the bill takes the next free one and the person is told.
    void aNumberTakenMeanwhileGivesWay()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        QCOMPARE(w.txtkot->text(), QStringLiteral("1"));
        s.typeLine(1, "al", "1");
        PurchaseSession::settle(); // the number box left on the proposed number has looked it up
        {
            Database otherDesk(s.db().location(), "other desk");
            rows::insert(otherDesk, "PUR", {1, "2024-03-05", "09:00:00", 1, "OTHER", 1, 0, "ACID", 1.0, 8.5, 8.5, 0.0, "LTR"});
            rows::insert(otherDesk, "DPUR", {1, "2024-03-05", 1, "09:00:00", "OTHER", 8.5, 0.0, 0.0, 0.0, 9.0, 0.0});
        }
        s.saveWithEnter();
        QCOMPARE(s.messages().shown,
                 QStringList{"PURCHASE BILL NO 1 IS ALREADY TAKEN: THE BILL IS SAVED AS BILL NO 2"});
        QVERIFY(s.messages().notes.isEmpty()); // the message says it
        QCOMPARE(s.db().scalar("SELECT WT_NAME FROM DPUR WHERE BILL_NO = 1").toString(), QStringLiteral("OTHER"));
        QCOMPARE(s.db().scalar("SELECT ITEM FROM PUR WHERE BILL_NO = 2").toString(), QStringLiteral("ALUM"));
        QCOMPARE(w.txtkot->text(), QStringLiteral("3"));
    }

    // A rate typed with its thousands grouped is stored whole, as the line's
    // rate and as the raw material's price; one that is no amount is refused
    // in its cell, and the line and the price keep what they had.
    void aTypedRateIsStoredAsRead_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("rate");   // PUR.RATE and SCHEEMR.PRICE of ALUM
        QTest::addColumn<double>("amount"); // PUR.AMOUNT of 2 at that rate
        for (const QString &engine : test_databases::engines()) {
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s, %s", qPrintable(engine), name) << engine;
            };
            row("1,000") << "1,000" << 1000.0 << 2000.0;
            row("2,500.50") << "2,500.50" << 2500.5 << 5001.0;
            row("abc refused") << "abc" << 12.35 << 25.0;
            row("-250 refused") << "-250" << 12.35 << 25.0;
            row("1,5 refused") << "1,5" << 12.35 << 25.0;
        }
    }
    void aTypedRateIsStoredAsRead()
    {
        QFETCH(QString, engine);
        QFETCH(QString, typed);
        QFETCH(double, rate);
        QFETCH(double, amount);
        PurchaseSession s(engine);
        s.open();
        FRMPUR &w = s.window();
        s.typeLine(1, "al", "2");
        s.toCell(1, 3);
        s.enterCell(typed);
        const bool refused = rate == 12.35;
        QCOMPARE(s.messages().shown, refused ? QStringList{"RATE IS NOT CORRECT"} : QStringList());
        if (refused) {
            QTest::keyClick(w.TEXT2, Qt::Key_Escape);
            w.TEXT2->hide();
        }
        s.saveWithEnter();
        QCOMPARE(count(s, "PUR"), 1);
        QCOMPARE(s.db().scalar("SELECT RATE FROM PUR").toDouble(), rate);
        QCOMPARE(s.db().scalar("SELECT AMOUNT FROM PUR").toDouble(), amount);
        QCOMPARE(s.db().scalar("SELECT PRICE FROM SCHEEMR WHERE SG_NAME = 'ALUM'").toDouble(), rate);
    }

    // A raw material typed wrong is put right where it was typed: the name
    // stays in its box after "BARCODE NOT FOUND", and the quantity and rate
    // typed next go to their own cells of the corrected line.
    void aMistypedRawMaterialIsPutRightInItsCell_data() { PATHLAB_ENGINE_ROWS() }
    void aMistypedRawMaterialIsPutRightInItsCell()
    {
        QFETCH(QString, engine);
        PurchaseSession s(engine);
        s.open();
        FRMPUR &w = s.window();
        GridCellEditor &cells = w.items().cells();
        s.toCell(1, 1);
        QTest::keyClicks(w.MF2, "g");
        QTest::keyClicks(w.TEXT2, "x");
        const QString shown = w.TEXT2->text();
        QTest::keyClick(w.TEXT2, Qt::Key_Return);
        QCOMPARE(s.messages().shown, QStringList{"BARCODE NOT FOUND"});
        QVERIFY(w.TEXT2->hasFocus());
        QCOMPARE(w.TEXT2->text(), shown);
        QCOMPARE(cells.currentColumn(), 1);
        QCOMPARE(s.cells(1), QStringList(5, QString()));

        for (int i = 0; i < 3; ++i)
            QTest::keyClick(w.TEXT2, Qt::Key_Backspace);
        QTest::keyClicks(w.TEXT2, "alum");
        QTest::keyClick(w.TEXT2, Qt::Key_Return);
        QCOMPARE(s.cells(1), (QStringList{"ALUM", "1", "12.35", "12.35", "KG"}));
        QCOMPARE(cells.currentColumn(), 2);
        s.enterCell("3");
        s.enterCell("10");
        QCOMPARE(s.cells(1), (QStringList{"ALUM", "3", "10", "30", "KG"}));
        s.saveWithEnter();
        QCOMPARE(s.messages().shown.size(), 1);
        QCOMPARE(count(s, "PUR"), 1);
        QCOMPARE(s.db().scalar("SELECT ITEM FROM PUR").toString(), QStringLiteral("ALUM"));
        QCOMPARE(s.db().scalar("SELECT AMOUNT FROM PUR").toDouble(), 30.0);
        QCOMPARE(s.db().scalar("SELECT PRICE FROM SCHEEMR WHERE SG_NAME = 'ALUM'").toDouble(), 10.0);
    }

    // A line with an amount and no item (its cells reached past the name) is
    // never stored: the save names its line and stores nothing.
    void aLineWithoutAnItemIsNeverStored_data() { PATHLAB_ENGINE_ROWS() }
    void aLineWithoutAnItemIsNeverStored()
    {
        QFETCH(QString, engine);
        PurchaseSession s(engine);
        s.open();
        FRMPUR &w = s.window();
        s.typeLine(1, "al", "3");
        s.toCell(2, 3);
        s.enterCell("40");
        QCOMPARE(s.cells(2), (QStringList{"", "", "40", "0", ""}));
        s.toCell(2, 2);
        s.enterCell("2");
        QCOMPARE(s.cells(2), (QStringList{"", "2", "40", "80", ""}));
        s.saveWithEnter();
        QCOMPARE(s.messages().shown, QStringList{"NO ITEM ON SL.NO 2: NOTHING IS SAVED"});
        nothingStored(s);
        QCOMPARE(w.items().cells().currentRow(), 2);
        QCOMPARE(w.items().cells().currentColumn(), 1);
        QVERIFY(w.MF2->hasFocus());
        QCOMPARE(w.txtkot->text(), QStringLiteral("1"));
    }

    // "Disc %" takes 0 to 100 and "GST %" no negative: anything else is
    // refused at its box, and nothing is stored, also when the save is asked
    // for with the box holding it.
    void discountAndGstAreRefusedOutOfRange_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        for (const QString &engine : test_databases::engines()) {
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s, %s", qPrintable(engine), name) << engine;
            };
            row("discount 150") << "txtdisp" << "150" << "DISC % IS NOT CORRECT";
            row("discount -5") << "txtdisp" << "-5" << "DISC % IS NOT CORRECT";
            row("discount 5O") << "txtdisp" << "5O" << "DISC % IS NOT CORRECT";
            row("GST -2") << "TXTTXP" << "-2" << "GST % IS NOT CORRECT";
            row("GST 1,8") << "TXTTXP" << "1,8" << "GST % IS NOT CORRECT";
        }
    }
    void discountAndGstAreRefusedOutOfRange()
    {
        QFETCH(QString, engine);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        PurchaseSession s(engine);
        s.open();
        FRMPUR &w = s.window();
        s.typeLine(1, "al", "80"); // 988
        auto *typedBox = w.findChild<QLineEdit *>(box);
        replaceText(typedBox, typed);
        const QString net = w.LBLNETAMT->text();
        QTest::keyClick(typedBox, Qt::Key_Tab);
        QTRY_COMPARE(s.messages().shown, QStringList{message});
        QVERIFY(typedBox->hasFocus());
        QCOMPARE(w.LBLNETAMT->text(), net); // nothing worked out from it
        // Enter there (in "GST %" it asks for the save): refused as well.
        QTest::keyClick(typedBox, Qt::Key_Return);
        PurchaseSession::settle();
        QCOMPARE(s.messages().shown, (QStringList{message, message}));
        QVERIFY(typedBox->hasFocus());
        nothingStored(s);
    }

    // A discount the box never took (a bill loaded with one above 100 %)
    // stops the save: the box is named and nothing is stored.
    void theSaveRefusesADiscountAboveAHundred()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        s.typeLine(1, "al", "80");
        w.txtdisp->setText(QStringLiteral("150"));
        s.saveWithEnter();
        QCOMPARE(s.messages().shown, QStringList{"DISC % IS NOT CORRECT"});
        QTRY_VERIFY(w.txtdisp->hasFocus());
        nothingStored(s);
    }

    // A save that fails is shown; nothing is stored and the window keeps the bill.
    void aFailedSaveKeepsTheBill()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        s.typeLine(1, "al", "3");
        PurchaseSession::settle(); // the number box left on the proposed number has looked it up
        s.db().exec("DROP TABLE DPUR");
        s.saveWithEnter();
        QCOMPARE(s.messages().shown.size(), 1);
        QVERIFY(s.messages().shown.first().startsWith("The database could not carry out the work"));
        QVERIFY(s.messages().notes.isEmpty());
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM PUR").toInt(), 0);
        QCOMPARE(s.db().scalar("SELECT PRICE FROM SCHEEMR WHERE SG_NAME = 'ALUM'").toDouble(), 12.35);
        QCOMPARE(s.cells(1), (QStringList{"ALUM", "3", "12.35", "37", "KG"}));
        QCOMPARE(w.txtkot->text(), QStringLiteral("1"));
    }

    // DELETE: nothing for an empty box, a not-found message for a number without a bill.
    void deletingBills()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        w.txtkot->clear();
        QTest::mouseClick(w.Command5, Qt::LeftButton);
        QVERIFY(s.messages().shown.isEmpty());
        w.txtkot->setText("7");
        QTest::mouseClick(w.Command5, Qt::LeftButton);
        QCOMPARE(s.messages().shown, QStringList{"PURCHASE BILL NO 7 IS NOT FOUND"});

        // A deleted bill still shown is stored again by the next save.
        s.typeLine(1, "al", "3");
        w.txtkot->setText("1");
        s.saveWithEnter();
        replaceText(w.txtkot, "1");
        QTest::keyClick(w.txtkot, Qt::Key_Return);
        QTRY_COMPARE(w.KIKAF, qint16(1));
        QTest::mouseClick(w.Command5, Qt::LeftButton);
        QCOMPARE(s.messages().shown.last(), QStringLiteral("PURCHASE BILL HASBEEN DELETED SUCCESSFULLY"));
        s.saveWithEnter();
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM DPUR WHERE BILL_NO = 1").toInt(), 1);
    }
};

PATHLAB_TEST(FrmpurSaveTest)
#include "frmpur_save_test.moc"
