#include "data/rows.h"
#include "purchase/formulation_session.h"
#include "purchase/formulations/formulations.h"
#include "support/desks.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QLabel>
#include <QListWidget>

// F2 stores the formulation: what is checked first, which lines are stored
// and how, failures, names with an apostrophe, and desks saving at once.
class FrmnmSaveTest : public QObject
{
    Q_OBJECT

    // The product found by its first letters and Enter in the product box.
    static void chooseProduct(FormulationSession &s, const QString &letters)
    {
        s.focus(s.window().txtname);
        QTest::keyClicks(s.window().txtname, letters);
        QTest::keyClick(s.window().txtname, Qt::Key_Return);
    }

    // A line typed on `row`: the raw material found by its first letters, then its quantity.
    static void typeLine(FormulationSession &s, int row, const QString &letters, const QString &qty)
    {
        s.toCell(row, 1);
        s.pick(letters);
        s.enterCell(qty);
    }

    static void typeCell(FormulationSession &s, int row, int column, const QString &text)
    {
        s.toCell(row, column);
        s.enterCell(text);
    }

    static void saveWithF2(FormulationSession &s)
    {
        s.focus(s.window().MF2);
        QTest::keyClick(s.window().MF2, Qt::Key_F2);
    }

    static const inline QList<QStringList> StoredCbc{{"ALUM", "1", "12.5", "12.5", "KG"}};

private slots:
    // Nothing is stored from a formulation that fails its checks; the window keeps it.
    void theBoxesAreCheckedFirst_data()
    {
        QTest::addColumn<bool>("productRubbedOut");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no product") << true << "5" << "KG" << "Product Name is Empty" << "txtname";
        QTest::newRow("quantity 0") << false << "0" << "KG" << "Qty is Empty" << "TXTQTY";
        QTest::newRow("no quantity") << false << "" << "KG" << "Qty is Empty" << "TXTQTY";
        QTest::newRow("quantity -2") << false << "-2" << "KG" << "Qty is Empty" << "TXTQTY";
        QTest::newRow("no quantity, no unit") << false << "" << "" << "Qty is Empty" << "TXTQTY";
        QTest::newRow("quantity 2 kg") << false << "2 kg" << "KG" << "Qty is not a number" << "TXTQTY";
        // The quantity box reads as every quantity box does: an exponent or a
        // misgrouped figure is no quantity.
        QTest::newRow("quantity 1e3") << false << "1e3" << "KG" << "Qty is not a number" << "TXTQTY";
        QTest::newRow("quantity 5,00") << false << "5,00" << "KG" << "Qty is not a number" << "TXTQTY";
        QTest::newRow("no unit") << false << "5" << "" << "Unit is Empty" << "TXTUN";
    }
    void theBoxesAreCheckedFirst()
    {
        QFETCH(bool, productRubbedOut);
        QFETCH(QString, qty);
        QFETCH(QString, unit);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        FormulationSession s;
        s.store("CBC", 5, "KG", StoredCbc);
        s.open();
        FRMNM &w = s.window();
        chooseProduct(s, "c");
        typeLine(s, 2, "r", "3");
        if (productRubbedOut)
            s.retype(w.txtname, "");
        s.retype(w.TXTQTY, qty);
        s.retype(w.TXTUN, unit);
        QCOMPARE(w.TXTUN->text(), unit);
        saveWithF2(s);
        QCOMPARE(s.messages().shown, QStringList{message});
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(s.stored("CBC"), StoredCbc);
        QCOMPARE(s.cells(2), (QStringList{"REAGENT", "3", "0.333", "1", "ML"}));
    }

    // A product box of blanks passes; every line with an amount above 0 is
    // stored, a zero line passed over, not an end; what a line stores.
    void whatIsStored()
    {
        FormulationSession s;
        s.open();
        FRMNM &w = s.window();
        chooseProduct(s, "h");
        s.retype(w.txtname, " ");
        s.retype(w.TXTQTY, "2.50");
        s.retype(w.TXTUN, "ML");
        typeLine(s, 1, "al", "1");
        typeCell(s, 1, 4, "10");
        typeLine(s, 2, "b", "1");
        typeCell(s, 2, 4, "0");
        typeLine(s, 3, "s", "1");
        typeCell(s, 3, 4, "5");
        // A line without a name: a quantity of 0, no rate, no unit.
        typeCell(s, 4, 2, "0");
        typeCell(s, 4, 4, "7");
        s.toCell(4, 5);
        QTest::keyClick(w.MF2, Qt::Key_Return);
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("22"));
        saveWithF2(s);
        QVERIFY(s.messages().shown.isEmpty());
        QCOMPARE(s.messages().notes, QStringList{"FORMULATION SAVED"}); // the status bar's line
        QCOMPARE(s.stored(" "), (QList<QStringList>{{"ALUM", "1", "12.5", "10", "KG"},
                                                    {"SODA", "1", "0.125", "5", "GM"},
                                                    {" ", "0", "0", "7", " "}}));
        QCOMPARE(s.db().scalar("SELECT qty FROM frmu").toDouble(), 2.5);
        QCOMPARE(s.db().scalar("SELECT unit FROM frmu").toString(), QStringLiteral("ML"));

