#include "output/base/text_fit.h"
#include "output/base/twips.h"
#include "output/layouts/layout_render.h"
#include "output/print/report_output.h"
#include "output/sample_layout.h"
#include "support/captured_log.h"
#include "support/recording_printers.h"
#include "support/scripted_messages.h"
#include "support/test_registry.h"

#include <QFontMetricsF>
#include <QTest>

namespace {

// A text of `length` characters in sentences, with the person's own line
// breaks where `paragraphs` says.
QString longText(int length, bool paragraphs)
{
    QString text;
    for (int n = 1; text.size() < length; ++n) {
        text += QStringLiteral("Sections show sheets of atypical cells number %1 with scanty cytoplasm.").arg(n);
        text += paragraphs && n % 6 == 0 ? QStringLiteral("\n") : QStringLiteral(" ");
    }
    return text.left(length).trimmed();
}

int bottomOf(const PlacedItem &item)
{
    return item.rect.top() + item.rect.height();
}

// The tops of the page's body: below the page header, above the page footer.
int bodyTopOf(const RenderedPage &page)
{
    return page.named(QStringLiteral("LINE1")).front()->rect.top() + sample::pageHeaderHeight - 500;
}

// The lines of every Text1 item in page order.
QStringList linesOf(const RenderedReport &report, const QString &name)
{
    QStringList lines;
    for (const RenderedPage &page : report.pages)
        for (const PlacedItem *item : page.named(name))
            lines << item->lines;
    return lines;
}

// Rows of `tests` one-line tests "TEST 1", ... with results "R1", ...,
// grouped by TS_CODE unless `coded` is false.
ReportRows oneLineTests(int tests, bool coded = true)
{
    ReportRows rows({QStringLiteral("DESCRIPTION"), QStringLiteral("TEST_V"), QStringLiteral("TS_CODE")});
    for (int t = 1; t <= tests; ++t)
        rows.append({QStringLiteral("TEST %1").arg(t), QStringLiteral("R%1").arg(t), coded ? QVariant(t) : QVariant()});
    return rows;
}

// The first page of `layout` laid out over one row of a description and a
// result.
RenderedPage oneRow(ReportLayout &layout, const QString &description, const QString &result)
{
    ReportRows rows({QStringLiteral("DESCRIPTION"), QStringLiteral("TEST_V")});
    rows.append({description, result});
    layout.bind(rows);
    return render(layout).pages.front();
}

// The sample layout grouped by TS_CODE laid out over `rows`, closed by a
// blank row and the end line.
RenderedReport renderClosed(ReportRows rows)
{
    rows.appendNamed({});
    rows.append({QVariant(), QStringLiteral("END OF REPORT"), QVariant()});
    auto layout = sample::makeLayout();
    layout->setGroupColumn(QStringLiteral("TS_CODE"));
    layout->bind(rows);
    return render(*layout);
}

// Rows of `tests` tests of `lines` lines each, grouped by TS_CODE unless
// `coded` is false, then the rows a laboratory report closes with: two blank
// rows, the end line and one more blank row, none of them in a group.
ReportRows testRows(int tests, int lines, bool coded = true)
{
    ReportRows rows({QStringLiteral("DESCRIPTION"), QStringLiteral("TEST_V"), QStringLiteral("TS_CODE")});
    for (int t = 1; t <= tests; ++t)
        for (int l = 1; l <= lines; ++l)
            rows.append({QStringLiteral("TEST %1 LINE %2").arg(t).arg(l), QStringLiteral("R%1").arg(t),
                         coded ? QVariant(t) : QVariant()});
    rows.appendNamed({});
    rows.appendNamed({});
    rows.append({QVariant(), QStringLiteral("END OF REPORT"), QVariant()});
    rows.appendNamed({});
    return rows;
}

} // namespace

