/*
 * Checks the editor's group box, Txt_u_gp, together with its list and the group table TMGP. Each
 * typed letter moves the selection to a group beginning with the text, whatever the case, and a
 * letter that fits no group is dropped. Enter, in the box or on the list, looks the name up in
 * TMGP and on success fills the box and the group code, then moves on to the grid. When the lookup
 * finds nothing, the list stays open.
 */
#include "editor_session.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

// The group box of the test editor and its list of test groups.
class FrmtejeGroupTest : public QObject
{
    Q_OBJECT

    static QString selected(const QListWidget *list)
    {
        // currentItem() is null when nothing is selected; the empty string then makes a comparison
        // fail instead of crashing the run.
        return list->currentItem() ? list->currentItem()->text() : QString();
    }

private slots:
    void typingSelectsAGroupAndEnterHandsItBack()
    {
        EditorSession s;
        seedTests(s.db());
        s.open("NEW TEST");
        FRMTEJE &e = s.editor();
        s.click(e.Txt_u_gp);
        QTest::keyClicks(e.Txt_u_gp, "b");
        QVERIFY(e.list_u_gp->isVisible());
        // Both BIOCHEMISTRY and BLOOD BANK begin with B; the earlier entry is taken until the
        // second letter decides.
        QCOMPARE(selected(e.list_u_gp), QStringLiteral("BIOCHEMISTRY"));
        QTest::keyClicks(e.Txt_u_gp, "L");
        QCOMPARE(selected(e.list_u_gp), QStringLiteral("BLOOD BANK"));
        QTest::keyClicks(e.Txt_u_gp, "x");
        // No group begins with "bLx", so the x is taken out again while the typed case and the
        // selection stay.
        QCOMPARE(e.Txt_u_gp->text(), QStringLiteral("bL"));
        QCOMPARE(selected(e.list_u_gp), QStringLiteral("BLOOD BANK"));

        QTest::keyClick(e.Txt_u_gp, Qt::Key_Return);
        QCOMPARE(e.Txt_u_gp->text(), QStringLiteral("BLOOD BANK"));
        QCOMPARE(e.tgn, QStringLiteral("BLOOD BANK"));
        QCOMPARE(e.TXT_GP_CODE->text(), QStringLiteral("3"));
        // Three seeded groups and the added name make four, so the addition is at index 3.
        QCOMPARE(e.list_u_gp->count(), 4); // the picked name is added at the end
        QCOMPARE(e.list_u_gp->item(3)->text(), QStringLiteral("BLOOD BANK"));
        QVERIFY(!e.list_u_gp->isVisible());
        QVERIFY(e.MF3->hasFocus());
        QCOMPARE(e.grid().currentRow(), 1);
        QCOMPARE(e.grid().currentColumn(), 3); // the grid's first focus places the cursor
    }

    void theLoadedGroupStaysUntilItIsBackspacedAway()
    {
        EditorSession s;
        seedTests(s.db());
        // Only TMGP gets code 7, not the lines saved with the test, so a 7 in the code box proves
        // that Enter looked the group up again.
        s.db().exec("UPDATE TMGP SET TEST_GROUP_CODE = 7 WHERE TEST_GROUP = 'BIOCHEMISTRY'");
        s.open("LIPID PROFILE");
        FRMTEJE &e = s.editor();
        e.grid().takeFocus(); // the grid has had its first focus
        e.grid().setCurrentCell(4, 4);
        s.click(e.Txt_u_gp);
        QTest::keyClicks(e.Txt_u_gp, "x");
        // The loaded name is complete, so any further letter matches nothing and is dropped.
        QCOMPARE(e.Txt_u_gp->text(), QStringLiteral("BIOCHEMISTRY"));
        e.list_u_gp->setCurrentRow(-1);
        QTest::keyClick(e.Txt_u_gp, Qt::Key_Return); // nothing selected: found by the box's own text
        QCOMPARE(e.TXT_GP_CODE->text(), QStringLiteral("7"));
        QCOMPARE(e.grid().currentRow(), 1);
        QCOMPARE(e.grid().currentColumn(), 1);

        s.click(e.Txt_u_gp);
        // BIOCHEMISTRY has twelve letters, so twelve presses empty the box exactly.
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(e.Txt_u_gp, Qt::Key_Backspace);
        QCOMPARE(e.Txt_u_gp->text(), QString());
        QTest::keyClicks(e.Txt_u_gp, "h");
        QCOMPARE(selected(e.list_u_gp), QStringLiteral("HAEMATOLOGY")); // the first entry is searched too
    }

    void enterOnAnEmptyBoxPicksTheFirstGroup()
    {
        EditorSession s;
        seedTests(s.db());
        s.open("NEW TEST");
        FRMTEJE &e = s.editor();
        s.click(e.Txt_u_gp);
        // Unlike the search box for copying, an empty group box does not just pass on to the grid:
        // the first entry is taken and looked up, giving code 1.
        QTest::keyClick(e.Txt_u_gp, Qt::Key_Return);
        QCOMPARE(e.Txt_u_gp->text(), QStringLiteral("HAEMATOLOGY"));
        QCOMPARE(e.TXT_GP_CODE->text(), QStringLiteral("1"));
    }

    void upAndDownMoveIntoTheList()
    {
        EditorSession s;
        seedTests(s.db());
        s.open("NEW TEST");
        FRMTEJE &e = s.editor();
        s.click(e.Txt_u_gp);
        QTest::keyClick(e.Txt_u_gp, Qt::Key_Up); // the list is hidden: Up does not open it
        QVERIFY(e.Txt_u_gp->hasFocus());
        QTest::keyClicks(e.Txt_u_gp, "b");
        // The letter b selected BIOCHEMISTRY; Down both moves the focus into the list and steps
        // one entry further.
        QTest::keyClick(e.Txt_u_gp, Qt::Key_Down);
        QVERIFY(e.list_u_gp->hasFocus());
        QCOMPARE(selected(e.list_u_gp), QStringLiteral("BLOOD BANK")); // the entry after the last match
        QTest::keyClick(e.list_u_gp, Qt::Key_Return);
        QCOMPARE(e.Txt_u_gp->text(), QStringLiteral("BLOOD BANK"));
        QCOMPARE(e.TXT_GP_CODE->text(), QStringLiteral("3"));
        QVERIFY(e.MF3->hasFocus());
    }

    void enterOnTheListKeepsItOpenWhenNothingIsFound()
    {
        EditorSession s;
        seedTests(s.db());
        s.open("NEW TEST");
        FRMTEJE &e = s.editor();
        s.click(e.Txt_u_gp);
        QTest::keyClicks(e.Txt_u_gp, "h");
        // The list still offers the name after its row is gone, which is how Enter gets a selected
        // entry that the lookup cannot find.
        s.db().exec("DELETE FROM TMGP WHERE TEST_GROUP = 'HAEMATOLOGY'"); // gone since the list was filled
        QTest::keyClick(e.Txt_u_gp, Qt::Key_Down);
        // Down has stepped past HAEMATOLOGY, so the selection is put back on the deleted group.
        e.list_u_gp->setCurrentRow(0);
        QTest::keyClick(e.list_u_gp, Qt::Key_Return);
        QVERIFY(e.list_u_gp->isVisible());
        QVERIFY(e.list_u_gp->hasFocus());
        // A failed lookup is silent: no code is filled in, no message appears, and the person can
        // pick again from the open list.
        QVERIFY(e.TXT_GP_CODE->text().isEmpty());
        QVERIFY(s.messages().shown.isEmpty());
    }
};

PATHLAB_TEST(FrmtejeGroupTest)
#include "frmteje_group_test.moc"
