/*
 * Takes a laboratory report through preview, PDF and direct printing for each type size, test and
 * method switch, on each database engine. A PrintSession holds the settings, printers, messages
 * and window that the steps share, so the settings are filled in before runFor picks the run from
 * them. That one run is then called twice: with PREVIEW_FLAG at -1 it must show a preview, whose
 * page and saved PDF are checked, and with 0 it must print directly.
 */
#include "data/database.h"
#include "data/settings.h"
#include "output/print/preview_window.h"
#include "output/base/text_fit.h"
#include "reports/output/lab_report_print_session.h"
#include "reports/output/lab_report_rows.h"
#include "support/pdf_text.h"
#include "support/print_queue.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using lab_report_layouts::MethodColumn;

// The laboratory report in the medium and the big type, previewed, saved as
// PDF and printed at once.
class LabReportTypeSizesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // The medium (11 and any size but 10 and 12) and the big type (12), with
    // the method column and without it, each kind previewed and saved as PDF,
    // then printed at once from a fresh design with the pathologist's lines
    // switched off.
    void mediumAndBigTypeReports_data()
    {
        QTest::addColumn<int>("methodSwitch");
        QTest::addColumn<int>("typeSize");
        QTest::addColumn<QString>("testName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("detailPoints");
        // Paired by index with names below: the test names[kind] must open a report titled
        // titles[kind], so BIOCHEM expects RPTBIO. Both arrays must keep as many entries as the
        // kind loop counts.
        const char *const titles[] = {"CULTURE", "RPTBIO", "RPTUS", "RPTID"};
        const char *const names[] = {"CULTURE", "BIOCHEM", "STOOL", "CBC"};
        for (int methodSwitch : {1, 0})
            for (int typeSize : {11, 12})
                for (int kind = 0; kind < 4; ++kind)
                    QTest::addRow("%d %s %s", typeSize, names[kind], methodSwitch ? "with method" : "without method")
                        << methodSwitch << typeSize << names[kind] << titles[kind] << (typeSize == 12 ? 12.0 : 11.25);
    }
    void mediumAndBigTypeReports()
    {
        QFETCH(int, methodSwitch);
        QFETCH(int, typeSize);
        QFETCH(QString, testName);
        QFETCH(QString, title);
        QFETCH(double, detailPoints);
        const QString note = "PATIENT'S OWN CONTAINER";
        QStringList expected = reportInOrder;
        // The note is expected directly before this line, so reportInOrder must contain it: the -1
        // that indexOf gives for a missing text is no valid place to insert.
        expected.insert(expected.indexOf("REPEAT AFTER 3 MONTHS"), note);
        // Each engine gets its own session, since the count of one printed job further down holds
        // only if no earlier engine's job is in the list.
        for (const QString &engine : test_databases::engines()) {
            PrintSession p(engine, testName);
            Settings &settings = p.s.context.settings;
            settings.D_PRINT_MOD = "D";
            settings.D_MTHD_SHOW = qint16(methodSwitch);
            settings.D_FT_SZ = qint16(typeSize);
            p.s.context.printers.names << "REPORT PRINTER";
            settings.d_kot_printer = "REPORT PRINTER";
            p.fillWorkTable();
            p.setNote(2, note);
            const auto set = lab_report_print::runFor(settings.D_PRINT_MOD, settings.D_MTHD_SHOW, settings.D_FT_SZ);
            QVERIFY(set);
            const lab_report_print::Run run = lab_report_print::runOf(*set);

            p.s.session().PREVIEW_FLAG = -1;
            QCOMPARE(int(run(*p.s.context.context, p.s.window.get(), p.s.db()).outcome), int(OutputOutcome::Shown));
            QCOMPARE(p.s.window->focusWidget(), p.s.window->Command1);
            PreviewWindow *preview = p.onlyPreview();
            QVERIFY(preview);
            QCOMPARE(preview->report().title, title);
            const RenderedPage &page = preview->report().pages.front();
            QCOMPARE(page.named("Text1").front()->font.pointSizeF(), detailPoints);
            // A method word wider than its column at the detail size prints
            // whole a step smaller.
            for (const PlacedItem *method : page.named("Text4")) {
                QVERIFY(method->font.pointSizeF() <= detailPoints);
                QVERIFY(method->font.pointSizeF() >= text_fit::SmallestPoints);
                // A word broken inside would gain a space in the join, CYANMET split as CYAN and
                // MET giving "CYAN MET", so equality shows that the lines end only between words.
                QCOMPARE(method->lines.join(' '), method->text.trimmed());
            }
            QCOMPARE(page.named("Text4").empty(), methodSwitch == 0);
            QVERIFY(!page.texts().contains("Signature"));

            // The directory serves all data rows, so size, test, engine and switch all go into the
            // name to keep one row from overwriting another's PDF.
            const QString pdf =
                m_dir.filePath(QStringLiteral("%1 %2 %3 %4.pdf").arg(typeSize).arg(testName, engine).arg(methodSwitch));
            // The path has to be in place before the click, because mouseClick delivers the event
            // at once and the save runs inside that call.
            p.s.messages().pdfPaths << pdf;
            QTest::mouseClick(preview->findChild<QPushButton *>("pdfButton"), Qt::LeftButton);
            QCOMPARE(p.s.messages().shown, QStringList());
            const QString text = pdfText(pdf);
            const QString missing = missingInOrder(text, expected);
            QVERIFY2(missing.isEmpty(), qPrintable(missing));
            QCOMPARE(text.count(note), 1);
            // The method; the general layout's column is narrower than the word
            // in the larger types, which breaks it inside.
            QCOMPARE(text.contains("CYANMET"), methodSwitch > 0);
            QCOMPARE(text.contains("Method"), methodSwitch > 0);
            QVERIFY(text.contains("CITY LABORATORY"));
            preview->close();

            // Changed only once the preview has been checked, as the same session goes on to
            // print: this page must carry Signature, which the preview must not.
            settings.D_PATH_DET = 0;
            p.s.session().PREVIEW_FLAG = 0;
            QCOMPARE(int(run(*p.s.context.context, p.s.window.get(), p.s.db()).outcome), int(OutputOutcome::Printed));
            // The printed jobs are first looked at here, so a count of one also proves that
            // neither the preview nor the PDF sent a job to the printer.
            QCOMPARE(p.s.context.printers.printed.size(), size_t(1));
            const QStringList printed = p.s.context.printers.printed.front().report.pages.front().texts();
            QVERIFY(printed.contains("Signature"));
            QVERIFY(!printed.contains("DR. A. MEHTA"));
            QVERIFY(printed.contains(lab_report_rows::EndOfReport));
        }
    }
};

PATHLAB_TEST(LabReportTypeSizesTest)
#include "lab_report_type_sizes_test.moc"