// How long reports go over pages and how texts keep clear of each other.
class LongBandsTest : public QObject
{
    Q_OBJECT
private slots:
    // A band taller than the room left on its page is split between its
    // lines: its lines follow one another unbroken, the rest under the page
    // header of the next page, and nothing reaches into the page footer.
    void aTallBandSplitsBetweenLines_data()
    {
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("paragraphs");
        QTest::newRow("3,000 characters after ten rows") << 10 << 3000 << false;
        QTest::newRow("3,000 characters near the page end") << 40 << 3000 << false;
        QTest::newRow("a text of three pages") << 0 << 12000 << false;
        QTest::newRow("the person's line breaks kept") << 20 << 3000 << true;
    }
    void aTallBandSplitsBetweenLines()
    {
        QFETCH(int, rowsBefore);
        QFETCH(int, length);
        QFETCH(bool, paragraphs);
        const QString text = longText(length, paragraphs);
        ReportRows rows = sample::numberedRows(rowsBefore);
        rows.append({text, QStringLiteral("LONG")});
        rows.append({QStringLiteral("AFTER"), QStringLiteral("LAST")});
        auto layout = sample::makeLayout();
        layout->bind(rows);
        const RenderedReport report = render(*layout);
        QVERIFY(report.pages.size() >= 2);

        // Every line of the text once, in order, as one box sets it.
        const QFont font = layout->fontOf(*layout->section(SectionKind::Detail).find(QStringLiteral("Text1")));
        const text_fit::Fitted whole = text_fit::fit(text, font, QSize(3000, 240), true);
        QStringList expected;
        for (int n = 1; n <= rowsBefore; ++n)
            expected << QStringLiteral("ROW %1").arg(n);
        expected << whole.lines << QStringLiteral("AFTER");
        QCOMPARE(linesOf(report, QStringLiteral("Text1")), expected);
        // Each paragraph the person typed begins a line of its own.
        if (paragraphs) {
            QStringList byParagraph;
            for (const QString &paragraph : text.split(QLatin1Char('\n')))
                byParagraph << text_fit::fit(paragraph, font, QSize(3000, 240), true).lines;
            QCOMPARE(whole.lines, byParagraph);
            QVERIFY(text.count(QLatin1Char('\n')) >= 3);
        }

        for (size_t p = 0; p < report.pages.size(); ++p) {
            const RenderedPage &page = report.pages[p];
            for (const PlacedItem &item : page.items)
                if (item.section == SectionKind::Detail || item.section == SectionKind::ReportFooter)
                    QVERIFY2(bottomOf(item) <= sample::footerTop, qPrintable(item.name));
            // A continued text begins right under the page header.
            if (p > 0 && !page.named(QStringLiteral("Text1")).empty())
                QCOMPARE(page.named(QStringLiteral("Text1")).front()->rect.top(), bodyTopOf(page));
            // Each part's lines stay within its box.
            for (const PlacedItem *item : page.named(QStringLiteral("Text1")))
                if (item->lines.size() > 1)
                    QVERIFY(item->lines.size() * item->lineSpacing <= item->rect.height() + 1);
        }
    }

    // A band of a few lines that does not fit the room left on its page
    // goes to the next page whole: no line of it stands apart from the rest.
    // A longer one, such as a finding after a few short rows, goes on from
    // where the page has room, so that the page is not left blank.
    void aShortBandGoesOverWholeALongOneSplits_data()
    {
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("whole");
        QTest::newRow("five lines at the page's end") << 44 << 140 << true;
        QTest::newRow("twenty lines at the page's end") << 44 << 600 << false;
        QTest::newRow("2,000 characters after four rows") << 4 << 2000 << false;
    }
    void aShortBandGoesOverWholeALongOneSplits()
    {
        QFETCH(int, rowsBefore);
        QFETCH(int, length);
        QFETCH(bool, whole);
        const QString text = longText(length, false);
        ReportRows rows = sample::numberedRows(rowsBefore);
        rows.append({text, QStringLiteral("LONG")});
        rows.append({QStringLiteral("AFTER"), QStringLiteral("LAST")});
        auto layout = sample::makeLayout();
        layout->bind(rows);
        const RenderedReport report = render(*layout);
        QCOMPARE(int(report.pages.size()), 2);
        const std::vector<const PlacedItem *> first = report.pages[0].named(QStringLiteral("Text1"));
        const std::vector<const PlacedItem *> second = report.pages[1].named(QStringLiteral("Text1"));
        QCOMPARE(second.back()->lines, QStringList{QStringLiteral("AFTER")});
        QCOMPARE(second.front()->rect.top(), bodyTopOf(report.pages[1]));
        if (whole) {
            QCOMPARE(first.back()->lines, QStringList{QStringLiteral("ROW %1").arg(rowsBefore)});
            QCOMPARE(int(second.size()), 2);
            QVERIFY(second.front()->lines.size() > 2 && second.front()->lines.size() <= 6);
            QCOMPARE(second.front()->lines.join(QLatin1Char(' ')), text);
            return;
        }
        // The first page is filled with lines of the text to its end.
        QCOMPARE(int(first.size()), rowsBefore + 1);
        QVERIFY(bottomOf(*first.back()) > sample::footerTop - 2 * int(first.back()->lineSpacing));
        QCOMPARE((first.back()->lines + second.front()->lines).join(QLatin1Char(' ')), text);
    }

