/*
 * Tests the search window together with the two masters that call it, frmuna for centres and
 * FRMRMA for materials. FIND in a master records the caller in the session and shows FRMFIND,
 * which fills its list from the caller's table each time it becomes active. A pick writes the
 * row's values to the session's ROW_ fields, fills the caller's boxes and hides the list. Because
 * the session fields keep their earlier content where a row gives no value, some tests plant
 * values there first to see which are overwritten.
 */
#include "data/database.h"
#include "data/rows.h"
#include "masters/windows/frmfind.h"
#include "masters/windows/frmrma.h"
#include "masters/windows/frmuna.h"
#include "masters/forms/simple_combo_box.h"
#include "masters/masters_session.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Returns the entries in display order, so tests can check sorting as well as content.
QStringList listed(FRMFIND *find)
{
    QStringList texts;
    for (int i = 0; i < find->CmbFind->count(); ++i)
        texts << find->CmbFind->itemText(i);
    return texts;
}

// Clicks the list entry at `row`.
void clickEntry(FRMFIND *find, int row)
{
    QListWidget *list = find->CmbFind->list();
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Presses FIND in `caller` and waits until the search window is active, because the list is filled
// on activation. Returns null if the window was never created. A failed wait gives only a warning,
// so the caller's own comparisons then show what is wrong.
FRMFIND *pressFind(MastersSession &s, CodeMasterForm *caller)
{
    caller->Command5->click();
    auto *find = qobject_cast<FRMFIND *>(s.existing("FRMFIND"));
    if (find) {
        QApplication::setActiveWindow(find);
        if (!QTest::qWaitForWindowActive(find, generous_waits::Milliseconds))
            qWarning("the search window did not become active");
    }
    return find;
}

// The rows are inserted out of order, two names differ only in case, and one name is NULL. This
// covers sorting, exact matching and the skipping of nameless centres in one set.
void seedCentres(Database &db)
{
    rows::insert(db, "SAMPS", {3, "WEST"});
    rows::insert(db, "SAMPS", {1, "EAST"});
    rows::insert(db, "SAMPS", {2, "west"});
    rows::insert(db, "SAMPS", {4, QVariant()});
}

// The two rows have their NULLs in different columns: GLOVES lacks unit, price and the last value,
// REAGENT lacks the fifth. Between them they show which columns fall back to 0 and which keep the
// session's earlier value.
void seedMaterials(Database &db)
{
    rows::insert(db, "SCHEEMR", {"7", "REAGENT", "ML", 12.5, QVariant(), 3.0});
    rows::insert(db, "SCHEEMR", {"8", "GLOVES", QVariant(), QVariant(), 5.0, QVariant()});
}

} // namespace

// The search pick-list: what it lists for each caller, what a pick hands back
// and fills, and Escape.
class SearchPickListTest : public QObject
{
    Q_OBJECT

private slots:
    // A centre hands back just a code and a name, so the planted ROW_S3 and ROW_N1 must come
    // through unchanged.
    void aPickedCentreFillsTheCentreMaster()
    {
        MastersSession s;
        seedCentres(s.db());
        auto *centres = s.open<frmuna>("frmuna");
        s.session().ROW_S3 = "untouched";
        s.session().ROW_N1 = 42.0f;
        FRMFIND *find = pressFind(s, centres);
        QVERIFY(find && find->isVisible());
        QCOMPARE(s.session().FIND_CALLER, QStringLiteral("FRMSAMPS"));
        QCOMPARE(find->windowTitle(), QStringLiteral("SEARCH"));
        QCOMPARE(find->Label3->text(), QStringLiteral("Type in the Keyword to find"));
        const QStringList names = listed(find);
        QCOMPARE(names.size(), 3); // the centre without a name is not listed
        QCOMPARE(names.first(), QStringLiteral("EAST"));

        // The position of WEST is looked up because its order relative to "west" can differ with
        // the sorting rules in use. The code must then be 3; a match that ignored case could
        // return 2 from "west".
        clickEntry(find, int(names.indexOf("WEST")));
        QVERIFY(!find->isVisible());
        QCOMPARE(centres->TXTCODE->text(), QStringLiteral("3"));
        QCOMPARE(centres->txtname->text(), QStringLiteral("WEST"));
        QCOMPARE(s.session().ROW_S1, QStringLiteral("3"));
        QCOMPARE(s.session().ROW_S3, QStringLiteral("untouched"));
        QCOMPARE(s.session().ROW_N1, 42.0f);
        QVERIFY(s.messages().shown.isEmpty());
    }

    void aPickedMaterialHandsBackEveryValue()
    {
        MastersSession s;
        seedMaterials(s.db());
        auto *materials = s.open<FRMRMA>("FRMRMA");
        // Planted so that a NULL in the picked row can be told apart from a value handed back:
        // both turn up in the boxes after GLOVES is picked.
        s.session().ROW_S3 = "earlier unit";
        s.session().ROW_N5 = 9.0f;
        FRMFIND *find = pressFind(s, materials);
        QCOMPARE(listed(find), (QStringList{"GLOVES", "REAGENT"}));

        // The arrow keys choose as the mouse does.
        focusOn(find->CmbFind->edit());
        // A single Down picks the first entry, GLOVES, and hides the window with no Return needed.
        QTest::keyClick(find->CmbFind->edit(), Qt::Key_Down);
        QVERIFY(!find->isVisible());
        QCOMPARE(materials->TXTCODE->text(), QStringLiteral("8"));
        QCOMPARE(materials->txtname->text(), QStringLiteral("GLOVES"));
        QCOMPARE(materials->txtpr->text(), QStringLiteral("0")); // an empty price hands back 0
        QCOMPARE(materials->txttx->text(), QStringLiteral("5"));
        QCOMPARE(materials->TXTUN->text(), QStringLiteral("earlier unit")); // Null unit: kept
        // The last column of GLOVES is NULL, so the planted 9 stays, unlike the price, which is
        // turned into 0.
        QCOMPARE(materials->TXTOD->text(), QStringLiteral("9"));

        find = pressFind(s, materials);
        clickEntry(find, 1);
        QCOMPARE(materials->txtpr->text(), QStringLiteral("12.5"));
        // REAGENT has NULL in this column, and the box goes from the 5 of the previous pick to 0,
        // so the old value is not carried over.
        QCOMPARE(materials->txttx->text(), QStringLiteral("0"));
        QCOMPARE(materials->TXTUN->text(), QStringLiteral("ML"));
        QCOMPARE(materials->TXTOD->text(), QStringLiteral("3"));
    }

