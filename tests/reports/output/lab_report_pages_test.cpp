/*
 * Sweeps one-row laboratory reports through designs, test names and lines-per-page settings and
 * checks the geometry of the result. The data method supplies the paper; for each combination the
 * test method prepares a layout, renders it on that paper, measures the placed items and finally
 * paints the page.
 */
#include "data/settings.h"
#include "reports/output/lab_report_placed.h"
#include "reports/output/lab_report_sample.h"
#include "output/layouts/page_painter.h"
#include "reports/output/lab_report_print.h"
#include "support/test_registry.h"

#include <QTest>

// Lets Paper travel through QTest's data table, from addColumn to QFETCH.
Q_DECLARE_METATYPE(Paper)

using namespace lab_report_placed;

namespace {

// The report of one short test: one line with its result.
ReportRows oneLine()
{
    ReportRows rows(QStringList{"S_CODE", "DESCRIPTION", "TEST_V", "n_v", "DMETHOD"});
    rows.append({1, "BLOOD SUGAR (FASTING)", "92 mg/dl", "70-110", "GOD-POD"});
    return rows;
}

QString where(const QString &design, const char *test, int lines)
{
    // The first call fills %1 and %2 together and the second fills %3, giving for example "medium
    // CBC, 12 lines a page".
    return QStringLiteral("%1 %2, %3 lines a page").arg(design, QString::fromLatin1(test)).arg(lines);
}

} // namespace

// The laboratory report of one short test in every type size and kind, with
// every lines-per-page setting from 1 to 60: one sheet, the signature band on
// it below the rows, the blank fill stopping where the band still fits.
class LabReportPagesTest : public QObject
{
    Q_OBJECT
private slots:
    void oneShortTestOnOneSheet_data()
    {
        QTest::addColumn<Paper>("paper");
        const QMarginsF printerEdges(18, 36, 18, 36);
        QTest::newRow("A4") << Paper::withMargins(QPageSize(QPageSize::A4), printerEdges);
        QTest::newRow("Letter") << Paper::withMargins(QPageSize(QPageSize::Letter), printerEdges);
    }
    void oneShortTestOnOneSheet()
    {
        QFETCH(Paper, paper);
        // Six designs, four tests and sixty settings make 1440 reports for each paper. A failed
        // check leaves the method at once, so `at` has to tell which combination it was.
        for (const QString &design : designNames)
            for (const char *test : {"CULTURE", "BIOCHEM", "URINE", "CBC"})
                for (int lines = 1; lines <= 60; ++lines) {
                    Settings s = reportSettings();
                    s.DBDL = qint16(lines);
                    const lab_report_print::Inputs in = lab_report_sample::inputs(test, designNamed(design));
                    const lab_report_print::Prepared prepared = lab_report_print::prepare(in, s, oneLine());
                    const RenderedReport report = render(*prepared.layout, paper);
                    const QString at = where(design, test, lines);
                    QVERIFY2(report.pages.size() == 1, qPrintable(at + QStringLiteral(": %1 pages").arg(report.pages.size())));
                    const RenderedPage &page = report.pages.front();
                    const auto end = page.named("LBL_LAB_INCH");
                    QVERIFY2(end.size() == 1, qPrintable(at));
                    int lastRow = 0;
                    for (const PlacedItem &item : page.items) {
                        QVERIFY2(report.printable.contains(item.rect), qPrintable(at + ": " + item.name));
                        if (item.section == SectionKind::Detail)
                            lastRow = std::max(lastRow, item.rect.bottom());
                    }
                    QVERIFY2(lastRow < end.front()->rect.top(), qPrintable(at));
                    // The fill runs to the setting, or as far as the page allows.
                    const ReportLayout &layout = *prepared.layout;
                    // Fewer Text1 items than layout rows means the fill stopped early, which is
                    // right only if the page had no room for another row.
                    if (int(page.named("Text1").size()) < layout.rows().count()) {
                        const int bandAndFooter = layout.section(SectionKind::Detail).height()
                                                  + layout.section(SectionKind::ReportFooter).height();
                        // Heights are scaled to page units before they are added. With a row of
                        // 20, a footer of 100, scale 1 and a print area ending at 800, lastRow
                        // must exceed 678: at 679 the next row and the footer would end at 799,
                        // which counts as full.
                        QVERIFY2(lastRow + bandAndFooter * report.scale > report.printArea.bottom() - 2, qPrintable(at));
                    }
                    QVERIFY(!page_painter::pageImage(report, 0, 12).isNull());
                }
    }
};

PATHLAB_TEST(LabReportPagesTest)
#include "lab_report_pages_test.moc"