    // The closing rows and the report footer that no longer fit take the
    // last test with them when the test is short, else the test's last two
    // lines, and every page after the first holds lines of a test.
    void theReportFooterTakesTheLastTestAlong_data()
    {
        QTest::addColumn<int>("tests");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("linesTaken");
        // 46 bands fit on the first page; the footer draws as far down as
        // one and a half more.
        QTest::newRow("two-line tests") << 22 << 2 << 2;
        QTest::newRow("one test on the first page's end") << 15 << 3 << 3;
        QTest::newRow("a long last test") << 4 << 11 << 2;
        QTest::newRow("a second page of tests") << 45 << 2 << 2;
    }
    void theReportFooterTakesTheLastTestAlong()
    {
        QFETCH(int, tests);
        QFETCH(int, lines);
        QFETCH(int, linesTaken);
        auto layout = sample::makeLayout();
        layout->setGroupColumn(QStringLiteral("TS_CODE"));
        layout->bind(testRows(tests, lines));
        const RenderedReport report = render(*layout);
        QVERIFY(report.pages.size() >= 2);
        const RenderedPage &last = report.pages.back();
        QCOMPARE(last.named(QStringLiteral("LBL_END")).size(), size_t(1));
        QStringList lastLines;
        for (const PlacedItem *item : last.named(QStringLiteral("Text1")))
            if (!item->text.isEmpty())
                lastLines << item->text;
        QStringList expected;
        for (int l = lines - linesTaken + 1; l <= lines; ++l)
            expected << QStringLiteral("TEST %1 LINE %2").arg(tests).arg(l);
        QCOMPARE(lastLines, expected);
        for (size_t p = 1; p < report.pages.size(); ++p)
            QVERIFY(!report.pages[p].named(QStringLiteral("Text1")).empty());
        // What went over is gone from the page before.
        QCOMPARE(linesOf(report, QStringLiteral("Text1")).size(), qsizetype(tests * lines));
    }

    // Rows that give no group, in a layout with a group column or without
    // one, are each a group of their own, and the last that prints, the end
    // line, closes the report with the blank rows before it: whatever the
    // number of rows, the report footer and the end line that no longer fit
    // take the last test along, the blank row before the end line never
    // turns the page alone, and no sheet holds the end line and the footer
    // without a test. So too where the rows give groups.
    void theEndLineNeverStandsAlone_data()
    {
        QTest::addColumn<bool>("groupColumn");
        QTest::addColumn<bool>("coded");
        QTest::newRow("no test code") << true << false;
        QTest::newRow("no group column") << false << false;
        QTest::newRow("test codes") << true << true;
    }
    void theEndLineNeverStandsAlone()
    {
        QFETCH(bool, groupColumn);
        QFETCH(bool, coded);
        int longer = 0;
        for (int lines = 1; lines <= 2; ++lines)
            for (int tests = 1; tests <= 60; ++tests) {
                const QString what = QStringLiteral("%1 tests of %2 lines").arg(tests).arg(lines);
                auto layout = sample::makeLayout();
                if (groupColumn)
                    layout->setGroupColumn(QStringLiteral("TS_CODE"));
                layout->bind(testRows(tests, lines, coded));
                const RenderedReport report = render(*layout);
                longer += report.pages.size() > 1;
                const RenderedPage &last = report.pages.back();
                QVERIFY2(last.named(QStringLiteral("LBL_END")).size() == 1, qPrintable(what));
                QStringList printed;
                for (size_t p = 0; p < report.pages.size(); ++p) {
                    printed.clear();
                    for (const PlacedItem &item : report.pages[p].items)
                        if (item.section == SectionKind::Detail && item.text.startsWith(QLatin1String("TEST ")))
                            printed << item.text;
                    QVERIFY2(!printed.isEmpty(),
                             qPrintable(what + QStringLiteral(": page %1 holds no test").arg(p + 1)));
                    // A page before the last is at least half full.
                    int lowest = 0;
                    for (const PlacedItem &item : report.pages[p].items)
                        if (item.section == SectionKind::Detail && !item.lines.isEmpty())
                            lowest = std::max(lowest, bottomOf(item));
                    const int top = bodyTopOf(report.pages[p]);
                    QVERIFY2(&report.pages[p] == &last || 2 * (lowest - top) >= sample::footerTop - top,
                             qPrintable(what + QStringLiteral(": page %1 half blank").arg(p + 1)));
                }
                QVERIFY2(printed.last() == QStringLiteral("TEST %1 LINE %2").arg(tests).arg(lines), qPrintable(what));
                // Nothing printed twice, nothing left out.
                QVERIFY2(linesOf(report, QStringLiteral("Text1")).size() == qsizetype(tests * lines), qPrintable(what));
            }
        QVERIFY(longer > 20);
    }

