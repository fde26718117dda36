#include "data/database.h"
#include "output/print/preview_window.h"
#include "reports/general/frmgn.h"
#include "reports/general/general_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace general_session;

namespace {

// Clicks a cell of the report lines, as a person does with the mouse.
void clickCell(FRMGN *w, int row, int column)
{
    QTableWidgetItem *cell = w->MF3->item(row - 1, column - 1);
    QTest::mouseClick(w->MF3->viewport(), Qt::LeftButton, {}, w->MF3->visualItemRect(cell).center());
    QTRY_COMPARE(w->resultGrid().editor().currentRow(), row);
}

// The description PERG_DT holds on a line of the report of reference `reference`.
QString storedDescription(Database &db, const QString &reference, int line)
{
    return db.scalar("SELECT TEST_NAME FROM PERG_DT WHERE REF_NO = ? AND S_CODE = ?", {reference, line}).toString();
}

} // namespace

// A line typed into the general report window's lines and not closed with
// Enter is saved and printed as the window shows it.
class FrmgnOpenLineTest : public QObject
{
    Q_OBJECT
private slots:
    // A line typed into a clicked cell and left open: PRINT and PRINT
    // PREVIEW take it into its cell, store it and put it out, also when
    // another cell was clicked meanwhile.
    void aLineLeftOpenIsSavedAsShown_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<bool>("clickedAway");
        for (const QString &engine : test_databases::engines())
            for (bool preview : {false, true})
                for (bool clickedAway : {false, true})
                    QTest::addRow("%s, %s%s", qPrintable(engine), preview ? "PRINT PREVIEW" : "PRINT",
                                  clickedAway ? ", another cell clicked" : "")
                        << engine << preview << clickedAway;
    }
    void aLineLeftOpenIsSavedAsShown()
    {
        QFETCH(QString, engine);
        QFETCH(bool, preview);
        QFETCH(bool, clickedAway);
        GeneralSession g(engine);
        QPointer<FRMGN> w = g.open();
        GeneralSession::loadTheDaysBill(w);
        clickCell(w, 6, 1);
        QTest::keyClicks(w->MF3, "E");
        QTRY_VERIFY(w->TEXT2->isVisible());
        QTest::keyClicks(w->TEXT2, "XTRA LINE");
        if (clickedAway)
            clickCell(w, 2, 2);
        QTest::mouseClick(preview ? w->Command6 : w->Command1, Qt::LeftButton);
        QCOMPARE(g.t.messages.shown, QStringList());
        QVERIFY(!w->TEXT2->isVisible());
        QCOMPARE(w->resultGrid().text(6, 1), QStringLiteral("EXTRA LINE"));
        QCOMPARE(line(w, 2), QStringLiteral("SIZE|12.5|1-2| |cm|2"));
        QCOMPARE(storedDescription(*secondDesk(g.t.main()), "12", 6), QStringLiteral("EXTRA LINE"));
        if (preview) {
            const auto previews = w->findChildren<PreviewWindow *>();
            QCOMPARE(previews.size(), 1);
            previews.front()->close();
        } else {
            QCOMPARE(int(g.t.printers.printed.size()), 1);
            QVERIFY(g.t.printers.printed.front().report.pages.front().texts().contains("EXTRA LINE"));
        }
    }
};

PATHLAB_TEST(FrmgnOpenLineTest)
#include "frmgn_open_line_test.moc"
