/*
 * Drives the print run from the report window to a saved PDF on each test database engine. Every
 * data row opens a new session per engine, sets paper and heading alignment, fills the work table
 * and prints to a preview. The preview's placed items are checked first, then the text of the PDF
 * saved from it.
 */
#include "data/database.h"
#include "data/settings.h"
#include "output/print/preview_window.h"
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

// The laboratory report of the print work table previewed and saved as PDF,
// on plain paper and on stationery, with and without the method column.
class LabReportPreviewTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void previewedAndSavedAsPdf_data()
    {
        QTest::addColumn<QString>("testName");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("alignment");
        for (const char *name : {"CULTURE", "BIOCHEM", "URINE", "CBC"})
            for (int method : {int(MethodColumn::Shown), int(MethodColumn::Left)}) {
                const char *m = method == int(MethodColumn::Shown) ? "with method" : "without method";
                // On plain paper the alignment follows the method column, so both the centred and
                // the right-aligned heading get tested without doubling the rows. Stationery rows
                // keep 1, as no heading is expected there.
                const int centred = method == int(MethodColumn::Shown) ? 1 : 0;
                // Values must follow the order of the addColumn calls: test name, method, paper,
                // alignment.
                QTest::addRow("%s %s, plain paper", name, m) << name << method << 0 << centred;
                QTest::addRow("%s %s, stationery", name, m) << name << method << 1 << 1;
            }
    }
    void previewedAndSavedAsPdf()
    {
        QFETCH(QString, testName);
        QFETCH(int, method);
        QFETCH(int, paper);
        QFETCH(int, alignment);
        for (const QString &engine : test_databases::engines()) {
            PrintSession p(engine, testName);
            // The settings are changed before the print, while the session's window is already
            // open with the bill loaded.
            p.s.context.settings.D_RPT_TY = qint16(paper);
            p.s.context.settings.D_HD_ALIN = qint16(alignment);
            p.fillWorkTable();
            p.s.session().PREVIEW_FLAG = -1;

            const OutputResult result = p.print(MethodColumn(method));
            QCOMPARE(int(result.outcome), int(OutputOutcome::Shown));
            QCOMPARE(p.s.window->focusWidget(), p.s.window->Command1);
            PreviewWindow *preview = p.onlyPreview();
            QVERIFY(preview);
            QCOMPARE(preview->pageCount(), 1);
            const auto heads = preview->report().pages.front().named("LBLHD1");
            // The count is checked before front() is used below: one heading on plain paper, none
            // on stationery.
            QCOMPARE(heads.size(), size_t(paper == 0 ? 1 : 0));
            if (paper == 0)
                QCOMPARE(heads.front()->alignment, alignment > 0 ? Alignment::Centre : Alignment::Right);

            // All data rows share m_dir, so the name carries the test, the engine and the three
            // numbers to keep each PDF apart.
            const QString pdf = m_dir.filePath(QStringLiteral("%1 %2 %3 %4 %5.pdf")
                                                   .arg(testName, engine).arg(method).arg(paper).arg(alignment));
            // The path is queued before the click, because saving takes its file name from there
            // instead of asking a user.
            p.s.messages().pdfPaths << pdf;
            QTest::mouseClick(preview->findChild<QPushButton *>("pdfButton"), Qt::LeftButton);
            QCOMPARE(p.s.messages().shown, QStringList());
            const QString text = pdfText(pdf);
            const QString missing = missingInOrder(text, reportInOrder);
            QVERIFY2(missing.isEmpty(), qPrintable(missing));
            QCOMPARE(text.contains("CITY LABORATORY"), paper == 0);
            QCOMPARE(text.contains("12 PARK STREET"), paper == 0);
            // CYANMETH is the method of the HAEMOGLOBIN row, so it may appear only when the method
            // column is shown.
            QCOMPARE(text.contains("CYANMETH"), method == int(MethodColumn::Shown));
            // fillWorkTable puts this text in the session's LAB_INCHARGE_LINE; the printed report
            // must not pick it up.
            QVERIFY(!text.contains("ANOTHER WINDOW'S LINE"));
            preview->close();
        }
    }
};

PATHLAB_TEST(LabReportPreviewTest)
#include "lab_report_preview_test.moc"