    // A pick is resolved by name and not by list position, so both SAME entries lead to the same
    // row. The test accepts code 9 or 11, as it does not fix which of the two is found first, but
    // 10 would mean the wrong name was used.
    void twoEqualNamesPickTheFirst()
    {
        MastersSession s;
        rows::insert(s.db(), "SAMPS", {9, "SAME"});
        rows::insert(s.db(), "SAMPS", {10, "OTHER"});
        rows::insert(s.db(), "SAMPS", {11, "SAME"});
        auto *centres = s.open<frmuna>("frmuna");
        FRMFIND *find = pressFind(s, centres);
        QCOMPARE(listed(find), (QStringList{"OTHER", "SAME", "SAME"}));
        clickEntry(find, 2);
        const QString fromSecond = centres->TXTCODE->text();
        // FIND has to be pressed again, since the first pick hid the window.
        find = pressFind(s, centres);
        clickEntry(find, 1);
        QCOMPARE(centres->TXTCODE->text(), fromSecond); // either entry picks the first row of that name
        QVERIFY(fromSecond == "9" || fromSecond == "11");
    }

    // Even a complete, valid name followed by Return leaves the window open and the caller's boxes
    // empty; picking takes an arrow key or a click.
    void typingAndEnterPickNothing()
    {
        MastersSession s;
        seedCentres(s.db());
        auto *centres = s.open<frmuna>("frmuna");
        FRMFIND *find = pressFind(s, centres);
        focusOn(find->CmbFind->edit());
        QTest::keyClicks(find->CmbFind->edit(), "EAST");
        QTest::keyClick(find->CmbFind->edit(), Qt::Key_Return);
        QVERIFY(find->isVisible());
        QCOMPARE(centres->txtname->text(), QString());
    }

    void escapeHidesWithoutAPick()
    {
        MastersSession s;
        seedCentres(s.db());
        auto *centres = s.open<frmuna>("frmuna");
        // The master proposes a code when it opens. It is kept here to show that leaving the
        // search does not disturb it.
        const QString proposed = centres->TXTCODE->text();
        FRMFIND *find = pressFind(s, centres);
        focusOn(find->CmbFind->edit());
        QTest::keyClick(find->CmbFind->edit(), Qt::Key_Escape);
        QVERIFY(!find->isVisible());
        // The list is emptied as the window hides, so old entries are not left for the next
        // caller.
        QCOMPARE(find->CmbFind->count(), 0);
        QCOMPARE(centres->TXTCODE->text(), proposed);
    }

    void anotherCallerIdListsNothing()
    {
        MastersSession s;
        seedCentres(s.db());
        // Set before the window opens, because the caller id decides which table is read. An id
        // that belongs to neither master gives an empty list, and Escape must still close it.
        s.session().FIND_CALLER = "SALES";
        auto *find = s.open<FRMFIND>("FRMFIND");
        QCOMPARE(find->CmbFind->count(), 0);
        focusOn(find->CmbFind->edit());
        QTest::keyClick(find->CmbFind->edit(), Qt::Key_Escape);
        QVERIFY(!find->isVisible());
    }

    // Covers two things on one open search window: it reads the table again when it regains the
    // focus, and its target follows whichever master pressed FIND last.
    void eachActivationReadsTheTableAgainAndTheLastFindTargets()
    {
        MastersSession s;
        seedCentres(s.db());
        seedMaterials(s.db());
        auto *centres = s.open<frmuna>("frmuna");
        auto *materials = s.open<FRMRMA>("FRMRMA");
        FRMFIND *find = pressFind(s, centres);
        QCOMPARE(listed(find).size(), 3);
        rows::insert(s.db(), "SAMPS", {12, "ADDED MEANWHILE"});
        // Moving the activation to the master and back is what triggers the new read; adding the
        // row alone would not change the open list.
        QApplication::setActiveWindow(centres);
        QVERIFY(QTest::qWaitForWindowActive(centres, generous_waits::Milliseconds));
        QApplication::setActiveWindow(find);
        QVERIFY(QTest::qWaitForWindowActive(find, generous_waits::Milliseconds));
        // The new name sorts before EAST, so finding it first proves both the fresh read and the
        // order.
        QCOMPARE(listed(find).first(), QStringLiteral("ADDED MEANWHILE"));

        // FIND in the other master re-targets the open list.
        find = pressFind(s, materials);
        QCOMPARE(listed(find), (QStringList{"GLOVES", "REAGENT"}));
        clickEntry(find, 1);
        QCOMPARE(materials->txtname->text(), QStringLiteral("REAGENT"));
        // The centre master asked first but nothing was picked for it, so its name box must still
        // be empty after the material is chosen.
        QVERIFY(centres->txtname->text().isEmpty());
    }
};

PATHLAB_TEST(SearchPickListTest)
#include "search_pick_list_test.moc"
