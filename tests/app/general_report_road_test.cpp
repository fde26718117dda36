/*
 * Walks one user through the whole life of a descriptive report: settings, user, test definition
 * and bill are stored first, then everything happens through the windows' own keys and buttons.
 * The steps build on each other, so their order matters: the bill supplies the patient, the typed
 * lines are what PRINT stores, and the stored rows are what the reference lookup and the preview
 * read back. The fake printers and message box in the test context record what the windows send
 * out, and the checks count those records cumulatively.
 */
#include "app/frmi.h"
#include "app/window_registry.h"
#include "common/dates.h"
#include "data/database.h"
#include "data/users.h"
#include "output/print/preview_window.h"
#include "reports/general/frmgn.h"
#include "reports/results/frmrp_d.h"
#include "road_steps.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "test_definitions.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>

namespace {

// Today's bill 1, reference 1, for FNAC: MEERA NAIR, 41 Yrs./F, Dr. ROY.
void billFnac(Database &db)
{
    bill_save::Bill bill = todaysBill(QStringLiteral("1"), QStringLiteral("MEERA NAIR"), QStringLiteral("Dr. ROY"));
    bill.header.age = QStringLiteral("41");
    bill.header.ageSex = QStringLiteral("Yrs./F");
    bill.header.total = bill.header.net = bill.header.paid = QStringLiteral("500");
    // A quantity of 1 at a rate of 500 gives the amount 500, and total, net and paid are the same
    // 500, so the figures agree and nothing is left due.
    bill_lines::Line line;
    line[bill_lines::TestName] = QStringLiteral("FNAC");
    line[bill_lines::Qty] = QStringLiteral("1");
    line[bill_lines::Rate] = line[bill_lines::Amount] = QStringLiteral("500");
    line[bill_lines::TCode] = QStringLiteral("201");
    line[bill_lines::TsType] = QStringLiteral("Single");
    bill.lines << line;
    storeBill(db, bill);
}

// Types into a cell of the report lines from the grid and presses Enter in its editor.
void typeCell(FRMGN *w, int row, int column, const QString &text)
{
    w->MF3->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w->MF3->hasFocus());
    // The grid and its editor share one entry: the first character goes to the grid and the rest
    // to the edit box, whose Return ends it. For "7.5" the grid gets "7" and TEXT2 gets ".5". An
    // entry that starts with a space sends that space to the grid.
    w->resultGrid().editor().setCurrentCell(row, column);
    QTest::keyClicks(w->MF3, text.left(1));
    QTest::keyClicks(w->TEXT2, text.mid(1));
    QTest::keyClick(w->TEXT2, Qt::Key_Return);
}

QString textOn(const RenderedPage &page, const QString &name)
{
    const auto items = page.named(name);
    return items.empty() ? QStringLiteral("<none>") : items.front()->text;
}

} // namespace

// A new user writes a descriptive report from the main screen's REPORT
// button, prints it, finds it again by its reference and previews it.
class GeneralReportRoadTest : public QObject
{
    Q_OBJECT
private slots:
    // Supplies the engine column fetched below, so the whole walk runs once for each engine row.
    void aDescriptiveReportWrittenPrintedAndFoundAgain_data() { PATHLAB_ENGINE_ROWS() }
    void aDescriptiveReportWrittenPrintedAndFoundAgain()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        registerWindows(t.windows);
        t.session.SESSION_START = -1;
        // With two printers present, a print that lands on REPORT PRINTER shows that the printer
        // was picked by name and not simply because it was the only one.
        t.printers.names = {"DESK PRINTER", "REPORT PRINTER"};
        t.program().exec("UPDATE RPTSS SET D_RPT_SINGLE = 1, D_RPT_BTN = 1, D_PRINT_MOD = 'D', D_END_RPT = 1, "
                         "d_kot_printer = 'REPORT PRINTER'");
        users::create(t.program(), "NISHA", "Nisha's pass", "ADM");
        defineFnac(t.main());
        billFnac(t.main());

        logIn(t, "NISHA", "Nisha's pass");
        QCOMPARE(t.session.LOGIN_TYPE, QStringLiteral("ADM"));

