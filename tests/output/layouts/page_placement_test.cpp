/*
 * Checks at what scale and where on the paper a report is laid out. Two small layouts are built in
 * code, passed through render() with a Paper, and the resulting rectangles, fonts and scale are
 * compared with numbers worked out by hand. Later tests carry the rendered report further, into a
 * PDF file and through a print queue, and read the output back. Layout measures are in twips, 20
 * to the point, while fonts and PDF measures are in points. The queue tests skip themselves when
 * no print server is given.
 */
#include "output/layouts/layout_placement.h"
#include "output/layouts/layout_render.h"
#include "output/layouts/page_painter.h"
#include "output/print/printers.h"
#include "output/sample_layout.h"
#include "support/captured_log.h"
#include "support/pdf_text.h"
#include "support/pdf_words.h"
#include "support/print_queue.h"
#include "support/test_registry.h"

#include <QTemporaryDir>
#include <QTest>

// Lets a Paper travel through the test data columns, which QTest stores by meta type. The macro
// has to stand outside the namespaces and ahead of the first addColumn or QFETCH of a Paper.
Q_DECLARE_METATYPE(Paper)

namespace {

const Paper A4 = Paper::whole(QPageSize(QPageSize::A4));
const Paper Letter = Paper::whole(QPageSize(QPageSize::Letter));
// A4 on a printer that leaves a quarter inch at the sides and half an inch
// at the top and the bottom.
const Paper A4Printer = Paper::withMargins(QPageSize(QPageSize::A4), QMarginsF(18, 36, 18, 36));

// The laboratory report's width: a letter-head line, a rule and the dates
// box at the right, 11550 twips in all; detail lines in 9.75 points.
std::unique_ptr<ReportLayout> wideLayout(int leftMargin)
{
    auto layout = std::make_unique<ReportLayout>(QStringLiteral("RPTWIDE"));
    // One value serves both sides, so the room on a full sheet is the paper's width less twice the
    // margin: 11906 - 2 * 360 = 11186 on A4.
    layout->setLeftMargin(leftMargin);
    layout->setRightMargin(leftMargin);
    layout->setTopMargin(360);
    layout->setBottomMargin(360);
    Section &header = layout->section(SectionKind::PageHeader);
    header.setHeight(1000);
    header.addLabel("LBLHD1", QRect(0, 200, 11205, 600), "PATHOLOGY LABORATORY", layoutFont("Times New Roman", 18, true))
        .alignment = Alignment::Centre;
    // This box sets the layout's width: 9450 + 2100 = 11550, past the heading, which ends at
    // 11205. Moving or widening it changes the 11550 that the tests divide by.
    header.addLabel("lbldt", QRect(9450, 700, 2100, 270), "05/03/2024 10:15:30", layoutFont("Times New Roman", 11.25));
    header.addLine("LINE1", 210, 990, 11025);
    Section &detail = layout->section(SectionKind::Detail);
    detail.setHeight(225);
    // 225 twips are 11.25 points, room for a single line of 9.75 point type. The range is too long
    // for the column, so the field has to be allowed to grow or its second part would have no
    // place.
    detail.addField("Text3", QRect(8700, 0, 2505, 225), "n_v", layoutFont("Times New Roman", 9.75)).canGrow = true;
    ReportRows rows({"n_v"});
    rows.append({"Men: up to 45 U/L Women: up to 34 U/L"});
    layout->bind(rows);
    return layout;
}

// A requisition slip: 80 mm by 148 mm.
std::unique_ptr<ReportLayout> slipLayout()
{
    auto layout = std::make_unique<ReportLayout>(QStringLiteral("RPTSLIP"));
    layout->setPageSize(QSize(4535, 8391));
    layout->setLeftMargin(390);
    layout->setRightMargin(390);
    layout->setTopMargin(360);
    layout->setBottomMargin(360);
    Section &header = layout->section(SectionKind::PageHeader);
    header.setHeight(600);
    header.addLabel("lbln", QRect(0, 0, 3600, 250), "REF./ID No 15   Mrs. ASHA DEVI", layoutFont("Arial", 9.75));
    header.addLine("Line2", 0, 300, 3600);
    return layout;
}

// Returns the smallest rectangle around the items of the pages taken together; a report without
// items gives a null one. Lines are made one twip taller, so that one with no height still counts
// with the row it is drawn on.
QRect unionOf(const RenderedReport &report)
{
    QRect all;
    for (const RenderedPage &page : report.pages)
        for (const PlacedItem &item : page.items)
            all = all.united(item.rect.adjusted(0, 0, 0, item.kind == ControlKind::Line ? 1 : 0));
    return all;
}

} // namespace

