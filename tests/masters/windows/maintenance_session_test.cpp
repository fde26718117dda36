/*
 * Runs a single long session that enters data in one master window after another, saves it, and
 * then opens the windows again to compare what comes back. The steps depend on each other: the
 * seeded test must exist before the test list opens, the raw material must be saved before it can
 * be searched for, and the workbook is produced from the test list window that was left open. The
 * session's message list is checked at several points, so an unexpected message fails the run even
 * if the data is right. The whole sequence is repeated for each engine row, with a fresh
 * MastersSession each time.
 */
#include "data/database.h"
#include "data/rows.h"
#include "masters/windows/frm_gnad.h"
#include "masters/windows/frm_gpad.h"
#include "masters/windows/frmdr.h"
#include "masters/windows/frmdre.h"
#include "masters/windows/frmfind.h"
#include "masters/windows/frmrma.h"
#include "masters/windows/frmspd.h"
#include "masters/windows/frmtadd.h"
#include "masters/windows/frmuna.h"
#include "masters/forms/simple_combo_box.h"
#include "masters/masters_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"
#include "support/xlsx_cells.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

namespace {

using Lines = QList<QStringList>;

// Types texts[i] into boxes[i], so `texts` needs at least as many entries as `boxes`. Each box is
// cleared first, since a window may open with a value already in it, and is finished with Return
// as a user would do.
void fillBoxes(const QList<QLineEdit *> &boxes, const QStringList &texts)
{
    for (int i = 0; i < boxes.size(); ++i) {
        focusOn(boxes.at(i));
        boxes.at(i)->clear();
        QTest::keyClicks(boxes.at(i), texts.at(i));
        QTest::keyClick(boxes.at(i), Qt::Key_Return);
    }
}

} // namespace