        // REPORT, Yes to the descriptive report, the test by its letter.
        auto *screen = qobject_cast<FRMI *>(t.windows.show("FRMI"));
        QVERIFY(screen);
        // The answer is queued before the click because the question is put and answered while the
        // click is being handled.
        t.messages.answer(true);
        QTest::mouseClick(screen->Command2, Qt::LeftButton);
        QCOMPARE(t.messages.questions, QStringList{"DESCRIPTIVE REPORT"});
        auto *chooser = qobject_cast<FRMRP_D *>(t.windows.existing("FRMRP_D"));
        QVERIFY(chooser && chooser->isVisible());
        QVERIFY(activated(chooser));
        QTRY_VERIFY(chooser->Text1->hasFocus());
        QTest::keyClicks(chooser->Text1, "F");
        QTest::keyClick(chooser->Text1, Qt::Key_Down);
        QTRY_VERIFY(chooser->List1->hasFocus());
        QCOMPARE(chooser->List1->currentItem()->text(), QStringLiteral("F-FNAC"));
        QTest::keyClick(chooser->List1, Qt::Key_Return);
        // A QPointer turns null when its window is destroyed. QUIT destroys this window at the
        // end, where a plain pointer would be left dangling and could not be tested.
        QPointer<FRMGN> report = qobject_cast<FRMGN *>(t.windows.existing("FRMGN"));
        QVERIFY(report && report->isVisible());
        QVERIFY(activated(report));
        QTRY_VERIFY(report->TXTRDT->hasFocus());
        QCOMPARE(report->TXTINV->text(), QStringLiteral("FNAC OF NECK"));

        // Today's bills, the bill picked, its patient loaded.
        loadFirstBillOfTheDay(report.data(), QStringLiteral("MEERA NAIR"));
        QCOMPARE(report->txtname->text(), QStringLiteral("MEERA NAIR"));
        QCOMPARE(report->txtyfm->text(), QStringLiteral("Yrs./F"));
        QCOMPARE(report->TXTDR->text(), QStringLiteral("Dr. ROY"));

        // The header: the title from its list, the specimen typed.
        report->txtmr->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(report->txtmr->hasFocus());
        QTest::keyClicks(report->txtmr, "m");
        QTRY_VERIFY(report->List1->hasFocus());
        report->List1->setCurrentRow(2); // "Mrs. "
        QTest::keyClick(report->List1, Qt::Key_Return);
        QTRY_VERIFY(report->txtname->hasFocus());
        QTest::keyClick(report->txtname, Qt::Key_Down);
        QTRY_VERIFY(report->TXTSPECI->hasFocus());
        QTest::keyClicks(report->TXTSPECI, "NECK NODE");

        // The lines: a finding, the HbA1c and its estimated glucose, the end.
        typeCell(report, 1, 1, " Reactive cells.");
        // The value goes into row 2; the figure worked out from it is expected in row 3 of the
        // same column.
        typeCell(report, 2, 2, "7.5");
        // Puts the grid back on the cell holding 7.5, so that the Return sent to the grid itself
        // acts on that cell. The 159.38 in the row below is checked only after this.
        report->resultGrid().editor().setCurrentCell(2, 2);
        QTest::keyClick(report->MF3, Qt::Key_Return);
        QCOMPARE(report->resultGrid().text(3, 2), QStringLiteral("159.38"));
        typeCell(report, 5, 1, "END");

