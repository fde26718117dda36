#include "data/session.h"
#include "purchase/formulation_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QLabel>
#include <QListWidget>
#include <QSqlRecord>

// A formulation from the keyboard, as a new user enters it: a test chosen
// by its first letters, its quantity and unit, two raw materials, F2; then
// the test chosen again, in the same window and after reopening it.
class FrmnmRoadTest : public QObject
{
    Q_OBJECT

private slots:
    void aFormulationFromOpeningToReloading_data() { PATHLAB_ENGINE_ROWS() }
    void aFormulationFromOpeningToReloading()
    {
        QFETCH(QString, engine);
        FormulationSession s(engine);
        s.open();
        FRMNM &w = s.window();
        GridCellEditor &cells = w.items().cells();

        // The window opens on the product box, the lists filled and hidden.
        QCOMPARE(w.windowTitle(), QStringLiteral("FROMULATION"));
        QTRY_VERIFY(w.txtname->hasFocus());
        QCOMPARE(backgroundOf(w.txtname), FormBase::FocusRed);
        QCOMPARE(w.wlist->count(), 5);
        QCOMPARE(w.wlist->item(0)->text(), QStringLiteral("BLOOD SUGAR"));
        QCOMPARE(w.List1->count(), 5);
        QCOMPARE(w.List2->count(), 4);
        QCOMPARE(w.List2->item(0)->text(), QStringLiteral("BOX"));
        for (QWidget *list : std::initializer_list<QWidget *>{w.wlist, w.List1, w.List2, w.TEXT2})
            QVERIFY(!list->isVisible());
        QCOMPARE((QStringList{cells.text(0, 1), cells.text(0, 2), cells.text(0, 3), cells.text(0, 4), cells.text(0, 5)}),
                 (QStringList{"RAWMATERIAL", "QTY.", "RATE", "AMOUNT", "UNIT"}));
        QCOMPARE(cells.text(104, 0), QStringLiteral("104"));

        // "cb" finds CBC; Enter starts its formulation.
        QTest::keyClicks(w.txtname, "cb");
        QVERIFY(w.wlist->isVisible());
        QCOMPARE(w.wlist->currentItem()->text(), QStringLiteral("CBC"));
        QCOMPARE(backgroundOf(w.txtname), FormBase::White);
        QTest::keyClick(w.txtname, Qt::Key_Return);
        QCOMPARE(w.txtname->text(), QStringLiteral("CBC"));
        QCOMPARE(w.TXTQTY->text(), QStringLiteral("0"));
        QCOMPARE(w.TXTUN->text(), QStringLiteral(" "));
        QVERIFY(!w.wlist->isVisible());
        QVERIFY(w.TXTQTY->hasFocus());

        // Quantity 5; the unit from the list: Enter on the empty unit box
        // shows the list, Down moves into it, Home goes to its first entry.
        QTest::keyClicks(w.TXTQTY, "5");
        QCOMPARE(w.TXTQTY->text(), QStringLiteral("5"));
        QTest::keyClick(w.TXTQTY, Qt::Key_Return);
        QVERIFY(w.TXTUN->hasFocus());
        QCOMPARE(w.TXTUN->text(), QString());
        QTest::keyClick(w.TXTUN, Qt::Key_Return);
        QVERIFY(w.List2->isVisible());
        QCOMPARE(w.List2->currentRow(), 0);
        QVERIFY(w.TXTUN->hasFocus());
        QTest::keyClick(w.TXTUN, Qt::Key_Down);
        QVERIFY(w.List2->hasFocus());
        QCOMPARE(w.List2->currentItem()->text(), QStringLiteral("ML")); // after CBC's place, 1
        QTest::keyClick(w.List2, Qt::Key_Up);
        QTest::keyClick(w.List2, Qt::Key_Return);
        QVERIFY(!w.List2->isVisible());
        QVERIFY(w.TXTUN->hasFocus());
        QCOMPARE(w.TXTUN->text(), QStringLiteral("KG"));
        QTest::keyClick(w.TXTUN, Qt::Key_Return);
        QVERIFY(w.MF2->hasFocus());
        QCOMPARE(cells.currentRow(), 1);
        QCOMPARE(cells.currentColumn(), 1);

        // ALUM at 12.5 fills its line; a quantity of 2 gives 25 and the total.
        s.pick("al");
        QCOMPARE(s.cells(1), (QStringList{"ALUM", "1", "12.5", "12.5", "KG"}));
        QCOMPARE(cells.currentColumn(), 2);
        s.enterCell("2");
        QCOMPARE(s.cells(1), (QStringList{"ALUM", "2", "12.5", "25", "KG"}));
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("25"));
        QCOMPARE(cells.currentColumn(), 3);