    // A heading row and one long finding, no group given: wherever the
    // finding ends, a sheet after the first holds lines of it, never the
    // report footer alone, even where the finding starts on the first row
    // after the heading and cannot take that with it.
    void aLongFindingNeverLeavesTheFooterAlone()
    {
        int footerTurned = 0;
        for (int length = 1000; length <= 4000; length += 100) {
            ReportRows rows({QStringLiteral("DESCRIPTION"), QStringLiteral("TEST_V")});
            rows.append({QStringLiteral("MICROSCOPY :"), QVariant()});
            rows.append({longText(length, false), QVariant()});
            auto layout = sample::makeLayout();
            layout->bind(rows);
            const RenderedReport report = render(*layout);
            if (report.pages.front().named(QStringLiteral("LBL_END")).empty())
                ++footerTurned;
            for (size_t p = 1; p < report.pages.size(); ++p) {
                const std::vector<const PlacedItem *> lines = report.pages[p].named(QStringLiteral("Text1"));
                QVERIFY2(!lines.empty() && !lines.front()->lines.isEmpty(),
                         qPrintable(QStringLiteral("%1 characters: page %2").arg(length).arg(p + 1)));
            }
        }
        QVERIFY(footerTurned > 0);
    }

    // Tests, the last a long finding, then the rows a laboratory report
    // closes with: wherever the finding ends, every sheet holds lines of a
    // test, and a sheet before the last is at least half full: the finding
    // is split, not carried whole, and its last lines go over with the end
    // line rather than the end line alone, also where a blank row of the
    // finding's own test follows it.
    void aLongLastFindingGoesOverInPart_data()
    {
        QTest::addColumn<bool>("blankOfTheTest"); // the blank row after the finding belongs to its test
        QTest::newRow("a blank row of no test after the finding") << false;
        QTest::newRow("a blank row of the finding's test after it") << true;
    }
    void aLongLastFindingGoesOverInPart()
    {
        QFETCH(bool, blankOfTheTest);
        for (int before = 0; before <= 4; ++before)
            for (int length = 300; length <= 7000; length += 100) {
                const QString what = QStringLiteral("%1 tests and %2 characters").arg(before).arg(length);
                ReportRows rows = oneLineTests(before);
                rows.append({longText(length, false), QVariant(), before + 1});
                rows.append({QVariant(), QVariant(), blankOfTheTest ? QVariant(before + 1) : QVariant()});
                const RenderedReport report = renderClosed(rows);
                for (size_t p = 0; p < report.pages.size(); ++p) {
                    int lowest = 0;
                    for (const PlacedItem *item : report.pages[p].named(QStringLiteral("Text1")))
                        if (!item->lines.isEmpty())
                            lowest = std::max(lowest, bottomOf(*item));
                    QVERIFY2(lowest > 0, qPrintable(what + QStringLiteral(": page %1 holds no test").arg(p + 1)));
                    const int top = bodyTopOf(report.pages[p]);
                    QVERIFY2(p + 1 == report.pages.size() || 2 * (lowest - top) >= sample::footerTop - top,
                             qPrintable(what + QStringLiteral(": page %1 half blank").arg(p + 1)));
                }
                QVERIFY2(report.pages.back().named(QStringLiteral("LBL_END")).size() == 1, qPrintable(what));
                QVERIFY2(linesOf(report, QStringLiteral("Text1")).join(' ').simplified().size()
                             >= longText(length, false).simplified().size(),
                         qPrintable(what + QStringLiteral(": lines left out")));
            }
    }