// The page is the printer's: the paper and the part of it the printer
// prints on come from the queue, a layout wider than that part is drawn
// smaller as a whole, a slip keeps its own size.
class PagePlacementTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void aQueueGivesItsPaper_data()
    {
        QTest::addColumn<QString>("pageSize");
        QTest::addColumn<QSize>("twips");
        QTest::newRow("A4") << "A4" << QSize(11906, 16838);
        QTest::newRow("Letter") << "Letter" << QSize(12240, 15840);
    }
    void aQueueGivesItsPaper()
    {
        QFETCH(QString, pageSize);
        QFETCH(QSize, twips);
        // The skip leaves the test at once, so no queue is set up without a server.
        if (PrintQueue::server().isEmpty())
            QSKIP("no private print server: run through scripts/test.sh");
        PrintQueue queue(pageSize);
        QVERIFY2(queue.failure().isEmpty(), qPrintable(queue.failure()));
        const Paper paper = InstalledPrinters().paperOf(queue.name());
        // QRect's right and bottom are the last twips inside, hence the extra one: on A4 the right
        // is 11906 - 361 = 11545, which makes the width 11545 - 360 + 1 = 11186.
        QCOMPARE(paper.sizeInTwips(), twips);
        // The printer description leaves 18 points at the sides and 36 at
        // the top and the bottom.
        QCOMPARE(paper.printable, QRect(QPoint(360, 720), QPoint(twips.width() - 361, twips.height() - 721)));
        // A name that no queue has must still give a usable size, that of the locale's paper.
        QCOMPARE(InstalledPrinters().paperOf(queue.name() + "-gone").sizeInTwips(), localePaper().sizeInTwips());
    }

    void aWideLayoutIsDrawnSmallerAsAWhole_data()
    {
        QTest::addColumn<Paper>("paper");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("left");  // where the layout starts
        QTest::addColumn<int>("room");  // the width it is fitted into
        QTest::newRow("A4 sheet, quarter-inch margins") << A4 << 360 << 360 << 11906 - 720;
        QTest::newRow("A4 sheet, half-inch margins") << A4 << 720 << 720 << 11906 - 1440;
        // The printer's 18 points are 360 twips, more than the layout's 100, so the printer's edge
        // decides where the layout starts and how wide its room is.
        QTest::newRow("A4 printer, margins inside its edge") << A4Printer << 100 << 360 << 11906 - 720;
        QTest::newRow("Letter sheet, quarter-inch margins") << Letter << 360 << 360 << 12240 - 720;
    }
    void aWideLayoutIsDrawnSmallerAsAWhole()
    {
        QFETCH(Paper, paper);
        QFETCH(int, margin);
        QFETCH(int, left);
        QFETCH(int, room);
        const auto layout = wideLayout(margin);
        QCOMPARE(layoutWidth(*layout), 11550);
        const RenderedReport report = render(*layout, paper);
        QCOMPARE(report.pageSize, paper.sizeInTwips());
        QCOMPARE(report.printArea.left(), left);
        QCOMPARE(report.printArea.width(), room);
        // The scale is room over layout width: 11186 / 11550, about 0.968, for the first row, and
        // 11520 / 11550, about 0.997, for Letter, so even 30 twips too many shrink the layout.
        QVERIFY(qAbs(report.scale - double(room) / 11550) < 1e-9);
        const QRect used = unionOf(report);
        QVERIFY2(report.printArea.contains(used), qPrintable(QStringLiteral("%1 %2 %3 %4").arg(used.left()).arg(used.top()).arg(used.right()).arg(used.bottom())));
        QVERIFY(paper.printable.contains(used));
        // Without this a layout shrunk too far would pass the checks above. Two twips are left for
        // rounding to whole numbers.
        QVERIFY(used.right() >= report.printArea.right() - 2); // the dates box reaches the right edge
        const PlacedItem *head = report.pages.front().named("LBLHD1").front();
        // The type shrinks by the same factor as the boxes: 18 points become about 17.4 in the
        // first row.
        QCOMPARE(head->font.pointSizeF(), 18 * report.scale);
        QCOMPARE(head->rect.left(), left);
        QCOMPARE(head->lines, QStringList{"PATHOLOGY LABORATORY"});
        // The range wraps in its column and keeps every word.
        const PlacedItem *range = report.pages.front().named("Text3").front();
        QCOMPARE(range->lines.join(' '), QStringLiteral("Men: up to 45 U/L Women: up to 34 U/L"));
    }

    void aNarrowLayoutKeepsItsSize()
    {
        auto layout = sample::makeLayout();
        for (const Paper &paper : {A4, Letter, A4Printer}) {
            const RenderedReport report = render(*layout, paper);
            QCOMPARE(report.scale, 1.0);
            // The same rectangle is expected on the three papers: where the layout fits, neither a
            // wider sheet nor the printer's margins may move or stretch it.
            QCOMPARE(report.pages.front().named("LBLHD1").front()->rect, QRect(720, 1120, 10000, 450));
            QCOMPARE(report.pages.front().named("LBLHD1").front()->font.pointSizeF(), 18.0);
        }
    }

    void aSlipKeepsItsOwnSize()
    {
        for (const Paper &paper : {A4, Letter, A4Printer}) {
            // The layout is a temporary that is gone after this statement, while the report is
            // read below, so a report must not depend on its layout staying alive.
            const RenderedReport report = render(*slipLayout(), paper);
            QCOMPARE(report.scale, 1.0);
            // The page is the full sheet even for a slip; it is the print area that stays within
            // the slip's 4535 by 8391 twips.
            QCOMPARE(report.pageSize, paper.sizeInTwips());
            QVERIFY(QRect(0, 0, 4535, 8391).contains(report.printArea));
            QCOMPARE(report.pages.front().named("lbln").front()->rect.width(), 3600);
            QCOMPARE(report.pages.front().named("lbln").front()->font.pointSizeF(), 9.75);
        }
        // On a till roll narrower than the slip, it is drawn smaller.
        const Paper roll = Paper::whole(QPageSize(QSizeF(58, 200), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        const RenderedReport onRoll = render(*slipLayout(), roll);
        QVERIFY(onRoll.scale < 1);
        QVERIFY(QRect(QPoint(0, 0), roll.sizeInTwips()).contains(unionOf(onRoll)));
    }

    void aLayoutTooWideEvenAtHalfItsSizeIsLogged()
    {
        auto layout = wideLayout(360);
        // To fit 30000 twips into 11186 the scale would have to be about 0.37, below the smallest
        // one allowed.
        layout->section(SectionKind::PageHeader).addLine("FAR", 0, 100, 30000);
        // Has to exist before render() runs, since the message is expected during that call.
        CapturedLog log;
        const RenderedReport report = render(*layout, A4);
        QCOMPARE(report.scale, SmallestScale);
        const QStringList told = CapturedLog::lines().filter("RPTWIDE does not fit");
        QCOMPARE(told.size(), 1);
        // The message gives the overhang in twips: at half size the line is 15000 long, 15000 -
        // 11186 = 3814 too many.
        QVERIFY2(told.front().contains(QString::number(15000 - (11906 - 720))), qPrintable(told.front()));
    }

    void thePdfIsTheSheet_data()
    {
        QTest::addColumn<Paper>("paper");
        QTest::addColumn<QSizeF>("points");
        QTest::newRow("A4") << A4 << QSizeF(595.3, 841.9);
        QTest::newRow("Letter") << Letter << QSizeF(612, 792);
    }
    void thePdfIsTheSheet()
    {
        QFETCH(Paper, paper);
        QFETCH(QSizeF, points);
        // The row's tag names the file, so the A4 and Letter runs do not write over each other.
        const QString path = m_dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
        QCOMPARE(page_painter::writePdf(render(*wideLayout(360), paper), path), std::nullopt);
        const QSizeF size = pdfPageSize(path);
        QVERIFY2(qAbs(size.width() - points.width()) < 1 && qAbs(size.height() - points.height()) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        const QString text = pdfText(path);
        // Looks for two pieces and not the whole range, because the text is broken over lines in
        // its column.
        QVERIFY2(text.contains("Women:") && text.contains("34 U/L"), qPrintable(text));
    }

    // Printed on a queue of A4 paper, a slip stays in its 80 mm at the
    // sheet's top-left corner, in its own type size.
    void aSlipIsNotBlownUpOnAPrinter()
    {
        if (PrintQueue::server().isEmpty())
            QSKIP("no private print server: run through scripts/test.sh");
        PrintQueue queue(QStringLiteral("A4"));
        QVERIFY2(queue.failure().isEmpty(), qPrintable(queue.failure()));
        InstalledPrinters printers;
        QCOMPARE(printers.print(queue.name(), render(*slipLayout(), printers.paperOf(queue.name()))), std::nullopt);
        // The output can be taken once the job has gone through the queue; print() returning
        // without an error does not mean that it has.
        QVERIFY2(queue.waitUntilPrinted(1), qPrintable(queue.jobs().join(' ')));
        const std::vector<pdf_words::Page> pages = pdf_words::read(queue.takeOutput());
        QCOMPARE(pages.size(), size_t(1));
        // The label splits at its spaces into six words, the wide gap counting once, and the rule
        // adds none.
        QCOMPARE(pages.front().words.size(), size_t(6));
        for (const pdf_words::Word &word : pages.front().words) {
            // Word boxes are in points, so the slip's edges are 4535 / 20 = 226.75 and 8391 / 20 =
            // 419.55. Enlarged to the height of A4 the slip would double, and its type would come
            // out at about 19.5 points.
            QVERIFY2(word.box.right() < 4535 / 20.0 && word.box.bottom() < 8391 / 20.0, qPrintable(word.text));
            QVERIFY2(word.box.height() < 9.75 * 1.6, qPrintable(word.text)); // 9.75 points, not blown up
            QVERIFY2(qAbs(word.points - 9.75) < 0.05,
                     qPrintable(QStringLiteral("%1 in %2 points").arg(word.text).arg(word.points)));
        }
    }
};

// The moc file has to be included below, after the class, because a class with Q_OBJECT is defined
// in this source file and not in a header.
PATHLAB_TEST(PagePlacementTest)
#include "page_placement_test.moc"
