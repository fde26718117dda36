#include "data/session.h"
#include "purchase/formulation_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QLabel>
#include <QListWidget>

// Choosing the product and its unit: the searches of the product and unit
// boxes, the three ways Enter on a product ends, and what a loaded
// formulation shows.
class FrmnmEntryTest : public QObject
{
    Q_OBJECT

    static QList<QStringList> lines(int count)
    {
        QList<QStringList> all;
        for (int line = 1; line <= count; ++line)
            all << QStringList{"ALUM", QString::number(line), "1", QString::number(line), "KG"};
        return all;
    }

private slots:
    // Right after opening, Enter on the empty box shows the list on its
    // first entry; the next Enter takes that entry.
    void twoEntersOnTheEmptyBox_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("a new formulation") << false;
        QTest::newRow("a stored formulation") << true;
    }
    void twoEntersOnTheEmptyBox()
    {
        QFETCH(bool, stored);
        FormulationSession s;
        if (stored)
            s.store("BLOOD SUGAR", 3, "ML", {{"SODA", "2", "0.125", "0.25", "GM"}});
        s.open();
        FRMNM &w = s.window();
        QTRY_VERIFY(w.txtname->hasFocus());
        QTest::keyClick(w.txtname, Qt::Key_Return);
        QVERIFY(w.wlist->isVisible());
        QCOMPARE(w.wlist->currentRow(), 0);
        QVERIFY(w.txtname->hasFocus());
        QVERIFY(w.TXTQTY->text().isEmpty());

        QTest::keyClick(w.txtname, Qt::Key_Return);
        QCOMPARE(w.txtname->text(), QStringLiteral("BLOOD SUGAR"));
        QCOMPARE(w.NM_NAME, QStringLiteral("BLOOD SUGAR"));
        QCOMPARE(w.TXTQTY->text(), stored ? QStringLiteral("3") : QStringLiteral("0"));
        QCOMPARE(s.cells(1), (stored ? QStringList{"SODA", "2", "0.125", "0.25", "GM"} : QStringList(5, QString())));
        QVERIFY(!w.wlist->isVisible());
        QVERIFY(w.TXTQTY->hasFocus());

        // Once the flag is set, Enter on an empty box loads at once.
        s.reopen();
        QTRY_VERIFY(w.txtname->hasFocus());
        QTest::keyClicks(w.txtname, "c");
        QTest::keyClick(w.txtname, Qt::Key_Backspace);
        QCOMPARE(w.txtname->text(), QString());
        QTest::keyClick(w.txtname, Qt::Key_Return);
        QCOMPARE(w.txtname->text(), QStringLiteral("CBC"));
        QVERIFY(w.TXTQTY->hasFocus());
    }

    // Every entry of the three lists is found by typing, the first one too;
    // a raw-material name that matches nothing is refused, never replaced by
    // the highlighted one.
    void typingFindsEveryEntry()
    {
        FormulationSession s;
        s.open();
        FRMNM &w = s.window();

        // BLOOD SUGAR, the first test.
        QTRY_VERIFY(w.txtname->hasFocus());
        QTest::keyClicks(w.txtname, "bl");
        QCOMPARE(w.NM_NAME, QStringLiteral("bl"));
        QCOMPARE(w.wlist->currentItem()->text(), QStringLiteral("BLOOD SUGAR"));
        QCOMPARE(w.I1, qint16(0));

        // BOX, the first unit.
        s.focus(w.TXTUN);
        QTest::keyClicks(w.TXTUN, "b");
        QCOMPARE(w.UNIT_TEXT, QStringLiteral("b"));
        QCOMPARE(w.List2->currentItem()->text(), QStringLiteral("BOX"));

        // ACID, the first raw material, takes its own line.
        s.toCell(1, 1);
        QTest::keyClicks(w.MF2, "a");
        QTest::keyClicks(w.TEXT2, "c");
        QCOMPARE(w.List1->currentItem()->text(), QStringLiteral("ACID"));
        QCOMPARE(w.items().searchText(), QStringLiteral("ac"));
        QTest::keyClick(w.TEXT2, Qt::Key_Return);
        QCOMPARE(s.cells(1), (QStringList{"ACID", "1", "8.5", "8.5", "LTR"}));

        // "alx": the x matches nothing and Enter takes no raw material, not ALUM.
        s.toCell(2, 1);
        QTest::keyClicks(w.MF2, "a");
        QTest::keyClicks(w.TEXT2, "lx");
        QCOMPARE(w.List1->currentItem()->text(), QStringLiteral("ALUM"));
        QCOMPARE(w.TEXT2->text(), QStringLiteral("alx"));
        QTest::keyClick(w.TEXT2, Qt::Key_Return);
        QCOMPARE(s.messages().shown, QStringList{"BARCODE NOT FOUND"});
        QCOMPARE(s.cells(2), QStringList(5, QString()));
    }

    // Down moves into the product list after the entry last matched; Enter there loads it.
    void aProductFromTheList()
    {
        FormulationSession s;
        s.store("HB", 2, "NOS", {{"ACID", "1", "8.5", "8.5", "LTR"}, {"ALUM", "2", "12.5", "25", "KG"}});
        s.open();
        FRMNM &w = s.window();
        QTRY_VERIFY(w.txtname->hasFocus());
        QTest::keyClicks(w.txtname, "c");
        QTest::keyClick(w.txtname, Qt::Key_Down);
        QVERIFY(w.wlist->hasFocus());
        QCOMPARE(w.wlist->currentItem()->text(), QStringLiteral("HB"));
        QTest::keyClick(w.wlist, Qt::Key_Return);
        QCOMPARE(w.txtname->text(), QStringLiteral("HB"));
        QCOMPARE(w.NM_NAME, QStringLiteral("HB"));
        QCOMPARE(s.cells(1), (QStringList{"ACID", "1", "8.5", "8.5", "LTR"}));
        QCOMPARE(s.cells(2), (QStringList{"ALUM", "2", "12.5", "25", "KG"}));
        QCOMPARE(w.TXTQTY->text(), QStringLiteral("2"));
        QCOMPARE(w.TXTUN->text(), QStringLiteral("NOS"));
        QCOMPARE(w.UNIT_TEXT, QStringLiteral("NOS"));
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("33.5"));
        QCOMPARE(w.I1, qint16(0));
        QVERIFY(!w.wlist->isVisible());
        QVERIFY(w.TXTQTY->hasFocus());

        // A product without a stored formulation: empty boxes and lines, the total left as it was.
        s.focus(w.txtname);
        QCOMPARE(w.txtname->text(), QStringLiteral("HB"));
        QTest::keyClick(w.txtname, Qt::Key_Backspace);
        QTest::keyClick(w.txtname, Qt::Key_Backspace);
        QTest::keyClicks(w.txtname, "u");
        QTest::keyClick(w.txtname, Qt::Key_Return);
        QCOMPARE(w.txtname->text(), QStringLiteral("URINE R/E"));
        QCOMPARE(w.TXTQTY->text(), QStringLiteral("0"));
        QCOMPARE(w.TXTUN->text(), QStringLiteral(" "));
        QCOMPARE(s.cells(1), QStringList(5, QString()));
        QCOMPARE(s.cells(2), QStringList(5, QString()));
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("33.5"));
        QCOMPARE(w.I1, qint16(4));
        QVERIFY(w.TXTQTY->hasFocus());
    }

    // A name stored under a test that has since left the list is found by
    // the name as typed, which then joins the list, once per such load.
    void aProductFoundByTheNameTyped_data() { PATHLAB_ENGINE_ROWS() }
    void aProductFoundByTheNameTyped()
    {
        QFETCH(QString, engine);
        FormulationSession s(engine);
        s.store("HB", 1, "NOS", {{"ACID", "1", "8.5", "8.5", "LTR"}});
        s.db().exec("UPDATE BNMK SET TEST_NAME = ? WHERE TEST_NAME = ?", {"HB (HAEMOGLOBIN)", "HB"});
        s.open();
        FRMNM &w = s.window();
        QTRY_VERIFY(w.txtname->hasFocus());
        QTest::keyClicks(w.txtname, "hb");
        QCOMPARE(w.wlist->currentItem()->text(), QStringLiteral("HB (HAEMOGLOBIN)"));
        QTest::keyClick(w.txtname, Qt::Key_Return);
        QCOMPARE(w.txtname->text(), QStringLiteral("HB"));
        QCOMPARE(s.cells(1), (QStringList{"ACID", "1", "8.5", "8.5", "LTR"}));
        QCOMPARE(w.wlist->count(), 6);
        QCOMPARE(w.wlist->item(5)->text(), QStringLiteral("HB"));
        QVERIFY(w.TXTQTY->hasFocus());

        s.focus(w.txtname);
        QTest::keyClick(w.txtname, Qt::Key_Return);
        QCOMPARE(w.wlist->count(), 7);
        QCOMPARE(w.wlist->item(6)->text(), QStringLiteral("HB"));
    }

    // A stored line without a quantity or amount shows 0, without a rate or
    // unit nothing: never the line before's values.
    void storedLinesWithoutValues()
    {
        FormulationSession s;
        s.db().exec("INSERT INTO frmu (item, qty, unit, rm_name, rm_qty, rm_RATE, rm_amount, rm_unIT) VALUES "
                    "('CBC', 5, 'ML', 'ALUM', 2, 12.5, 25, 'KG'), ('CBC', NULL, NULL, 'SODA', NULL, NULL, NULL, NULL)");
        s.open();
        FRMNM &w = s.window();
        QTRY_VERIFY(w.txtname->hasFocus());
        QTest::keyClicks(w.txtname, "c");
        QTest::keyClick(w.txtname, Qt::Key_Return);
        QCOMPARE(s.cells(1), (QStringList{"ALUM", "2", "12.5", "25", "KG"}));
        QCOMPARE(s.cells(2), (QStringList{"SODA", "0", "", "0", ""}));
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("25"));
    }

    // A formulation longer than the grid grows the grid; none of its lines is
    // lost, in the window or by the next save.
    void aFormulationLongerThanTheGrid()
    {
        FormulationSession s;
        s.store("CBC", 1, "NOS", lines(110));
        s.open();
        FRMNM &w = s.window();
        GridCellEditor &cells = w.items().cells();
        QTRY_VERIFY(w.txtname->hasFocus());
        QTest::keyClicks(w.txtname, "c");
        QTest::keyClick(w.txtname, Qt::Key_Return);
        QCOMPARE(cells.lineCount(), 110);
        QCOMPARE(cells.text(110, 0), QStringLiteral("110"));
        QCOMPARE(s.cells(110), (QStringList{"ALUM", "110", "1", "110", "KG"}));
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("6105"));
        s.focus(w.MF2);
        QTest::keyClick(w.MF2, Qt::Key_F2);
        QCOMPARE(s.stored("CBC"), lines(110));
        QCOMPARE(cells.lineCount(), 104);
    }

    // The unit box: its search, the unit list, and the unit last taken.
    void theUnitBox()
    {
        FormulationSession s;
        s.open();
        FRMNM &w = s.window();
        QTRY_VERIFY(w.txtname->hasFocus());
        QTest::keyClicks(w.txtname, "h");
        QTest::keyClick(w.txtname, Qt::Key_Return);
        QTest::keyClick(w.TXTQTY, Qt::Key_Return);
        QVERIFY(w.TXTUN->hasFocus());

        // Down goes to the entry after the last match of any of the window's
        // searches: HB's place, 2.
        QTest::keyClick(w.TXTUN, Qt::Key_Return);
        QTest::keyClick(w.TXTUN, Qt::Key_Down);
        QVERIFY(w.List2->hasFocus());
        QCOMPARE(w.List2->currentItem()->text(), QStringLiteral("NOS"));

        // A unit typed, then one from the list: a refused letter brings the
        // box back to the text typed, not to the unit chosen.
        s.focus(w.TXTUN);
        QTest::keyClicks(w.TXTUN, "k");
        QCOMPARE(w.List2->currentItem()->text(), QStringLiteral("KG"));
        QTest::keyClick(w.TXTUN, Qt::Key_Down);
        QCOMPARE(w.List2->currentItem()->text(), QStringLiteral("ML"));
        QTest::keyClick(w.List2, Qt::Key_Return);
        QVERIFY(w.TXTUN->hasFocus());
        QCOMPARE(w.TXTUN->text(), QStringLiteral("ML"));
        QTest::keyClicks(w.TXTUN, "x");
        QCOMPARE(w.UNIT_TEXT, QStringLiteral("k"));
        QCOMPARE(w.TXTUN->text(), QStringLiteral("kx"));

        // Enter with text leads to line 1's raw material and the lists go.
        QTest::keyClick(w.TXTUN, Qt::Key_Return);
        QVERIFY(w.MF2->hasFocus());
        QVERIFY(!w.List2->isVisible());
        QCOMPARE(w.items().cells().currentRow(), 1);
        QCOMPARE(w.items().cells().currentColumn(), 1);

        // The unit typed stays whatever raw material is taken after it.
        s.pick("r");
        s.focus(w.TXTUN);
        QCOMPARE(w.TXTUN->text(), QStringLiteral("k"));
    }
};

PATHLAB_TEST(FrmnmEntryTest)
#include "frmnm_entry_test.moc"