    // A heading row ("COMMENTS :-") never stands at the foot of a page apart
    // from its text: wherever the page ends, it goes over with the first
    // lines of the comment or finding after it, and with the blank rows
    // typed between them; with test codes and without, a comment of five
    // rows or a long finding.
    void aHeadingGoesOverWithItsText_data()
    {
        QTest::addColumn<bool>("coded");
        QTest::addColumn<int>("comments"); // rows of the comment; 0: a long finding instead
        QTest::addColumn<int>("blanks");   // blank rows between the heading and its text
        for (const bool coded : {false, true})
            for (const int comments : {5, 1, 0})
                for (const int blanks : {0, 1, 2})
                    QTest::addRow("%s, %s, %d blank rows after the heading", coded ? "test codes" : "no test code",
                                  comments == 0   ? "a long finding"
                                  : comments == 1 ? "a comment row"
                                                  : "five comment rows",
                                  blanks)
                        << coded << comments << blanks;
    }
    void aHeadingGoesOverWithItsText()
    {
        QFETCH(bool, coded);
        QFETCH(int, comments);
        QFETCH(int, blanks);
        const QString heading = QStringLiteral("COMMENTS :-");
        int turned = 0;
        for (int tests = 30; tests <= 60; ++tests) {
            const QString what = QStringLiteral("%1 tests").arg(tests);
            ReportRows rows = oneLineTests(tests, coded);
            rows.appendNamed({});
            rows.append({heading, QVariant(), QVariant()});
            for (int n = 0; n < blanks; ++n)
                rows.appendNamed({});
            if (comments == 0)
                rows.append({longText(2000, false), QVariant(), QVariant()});
            for (int n = 1; n <= comments; ++n)
                rows.append({QStringLiteral("COMMENT LINE %1").arg(n), QVariant(), QVariant()});
            const RenderedReport report = renderClosed(rows);
            int headingsSeen = 0;
            for (size_t p = 0; p < report.pages.size(); ++p) {
                std::vector<const PlacedItem *> texts;
                for (const PlacedItem *item : report.pages[p].named(QStringLiteral("Text1")))
                    if (!item->lines.join(QString()).trimmed().isEmpty())
                        texts.push_back(item);
                for (size_t i = 0; i < texts.size(); ++i)
                    if (texts[i]->text == heading) {
                        ++headingsSeen;
                        turned += p > 0;
                        QVERIFY2(i + 1 < texts.size(),
                                 qPrintable(what + QStringLiteral(": the heading ends page %1").arg(p + 1)));
                    }
            }
            QVERIFY2(headingsSeen == 1, qPrintable(what));
            QVERIFY2(linesOf(report, QStringLiteral("Text1")).join(' ').count(QStringLiteral("COMMENT LINE")) == comments,
                     qPrintable(what));
        }
        // Some lengths put the heading on a later page.
        QVERIFY(turned > 0);
    }