        // With no line left with an amount, the product's stored lines go.
        QTest::keyClick(w.txtname, Qt::Key_Return);
        QCOMPARE(s.cells(3).first(), QStringLiteral(" "));
        for (int row = 1; row <= 3; ++row)
            typeCell(s, row, 4, "0");
        saveWithF2(s);
        QVERIFY(s.messages().shown.isEmpty());
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM frmu").toInt(), 0);
    }

    // A quantity grouped in thousands is stored as the figure it reads as.
    void aGroupedQuantityIsStoredAsItReads_data() { PATHLAB_ENGINE_ROWS() }
    void aGroupedQuantityIsStoredAsItReads()
    {
        QFETCH(QString, engine);
        FormulationSession s(engine);
        s.open();
        chooseProduct(s, "h");
        s.retype(s.window().TXTQTY, "1,250.5");
        s.retype(s.window().TXTUN, "ML");
        typeLine(s, 1, "so", "2");
        saveWithF2(s);
        QCOMPARE(s.messages().shown, QStringList());
        QCOMPARE(s.db().scalar("SELECT qty FROM frmu").toDouble(), 1250.5);
    }

    // A laboratory with one raw material types it and stores its formulation.
    void oneRawMaterialIsFoundAndStored()
    {
        FormulationSession s;
        s.db().exec("DELETE FROM SCHEEMR WHERE SG_NAME <> 'SODA'");
        s.open();
        chooseProduct(s, "h");
        s.retype(s.window().TXTQTY, "1");
        s.retype(s.window().TXTUN, "NOS");
        typeLine(s, 1, "so", "2");
        QCOMPARE(s.cells(1), (QStringList{"SODA", "2", "0.125", "0.25", "GM"}));
        saveWithF2(s);
        QCOMPARE(s.messages().shown, QStringList());
        QCOMPARE(s.messages().notes, QStringList{"FORMULATION OF HB SAVED"});
        QCOMPARE(s.stored("HB"), (QList<QStringList>{{"SODA", "2", "0.125", "0.25", "GM"}}));
    }

    // A loaded formulation stored again replaces the product's lines and no other product's.
    void aLoadedFormulationIsReplaced_data() { PATHLAB_ENGINE_ROWS() }
    void aLoadedFormulationIsReplaced()
    {
        QFETCH(QString, engine);
        FormulationSession s(engine);
        s.store("CBC", 5, "KG",
                {{"ALUM", "1", "12.5", "12.5", "KG"}, {"BORAX", "2", "3", "6", " "}, {"SODA", "4", "1", "4", "GM"}});
        s.store("HB", 1, "NOS", {{"ACID", "1", "8.5", "8.5", "LTR"}});
        s.open();
        FRMNM &w = s.window();
        chooseProduct(s, "cb");
        s.toCell(2, 3);
        QTest::keyClick(w.MF2, Qt::Key_F7);
        QCOMPARE(s.cells(2), (QStringList{"SODA", "4", "1", "4", "GM"}));
        saveWithF2(s);
        QCOMPARE(s.stored("CBC"), (QList<QStringList>{{"ALUM", "1", "12.5", "12.5", "KG"}, {"SODA", "4", "1", "4", "GM"}}));
        QCOMPARE(s.stored("HB"), (QList<QStringList>{{"ACID", "1", "8.5", "8.5", "LTR"}}));
    }

    // A save that fails is shown and rolled back: the product keeps its
    // stored lines and the window keeps what it shows.
    void aFailedSaveKeepsTheStoredLines_data() { PATHLAB_ENGINE_ROWS() }
    void aFailedSaveKeepsTheStoredLines()
    {
        QFETCH(QString, engine);
        FormulationSession s(engine);
        s.store("CBC", 5, "KG", StoredCbc);
        s.db().exec("CREATE UNIQUE INDEX frmu_one_line_a_unit ON frmu (rm_unIT)");
        s.open();
        FRMNM &w = s.window();
        chooseProduct(s, "c");
        typeLine(s, 2, "al", "2"); // a second KG line: refused after the first was written
        saveWithF2(s);
        QCOMPARE(s.messages().shown.size(), 1);
        QVERIFY(s.messages().shown.first().startsWith("The database could not carry out the work"));
        QVERIFY(s.messages().notes.isEmpty());
        QCOMPARE(s.stored("CBC"), StoredCbc);
        QCOMPARE(s.cells(2), (QStringList{"ALUM", "2", "12.5", "25", "KG"}));
        QCOMPARE(w.txtname->text(), QStringLiteral("CBC"));
        QCOMPARE(w.TXTQTY->text(), QStringLiteral("5"));
    }

    // A test or raw material with an apostrophe is found, stored and loaded like any other.
    void namesWithAnApostrophe_data() { PATHLAB_ENGINE_ROWS() }
    void namesWithAnApostrophe()
    {
        QFETCH(QString, engine);
        FormulationSession s(engine);
        s.db().exec("INSERT INTO BNMK (TEST_NAME) VALUES (?)", {"MANTOUX'S TEST"});
        rows::insert(s.db(), "SCHEEMR", {"6", "LUGOL'S IODINE", "ML", 40.0, 0.0, 0.0});
        s.open();
        FRMNM &w = s.window();
        chooseProduct(s, "mantoux'");
        QCOMPARE(w.txtname->text(), QStringLiteral("MANTOUX'S TEST"));
        QTest::keyClicks(w.TXTQTY, "1");
        QTest::keyClick(w.TXTQTY, Qt::Key_Return);
        QTest::keyClicks(w.TXTUN, "nos");
        QTest::keyClick(w.TXTUN, Qt::Key_Return);
        s.pick("lugol'");
        QCOMPARE(s.cells(1), (QStringList{"LUGOL'S IODINE", "1", "40", "40", "ML"}));
        QVERIFY(s.messages().shown.isEmpty());
        saveWithF2(s);
        QCOMPARE(s.stored("MANTOUX'S TEST"), (QList<QStringList>{{"LUGOL'S IODINE", "1", "40", "40", "ML"}}));
        QCOMPARE(s.db().scalar("SELECT unit FROM frmu").toString(), QStringLiteral("nos"));

        QTest::keyClick(w.txtname, Qt::Key_Return);
        QCOMPARE(s.cells(1), (QStringList{"LUGOL'S IODINE", "1", "40", "40", "ML"}));
        QCOMPARE(w.TXTUN->text(), QStringLiteral("nos"));
    }

    // Two desks storing one product at once leave one of the two formulations whole.
    void twoDesksSavingOneProduct_data() { PATHLAB_ENGINE_ROWS() }
    void twoDesksSavingOneProduct()
    {
        QFETCH(QString, engine);
        FormulationSession s(engine);
        s.store("CBC", 5, "KG", StoredCbc);
        const QStringList failures = desks::atOnce(s.db().location(), {"ACID", "SODA"}, [](Database &db, const QString &name) {
            for (int round = 0; round < 5; ++round) {
                formulations::Formulation f{"CBC", 1, "NOS", {}};
                for (int line = 1; line <= 3; ++line)
                    f.lines << purchase_lines::Line{name, QString::number(line), "1", QString::number(line), "GM"};
                formulations::replace(db, f);
            }
        });
        QCOMPARE(failures, QStringList());
        const QList<QStringList> lines = s.stored("CBC");
        QCOMPARE(lines.size(), 3);
        for (const QStringList &line : lines)
            QCOMPARE(line.first(), lines.first().first());
    }

    // While another desk stores the product, the window reads the lines
    // stored before; its own save then waits and replaces them whole.
    void theWindowWhileAnotherDeskSaves_data() { PATHLAB_ENGINE_ROWS() }
    void theWindowWhileAnotherDeskSaves()
    {
        QFETCH(QString, engine);
        FormulationSession s(engine);
        s.store("CBC", 5, "KG", StoredCbc);
        s.open();
        const QString otherDesk = desks::whileAnotherDeskWrites(
            s.db().location(),
            [](Database &db) {
                db.exec("DELETE FROM frmu WHERE item = ?", {"CBC"});
                rows::insert(db, "frmu", {"CBC", 2.0, "NOS", "SODA", 1.0, 0.125, 0.13, "GM"});
            },
            [&] {
                chooseProduct(s, "c");
                QCOMPARE(s.cells(1), StoredCbc.first());
                saveWithF2(s);
            });
        QCOMPARE(otherDesk, QString());
        QVERIFY(s.messages().shown.isEmpty());
        QCOMPARE(s.stored("CBC"), StoredCbc);
        QCOMPARE(s.db().scalar("SELECT qty FROM frmu").toDouble(), 5.0);
    }
};

PATHLAB_TEST(FrmnmSaveTest)
#include "frmnm_save_test.moc"