        // Enter walks on to line 2, where REAGENT at 0.333 gives 0.33.
        for (int column = 3; column <= 5; ++column)
            QTest::keyClick(w.MF2, Qt::Key_Return);
        QCOMPARE(cells.currentRow(), 2);
        QCOMPARE(cells.currentColumn(), 1);
        s.pick("r");
        QCOMPARE(s.cells(2), (QStringList{"REAGENT", "1", "0.333", "0.33", "ML"}));

        // F2 stores the two lines, the product's columns on each.
        QTest::keyClick(w.MF2, Qt::Key_F2);
        QVERIFY(s.messages().shown.isEmpty());
        const auto rows = s.db().rows("SELECT * FROM frmu");
        QCOMPARE(rows.size(), 2);
        for (const QSqlRecord &row : rows) {
            QCOMPARE(row.value("item").toString(), QStringLiteral("CBC"));
            QCOMPARE(row.value("qty").toDouble(), 5.0);
            QCOMPARE(row.value("unit").toString(), QStringLiteral("KG"));
        }
        QCOMPARE(s.stored("CBC"), (QList<QStringList>{{"ALUM", "2", "12.5", "25", "KG"},
                                                      {"REAGENT", "1", "0.333", "0.33", "ML"}}));

        // The window is emptied for the next product; the box shows the last name.
        QVERIFY(w.txtname->hasFocus());
        QCOMPARE(w.txtname->text(), QStringLiteral("CBC"));
        QCOMPARE(w.TXTQTY->text(), QStringLiteral("0"));
        QCOMPARE(w.TXTUN->text(), QStringLiteral(" "));
        QCOMPARE(s.cells(1), QStringList(5, QString()));
        QCOMPARE(s.cells(2), QStringList(5, QString()));

        // Enter brings the formulation back.
        QTest::keyClick(w.txtname, Qt::Key_Return);
        QCOMPARE(s.cells(1), (QStringList{"ALUM", "2", "12.5", "25", "KG"}));
        QCOMPARE(s.cells(2), (QStringList{"REAGENT", "1", "0.333", "0.33", "ML"}));
        QCOMPARE(w.TXTQTY->text(), QStringLiteral("5"));
        QCOMPARE(w.TXTUN->text(), QStringLiteral("KG"));
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("25.33"));
        QVERIFY(w.TXTQTY->hasFocus());

        // Closed and opened again, the window starts afresh and finds it too.
        s.reopen();
        QTRY_VERIFY(w.txtname->hasFocus());
        QCOMPARE(w.txtname->text(), QString());
        QCOMPARE(s.cells(1), QStringList(5, QString()));
        QVERIFY(w.LBLTOT->text().isEmpty());
        QTest::keyClicks(w.txtname, "c");
        QTest::keyClick(w.txtname, Qt::Key_Return);
        QCOMPARE(w.txtname->text(), QStringLiteral("CBC"));
        QCOMPARE(s.cells(2), (QStringList{"REAGENT", "1", "0.333", "0.33", "ML"}));
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("25.33"));
        QVERIFY(w.TXTQTY->hasFocus());

        // Quantity 10 typed over 5 and stored again: still two lines.
        QTest::keyClick(w.TXTQTY, Qt::Key_Backspace);
        QTest::keyClicks(w.TXTQTY, "10");
        s.focus(w.MF2);
        QTest::keyClick(w.MF2, Qt::Key_F2);
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM frmu WHERE qty = 10").toInt(), 2);
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM frmu").toInt(), 2);
    }
};

PATHLAB_TEST(FrmnmRoadTest)
#include "frmnm_road_test.moc"