    // A finding typed as one text with headings inside it ("MARGINS AND
    // ORIENTATION:-", blank lines, its paragraph): wherever the page ends, no
    // page ends with a heading, whole or its first line, or a heading and
    // blank lines, its paragraph on the next page; every line prints once.
    void aHeadingInsideAFindingGoesOverWithItsText_data()
    {
        QTest::addColumn<int>("blankLines"); // between a heading and its paragraph
        for (const int blankLines : {0, 1, 2})
            QTest::addRow("%d blank lines after a heading", blankLines) << blankLines;
    }
    void aHeadingInsideAFindingGoesOverWithItsText()
    {
        QFETCH(int, blankLines);
        QString text;
        for (int n = 1; text.size() < 4000; ++n)
            text += QStringLiteral("SECTION %1 MARGINS AND ORIENTATION:-\n%2%3\n")
                        .arg(n)
                        .arg(QString(blankLines, QLatin1Char('\n')), longText(50 + 37 * (n % 9), false));
        int headingsTurned = 0;
        for (int rowsBefore = 0; rowsBefore <= 45; ++rowsBefore) {
            ReportRows rows = sample::numberedRows(rowsBefore);
            rows.append({text.trimmed(), QVariant()});
            auto layout = sample::makeLayout();
            layout->bind(rows);
            const RenderedReport report = render(*layout);
            const QString what = QStringLiteral("%1 rows before").arg(rowsBefore);
            for (size_t p = 0; p + 1 < report.pages.size(); ++p) {
                QStringList lines;
                for (const PlacedItem *item : report.pages[p].named(QStringLiteral("Text1")))
                    lines << item->lines;
                while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
                    lines.removeLast();
                QVERIFY2(!lines.isEmpty() && !lines.back().endsWith(QStringLiteral(":-"))
                             && !lines.back().startsWith(QStringLiteral("SECTION")),
                         qPrintable(what + QStringLiteral(": page %1 ends with \"%2\"")
                                               .arg(p + 1)
                                               .arg(lines.isEmpty() ? QString() : lines.back())));
                const std::vector<const PlacedItem *> next = report.pages[p + 1].named(QStringLiteral("Text1"));
                headingsTurned += !next.empty() && next.front()->lines.value(0).startsWith(QStringLiteral("SECTION"));
            }
            const text_fit::Fitted whole = text_fit::fit(
                text.trimmed(), layout->fontOf(*layout->section(SectionKind::Detail).find(QStringLiteral("Text1"))),
                QSize(3000, 240), true);
            QVERIFY2(linesOf(report, QStringLiteral("Text1")).mid(rowsBefore) == whole.lines, qPrintable(what));
        }
        // Some begin a page with a heading.
        QVERIFY(headingsTurned > 0);
    }