        // PRINT stores and prints at once on the report printer.
        QTest::mouseClick(report->Command1, Qt::LeftButton);
        // Checked before the print count, so that if a message stopped the printing its text
        // appears in the failure.
        QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.shown.join('|')));
        QCOMPARE(int(t.printers.printed.size()), 1);
        QCOMPARE(t.printers.printed.front().printer, QStringLiteral("REPORT PRINTER"));
        const RenderedPage &printed = t.printers.printed.front().report.pages.front();
        // The title picked from the list ends in a space, so "Mrs. " and "MEERA NAIR" join into
        // this text without another separator.
        QCOMPARE(textOn(printed, "lbln"), QStringLiteral("Mrs. MEERA NAIR"));
        // END was typed into row 5, and four stored rows are expected, as many as the grid rows 1
        // to 4 above it.
        QCOMPARE(t.main().scalar("SELECT COUNT(*) FROM PERG_DT WHERE REF_NO = '1' AND PAD = 'FNAC'").toInt(), 4);

        // NEXT, then the reference again: the saved report comes back.
        QTest::mouseClick(report->Command3, Qt::LeftButton);
        QTRY_VERIFY(report->TXTREF->hasFocus());
        // The cleared cell proves that the texts compared after the lookup come from the database
        // and are not left over from the typing.
        QCOMPARE(report->resultGrid().text(1, 1), QString());
        QTest::keyClicks(report->TXTREF, "1");
        QTest::keyClick(report->TXTREF, Qt::Key_Return);
        QTRY_VERIFY(report->MF3->hasFocus());
        QCOMPARE(report->txtmr->text(), QStringLiteral("Mrs. "));
        QCOMPARE(report->txtname->text(), QStringLiteral("MEERA NAIR"));
        QCOMPARE(report->TXTSPECI->text(), QStringLiteral("NECK NODE"));
        // The typed " Reactive cells." was added to the sentence already in the cell, which is why
        // it began with a space.
        QCOMPARE(report->resultGrid().text(1, 1), QStringLiteral("Smears are cellular. Reactive cells."));
        QCOMPARE(report->resultGrid().text(2, 2), QStringLiteral("7.5"));
        QCOMPARE(report->resultGrid().text(3, 2), QStringLiteral("159.38"));
        // The test never typed into column 6, so this checks that a value the report carries by
        // itself also survives saving and loading.
        QCOMPARE(report->resultGrid().text(3, 6), QStringLiteral("GHA"));

        // PRINT PREVIEW, print mode "D": RPTGN on screen, nothing printed.
        QTest::mouseClick(report->Command6, Qt::LeftButton);
        // The preview is looked up among the report window's children, so it has to be created
        // with that window as its parent or an ancestor.
        const QList<PreviewWindow *> previews = report->findChildren<PreviewWindow *>();
        QCOMPARE(previews.size(), 1);
        QCOMPARE(previews.front()->report().title, QStringLiteral("DataReport2"));
        const RenderedPage &page = previews.front()->report().pages.front();
        QCOMPARE(textOn(page, "lblref"), QStringLiteral("1"));
        QCOMPARE(textOn(page, "lblinv"), QStringLiteral("FNAC OF NECK"));
        QCOMPARE(textOn(page, "lblrec"), dates::toDisplay(QDate::currentDate()));
        QVERIFY(textsOn(page, "Text1").contains(QStringLiteral("HbA1c")));
        QVERIFY(textsOn(page, "Text2").contains(QStringLiteral("159.38 ")));
        QCOMPARE(int(t.printers.printed.size()), 1);
        QTRY_VERIFY(report->Command1->hasFocus());
        previews.front()->close();

        // Any other print mode prints the named report on the report printer.
        t.settings.D_PRINT_MOD = QStringLiteral("d");
        // The mode is now a small "d" where the earlier one was a capital "D". The same button
        // must print this time, so the letter's case decides between preview and printer.
        QTest::mouseClick(report->Command6, Qt::LeftButton);
        QCOMPARE(int(t.printers.printed.size()), 2);
        QCOMPARE(t.printers.printed.back().printer, QStringLiteral("REPORT PRINTER"));
        // The list covers the whole test, so this also shows that the earlier PRINT and the
        // preview gave no message.
        QCOMPARE(t.messages.shown, QStringList{"REPORT PRINTER"}); // the printer named before it prints

        // QUIT: the window is unloaded and the main screen shown.
        QTest::mouseClick(report->Command4, Qt::LeftButton);
        // Waits instead of checking once, because the window may be destroyed only after control
        // returns to the event loop.
        QTRY_VERIFY(report.isNull());
        QVERIFY(screen->isVisible());
        // The remaining windows are destroyed while the test context is still alive. Deleting a
        // null pointer does nothing, so a chooser that is already gone does no harm here.
        delete t.windows.existing("FRMRP_D");
        delete screen;
    }
};

PATHLAB_TEST(GeneralReportRoadTest)
#include "general_report_road_test.moc"
