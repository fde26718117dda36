#include "masters/lists/raw_materials.h"
#include "masters/windows/frmrma.h"
#include "purchase/bills/purchase_session.h"
#include "purchase/bills/taken_materials.h"
#include "purchase/formulation_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>

namespace {

// Where the window took ALUM (code 2): on a line it showed from what was
// stored, or on a line the person picked from the master.
enum class Taken { Shown, Picked };
// What the master did with ALUM meanwhile.
enum class Change { None, Renamed, RenamedInCase, Deleted };

// The master window beside the grid window, updating ALUM's name under its
// code; a deletion comes from another desk.
void changeAlum(TestContext &context, Change change)
{
    if (change == Change::None)
        return;
    if (change == Change::Deleted) {
        Database otherDesk(context.main().location(), QStringLiteral("other desk"));
        QVERIFY(raw_materials::remove(otherDesk, QStringLiteral("2")));
        return;
    }
    FRMRMA master(*context.context);
    master.open();
    QVERIFY(QTest::qWaitForWindowActive(&master, generous_waits::Milliseconds));
    master.TXTCODE->setText(QStringLiteral("2"));
    master.txtname->setText(change == Change::Renamed ? QStringLiteral("ALUM POWDER") : QStringLiteral("Alum"));
    master.txtpr->setText(QStringLiteral("12.5"));
    master.TXTUN->setText(QStringLiteral("KG"));
    master.TXTOD->setText(QStringLiteral("0"));
    master.Command2->click();
    QCOMPARE(context.messages.shown, QStringList{"DATA UPDATED"});
    context.messages.shown.clear();
    master.close();
}

// Another desk gives ACID (code 1) and ALUM (code 2) each other's names in
// the master, through a name neither had.
void swapAcidAndAlum(Database &main)
{
    Database otherDesk(main.location(), QStringLiteral("other desk"));
    auto acid = raw_materials::find(otherDesk, QStringLiteral("1"));
    auto alum = raw_materials::find(otherDesk, QStringLiteral("2"));
    QVERIFY(acid && alum);
    const QString acidName = acid->name;
    const QString alumName = alum->name;
    alum->name = QStringLiteral("BEING SWAPPED");
    QCOMPARE(raw_materials::update(otherDesk, *alum), raw_materials::Change::Stored);
    acid->name = alumName;
    QCOMPARE(raw_materials::update(otherDesk, *acid), raw_materials::Change::Stored);
    alum->name = acidName;
    QCOMPARE(raw_materials::update(otherDesk, *alum), raw_materials::Change::Stored);
}

// Names and quantities of stored lines.
QList<QStringList> namesAndQuantities(const QList<QStringList> &lines)
{
    QList<QStringList> kept;
    for (const QStringList &line : lines)
        kept << line.mid(0, 2);
    return kept;
}

void addRows(const char *window, const QList<Taken> &origins)
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<Taken>("taken");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("stored"); // ALUM's line stored under; empty: refused
    for (const QString &engine : test_databases::engines())
        for (const Taken taken : origins)
            for (const auto &[change, what, stored] :
                 {std::tuple{Change::None, "unchanged", "ALUM"}, std::tuple{Change::Renamed, "renamed", "ALUM POWDER"},
                  std::tuple{Change::RenamedInCase, "renamed in other letters", "Alum"},
                  std::tuple{Change::Deleted, "deleted", ""}})
                QTest::addRow("%s, %s, %s line, %s", qPrintable(engine), window,
                              taken == Taken::Shown ? "shown" : "picked", what)
                    << engine << taken << change << QString::fromLatin1(stored);
}

} // namespace

Q_DECLARE_METATYPE(Taken)
Q_DECLARE_METATYPE(Change)

// A raw material renamed in its master while a window shows it under its
// old name: the save stores it under the name the master gives it now (its
// code is the same), so the stock register counts it; one the master no
// longer has is refused with a word, nothing stored and the window as it was.
class RenamedWhileShownTest : public QObject
{
    Q_OBJECT
private slots:
    void theFormulationFollowsTheMaster_data() { addRows("formulation", {Taken::Shown, Taken::Picked}); }
    void theFormulationFollowsTheMaster()
    {
        QFETCH(QString, engine);
        QFETCH(Taken, taken);
        QFETCH(Change, change);
        QFETCH(QString, stored);
        FormulationSession s(engine);
        const QList<QStringList> before = taken == Taken::Shown ? QList<QStringList>{{"ALUM", "2", "12.5", "25", "KG"}}
                                                                : QList<QStringList>{{"ACID", "1", "8.5", "8.5", "LTR"}};
        s.store("CBC", 1, "TEST", before);
        s.open();
        FRMNM &w = s.window();
        s.focus(w.txtname);
        QTest::keyClicks(w.txtname, "c");
        QTest::keyClick(w.txtname, Qt::Key_Return);
        QTRY_COMPARE(s.cells(1).first(), before.first().first());
        const int alumRow = taken == Taken::Shown ? 1 : 2;
        if (taken == Taken::Picked) {
            s.toCell(2, 1);
            s.pick("al");
            s.enterCell("2");
            QCOMPARE(s.cells(2).first(), QStringLiteral("ALUM"));
        }

        changeAlum(s.context, change);
        s.activate();
        s.focus(w.MF2);
        QTest::keyClick(w.MF2, Qt::Key_F2);

        if (stored.isEmpty()) {
            QCOMPARE(s.messages().shown, QStringList{taken_materials::refusal({alumRow, "ALUM"})});
            QCOMPARE(s.stored("CBC"), before);
            QCOMPARE(s.cells(alumRow).first(), QStringLiteral("ALUM"));
            QCOMPARE(w.items().cells().currentRow(), alumRow);
            return;
        }
        QCOMPARE(s.messages().shown, QStringList());
        QList<QStringList> expected = taken == Taken::Picked ? before : QList<QStringList>{};
        expected << QStringList{stored, "2", "12.5", "25", "KG"};
        QCOMPARE(s.stored("CBC"), expected);
    }