    // A name in a box too narrow for its words, beside a result close to
    // it, takes for its lines below the result the room the row leaves
    // there: its words stand whole where that room holds them, and no line
    // of it comes nearer a text beside it than the gap between columns and
    // a blank. A result of two lines keeps the name's second line beside it
    // as narrow as its box.
    void aNameTakesTheRoomTheRowLeavesBelowTheResult_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("lines"); // of the name; none: not told
        QTest::newRow("a result of one line")
            << "Mrs. ANANTHALAKSHMI PADMANABHAN" << "12.5 g/dl"
            << QStringList{"Mrs.", "ANANTHALAKSHMI PADMANABHAN"};
        QTest::newRow("a long name") << "Mr. SIDDHARTHA VENKATARAMANA O'BRIEN CHATTOPADHYAYA" << "12.5 g/dl"
                                     << QStringList{"Mr.", "SIDDHARTHA VENKATARAMANA O'BRIEN CHATTOPADHYAYA"};
        QTest::newRow("a result of several lines")
            << "Mrs. ANANTHALAKSHMI PADMANABHAN"
            << "NON REACTIVE: NO BAND SEEN AT THE TEST LINE AFTER TWENTY MINUTES, THE CONTROL LINE VALID"
            << QStringList{};
        QTest::newRow("nothing beside it") << "Mrs. ANANTHALAKSHMI PADMANABHAN" << ""
                                           << QStringList{"Mrs. ANANTHALAKSHMI PADMANABHAN"};
    }
    void aNameTakesTheRoomTheRowLeavesBelowTheResult()
    {
        QFETCH(QString, name);
        QFETCH(QString, result);
        QFETCH(QStringList, lines);
        auto layout = sample::makeLayout();
        Section &detail = layout->section(SectionKind::Detail);
        detail.find(QStringLiteral("Text1"))->rect = QRect(0, 0, 500, 240);
        Control &value = *detail.find(QStringLiteral("Text2"));
        value.rect = QRect(900, 0, 1300, 240);
        value.canGrow = true;
        const RenderedPage page = oneRow(*layout, name, result);
        const PlacedItem &named = *page.named(QStringLiteral("Text1")).front();
        QCOMPARE(named.lines.join(QString()).remove(' '), QString(name).remove(' '));
        if (!lines.isEmpty())
            QCOMPARE(named.lines, lines);
        const QFontMetricsF metrics(twips::sizedInTwips(named.font));
        const std::vector<const PlacedItem *> beside = page.named(QStringLiteral("Text2"));
        for (qsizetype k = 0; k < named.lines.size(); ++k) {
            const double top = named.rect.top() + k * named.lineSpacing;
            const double right = named.rect.left() + metrics.horizontalAdvance(named.lines.at(k));
            for (const PlacedItem *other : beside) {
                if (other->lines.isEmpty() || top >= other->rect.top() + other->lines.size() * other->lineSpacing - 1)
                    continue;
                const double gap = 60 + QFontMetricsF(twips::sizedInTwips(other->font)).horizontalAdvance(' ');
                QVERIFY2(right + gap <= other->rect.left() + 1, qPrintable(named.lines.at(k)));
            }
        }
    }

    // A method in the smallest type beside a result of one line in larger
    // type, too narrow beside it for a word of fourteen letters by a few
    // twips: its second line, which begins below the middle of the result's
    // line, holds the word whole, up to the result less the gap between
    // columns, never under it; a line beside the result keeps the gap and a
    // blank from it. A result of two lines keeps the method's second line
    // beside it as narrow as its box.
    void aMethodsSecondLinePassesAResultInLargerType_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<double>("resultPoints");
        QTest::addColumn<bool>("whole");
        QTest::newRow("a result of one line") << "9.5 g/dl" << 9.45 << true;
        QTest::newRow("a result of one line in big type") << "9.5 g/dl" << 11.75 << true;
        QTest::newRow("a result of two lines") << "NON-REACTIVE\nAFTER 20 MINUTES" << 9.45 << false;
    }
    void aMethodsSecondLinePassesAResultInLargerType()
    {
        QFETCH(QString, result);
        QFETCH(double, resultPoints);
        QFETCH(bool, whole);
        const QString method = QStringLiteral("CATION-EXCHANGE CHROMATOGRAPHY (HbA2)");
        const QFont small = layoutFont(QStringLiteral("Times New Roman"), text_fit::SmallestPoints);
        const QFont large = layoutFont(QStringLiteral("Times New Roman"), resultPoints, true);
        const QFontMetricsF smallMetrics(twips::sizedInTwips(small)), largeMetrics(twips::sizedInTwips(large));
        const double word = smallMetrics.horizontalAdvance(QStringLiteral("CHROMATOGRAPHY"));
        QVERIFY(smallMetrics.horizontalAdvance(QStringLiteral("CATION-EXCHANGE")) < word - 10);
        const double gap = 60 + largeMetrics.horizontalAdvance(' ');
        const int resultLeft = int(std::ceil(word - 10 + gap));
        auto layout = sample::makeLayout();
        Section &detail = layout->section(SectionKind::Detail);
        Control &methodBox = *detail.find(QStringLiteral("Text1"));
        methodBox.rect = QRect(0, 0, 3000, 240);
        methodBox.font = small;
        Control &value = *detail.find(QStringLiteral("Text2"));
        value.rect = QRect(resultLeft, 0, 3000, 240);
        value.font = large;
        value.canGrow = true;
        const RenderedPage page = oneRow(*layout, method, result);
        const PlacedItem &placed = *page.named(QStringLiteral("Text1")).front();
        const PlacedItem &beside = *page.named(QStringLiteral("Text2")).front();
        QCOMPARE(placed.font.pointSizeF(), text_fit::SmallestPoints);
        QCOMPARE(placed.lines.join(QString()).remove(' '), QString(method).remove(' '));
        QCOMPARE(placed.lines.contains(QStringLiteral("CHROMATOGRAPHY")), whole);
        if (whole)
            QCOMPARE(placed.lines, QStringList({"CATION-EXCHANGE", "CHROMATOGRAPHY", "(HbA2)"}));
        QCOMPARE(beside.lines.size(), whole ? 1 : 2);
        const double lastMiddle = (beside.lines.size() - 0.5) * beside.lineSpacing;
        const double foot = beside.lines.size() * beside.lineSpacing;
        for (qsizetype k = 0; k < placed.lines.size(); ++k) {
            const double top = k * placed.lineSpacing;
            const double right = placed.rect.left() + smallMetrics.horizontalAdvance(placed.lines.at(k));
            if (top >= foot)
                continue;
            const double kept = top >= lastMiddle ? 60 : gap;
            QVERIFY2(right + kept <= beside.rect.left() + 0.5, qPrintable(placed.lines.at(k)));
        }
    }

    // A text stops short of the text of the next box on its row, and wraps
    // there; where that box prints nothing on the row, it runs on.
    void aTextKeepsClearOfTheNextColumn_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("clear");
        QTest::newRow("a result beside it") << "12.5 g/dl" << true;
        QTest::newRow("no result beside it") << "" << false;
    }
    void aTextKeepsClearOfTheNextColumn()
    {
        QFETCH(QString, result);
        QFETCH(bool, clear);
        auto layout = sample::makeLayout();
        layout->section(SectionKind::Detail).find(QStringLiteral("Text1"))->rect.setWidth(9000);
        const QString name = QStringLiteral("THYROID STIMULATING HORMONE (TSH) ULTRASENSITIVE");
        const RenderedPage page = oneRow(*layout, name, result);
        const PlacedItem &description = *page.named(QStringLiteral("Text1")).front();
        if (clear) {
            const PlacedItem &value = *page.named(QStringLiteral("Text2")).front();
            QVERIFY(description.rect.left() + description.rect.width() < value.rect.left());
            QVERIFY(description.lines.size() >= 2);
            QCOMPARE(description.font.pointSizeF(), 11.25);
        } else {
            QCOMPARE(description.rect.width(), 9000);
            QCOMPARE(description.lines, QStringList{name});
        }
    }

    // A character that no installed font has is logged with the box's name,
    // once, and the person is told once at the print; a name in an Indian
    // script is drawn by the font installed for it.
    void whatNoFontDrawsIsToldOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("Devanagari") << QStringLiteral("\u0930\u093E\u092E \u0915\u0941\u092E\u093E\u0930") << true;
        QTest::newRow("Bengali") << QStringLiteral("\u0986\u09B6\u09BE \u09A6\u09C7\u09AC\u09C0") << true;
        QTest::newRow("Tamil") << QStringLiteral("\u0B85\u0BB0\u0BC1\u0BA3\u0BCD") << true;
        QTest::newRow("an unassigned character") << QStringLiteral("ASHA \u0378 DEVI") << false;
    }
    void whatNoFontDrawsIsToldOnce()
    {
        QFETCH(QString, name);
        QFETCH(bool, drawn);
        auto layout = sample::makeLayout();
        ReportRows rows({QStringLiteral("DESCRIPTION"), QStringLiteral("TEST_V")});
        rows.append({name, QStringLiteral("1")});
        rows.append({name, QStringLiteral("2")});
        layout->bind(rows);
        CapturedLog log;
        const RenderedReport report = render(*layout);
        QCOMPARE(report.undrawable, drawn ? QStringList() : QStringList{QStringLiteral("Text1")});
        const QStringList told = CapturedLog::lines().filter(QStringLiteral("no installed font"));
        QCOMPARE(told.size(), drawn ? 0 : 1);
        if (!drawn)
            QVERIFY(told.front().contains(QStringLiteral("Text1")) && !told.front().contains(QStringLiteral("ASHA")));

        ScriptedMessages messages;
        QStringList pdfPaths;
        RecordingPrinters printers;
        ReportOutput out(printers, sample::promptsFor(messages, pdfPaths), printers.defaultPrinter(), QString());
        out.print(*layout);
        const QStringList shown = messages.shown.filter(QStringLiteral("CANNOT BE PRINTED"));
        QCOMPARE(shown, drawn ? QStringList() : QStringList{ReportOutput::UndrawableMessage.arg("Text1")});
    }
};

PATHLAB_TEST(LongBandsTest)
#include "long_bands_test.moc"
