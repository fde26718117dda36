#include "data/database.h"
#include "purchase/bills/frmpur.h"
#include "purchase/formulation_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QListWidget>
#include <memory>

namespace {

// The product found by its first letters and Enter in the product box.
void chooseProduct(FormulationSession &s, const QString &letters)
{
    s.focus(s.window().txtname);
    QTest::keyClicks(s.window().txtname, letters);
    QTest::keyClick(s.window().txtname, Qt::Key_Return);
}

// The unit box reached the person's way: clicked, or by Enter from the quantity box.
void reachUnitBox(FormulationSession &s, bool clicked)
{
    FRMNM &w = s.window();
    if (clicked) {
        QTest::mouseClick(w.TXTUN, Qt::LeftButton);
    } else {
        s.focus(w.TXTQTY);
        QTest::keyClick(w.TXTQTY, Qt::Key_Return);
    }
    QTRY_VERIFY(w.TXTUN->hasFocus());
}

void saveWithF2(FormulationSession &s)
{
    s.focus(s.window().MF2);
    QTest::keyClick(s.window().MF2, Qt::Key_F2);
}

QStringList storedUnits(FormulationSession &s, const QString &product)
{
    QStringList units;
    for (const QSqlRecord &row : s.db().rows("SELECT unit FROM frmu WHERE item = ? ORDER BY rm_name", {product}))
        units << row.value(0).toString();
    return units;
}

// ALUM (KG) taken onto line 1 of a purchase window of the same program.
void pickInThePurchaseWindow(FormulationSession &s, std::unique_ptr<FRMPUR> &purchase)
{
    purchase = std::make_unique<FRMPUR>(*s.context.context);
    purchase->open();
    QApplication::setActiveWindow(purchase.get());
    QVERIFY(QTest::qWaitForWindowActive(purchase.get(), generous_waits::Milliseconds));
    purchase->MF2->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(purchase->MF2->hasFocus());
    purchase->items().cells().setCurrentCell(1, 1);
    QTest::keyClicks(purchase->MF2, QStringLiteral("a"));
    QTest::keyClicks(purchase->TEXT2, QStringLiteral("l"));
    QTest::keyClick(purchase->TEXT2, Qt::Key_Return);
    QCOMPARE(purchase->items().cells().text(1, 5), QStringLiteral("KG"));
}

} // namespace

// The formulation's unit box shows and stores the formulation's own unit.
class FormulationUnitTest : public QObject
{
    Q_OBJECT
private slots:
    // CBC's formulation, 1 BOX from ACID (LTR), loaded; ALUM (KG) then picked
    // on the formulation's own line 2 or in the purchase window: the unit box,
    // reached the person's way, still shows BOX, and F2 stores BOX on every line.
    void aLoadedFormulationKeepsItsUnit_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("inThePurchaseWindow");
        QTest::addColumn<bool>("clicked");
        for (const QString &engine : test_databases::engines())
            for (const bool purchase : {false, true})
                for (const bool clicked : {false, true})
                    QTest::addRow("%s, picked in %s, the unit box %s", qPrintable(engine),
                                  purchase ? "the purchase window" : "its own grid",
                                  clicked ? "clicked" : "reached by Enter")
                        << engine << purchase << clicked;
    }
    void aLoadedFormulationKeepsItsUnit()
    {
        QFETCH(QString, engine);
        QFETCH(bool, inThePurchaseWindow);
        QFETCH(bool, clicked);
        FormulationSession s(engine);
        s.store("CBC", 1, "BOX", {{"ACID", "1", "8.5", "8.5", "LTR"}});
        s.open();
        FRMNM &w = s.window();
        chooseProduct(s, QStringLiteral("c"));
        QCOMPARE(w.TXTUN->text(), QStringLiteral("BOX"));

        std::unique_ptr<FRMPUR> purchase;
        if (inThePurchaseWindow) {
            pickInThePurchaseWindow(s, purchase);
            s.activate();
        } else {
            s.toCell(2, 1);
            s.pick(QStringLiteral("al"));
            QCOMPARE(s.cells(2).at(4), QStringLiteral("KG"));
        }
        reachUnitBox(s, clicked);
        QCOMPARE(w.TXTUN->text(), QStringLiteral("BOX"));

        saveWithF2(s);
        QCOMPARE(storedUnits(s, "CBC"), QStringList(inThePurchaseWindow ? 1 : 2, QStringLiteral("BOX")));
    }

    // A new formulation's unit starts from the unit of the raw material last
    // taken onto its own lines (none for one without a unit), not from one
    // picked in the purchase window; a unit shown or typed stays whatever is
    // picked after it.
    void aNewFormulationStartsFromItsMaterialsUnit()
    {
        FormulationSession s;
        s.open();
        FRMNM &w = s.window();
        std::unique_ptr<FRMPUR> purchase;
        pickInThePurchaseWindow(s, purchase);
        s.activate();
        chooseProduct(s, QStringLiteral("h"));
        QCOMPARE(w.txtname->text(), QStringLiteral("HB"));
        reachUnitBox(s, true);
        QCOMPARE(w.TXTUN->text(), QString()); // nothing of the purchase window's pick

        s.toCell(1, 1);
        s.pick(QStringLiteral("r"));
        s.toCell(2, 1);
        s.pick(QStringLiteral("b"));
        QCOMPARE(s.cells(2), (QStringList{"BORAX", "1", "0", "0", ""}));
        reachUnitBox(s, true);
        QCOMPARE(w.TXTUN->text(), QString());

        s.toCell(3, 1);
        s.pick(QStringLiteral("so"));
        reachUnitBox(s, true);
        QCOMPARE(w.TXTUN->text(), QStringLiteral("GM"));
        s.toCell(4, 1);
        s.pick(QStringLiteral("al"));
        reachUnitBox(s, true);
        QCOMPARE(w.TXTUN->text(), QStringLiteral("GM"));

        s.retype(w.TXTUN, QStringLiteral("ML"));
        s.toCell(5, 1);
        s.pick(QStringLiteral("ac"));
        reachUnitBox(s, true);
        QCOMPARE(w.TXTUN->text(), QStringLiteral("ML"));
    }
};

PATHLAB_TEST(FormulationUnitTest)
#include "formulation_unit_test.moc"
