// The cost of putting a one-page laboratory report into a PDF through the
// layout engine (the layout built and dressed, the rows completed, laid out
// and painted) beside QPainter drawing the same text items and lines straight
// onto a QPdfWriter. Prints the ratio and the time a page takes.
#include "bench_support.h"
#include "reports/lab_report_sample.h"

#include "data/settings.h"
#include "output/layout_render.h"
#include "output/page_painter.h"
#include "output/twips.h"
#include "reports/lab_report_print.h"

#include <benchmark/benchmark.h>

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
void throughTheEngine(benchmark::State &state, Case *c)
{
    for (auto _ : state) {
        const lab_report_print::Prepared prepared = lab_report_print::prepare(c->inputs, c->settings, c->rows);
        const RenderedReport report = render(*prepared.layout);
        if (auto failed = page_painter::writePdf(report, c->pdfPath))
            state.SkipWithError(qPrintable(*failed));
    }
}

// The same texts and lines drawn straight onto a PDF writer.
void straightToPdf(benchmark::State &state, Case *c)
{
    const RenderedReport &report = c->rendered;
    const QPageSize paper(QSizeF(twips::toInches(report.pageSize.width()), twips::toInches(report.pageSize.height())),
                          QPageSize::Inch);
    for (auto _ : state) {
        QPdfWriter writer(c->pdfPath);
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
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    Case c = makeCase(folder);
    if (c.rendered.pages.size() != 1) {
        std::fprintf(stderr, "the benchmark's report takes %zu pages, not one\n", c.rendered.pages.size());
        return EXIT_FAILURE;
    }
    Recorder recorder;
    using Run = void (*)(benchmark::State &, Case *);
    const std::pair<const char *, Run> runs[] = {{"engine_to_pdf", throughTheEngine}, {"painter_to_pdf", straightToPdf}};
    for (const auto &[name, run] : runs)
        benchmark::RegisterBenchmark(name, run, &c)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::RunSpecifiedBenchmarks(&recorder);

    const double engine = recorder.times["engine_to_pdf"];
    const double straight = recorder.times["painter_to_pdf"];
    std::printf("\none-page laboratory report to PDF (median real time)\n");
    std::printf("engine %.2f ms a page, straight QPainter %.2f ms a page, engine / straight = %.2f "
                "(goal: within 1.5, under 50 ms a page)\n",
                engine / 1000.0, straight / 1000.0, engine / straight);
    benchmark::Shutdown();
    return 0;
}
