// The cost of putting a one-page laboratory report into a PDF through the
// layout engine (the layout built and dressed, the rows completed, laid out
// and painted) beside QPainter drawing the same text items and lines straight
// onto a QPdfWriter. The two are timed side by side in rotating rounds, and
// each round's figures compared with each other: prints the ratio as the
// median over the rounds with its spread, and the time a page takes.
// PATHLAB_BENCH_ROUNDS sets the rounds (31), PATHLAB_BENCH_BATCH the pages
// each side makes in a round (10).
#include "bench_support.h"
#include "reports/output/lab_report_sample.h"

#include "data/settings.h"
#include "output/layouts/layout_render.h"
#include "output/layouts/page_painter.h"
#include "output/base/twips.h"
#include "reports/output/lab_report_print.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

struct Case
{
    Settings settings;
    lab_report_print::Inputs inputs;
    ReportRows rows;
    RenderedReport rendered; // what the straight drawing draws
    QString pdfPath;
};

Case makeCase(const QTemporaryDir &folder)
{
    Case c;
    lab_report_sample::applySettings(c.settings);
    c.settings.DBDL = 30;
    c.inputs = lab_report_sample::inputs(QStringLiteral("BIOCHEM"));
    c.inputs.notes[1] = QStringLiteral("FASTING SAMPLE");

    c.rows = ReportRows(QStringList{"S_CODE", "DESCRIPTION", "TEST_V", "n_v", "DMETHOD"});
    const char *lines[] = {"S. CHOLESTEROL", "S. TRIGLYCERIDE", "HDL CHOLESTEROL", "LDL CHOLESTEROL", "VLDL CHOLESTEROL",
                           "CHOL/HDL RATIO", "BLOOD SUGAR FASTING", "S. CREATININE", "S. UREA", "S. URIC ACID",
                           "S. CALCIUM", "S. SODIUM"};
    int serial = 0;
    for (const char *line : lines) {
        ++serial;
        c.rows.append({serial, QString::fromLatin1(line), QStringLiteral("%1 mg/dl").arg(100 + serial),
                       QStringLiteral("70-110"), QStringLiteral("ENZYMATIC")});
    }
    const lab_report_print::Prepared prepared = lab_report_print::prepare(c.inputs, c.settings, c.rows);
    c.rendered = render(*prepared.layout);
    c.pdfPath = folder.filePath(QStringLiteral("report.pdf"));
    return c;
}

// The rows to a PDF file through the engine.
[[gnu::noinline]] void throughTheEngine(const Case &c)
{
    const lab_report_print::Prepared prepared = lab_report_print::prepare(c.inputs, c.settings, c.rows);
    const RenderedReport report = render(*prepared.layout);
    if (auto failed = page_painter::writePdf(report, c.pdfPath))
        qFatal("the engine wrote no PDF: %s", qPrintable(*failed));
}

// The same texts and lines drawn straight onto a PDF writer.
[[gnu::noinline]] void straightToPdf(const Case &c)
{
    const RenderedReport &report = c.rendered;
    const QPageSize paper(QSizeF(twips::toInches(report.pageSize.width()), twips::toInches(report.pageSize.height())),
                          QPageSize::Inch);
    QPdfWriter writer(c.pdfPath);
    writer.setResolution(twips::perInch);
    writer.setPageLayout(QPageLayout(paper, QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    painter.setPen(QPen(Qt::black, 10));
    for (const PlacedItem &item : report.pages.front().items) {
        if (item.kind == ControlKind::Line) {
            painter.drawLine(item.rect.left(), item.rect.top(), item.rect.right(), item.rect.top());
        } else if (item.kind == ControlKind::Label || item.kind == ControlKind::Field) {
            painter.setFont(twips::sizedInTwips(item.font));
            painter.drawText(item.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, item.text);
        }
    }
    painter.end();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    const Case c = makeCase(folder);
    if (c.rendered.pages.size() != 1) {
        std::fprintf(stderr, "the benchmark's report takes %zu pages, not one\n", c.rendered.pages.size());
        return EXIT_FAILURE;
    }
    const int rounds = setting("PATHLAB_BENCH_ROUNDS", 31);
    const int batch = setting("PATHLAB_BENCH_BATCH", 10);
    const std::vector<Kind> kinds{{"engine_to_pdf", [&c] { throughTheEngine(c); }},
                                  {"painter_to_pdf", [&c] { straightToPdf(c); }}};
    std::fprintf(stderr, "%d rounds of %d pages a side\n", rounds, batch);
    const std::vector<std::vector<double>> times = interleavedRounds(kinds, rounds, batch);
    const Spread engine = spreadOf(times[0]);
    const Spread straight = spreadOf(times[1]);
    std::printf("\none-page laboratory report to PDF, median over %d rounds\n", rounds);
    std::printf("  engine %.2f ms a page, straight QPainter %.2f ms a page\n", engine.median / 1000.0,
                straight.median / 1000.0);
    std::printf("  engine / straight = %s (goal: within 1.5, under 50 ms a page)\n",
                shown(spreadOf(ratios(times[0], times[1]))).c_str());
    return 0;
}
