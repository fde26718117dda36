/*
 * Takes the histopathology report from typed boxes to stored rows and on to a preview, a PDF and a
 * printed page. The small tests call the layout functions directly. The larger ones open the
 * window through HistSession, drive it with keys and button clicks, and then read the messages
 * raised, the rows of PERH_DT and the pages the test printers collected. Preview saves what is on
 * screen before it shows anything, while PRINT puts out what is already stored, so a test must
 * save before it can expect paper. Session values and queued answers have to be in place before
 * the step that uses them.
 */
#include "billing/bill/bill_delete.h"
#include "billing/saved/record_purge.h"
#include "common/dates.h"
#include "output/layouts/layout_registry.h"
#include "output/print/preview_window.h"
#include "reports/report_entry_session.h"
#include "reports/descriptive/frmhist.h"
#include "reports/shared/frmwi.h"
#include "reports/descriptive/histopathology_layout.h"
#include "reports/descriptive/histopathology_save.h"
#include "reports/list/report_list_actions.h"
#include "reports/report_rows_fixture.h"
#include "reports/shared/report_windows.h"
#include "data/database.h"
#include "support/pdf_text.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The constructor names the window and fills the doctor table, and the test calls open() when its
// own rows and session values are ready. The helpers read `window`, so they are for use after
// open().
struct HistSession : EntrySession
{
    explicit HistSession(const QString &engine) : EntrySession(engine, QStringLiteral("FRMHIST"))
    {
        // Set before open(), so the window's doctor list can offer these two. The part after the
        // bar is the title put in front: "AB|Dr." ends up in the doctor box as "Dr. AB".
        setDoctors({"AB|Dr.", "CD"});
    }
    // The cast is unchecked. It holds because the constructor asks for the window "FRMHIST";
    // change that name and this type together.
    FRMHIST &w() { return static_cast<FRMHIST &>(*window); }
    // A failed QTRY_VERIFY normally returns from this helper only, so the calling test is marked
    // failed but still runs its next lines.
    void focus(QWidget *control)
    {
        control->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(control->hasFocus());
    }
    // Gives null both when there is no preview and when there are several, so a non-null result
    // means exactly one. The search covers children of the report window, so a preview must be
    // parented to it to be found.
    PreviewWindow *onlyPreview()
    {
        const auto shown = window->findChildren<PreviewWindow *>();
        return shown.size() == 1 ? shown.front() : nullptr;
    }
    // Joins the texts of the pages from the prints collected so far, not just the last one. A
    // check that some text is absent therefore covers the earlier prints of the same session too.
    QStringList printedTexts()
    {
        QStringList texts;
        for (const auto &print : s.context.printers.printed)
            for (const RenderedPage &page : print.report.pages)
                texts += page.texts();
        return texts;
    }
    // Saves a report of one block under the reference the window shows.
    // A report for `name`, by default "PATIENT " and the reference.
    void saveReport(const QString &reference, const QString &block, const QString &name = QString())
    {
        // The boxes are set directly, without key events. The date box is left alone, so the
        // report goes under the day already shown: today's, unless the test has put another there.
        // Where a report already stands under that reference and day, the answer to the replace
        // question must be queued before calling.
        w().TXTREF->setText(reference);
        // Reference "41" without a name gives "PATIENT 41". Tests rely on this to tell whose
        // report is on screen.
        w().txtname->setText(name.isEmpty() ? QStringLiteral("PATIENT ") + reference : name);
        w().TXTSPECI->setText(QStringLiteral("SKIN"));
        w().Block1->setPlainText(block);
        QTest::mouseClick(w().Command2, Qt::LeftButton);
    }
};

} // namespace