// One maintenance session through every master window, on each engine:
// what is saved reloads as saved.
class MaintenanceSessionTest : public QObject
{
    Q_OBJECT

private slots:
    // Supplies the `engine` column that the test fetches; the test body runs once for each row it
    // adds.
    void everyMasterKeepsWhatWasSaved_data() { PATHLAB_ENGINE_ROWS(); }
    void everyMasterKeepsWhatWasSaved()
    {
        QFETCH(QString, engine);
        MastersSession s(engine);
        // User and company name are set before any window opens; the company name is expected
        // again in cell B1 of the workbook.
        s.session().ADM_USER = "ADMIN";
        s.session().ADM_TYPE = "SADM";
        s.context.settings.D_COMP_NAME = "CITY PATHOLOGY LAB";
        // A test the test editor has defined, with its price, in place of the starting test names.
        s.db().exec("DELETE FROM TNMK");
        // The grid of FRMTADD shows five columns, so values such as "Descriptive" are not visible
        // there. They are seeded to prove later that saving the grid leaves them alone.
        rows::insert(s.db(), "TNMK", QVariantList{"LIPID PROFILE", 101, "L", " ", " ", "Multi", 350.0, "ADMIN", "",
                                                  "SADM", "09:00:00", "BIOCHEMISTRY", "2", "Descriptive"});
        // Same name, code 101 and price 350 as the TNMK row, so the two tables agree on the test.
        rows::insert(s.db(), "BNMK", QVariantList{"LIPID PROFILE", 101, "L", 350.0, "Multi", "101", "01", "ADMIN", "",
                                                  "SADM", "09:00:00", 6, "LIPID", "BIOCHEMISTRY", "2", "LIPID", 0.0,
                                                  0.0, "Descriptive", "IN SIDE"});

        auto *doctors = s.open<FRMDRE>("FRMDRE");
        // The apostrophe in D'MELLO checks that quotes survive the save. The lines are typed with
        // D'MELLO first but come back with A. IYER first, as the reopened window lists doctors by
        // name and not in typing order.
        MastersSession::typeLines(doctors, 1, {{"Dr.", "R. D'MELLO", "10"}, {"Prof.", "A. IYER", "12.5"}});
        MastersSession::saveWithKeys(doctors);
        // The window closes by itself after a good save, possibly a little later, hence the
        // retrying check.
        QTRY_VERIFY(!doctors->isVisible());

        auto *specimens = s.open<FRMSPD>("FRMSPD");
        MastersSession::typeLines(specimens, 1, {{"SERUM"}, {"URINE"}});
        MastersSession::saveWithKeys(specimens);

        auto *tests = s.open<FRMTADD>("FRMTADD");
        // The END line is supplied by the window; the table holds just the one seeded test at this
        // point.
        QCOMPARE(MastersSession::filledLines(tests),
                 (Lines{{"101", "LIPID PROFILE", "L", " ", " "}, {"", "END", "", "", ""}}));
        // Row 1 holds LIPID PROFILE and row 2 the END line. F4 is pressed there before HAEMOGRAM
        // is typed at the same row, and after reloading the order is 101, 102, END.
        tests->grid().setCurrentCell(2, 1);
        QTest::keyClick(tests->MF3, Qt::Key_F4);
        MastersSession::typeLines(tests, 2, {{"102", "HAEMOGRAM", "H", "", "COMPLETE BLOOD COUNT"}});
        MastersSession::saveWithKeys(tests);
        QVERIFY(tests->isVisible()); // the save met the END line

        auto *groups = s.open<FRM_GPAD>("FRM_GPAD");
        // The second column decides the order on reload: typed as 2, 1, 3, the groups come back as
        // HAEMATOLOGY, BIOCHEMISTRY, SEROLOGY. The fraction 1.5 must survive, and the empty last
        // cells come back as a single space.
        MastersSession::typeLines(groups, 1,
                  {{"BIOCHEMISTRY", "2", "1", "BIO CHEMISTRY"}, {"HAEMATOLOGY", "1", "2", ""}, {"SEROLOGY", "3", "1.5", ""}});
        MastersSession::saveWithKeys(groups);

        s.db().exec("DELETE FROM GN_MAST"); // the laboratory writes its own titles in place of the starting list
        auto *titles = s.open<FRM_GNAD>("FRM_GNAD");
        // The blank third line must not become a title; the reload shows two titles followed by
        // END.
        MastersSession::typeLines(titles, 1, {{"M", "Mr.", "1"}, {"F", "Mrs.", "2"}, {"", "", ""}});
        MastersSession::saveWithKeys(titles);

        auto *centres = s.open<frmuna>("frmuna");
        // This becomes centre 1, which is why the reopened window proposes code 2 further down.
        fillBoxes({centres->txtname}, {"NORTH CENTRE"});
        QTest::keyClick(centres->Command1, Qt::Key_Return);

        auto *materials = s.open<FRMRMA>("FRMRMA");
        // The texts pair with the boxes by position: 4.75 goes to txtpr, 12 to txttx and 100 to
        // TXTOD. The search below has to bring back the same strings, with no added decimals.
        fillBoxes({materials->txtname, materials->txtpr, materials->txttx, materials->TXTUN, materials->TXTOD},
                  {"EDTA TUBE", "4.75", "12", "PCS", "100"});
        QTest::keyClick(materials->Command1, Qt::Key_Return);
        QVERIFY(s.messages().shown.isEmpty());

        // The raw material is found again by its name.
        materials->Command5->click();
        auto *find = qobject_cast<FRMFIND *>(s.existing("FRMFIND"));
        QVERIFY(find);
        // The search window reads its table when it is activated, so the test waits for that
        // before counting the entries.
        QApplication::setActiveWindow(find);
        QVERIFY(QTest::qWaitForWindowActive(find, generous_waits::Milliseconds));
        QCOMPARE(find->CmbFind->count(), 1);
        QListWidget *list = find->CmbFind->list();
        // List widgets receive mouse events on their viewport, so the click goes there, at the
        // centre of the first entry.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(materials->TXTCODE->text(), QStringLiteral("1"));
        QCOMPARE(materials->txtname->text(), QStringLiteral("EDTA TUBE"));
        QCOMPARE(materials->txtpr->text(), QStringLiteral("4.75"));
        QCOMPARE(materials->txttx->text(), QStringLiteral("12"));
        QCOMPARE(materials->TXTUN->text(), QStringLiteral("PCS"));
        QCOMPARE(materials->TXTOD->text(), QStringLiteral("100"));

        auto *signatures = s.open<FRMDR>("FRMDR");
        // O'Hara and the brackets in the degree are there to test that punctuation is stored
        // unchanged.
        fillBoxes({signatures->TXTDR1, signatures->DES1, signatures->TXTDR2},
                  {"Dr. N. O'Hara", "MD (Pathology)", "Dr. P. Rao"});
        signatures->Command1->click();

        QList<QUrl> opened;
        // Replaces the step that would open the workbook in another program. The lambda keeps the
        // URL and reports success; it refers to `opened`, which therefore has to outlive any
        // further click on Command3.
        tests->openWorkbook = [&](const QUrl &url) {
            opened << url;
            return true;
        };
        tests->Command3->click();
        QCOMPARE(opened.size(), 1);
        const QHash<QString, QString> cells = firstSheetCells(opened.first().toLocalFile());
        // B1 holds the company name from the settings and row 6 the first test. The price is
        // compared as a number, so the way the cell text is written (350 or 350.0) does not
        // matter.
        QCOMPARE(cells.value("B1"), QStringLiteral("CITY PATHOLOGY LAB"));
        QCOMPARE(cells.value("B6"), QStringLiteral("LIPID PROFILE"));
        QCOMPARE(cells.value("C6").toDouble(), 350.0);
        QVERIFY(s.messages().shown.isEmpty());

        // Everything opened again shows what was saved.
        QCOMPARE(MastersSession::filledLines(s.open<FRMDRE>("FRMDRE")),
                 (Lines{{"Prof.", "A. IYER", "12.5"}, {"Dr.", "R. D'MELLO", "10"}}));
        QCOMPARE(MastersSession::filledLines(s.open<FRMSPD>("FRMSPD")), (Lines{{"SERUM"}, {"URINE"}}));
        // The fourth cell of HAEMOGRAM was typed empty and comes back as a space, matching how the
        // seeded row is stored.
        QCOMPARE(MastersSession::filledLines(s.open<FRMTADD>("FRMTADD")),
                 (Lines{{"101", "LIPID PROFILE", "L", " ", " "},
                        {"102", "HAEMOGRAM", "H", " ", "COMPLETE BLOOD COUNT"},
                        {"", "END", "", "", ""}}));
        // Read straight from the table because the grid does not show this column; a save that
        // rewrote the row from its visible cells alone would lose the value.
        QCOMPARE(s.db().scalar("SELECT RPT_TYPE FROM TNMK WHERE TEST_NAME = 'LIPID PROFILE'").toString(),
                 QStringLiteral("Descriptive"));
        QCOMPARE(MastersSession::filledLines(s.open<FRM_GPAD>("FRM_GPAD")),
                 (Lines{{"HAEMATOLOGY", "1", "2", " "},
                        {"BIOCHEMISTRY", "2", "1", "BIO CHEMISTRY"},
                        {"SEROLOGY", "3", "1.5", " "},
                        {"END", "", "", ""}}));
        QCOMPARE(MastersSession::filledLines(s.open<FRM_GNAD>("FRM_GNAD")),
                 (Lines{{"M", "Mr.", "1"}, {"F", "Mrs.", "2"}, {"", "END", ""}}));
        centres = s.open<frmuna>("frmuna");
        QCOMPARE(centres->TXTCODE->text(), QStringLiteral("2"));
        // Typing a saved code and pressing Return loads that centre, replacing the proposed 2.
        fillBoxes({centres->TXTCODE}, {"1"});
        QCOMPARE(centres->txtname->text(), QStringLiteral("NORTH CENTRE"));
        signatures = s.open<FRMDR>("FRMDR");
        QCOMPARE(signatures->TXTDR1->text(), QStringLiteral("Dr. N. O'Hara"));
        QCOMPARE(signatures->DES1->text(), QStringLiteral("MD (Pathology)"));
        QCOMPARE(signatures->TXTDR2->text(), QStringLiteral("Dr. P. Rao"));
        QVERIFY(s.messages().shown.isEmpty());
    }
};

PATHLAB_TEST(MaintenanceSessionTest)
#include "maintenance_session_test.moc"