    void thePurchaseFollowsTheMaster_data() { addRows("purchase", {Taken::Picked}); }
    void thePurchaseFollowsTheMaster()
    {
        QFETCH(QString, engine);
        QFETCH(Change, change);
        QFETCH(QString, stored);
        PurchaseSession s(engine);
        s.open();
        FRMPUR &w = s.window();
        s.typeLine(1, "ac", "1");
        s.typeLine(2, "al", "2", "10");
        QCOMPARE(s.cells(2).first(), QStringLiteral("ALUM"));

        changeAlum(s.context, change);
        s.activate();
        s.saveWithEnter();

        const auto items = [&] {
            QStringList all;
            for (const QSqlRecord &row : s.db().rows("SELECT ITEM FROM PUR ORDER BY SL"))
                all << row.value(0).toString();
            return all;
        };
        if (stored.isEmpty()) {
            QCOMPARE(s.messages().shown, QStringList{taken_materials::refusal({2, "ALUM"})});
            QCOMPARE(items(), QStringList());
            QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM DPUR").toInt(), 0);
            QCOMPARE(s.cells(2).first(), QStringLiteral("ALUM"));
            QCOMPARE(w.items().cells().currentRow(), 2);
            return;
        }
        QCOMPARE(s.messages().shown, QStringList());
        QCOMPARE(items(), (QStringList{"ACID", stored}));
        // The rate typed is the price of the material the line names, under its code.
        QCOMPARE(s.db().scalar("SELECT PRICE FROM SCHEEMR WHERE SG_CODE = '2'").toDouble(), 10.0);
    }

    // A line takes ALUM (code 2); the master then gives ALUM's name to ACID
    // (code 1) and ACID's to code 2; a second line takes ALUM, now code 1.
    // The two lines show one name and stay two materials: each is stored
    // under the name its own material now has.
    void twoLinesOfOneNameStayTheirMaterials_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("window");
        for (const QString &engine : test_databases::engines())
            for (const char *window : {"purchase", "formulation"})
                QTest::addRow("%s, %s", qPrintable(engine), window) << engine << QString::fromLatin1(window);
    }
    void twoLinesOfOneNameStayTheirMaterials()
    {
        QFETCH(QString, engine);
        QFETCH(QString, window);
        if (window == "purchase") {
            PurchaseSession s(engine);
            s.open();
            s.typeLine(1, "al", "1");
            swapAcidAndAlum(s.db());
            s.activate();
            s.typeLine(2, "al", "2");
            QCOMPARE(s.cells(1).first(), QStringLiteral("ALUM"));
            QCOMPARE(s.cells(2).first(), QStringLiteral("ALUM"));
            s.saveWithEnter();
            QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
            QList<QStringList> stored;
            for (const QSqlRecord &row : s.db().rows("SELECT ITEM, QTY FROM PUR ORDER BY SL"))
                stored << QStringList{row.value(0).toString(), row.value(1).toString()};
            QCOMPARE(stored, (QList<QStringList>{{"ACID", "1"}, {"ALUM", "2"}}));
            return;
        }
        FormulationSession s(engine);
        s.store("CBC", 1, "TEST", {{"BORAX", "1", "2", "2", ""}});
        s.open();
        FRMNM &w = s.window();
        s.focus(w.txtname);
        QTest::keyClicks(w.txtname, "c");
        QTest::keyClick(w.txtname, Qt::Key_Return);
        QTRY_COMPARE(s.cells(1).first(), QStringLiteral("BORAX"));
        s.toCell(2, 1);
        s.pick("al");
        s.enterCell("2");
        swapAcidAndAlum(s.db());
        s.activate();
        s.toCell(3, 1);
        s.pick("al");
        s.enterCell("3");
        QCOMPARE(s.cells(2).first(), QStringLiteral("ALUM"));
        QCOMPARE(s.cells(3).first(), QStringLiteral("ALUM"));
        s.focus(w.MF2);
        QTest::keyClick(w.MF2, Qt::Key_F2);
        QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
        QCOMPARE(namesAndQuantities(s.stored("CBC")), (QList<QStringList>{{"BORAX", "1"}, {"ACID", "2"}, {"ALUM", "3"}}));
    }
};

PATHLAB_TEST(RenamedWhileShownTest)
#include "renamed_while_shown_test.moc"