// Previewing and printing a histopathology report on RPTHS.
class HistopathologyPrintTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Qt Test runs the _data function first and then the test once per row. The QFETCH names and
    // types must match the columns added here.
    void theTitle_data()
    {
        QTest::addColumn<QString>("test");
        QTest::addColumn<QString>("printValue");
        QTest::addColumn<QString>("title");
        QTest::newRow("histopathology: the test's print value") << "HISTOPATH" << "BIOPSY REPORT" << "BIOPSY REPORT";
        // A single blank counts as a print value and comes through as the title. It is not
        // replaced by one of the standard titles.
        QTest::newRow("a print value that was Null") << "HISTOPATH" << " " << " ";
        // The blank at the end is part of the expected title. The print value "X" in this and the
        // following rows must not show up, since the print value counts for HISTOPATH only.
        QTest::newRow("culture") << "CULTURE" << "X" << "REPORT ON BACTERIOLOGICAL EXAMINATION ";
        QTest::newRow("general") << "GENERAL" << "X" << "REPORT ON PATHOLOGICAL EXAMINATION ";
        QTest::newRow("any other test: the specimen") << "FLUID" << "X" << "REPORT ON EXAMINATION OF FLUID";
        // In lower case the name matches none of the special tests, so the title is built from the
        // specimen, which theTitle() passes as "FLUID" for the whole table.
        QTest::newRow("letter case counts") << "histopath" << "X" << "REPORT ON EXAMINATION OF FLUID";
    }
    void theTitle()
    {
        QFETCH(QString, test);
        QFETCH(QString, printValue);
        QFETCH(QString, title);
        QCOMPARE(histopathology_layout::titleFor(test, printValue, QStringLiteral("FLUID")), title);
    }

    // The page header from the window's boxes: a blank doctor leaves the
    // whole referred-by line out; the date is the day of printing.
    void thePageHeader_data()
    {
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QString>("referredBy");
        QTest::newRow("a doctor") << "Dr. AB" << "Refered by";
        // Two blanks rather than an empty text: a doctor box holding nothing but spaces has to
        // count as no doctor.
        QTest::newRow("no doctor") << "  " << "";
    }
    void thePageHeader()
    {
        QFETCH(QString, doctor);
        QFETCH(QString, referredBy);
        LayoutRegistry registry;
        histopathology_layout::registerLayout(registry);
        auto layout = registry.create(QStringLiteral("rpths"));
        QVERIFY(layout);
        // The values go in by position: reference, doctor, name, age, specimen, investigation,
        // title, date. The first seven are texts, so two of them swapped would still compile, and
        // only the captions checked below would show it.
        histopathology_layout::dress(*layout, {" 12", doctor, "ASHA", "35 Yrs./F", "SKIN", "BIOPSY", "TITLE",
                                               QDate(2026, 3, 14)});
        Section &header = layout->section(SectionKind::PageHeader);
        const QStringList names{"lblr", "lblref", "lbldt", "lblto", "lbldr", "lbln", "RPTAGE", "lblsp", "lblinv", "lblrp"};
        // Paired by position with `names`, so the two lists must stay the same length and in the
        // same order. The reference keeps its leading blank, and 14 March 2026 is written
        // 14/03/2026. Without a doctor both the "Refered by" label and the doctor's caption are
        // expected empty.
        const QStringList captions{"Ref No.", " 12", "14/03/2026", referredBy, referredBy.isEmpty() ? "" : doctor,
                                   "ASHA", "35 Yrs./F", "SKIN", "BIOPSY", "TITLE"};
        for (int k = 0; k < names.size(); ++k)
            QCOMPARE(header.find(names.at(k))->caption, captions.at(k));
        // The detail text is bound to TEST_V, the column of PERH_DT in which the later tests look
        // for the saved values.
        QCOMPARE(layout->section(SectionKind::Detail).find("Text2")->column, QStringLiteral("TEST_V"));
    }

    // The whole road: opened from the report list, the header typed, a
    // doctor taken by type-ahead, the blocks and two lines written (one from
    // the value list), previewed (which saves), saved as PDF, then printed.
    void fromTheReportListToPaper_data() { PATHLAB_ENGINE_ROWS() }
    void fromTheReportListToPaper()
    {
        QFETCH(QString, engine);
        HistSession h(engine);
        Session &s = h.s.session();
        // Stands in for what the report list leaves behind. The reference is filled in, while
        // name, age and doctor are emptied so that what appears later can only come from the
        // typing below. It must be done before open(), which reads the session.
        s.CUR_REF_NO = QStringLiteral("12");
        s.FROM_REPORT_LIST = true;
        s.CUR_NAME.clear();
        s.CUR_AGE.clear();
        s.CUR_DOCTOR.clear();
        h.open();
        FRMHIST &w = h.w();
        QTRY_VERIFY(w.TXTREF->hasFocus());
        QTest::keyClick(w.TXTREF, Qt::Key_Return);
        QTRY_VERIFY(w.TXTRDT->hasFocus());
        QTest::keyClick(w.TXTRDT, Qt::Key_Return);
        h.typeAndEnter(w.txtname, "ASHA D'SOUZA");
        h.typeAndEnter(w.txtage, "35 Yrs./F");
        h.typeAndEnter(w.TXTSPECI, "BREAST LUMP");
        h.typeAndEnter(w.TXTINV, "BIOPSY");
        QTRY_VERIFY(w.DLIST->hasFocus()); // Enter in the investigation opens the doctors
        // Focus is taken back from the list to the doctor box because type-ahead starts there: "a"
        // selects AB and moves to the list, and Enter then writes the doctor with the title in
        // front.
        h.focus(w.TXTDR);
        QTest::keyClicks(w.TXTDR, "a");
        QTRY_VERIFY(w.DLIST->hasFocus());
        QTest::keyClick(w.DLIST, Qt::Key_Return);
        QCOMPARE(w.TXTDR->text(), QStringLiteral("Dr. AB"));
        QTRY_VERIFY(w.MF3->hasFocus());
        // Line 2 from the value list, line 3 typed.
        w.resultGrid().editor().setCurrentCell(2, 2);
        // A letter typed on this cell opens the value list window instead of the cell editor. The
        // value taken there is the MODERATE that the PDF is searched for further down.
        QTest::keyClicks(w.MF3, "m");
        auto *list = qobject_cast<FRMWI *>(h.s.context.windows.existing(QStringLiteral("FRMWI")));
        QVERIFY(list);
        // Qt gives keyboard focus only to widgets of the active window, so without this the wait
        // for txtwis to get focus could time out.
        QApplication::setActiveWindow(list);
        QTRY_VERIFY(list->txtwis->hasFocus());
        QTest::keyClick(list->txtwis, Qt::Key_Return);
        QTRY_VERIFY(w.MF3->hasFocus());
        w.resultGrid().editor().setCurrentCell(3, 2);
        // The first letter goes to the grid and opens the editor TEXT2 holding it; the rest is
        // sent to the editor. "S" and "EE ABOVE" together make "SEE ABOVE".
        QTest::keyClicks(w.MF3, "S");
        QTest::keyClicks(w.TEXT2, "EE ABOVE");
        QTest::keyClick(w.TEXT2, Qt::Key_Return);
        h.focus(w.Block1);
        QTest::keyClicks(w.Block1, "LUMP FOR 2 MONTHS");
        h.focus(w.Block3);
        QTest::keyClicks(w.Block3, "FIBROADENOMA");

        // No separate SAVE is clicked in this test. The preview stores the report, and the PRINT
        // further down depends on those stored rows.
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        QVERIFY(h.s.messages().shown.isEmpty());
        QTRY_VERIFY(w.Command1->hasFocus());
        PreviewWindow *preview = h.onlyPreview();
        QVERIFY(preview);
        // The temporary directory is shared by the rows of the test, so the engine's name keeps
        // one engine's PDF from being taken for another's.
        const QString pdf = m_dir.filePath(engine + QStringLiteral(".pdf"));
        // The path is queued before the click because the button asks for a file name while the
        // click is being handled.
        h.s.messages().pdfPaths << pdf;
        QTest::mouseClick(preview->findChild<QPushButton *>("pdfButton"), Qt::LeftButton);
        const QString text = pdfText(pdf);
        // The texts must be found in this sequence, spelled exactly as they are printed. Header
        // pieces are looked for separately below, without regard to order.
        const QStringList inOrder{"HISTOPATHOLOGY REPORT",
                                  "SHORT HISTORY & CLINICAL FINDINGS",
                                  "LUMP FOR 2 MONTHS",
                                  "MICROSCOPIC APPEARANCE & DIGONOSIS",
                                  "FIBROADENOMA",
                                  "MODERATE",
                                  "SITE",
                                  "SEE ABOVE",
                                  "( Pathologist )"};
        const QString missing = missingInOrder(text, inOrder);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        for (const char *piece : {"Ref No.", "Refered by", "Dr. AB", "ASHA D'SOUZA", "BREAST LUMP", "BIOPSY"})
            QVERIFY2(text.contains(QLatin1String(piece)), piece);
        // The pattern allows for whatever gap the PDF text has between label and number, and the
        // closing word boundary keeps "12" from matching the start of a longer number such as 123.
        QVERIFY2(QRegularExpression(QStringLiteral("Ref No\\.\\s+12\\b")).match(text).hasMatch(), qPrintable(text));
        QVERIFY(text.contains(dates::toDisplay(QDate::currentDate())));
        preview->close();

        // PRINT: the report as last saved, at once, on the desk's printer.
        w.Block3->setPlainText(QStringLiteral("NOT SAVED YET"));
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        // One print only: neither the preview nor the PDF may count as a job on the printer. The
        // size_t is there because QCOMPARE wants both sides of the same type.
        QCOMPARE(h.s.context.printers.printed.size(), size_t(1));
        QCOMPARE(h.s.context.printers.printed.front().printer, QStringLiteral("DESK PRINTER"));
        const QStringList printed = h.printedTexts();
        QVERIFY(printed.contains(QStringLiteral("FIBROADENOMA")));
        QVERIFY(!printed.contains(QStringLiteral("NOT SAVED YET")));
        QVERIFY(printed.contains(QStringLiteral("Refered by")));
        QTRY_VERIFY(w.Command2->hasFocus());
    }

    // Reopened from the report list, a day or more after the bill: the
    // window loads the report saved for that bill (never the next patient's
    // of the same reference, dated the same day; where an earlier draft saved
    // before reports carried their bill's number is kept under its reference
    // and day, the line says it holds two and the person opens the latest)
    // with its own date, its header, blocks and lines, a long paragraph
    // whole; the bill's age, sex and doctor are handed over. PRINT puts it
    // out, the paragraph as one text; PRINT PREVIEW saves it again under its
    // own date without a question, the draft kept as it is. With none saved
    // the window and PRINT say so.
    void reopenedFromTheReportList_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("daysAfterTheBill"); // the report's day; -1: none saved
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s, saved on the bill's day", qPrintable(engine)) << engine << 0;
            QTest::addRow("%s, saved a day after the bill", qPrintable(engine)) << engine << 1;
            // The row with -1 still has the other patient's report in the table under the same
            // reference, so it also proves that a report of another bill is not taken as a
            // substitute.
            QTest::addRow("%s, none saved", qPrintable(engine)) << engine << -1;
        }
    }
    void reopenedFromTheReportList()
    {
        QFETCH(QString, engine);
        QFETCH(int, daysAfterTheBill);
        namespace save = histopathology_save;
        HistSession h(engine);
        const QDate billDay(2026, 3, 9);
        using report_fixture::addSales;
        // Two bills share reference 12, three days apart: bill 30 of 09/03/2026 and bill 31 of
        // 12/03/2026. The reference alone therefore cannot tell whose report is meant.
        addSales(h.data(), {.bill = 30, .date = billDay, .reference = "12", .item = "HISTOPATH"});
        addSales(h.data(), {.bill = 31, .date = billDay.addDays(3), .reference = "12", .item = "HISTOPATH",
                            .name = "RAVI KUMAR"});
        QString paragraph;
        // The sentence is 65 characters with its closing blank, so the loop stops after ten rounds
        // at 650, and trimming leaves 649. It is trimmed so that the exact comparison with the
        // reloaded text does not hang on a blank at the end.
        while (paragraph.size() < 600)
            paragraph += QStringLiteral("Sections show a well circumscribed lesion with ducts and stroma. ");
        paragraph = paragraph.trimmed();
        {
            // A second connection to the same database plays another desk. The braces close it
            // before the window opens, so the window can only find what was really stored.
            Database desk(h.data().location(), QStringLiteral("other desk"));
            // The QVERIFY inside leaves only this lambda, so a refused save marks the test failed
            // without stopping it there.
            auto saveOn = [&](const save::Owner &owner, const QDate &day, const QString &name, const QString &grade) {
                save::Report report;
                report.date = dates::toDisplay(day);
                report.name = name;
                report.specimen = QStringLiteral("BREAST LUMP");
                report.doctor = QStringLiteral("Dr. AB");
                report.age = QStringLiteral("34 Yrs./F");
                report.testName = QStringLiteral("HISTOPATH");
                // Chosen for the edge cases: a block with a line break, a block with a heading but
                // no text, and a paragraph too long for one printed line. All three are looked at
                // again after the reload.
                report.blocks = {save::Block{"HISTORY", "LUMP FOR 2 MONTHS\nNO PAIN"}, save::Block{"GROSS", ""},
                                 save::Block{"MICROSCOPY", paragraph}};
                report.lines = {{"SITE", "LEFT", "Y"}, {"GRADE", grade, " "}, {"NOTE", " ", "N"}};
                QVERIFY(save::save(desk, {std::nullopt, owner, {}}, report, {"LAB", "ADM", QTime(9, 0)}).stored);
            };
            // RAVI's report, dated the day ASHA's is when saved a day after her bill.
            saveOn({12, billDay.addDays(3), 31}, billDay.addDays(1), QStringLiteral("RAVI KUMAR"), QStringLiteral("NOT HERS"));
            // With 0 one report is saved for ASHA, dated 09/03. With 1 there are two: hers of bill
            // 30 dated 10/03, the same day as RAVI's, and the draft dated 09/03 whose owner has no
            // bill number. With -1 nothing of hers is saved.
            if (daysAfterTheBill >= 0) {
                saveOn({12, billDay, 30}, billDay.addDays(daysAfterTheBill), QStringLiteral("ASHA D'SOUZA"),
                       QStringLiteral("MODERATE"));
                if (daysAfterTheBill > 0) // kept without a bill number, under her reference and bill day
                    saveOn({12, billDay}, billDay, QStringLiteral("ASHA D'SOUZA"), QStringLiteral("AN EARLIER DRAFT"));
            }
        }
        Session &s = h.s.session();
        // Puts the chosen line's reference, name, bill and patient details into the session, as
        // picking it in the report list would. It has to come before open().
        report_windows::handOverLine(s, QStringLiteral("12"), QStringLiteral("ASHA D'SOUZA"),
                                     report_list_search::Bill{billDay, 30},
                                     report_list_search::patientOf(h.data(), {billDay, 30}));
        s.FROM_REPORT_LIST = true;
        // Opening the window can raise the question at once, so the choice is queued first. Index
        // 0 is the first report offered, the one dated 10/03/2026 when there are two.
        h.s.messages().choices = {0};
        h.open();
        FRMHIST &w = h.w();
        const QStringList which =
            daysAfterTheBill > 0 ? QStringList{"BILL NO 30 OF 09/03/2026 HOLDS 2 REPORTS. OPEN WHICH ?"} : QStringList();
        QCOMPARE(h.s.messages().questions, which);
        if (daysAfterTheBill > 0)
            QCOMPARE(h.s.messages().offered.last(), (QStringList{"THE REPORT OF ASHA D'SOUZA DATED 10/03/2026",
                                                                 "THE REPORT OF ASHA D'SOUZA DATED 09/03/2026, ON NO BILL"}));
        QCOMPARE(w.txtage->text(), QStringLiteral("34 Yrs./F"));
        // A saved report's own doctor wins over the bill's. "Dr. ROY" comes from the bill and
        // shows only when no report was found. The age is "34 Yrs./F" either way.
        QCOMPARE(w.TXTDR->text(), daysAfterTheBill >= 0 ? QStringLiteral("Dr. AB") : QStringLiteral("Dr. ROY"));
        QCOMPARE(w.txtname->text(), QStringLiteral("ASHA D'SOUZA"));
        // The apostrophe in the name is doubled, as SQL needs inside a quoted text.
        const QString rowsOfAsha = QStringLiteral("SELECT COUNT(*) FROM PERH_DT WHERE P_NAME = 'ASHA D''SOUZA'");
        if (daysAfterTheBill < 0) {
            QCOMPARE(h.s.messages().shown, QStringList{"NO REPORT IS SAVED FOR THIS REFERENCE NO"});
            QCOMPARE(w.TXTRDT->text(), dates::toDisplay(billDay));
            QVERIFY(w.Block3->toPlainText().isEmpty());
            QTest::mouseClick(w.Command1, Qt::LeftButton);
            QCOMPARE(h.s.messages().shown.last(),
                     QStringLiteral("NO REPORT IS SAVED FOR THIS REFERENCE NO AND DATE. NOTHING IS PRINTED."));
            QVERIFY(h.s.context.printers.printed.empty());
            // Still no row for her: neither opening the window nor the refused PRINT may store an
            // empty report.
            QCOMPARE(h.data().scalar(rowsOfAsha).toInt(), 0);
            return;
        }
        const QDate savedDay = billDay.addDays(daysAfterTheBill);
        QCOMPARE(h.s.messages().shown, QStringList());
        QCOMPARE(w.TXTRDT->text(), dates::toDisplay(savedDay));
        QCOMPARE(w.TXTSPECI->text(), QStringLiteral("BREAST LUMP"));
        QCOMPARE(w.Text1->text(), QStringLiteral("HISTORY"));
        QCOMPARE(w.Block1->toPlainText(), QStringLiteral("LUMP FOR 2 MONTHS\nNO PAIN"));
        // The block was saved as "GROSS" with no text, yet the box reads "GROSS APPEARANCE". The
        // heading of an empty block is not brought back from the saved report.
        QCOMPARE(w.Text5->text(), QStringLiteral("GROSS APPEARANCE"));
        QVERIFY(w.Block2->toPlainText().isEmpty());
        QCOMPARE(w.Text3->text(), QStringLiteral("MICROSCOPY"));
        QCOMPARE(w.Block3->toPlainText(), paragraph);
        // The grade tells the candidates apart: "NOT HERS" would mean RAVI's report was loaded,
        // and "AN EARLIER DRAFT" the one without a bill.
        QCOMPARE(w.resultGrid().text(2, 2), QStringLiteral("MODERATE"));
        QCOMPARE(w.resultGrid().text(3, 2), QStringLiteral(" "));

        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(h.s.messages().shown, QStringList());
        QCOMPARE(h.s.context.printers.printed.size(), size_t(1));
        const QStringList printed = h.printedTexts();
        // contains() on a string list compares whole entries. The paragraph must therefore be
        // printed as a single text, while the two lines of the history block must be two separate
        // ones.
        for (const QString &text : {QStringLiteral("LUMP FOR 2 MONTHS"), QStringLiteral("NO PAIN"), paragraph,
                                    QStringLiteral("MODERATE"), QStringLiteral("34 Yrs./F"), QStringLiteral("Refered by")})
            QVERIFY2(printed.contains(text), qPrintable(text.left(40)));
        const QString rowsOfHerBill = QStringLiteral("SELECT COUNT(*) FROM PERH_DT WHERE BILL_NO = 30");
        const int stored = h.data().scalar(rowsOfHerBill).toInt();
        // Her rows that do not belong to bill 30 are the draft's. The difference is above zero
        // only when the report was saved a day after the bill, which the next check confirms.
        const int draft = h.data().scalar(rowsOfAsha).toInt() - stored;
        QCOMPARE(draft > 0, daysAfterTheBill > 0);
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        QCOMPARE(h.s.messages().questions, which);
        QVERIFY(h.onlyPreview());
        // The same count after saving again shows that the old rows were replaced and not added
        // to. The counts that follow show the draft and RAVI's report untouched.
        QCOMPARE(h.data().scalar(rowsOfHerBill).toInt(), stored);
        QCOMPARE(h.data().scalar(rowsOfAsha).toInt(), stored + draft);
        QCOMPARE(h.data().scalar("SELECT COUNT(*) FROM PERH_DT WHERE TEST_V = 'AN EARLIER DRAFT'").toInt(),
                 daysAfterTheBill > 0 ? 1 : 0);
        QCOMPARE(h.data().scalar("SELECT COUNT(*) FROM PERH_DT WHERE TEST_V = 'NOT HERS'").toInt(), 1);
        // Saving under the day of the test run instead of the report's own day would raise this
        // maximum. It must still be 09/03/2026 or 10/03/2026, according to the row.
        QCOMPARE(h.data().scalar("SELECT MAX(REC_DT) FROM PERH_DT WHERE P_NAME = 'ASHA D''SOUZA'").toString(),
                 dates::toIso(savedDay));
        h.onlyPreview()->close();
        QTest::mouseClick(w.Command4, Qt::LeftButton); // nothing changed: no question
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(h.s.messages().questions, which);
    }

    // Nothing saved under the reference and date: nothing shown or printed,
    // and PRINT says so; two references each put out only their own lines.
    void eachReferencePutsOutItsOwnRows_data() { PATHLAB_ENGINE_ROWS() }
    void eachReferencePutsOutItsOwnRows()
    {
        QFETCH(QString, engine);
        HistSession h(engine);
        h.open();
        FRMHIST &w = h.w();
        const QString nothingSaved = QStringLiteral("NO REPORT IS SAVED FOR THIS REFERENCE NO AND DATE. NOTHING IS PRINTED.");
        w.TXTREF->setText(QStringLiteral("40"));
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(h.s.context.printers.printed.size(), size_t(0));
        QCOMPARE(h.s.messages().shown, QStringList{nothingSaved});
        QTRY_VERIFY(w.Command2->hasFocus());
        // Blanks alone count as no reference. Preview is stopped by the save it starts with, while
        // PRINT, which does not save, answers with its own message.
        w.TXTREF->setText(QStringLiteral("  "));
        QTest::mouseClick(w.Command6, Qt::LeftButton); // refused by the save, which says why nothing shows
        QCOMPARE(h.s.messages().shown, (QStringList{nothingSaved, "REFERENCE NO AND DATE  IS MUST FOR SAVE DATA"}));
        QVERIFY(!h.onlyPreview());
        QTest::mouseClick(w.Command1, Qt::LeftButton); // no reference: nothing to print either
        QCOMPARE(h.s.messages().shown.last(), nothingSaved);
        h.s.messages().shown.clear();

        // After the second save the name box holds "PATIENT 42". Putting back reference 41 alone
        // therefore leaves a mismatch between the stored name and the one on screen, and PRINT
        // must refuse until the name is changed as well.
        h.saveReport(QStringLiteral("41"), QStringLiteral("FIRST PATIENT"));
        h.saveReport(QStringLiteral("42"), QStringLiteral("SECOND PATIENT"));
        w.TXTREF->setText(QStringLiteral("41"));
        // Under the name of the patient on screen, never another's.
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(h.s.context.printers.printed.size(), size_t(0));
        // The date in the message is today's because this test never touches the date box.
        QCOMPARE(h.s.messages().shown, QStringList{QStringLiteral("THE REPORT SAVED FOR REF NO 41 OF %1 IS OF PATIENT 41. "
                                                                  "NOTHING IS PRINTED.")
                                                       .arg(dates::toDisplay(QDate::currentDate()))});
        h.s.messages().shown.clear();
        w.txtname->setText(QStringLiteral("PATIENT 41"));
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(h.s.context.printers.printed.size(), size_t(1));
        QVERIFY(h.printedTexts().contains(QStringLiteral("FIRST PATIENT")));
        QVERIFY(!h.printedTexts().contains(QStringLiteral("SECOND PATIENT")));
        QVERIFY(h.s.messages().shown.isEmpty());

        // A print the printer refuses is told.
        h.s.context.printers.failure = QStringLiteral("OUT OF PAPER");
        // Reference and name still fit the stored report, so the print gets as far as the printer
        // and the failure told is the printer's own.
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(h.s.messages().shown.last(), QStringLiteral("PRINTING FAILED : OUT OF PAPER"));
    }

    // A bill deleted with its histopathology report kept: the report, which
    // carries the bill's number, is the one its reference and day name when
    // typed, printed as saved and replaced by a save there, never left aside
    // for a second report of the same reference and day. Each way a bill is
    // deleted keeps it as deleted.
    void aDeletedBillsReportIsTheOneItsReferenceAndDayName_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("way");
        // Three ways times the number of engines. The texts are also compared in the test to pick
        // the deletion, and anything that is not one of the first two runs the purge, so a new way
        // needs its own branch there.
        for (const QString &engine : test_databases::engines())
            for (const char *way : {"report list DELETE DATA", "bill delete", "purge of the bill's day"})
                QTest::addRow("%s, %s", qPrintable(engine), way) << engine << QString::fromLatin1(way);
    }
    void aDeletedBillsReportIsTheOneItsReferenceAndDayName()
    {
        QFETCH(QString, engine);
        QFETCH(QString, way);
        HistSession h(engine);
        const QDate billDay(2026, 3, 9);
        report_fixture::addSales(h.data(), {.bill = 30, .date = billDay, .reference = "12", .item = "HISTOPATH"});
        h.open();
        FRMHIST &w = h.w();
        // The report is saved under the bill's own reference, day and patient, with no bill handed
        // over from the list. That is how it comes to carry number 30, which the check after the
        // save confirms.
        w.TXTRDT->setText(dates::toDisplay(billDay));
        const QString patient = QStringLiteral("ASHA D'SOUZA"); // the bill's
        h.saveReport(QStringLiteral("12"), QStringLiteral("INVASIVE DUCTAL CARCINOMA"), patient);
        // Counts distinct numbers, not rows: 1 if any row carries bill 30, however many rows the
        // report takes, and 0 if none does.
        QCOMPARE(h.data().scalar("SELECT COUNT(DISTINCT BILL_NO) FROM PERH_DT WHERE BILL_NO = 30").toInt(), 1);

        Database &db = h.data();
        if (way == QLatin1String("report list DELETE DATA"))
            QVERIFY(report_list_actions::deleteBill(db, 30));
        else if (way == QLatin1String("bill delete"))
            QCOMPARE(bill_delete::deleteBill(db, *shown_bill::stored(db, 30, shown_bill::View::Whole)),
                     std::optional<QString>());
        else
            record_purge::purge(db, billDay, billDay);
        // Checked once for the three ways, so that what follows really starts from a bill that is
        // gone.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM SALES WHERE BILL_NO = 30").toInt(), 0);

        // Later, the next report: the deleted bill's reference and day typed.
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        // Whatever was said during the first save, the deletion and NEXT is dropped, so the checks
        // below see only what PRINT and the second save raise.
        h.s.messages().shown.clear();
        h.s.messages().questions.clear();
        w.TXTREF->setText(QStringLiteral("12"));
        w.TXTRDT->setText(dates::toDisplay(billDay));
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(h.s.messages().shown, QStringList());
        QCOMPARE(h.s.context.printers.printed.size(), size_t(1));
        QVERIFY(h.printedTexts().contains(QStringLiteral("INVASIVE DUCTAL CARCINOMA")));

        // Queued first, because the question comes up inside the click on SAVE that saveReport
        // makes.
        h.s.messages().answer(true);
        h.saveReport(QStringLiteral("12"), QStringLiteral("DUCTAL CARCINOMA IN SITU"), patient);
        QCOMPARE(h.s.messages().questions, QStringList{report_windows::ReplaceQuestion});
        // NULL is asked for by name because in SQL a NULL number is not matched by "<> 30". Zero
        // rows means the new report took over the deleted bill's number instead of starting a
        // second one beside it.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM PERH_DT WHERE BILL_NO IS NULL OR BILL_NO <> 30").toInt(), 0);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM PERH_DT WHERE TEST_V = 'DUCTAL CARCINOMA IN SITU'").toInt(), 1);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM PERH_DT WHERE TEST_V = 'INVASIVE DUCTAL CARCINOMA'").toInt(), 0);
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a source file and not
// in a header; without it the class's meta-object code would be missing when linking.
PATHLAB_TEST(HistopathologyPrintTest)
#include "histopathology_print_test.moc"
