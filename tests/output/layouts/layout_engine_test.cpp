/*
 * Checks how a layout with bound rows becomes pages: where bands, lines, boxes and pictures land,
 * how rows and the report footer are shared out over pages, and what settings made at run time
 * change. Most tests take a fresh layout from sample::makeLayout(), alter or bind it, call
 * render() and look up the placed items by name with only() or named(). Settings must come before
 * the render() that is to show them, since a rendered report is a result of its own. The remaining
 * tests cover the registry that makes layouts, the row table that feeds them and the formatting of
 * single values.
 */
#include "output/base/field_text.h"
#include "output/layouts/layout_registry.h"
#include "output/layouts/layout_render.h"
#include "output/layouts/page_painter.h"
#include "output/sample_layout.h"
#include "support/test_registry.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

// Test columns carry their values in a QVariant, so the list type of rowsPerPage has to be known
// to the metatype system.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// Everything about a page that prints, one line per item.
QStringList describe(const RenderedPage &page)
{
    // Two equal lists mean the same items in the same order, alike in kind, name, text, place,
    // size, font and alignment. One string per item lets a single comparison cover a whole page.
    QStringList out;
    for (const PlacedItem &item : page.items)
        out << QStringLiteral("%1|%2|%3|%4,%5,%6,%7|%8|%9")
                   .arg(int(item.kind))
                   .arg(item.name, item.text)
                   .arg(item.rect.left())
                   .arg(item.rect.top())
                   .arg(item.rect.width())
                   .arg(item.rect.height())
                   .arg(item.font.toString())
                   .arg(int(item.alignment));
    return out;
}

// Walks the pages in order and joins the Text1 fields of all of them, so a row lost, doubled or
// moved at a page break shows as a difference in one list.
QStringList detailTexts(const RenderedReport &report)
{
    QStringList out;
    for (const RenderedPage &page : report.pages)
        for (const PlacedItem *item : page.named(QStringLiteral("Text1")))
            out << item->text;
    return out;
}

// Stops the whole run when the name is missing or doubled, because a reference has to refer to
// some item. The reference points into `page`, so the page must outlive it; callers that keep the
// result hold the page or report in a variable first.
const PlacedItem &only(const RenderedPage &page, const QString &name)
{
    const auto found = page.named(name);
    if (found.size() != 1)
        qFatal("expected one %s on the page, found %d", qPrintable(name), int(found.size()));
    return *found.front();
}

} // namespace

// The class has no fields, so nothing passes from one slot to the next and each can be run alone.
class LayoutEngineTest : public QObject
{
    Q_OBJECT

private slots:
    void detailRunsOverPages_data()
    {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QList<int>>("rowsPerPage");
        QTest::addColumn<int>("footerPage");
        // The first page holds 46 bands below the report and page headers,
        // later pages 48; the 800-twip report footer draws its top 400 twips
        // only, and fits on the first page up to 45 rows. The rows give no
        // group: the last closes the report, and where it or the footer turns
        // the page, it goes with the row before it, so that the footer never
        // stands without rows; below rows that went over the footer fits.
        QTest::newRow("no rows") << 0 << QList<int>{0} << 0;
        // All ten bands and the footer fit on page 0, far from any limit.
        QTest::newRow("a few rows") << 10 << QList<int>{10} << 0;
        // One row below the limit: 44 bands leave room for a 45th as well as the footer.
        QTest::newRow("footer fits") << 44 << QList<int>{44} << 0;
        QTest::newRow("footer just fits") << 45 << QList<int>{45} << 0;
        // All 46 bands would fit on the first page, but the footer would not. It takes the last
        // row along, and that row takes the one before it, so 44 stay and 2 move.
        QTest::newRow("first page full, the footer turns the page") << 46 << QList<int>{44, 2} << 1;
        // Row 47 turns the page by itself and takes row 46 with it, which leaves 45 on the first
        // page.
        QTest::newRow("one row over") << 47 << QList<int>{45, 2} << 1;
        // 46 + 48 = 94 fills two pages exactly. The footer then needs a third, and rows 93 and 94
        // go there with it, leaving 46 on the second.
        QTest::newRow("two full pages") << 94 << QList<int>{46, 46, 2} << 2;
        // After 46 + 48 = 94 rows, 26 remain for the third page, where the footer fits below them,
        // so no row has to be moved.
        QTest::newRow("three pages") << 120 << QList<int>{46, 48, 26} << 2;
    }
    void detailRunsOverPages()
    {
        QFETCH(int, rowCount);
        QFETCH(QList<int>, rowsPerPage);
        QFETCH(int, footerPage);

        auto layout = sample::makeLayout();
        layout->bind(sample::numberedRows(rowCount));
        const RenderedReport report = render(*layout);

        QCOMPARE(int(report.pages.size()), int(rowsPerPage.size()));
        // The sample rows are numbered from 1, and the list is compared over the whole report
        // before any single page is looked at.
        QStringList expectedRows;
        for (int i = 1; i <= rowCount; ++i)
            expectedRows << QStringLiteral("ROW %1").arg(i);
        QCOMPARE(detailTexts(report), expectedRows);

        for (int p = 0; p < int(report.pages.size()); ++p) {
            const RenderedPage &page = report.pages[size_t(p)];
            // The report header stands on the first page only, so on later pages the page header
            // moves up to the margin.
            const int headerTop = sample::margin + (p == 0 ? sample::reportHeaderHeight : 0);
            QCOMPARE(only(page, "LBLHD1").rect.top(), headerTop);
            QCOMPARE(only(page, "LBLHD1").text, QStringLiteral("CITY LABORATORY"));
            QCOMPARE(only(page, "LINE1").rect.top(), headerTop + 500);
            QCOMPARE(page.named("TITLE").size(), size_t(p == 0 ? 1 : 0));
            QCOMPARE(only(page, "PageFoot").rect.top(), sample::footerTop);

            const auto bands = page.named("Text1");
            QCOMPARE(int(bands.size()), rowsPerPage[p]);
            // Runs down the page as the renderer should: each band must start where the one before
            // it ended. After the loop it holds the foot of the last band, which the checks below
            // build on.
            int expectedTop = headerTop + sample::pageHeaderHeight;
            for (const PlacedItem *band : bands) {
                QCOMPARE(band->rect.top(), expectedTop);
                expectedTop += sample::detailHeight;
            }
            // Bands may touch the page footer but not run into it.
            QVERIFY(expectedTop <= sample::footerTop);

            const auto footer = page.named("LBL_END");
            QCOMPARE(footer.size(), size_t(p == footerPage ? 1 : 0));
            if (p == footerPage) {
                // The report footer starts directly below the last band, and its label lies 100
                // twips down inside it.
                QCOMPARE(footer.front()->rect.top(), expectedTop + 100);
                QVERIFY(footer.front()->rect.top() + footer.front()->rect.height() <= sample::footerTop);
            }
        }
    }

    void aHiddenControlDoesNotPrint()
    {
        auto layout = sample::makeLayout();
        const RenderedReport report = render(*layout);
        QVERIFY(report.pages.back().named("Image1").empty());
        // The image is hidden as designed, so the first render proves the default and this one
        // proves that the same layout prints it once switched on.
        QVERIFY(layout->control(5, "IMAGE1").setVisible(true));
        QCOMPARE(render(*layout).pages.back().named("Image1").size(), size_t(1));
    }

    void linesAndBoxesArePlacedAsDrawn()
    {
        auto layout = sample::makeLayout();
        // Placed at the origin of its section, so its place on the page shows the offset alone:
        // the left margin of 720 and the top of the page footer.
        layout->section(SectionKind::PageFooter).addBox("FrameBox", QRect(0, 0, 10000, 280));
        const RenderedPage page = render(*layout).pages.front();
        const PlacedItem &box = only(page, "FrameBox");
        QCOMPARE(box.kind, ControlKind::Box);
        QCOMPARE(box.rect, QRect(720, sample::footerTop, 10000, 280));
        const PlacedItem &line = only(page, "LINE1");
        QCOMPARE(line.kind, ControlKind::Line);
        // The page header starts at 1120 on the first page and the line lies 500 below that, at
        // 1620. A line keeps a height of 0.
        QCOMPARE(line.rect, QRect(720, 1120 + 500, 10000, 0));
        QVERIFY(!layout->control(2, "LINE1").setHeight(100)); // a line has no height
    }

    // A control's colour reaches the page: a red box is painted red, a
    // control without colour black.
    void coloursArePainted()
    {
        auto layout = sample::makeLayout();
        Control &red = layout->section(SectionKind::PageFooter).addBox("RedBox", QRect(0, 0, 10000, 280));
        red.colour = QColor(255, 0, 0);
        const RenderedReport report = render(*layout);
        const PlacedItem &box = only(report.pages.front(), "RedBox");
        QCOMPARE(box.colour, QColor(255, 0, 0));
        // No colour was set on this line, so it shows the default beside the red box.
        QCOMPARE(only(report.pages.front(), "LINE1").colour, QColor(Qt::black));
        const QImage image = page_painter::pageImage(report, 0, 144); // ten twips to the pixel
        // Takes the middle of the left edge, away from the corners and the other sides. Dividing
        // by 10 turns twips into pixels, so left 720 becomes pixel 72.
        const QColor edge = image.pixelColor(box.rect.left() / 10, (box.rect.top() + box.rect.height() / 2) / 10);
        // The edge may be blended with the white paper, so the test asks for a clear red and not
        // for pure red. A half-covered pixel of about (255, 128, 128) passes, since 255 - 128 =
        // 127; black or grey fails.
        QVERIFY2(edge.red() > 200 && edge.red() - edge.green() > 100 && edge.green() == edge.blue(), qPrintable(edge.name()));
    }

    void canGrowFieldPushesTheBandDown()
    {
        auto layout = sample::makeLayout();
        const QString longText = QStringLiteral("HAEMOGLOBIN ESTIMATION BY CYANMETHAEMOGLOBIN METHOD ").repeated(3).trimmed();
        ReportRows rows({QStringLiteral("DESCRIPTION"), QStringLiteral("TEST_V")});
        // The long row stands between two short ones, so the test sees both that the band before
        // it stays put and that the band after it moves.
        rows.append({QStringLiteral("SHORT"), QStringLiteral("1")});
        rows.append({longText, QStringLiteral("HAEMOGLOBIN 12.5 g/dl")});
        rows.append({QStringLiteral("AFTER"), QStringLiteral("3")});
        layout->bind(rows);
        const RenderedPage page = render(*layout).pages.front();

        const auto text1 = page.named("Text1");
        const auto text2 = page.named("Text2");
        const auto rules = page.named("RowRule");
        QCOMPARE(text1.size(), size_t(3));
        const int firstTop = sample::margin + sample::reportHeaderHeight + sample::pageHeaderHeight;
        QCOMPARE(text1[1]->rect.top(), firstTop + sample::detailHeight);
        QCOMPARE(text1[1]->text, longText);

        // The field is designed 240 high, so whatever exceeds that is growth. It is measured from
        // the result, not fixed here, because the wrapping depends on the font's metrics.
        const int growth = text1[1]->rect.height() - 240;
        QVERIFY2(growth >= 2 * 240, qPrintable(QString::number(growth))); // several wrapped lines
        // The field that may not grow keeps its height, its text on one line
        // in the room free on its right, in its own type; the rule below the
        // grown field and the next band move down by the growth.
        QCOMPARE(text2[1]->rect.height(), 240);
        QCOMPARE(text2[1]->lines.size(), 1);
        QCOMPARE(text2[1]->font.pointSizeF(), 11.25);
        QCOMPARE(text2[1]->rect.left(), text2[0]->rect.left());
        QVERIFY(text2[1]->rect.width() > 2000);
        QCOMPARE(text2[1]->rect.top(), text1[1]->rect.top());
        // The rule is designed 290 twips below the top of the field. It has to move by the full
        // growth, or it would cut through the wrapped text.
        QCOMPARE(rules[1]->rect.top(), text1[1]->rect.top() + 290 + growth);
        QCOMPARE(text1[2]->rect.top(), text1[1]->rect.top() + sample::detailHeight + growth);
        // Short texts do not grow.
        QCOMPARE(text1[0]->rect.height(), 240);
        QCOMPARE(text1[2]->rect.height(), 240);
    }

    void canGrowLabelPushesThePageHeaderDown()
    {
        auto layout = sample::makeLayout();
        // Added with an empty caption, so the first render gives the places without growth. Only
        // the caption changes before the second render, so every shift between the two comes from
        // it.
        Control &investigations = layout->section(SectionKind::PageHeader)
                                      .addLabel("lblinv", QRect(0, 100, 2000, 240), QString(),
                                                layoutFont("Times New Roman", 11.25));
        investigations.canGrow = true;
        // One row puts exactly one Text1 on the page, which only() requires further down.
        layout->bind(sample::numberedRows(1));
        const RenderedPage plain = render(*layout).pages.front();

        layout->control(2, "LBLINV").setCaption(QStringLiteral("CBC, LFT, KFT, LIPID PROFILE, THYROID PROFILE, HBA1C, URINE"));
        const RenderedPage grown = render(*layout).pages.front();

        // The line below the label and the first detail band must both move by this amount, which
        // shows that the growth of the label lengthens the whole page header.
        const int growth = only(grown, "lblinv").rect.height() - 240;
        QVERIFY(growth > 0);
        QCOMPARE(only(grown, "LBLHD1").rect.top(), only(plain, "LBLHD1").rect.top()); // above: not moved
        QCOMPARE(only(grown, "LINE1").rect.top(), only(plain, "LINE1").rect.top() + growth);
        QCOMPARE(only(grown, "Text1").rect.top(), only(plain, "Text1").rect.top() + growth);
    }

    void controlsAreFoundWithoutRegardToCase_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("as designed") << 2 << "LBLHD1" << true;
        QTest::newRow("lower case") << 2 << "lblhd1" << true;
        QTest::newRow("mixed case") << 2 << "LblHd1" << true;
        // The name exists, but in section 2, the page header. Lookup stays within the given
        // section, and 5 is the report footer.
        QTest::newRow("other section") << 5 << "LBLHD1" << false;
        QTest::newRow("no such control") << 2 << "LBLHD9" << false;
        // Numbers on either side of the known sections, 6 and 0, must be refused and not reach
        // some neighbouring section.
        QTest::newRow("no such section") << 6 << "LBLHD1" << false;
        QTest::newRow("section 0") << 0 << "LBLHD1" << false;
    }
    void controlsAreFoundWithoutRegardToCase()
    {
        QFETCH(int, section);
        QFETCH(QString, name);
        QFETCH(bool, found);
        auto layout = sample::makeLayout();
        // control() can be called for a control that does not exist: the setter on its result then
        // returns false. The render below confirms that a refused caption changed nothing on the
        // page.
        QCOMPARE(layout->control(section, name).setCaption("NEW NAME"), found);
        const RenderedPage page = render(*layout).pages.front();
        QCOMPARE(only(page, "LBLHD1").text, found ? QStringLiteral("NEW NAME") : QStringLiteral("CITY LABORATORY"));
        QCOMPARE(page.texts().contains("NEW NAME"), found);
    }

    void runTimeSettings_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QRect>("rect"); // as placed on the page
        QTest::addColumn<int>("alignment");
        // Where the label prints when nothing is set. The refused settings expect this very
        // rectangle, so a bad value must not be applied in part.
        const QRect designed(720, 1120, 10000, 450);
        // Settings count from the section's origin, not from the paper's edge: 720 + 400 = 1120.
        QTest::newRow("left") << "Left" << 400 << true << QRect(1120, 1120, 10000, 450) << 0;
        // Likewise from the top of the page header: 1120 + 50 = 1170.
        QTest::newRow("top") << "Top" << 50 << true << QRect(720, 1170, 10000, 450) << 0;
        QTest::newRow("width") << "Width" << 4000 << true << QRect(720, 1120, 4000, 450) << 0;
        QTest::newRow("height") << "Height" << 300 << true << QRect(720, 1120, 10000, 300) << 0;
        QTest::newRow("negative left refused") << "Left" << -10 << false << designed << 0;
        QTest::newRow("negative width refused") << "Width" << -1 << false << designed << 0;
        // The numbers are those the setter takes: 0 as designed, 1 for right and 2 for centred.
        // The next number, 3, is refused and leaves 0 in place.
        QTest::newRow("centred") << "Alignment" << 2 << true << designed << 2;
        QTest::newRow("right") << "Alignment" << 1 << true << designed << 1;
        QTest::newRow("unknown alignment refused") << "Alignment" << 3 << false << designed << 0;
    }
    void runTimeSettings()
    {
        QFETCH(QString, property);
        QFETCH(int, value);
        QFETCH(bool, taken);
        QFETCH(QRect, rect);
        QFETCH(int, alignment);
        auto layout = sample::makeLayout();
        ControlRef label = layout->control(2, "lblHD1");
        // A name that matches none of the four goes to the alignment setter, so a new property in
        // the table needs a branch of its own here.
        const bool took = property == "Left"     ? label.setLeft(value)
                          : property == "Top"    ? label.setTop(value)
                          : property == "Width"  ? label.setWidth(value)
                          : property == "Height" ? label.setHeight(value)
                                                 : label.setAlignment(value);
        QCOMPARE(took, taken);
        const RenderedReport report = render(*layout);
        const PlacedItem &item = only(report.pages.front(), "LBLHD1");
        QCOMPARE(item.rect, rect);
        QCOMPARE(int(item.alignment), alignment);
    }

    void fontsAreSetAtRunTime()
    {
        auto layout = sample::makeLayout();
        QVERIFY(layout->control(5, "lbl_end").setFontSize(14.25));
        QVERIFY(layout->control(5, "lbl_end").setBold(true));
        // A size of 0 is refused, and the check for 14.25 below shows that the size set before it
        // survived.
        QVERIFY(!layout->control(5, "lbl_end").setFontSize(0));
        // Setting only the family on a control without a font of its own must leave the size at
        // the layout's default, as the last check confirms.
        QVERIFY(layout->control(4, "PAGEFOOT").setFontName("Courier New")); // had the layout's font
        const RenderedReport report = render(*layout);
        const PlacedItem &end = only(report.pages.back(), "LBL_END");
        QCOMPARE(end.font.pointSizeF(), 14.25);
        QVERIFY(end.font.bold());
        QCOMPARE(end.font.family(), QStringLiteral("Times New Roman"));
        const PlacedItem &foot = only(report.pages.back(), "PageFoot");
        QCOMPARE(foot.font.family(), QStringLiteral("Courier New"));
        QCOMPARE(foot.font.pointSizeF(), layout->defaultFont().pointSizeF());
    }

    void picturesLoadFromFilesAndKeepTheirsOnFailure()
    {
        QTemporaryDir dir;
        // Its 30 by 10 size differs from the 40 by 20 of the stored picture, so the size alone
        // tells which of the two was placed.
        QImage logo(30, 10, QImage::Format_RGB32);
        logo.fill(Qt::red);
        // PNG keeps pixels exactly, which the comparison with pure red below relies on.
        const QString path = dir.filePath("logo.png");
        QVERIFY(logo.save(path));

        auto layout = sample::makeLayout();
        ControlRef image = layout->control(5, "image1");
        QVERIFY(image.setVisible(true));
        // A failed load returns false and leaves the earlier picture in place, so the control
        // still has something to print.
        QVERIFY(!image.setPicture(dir.filePath("missing.jpg")));
        QCOMPARE(only(render(*layout).pages.back(), "Image1").picture.size(), QSize(40, 20)); // the stored one
        QVERIFY(image.setPicture(path));
        const RenderedReport report = render(*layout);
        const PlacedItem &placed = only(report.pages.back(), "Image1");
        QCOMPARE(placed.picture.size(), QSize(30, 10));
        QCOMPARE(placed.picture.pixelColor(0, 0), QColor(Qt::red));
        QVERIFY(!layout->control(5, "LBL_END").setPicture(path)); // not a picture control
    }

    void marginsPlaceThePage()
    {
        auto layout = sample::makeLayout();
        QVERIFY(layout->setLeftMargin(1100));
        QVERIFY(layout->setTopMargin(2000));
        // A negative margin is refused. The page footer staying at sample::footerTop and the 720
        // taken off the height below show that the old value still holds.
        QVERIFY(!layout->setBottomMargin(-1));
        const RenderedReport report = render(*layout);
        QCOMPARE(only(report.pages.front(), "TITLE").rect.topLeft(), QPoint(1100, 2000));
        QCOMPARE(only(report.pages.front(), "PageFoot").rect.top(), sample::footerTop); // bottom margin kept
        // The paper is A4 in twips, 11906 by 16838. Taking off 1100 and 720 across and 2000 and
        // 720 down leaves 10086 by 14118.
        QCOMPARE(report.printArea, QRect(1100, 2000, 11906 - 1100 - 720, 16838 - 2000 - 720));
        QCOMPARE(report.scale, 1.0);
    }

    // Blank rows after the last row that prints fill the page only as far as
    // the report footer still fits below them: they never make a page of
    // their own. A blank row between rows that print is kept.
    void blankRowsAtTheEndFillOnlyToThePageEnd_data()
    {
        QTest::addColumn<int>("printing");
        QTest::addColumn<int>("blank");
        QTest::addColumn<int>("placed");
        QTest::newRow("a short fill") << 10 << 5 << 15;
        // 10 + 34 = 44 rows, one fewer than fit above the footer, so no blank row is dropped.
        QTest::newRow("a fill to just before the footer") << 10 << 34 << 44;
        // Of the 200 blank rows only 35 are placed, because 45 bands are the most that leave room
        // for the footer on the first page.
        QTest::newRow("a fill far beyond the page") << 10 << 200 << 45;
        // The 46 printing rows already send the footer to a second page, and none of the 60 blank
        // rows is placed.
        QTest::newRow("a full page and a fill") << 46 << 60 << 46;
    }
    void blankRowsAtTheEndFillOnlyToThePageEnd()
    {
        QFETCH(int, printing);
        QFETCH(int, blank);
        QFETCH(int, placed);
        auto layout = sample::makeLayout();
        ReportRows rows = sample::numberedRows(printing);
        // Empties the third row, which has printing rows on both sides. It must keep its band, so
        // it counts among the placed bands but is missing from the ROW texts, hence printing - 1.
        rows.setValue(2, "DESCRIPTION", QString());
        rows.setValue(2, "TEST_V", QString());
        for (int n = 0; n < blank; ++n)
            rows.appendNamed({});
        layout->bind(rows);
        const RenderedReport report = render(*layout);

        int bands = 0;
        for (const RenderedPage &page : report.pages)
            bands += int(page.named("Text1").size());
        QCOMPARE(bands, placed);
        QCOMPARE(detailTexts(report).filter(QRegularExpression("^ROW")).size(), printing - 1);
        const RenderedPage &last = report.pages.back();
        QCOMPARE(last.named("LBL_END").size(), size_t(1));
        QVERIFY(!last.named("Text1").empty());
        // Only the rows that print decide the number of pages: 10 give one page whatever the fill,
        // and 46 give two.
        QCOMPARE(int(report.pages.size()), printing > 44 ? 2 : 1);
    }

    // A field that stands out on the rows its emphasis column marks with 1.
    void markedRowsStandOut()
    {
        auto layout = sample::makeLayout();
        // A reference into the layout itself, so the colour set on it further down takes effect at
        // the next render without binding the rows again.
        Control &result = *layout->section(SectionKind::Detail).find("Text2");
        result.emphasisColumn = "D_BL_YN";
        ReportRows rows({"DESCRIPTION", "TEST_V", "D_BL_YN"});
        // The marks come as the number 1, the number 0, the text "1" and null. Number and text
        // count alike as a mark, while 0 and null leave the row plain.
        rows.append({"HAEMOGLOBIN", "9.5", 1});
        rows.append({"RBC", "4.5", 0});
        rows.append({"WBC", "14000", "1"});
        rows.append({"ESR", "10", QVariant()});
        layout->bind(rows);
        // Renders anew on each call, so it sees settings changed since the last one. A row counts
        // as standing out only if it is bold and also in the emphasis colour, or in black where
        // none is set.
        auto boldness = [&] {
            QList<bool> bold;
            const RenderedReport report = render(*layout);
            for (const PlacedItem *item : report.pages.front().named("Text2"))
                bold << (item->font.bold() && item->colour == result.emphasisColour.value_or(Qt::black));
            return bold;
        };
        QCOMPARE(boldness(), QList<bool>({true, false, true, false}));
        // Same marked row, other field: only the field that names an emphasis column changes.
        QVERIFY(!render(*layout).pages.front().named("Text1").front()->font.bold());
        result.emphasisColour = QColor(192, 0, 0);
        QCOMPARE(boldness(), QList<bool>({true, false, true, false}));
        // The row marked 0 keeps black even though the field now has an emphasis colour.
        QCOMPARE(render(*layout).pages.front().named("Text2")[1]->colour, QColor(Qt::black));
    }

    void nothingLeaksBetweenTwoPrintsFromOneFactory()
    {
        LayoutRegistry registry;
        registry.add("RPTSAMPLE", sample::makeLayout);
        // Taken from a layout that nobody has changed and that has no rows, as the measure for the
        // second print.
        const QStringList pristine = describe(render(*registry.create("RPTSAMPLE")).pages.front());

        auto first = registry.create("rptsample");
        QVERIFY(first);
        // The changes touch caption, place, visibility, font, margin and rows, so state shared
        // between layouts through any of these would show in the second print.
        first->control(2, "LBLHD1").setCaption("FIRST PATIENT'S LAB");
        first->control(2, "LBLHD1").setLeft(3000);
        first->control(2, "LINE1").setVisible(false);
        first->control(5, "Image1").setVisible(true);
        first->control(5, "LBL_END").setFontSize(20);
        first->setLeftMargin(0);
        first->bind(sample::numberedRows(3));
        // Proves that the changes reach the page; without this the last comparison could pass
        // merely because they had no effect.
        QVERIFY(describe(render(*first).pages.front()) != pristine);

        // Made while the first layout is still alive and changed, so that anything the two share
        // would still carry the changes.
        auto second = registry.create("RptSample");
        QVERIFY(second.get() != first.get());
        QCOMPARE(second->rows().count(), 0);
        QCOMPARE(describe(render(*second).pages.front()), pristine);
    }

    void registryKnowsItsNames()
    {
        LayoutRegistry registry;
        registry.add("REPORT15", sample::makeLayout);
        registry.add("RPTBILL", [] { return std::make_unique<ReportLayout>("RPTBILL"); });
        QVERIFY(registry.contains("report15"));
        QVERIFY(!registry.contains("REPORT6"));
        // An unknown name gives an empty pointer, so callers have to test the result before using
        // it.
        QVERIFY(!registry.create("REPORT6"));
        QCOMPARE(registry.names(), QStringList({"REPORT15", "RPTBILL"}));
        QCOMPARE(registry.create("rptbill")->name(), QStringLiteral("RPTBILL"));
    }

    void rowsAreReadByColumnNameWithoutCase()
    {
        ReportRows rows({"DESCRIPTION", "TEST_V"});
        rows.append({"HB", "12.5"});
        // The row counts and keeps its index although each of its columns reads as null.
        rows.appendNamed({}); // a row with no values
        // N_V is not among the columns given at the start. Naming it here adds it, and the earlier
        // rows read as null in that column.
        rows.appendNamed({{"description", "COMMENTS :-"}, {"n_v", "13-17"}});
        QCOMPARE(rows.count(), 3);
        QCOMPARE(rows.value(0, "description").toString(), QStringLiteral("HB"));
        QVERIFY(rows.value(1, "DESCRIPTION").isNull());
        QCOMPARE(rows.value(2, "Description").toString(), QStringLiteral("COMMENTS :-"));
        QCOMPARE(rows.value(2, "N_V").toString(), QStringLiteral("13-17"));
        QVERIFY(rows.value(0, "N_V").isNull());
        // There are three rows, so index 5 is past the end; reading there gives null and not an
        // error.
        QVERIFY(rows.value(5, "TEST_V").isNull());
        // Fills a cell of the row that was appended without values, so such a row can still be
        // written to later.
        rows.setValue(1, "TEST_V", "......End of Report.......");
        QCOMPARE(rows.value(1, "test_v").toString(), QStringLiteral("......End of Report......."));
    }

    void rowsComeFromDatabaseRecords()
    {
        QList<QSqlRecord> records;
        for (const auto &[description, result] : {std::pair{"HAEMOGLOBIN", "12.5"}, std::pair{"ESR", "10"}}) {
            QSqlRecord record;
            record.append(QSqlField("description", QMetaType(QMetaType::QString)));
            record.append(QSqlField("TEST_V", QMetaType(QMetaType::QString)));
            record.setValue(0, description);
            record.setValue(1, result);
            records << record;
        }
        const ReportRows rows = ReportRows::fromRecords(records);
        QCOMPARE(rows.count(), 2);
        // The columns keep the spelling of the records, here one in lower case and one in
        // capitals; only the lookup by name ignores case.
        QCOMPARE(rows.columns(), QStringList({"description", "TEST_V"}));
        QCOMPARE(rows.value(1, "DESCRIPTION").toString(), QStringLiteral("ESR"));
        QCOMPARE(rows.value(0, "test_v").toString(), QStringLiteral("12.5"));
    }

    void fieldText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("null prints nothing") << QVariant() << "0.00" << "";
        // The blank at the end has to survive, so text without a pattern is not trimmed.
        QTest::newRow("text as stored") << QVariant("Mr. A. B. ") << "" << "Mr. A. B. ";
        QTest::newRow("number without pattern") << QVariant(12.5) << "" << "12.5";
        QTest::newRow("whole number") << QVariant(3) << "0" << "3";
        QTest::newRow("rate") << QVariant(150.0) << "0.00" << "150.00";
        // Text that reads as a number is formatted like one: "1250" becomes 1,250.00. Text that
        // does not, such as the dashes in the next row, passes through unchanged.
        QTest::newRow("numeric text takes the pattern") << QVariant("1250") << "#,##0.00" << "1,250.00";
        QTest::newRow("dashes stay") << QVariant("-----") << "#,##0.00" << "-----";
        // Without a pattern the text is not turned into a number, which would lose the leading
        // zero.
        QTest::newRow("text number without pattern stays") << QVariant("050") << "" << "050";
    }
    void fieldText()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        // The leading :: is needed because this slot has the same name and would hide the free
        // function.
        QCOMPARE(::fieldText(value, format), expected);
    }

    void boundFieldsShowTheirFormattedColumn()
    {
        auto layout = sample::makeLayout();
        layout->section(SectionKind::Detail).find("Text2")->format = "0.00";
        ReportRows rows({"DESCRIPTION", "TEST_V"});
        rows.append({"RATE", 150});
        // One column mixes a number and a remark, so the same pattern must format 150 and leave
        // the words alone.
        rows.append({"NOTE", "see below"});
        layout->bind(rows);
        const RenderedReport report = render(*layout);
        const auto results = report.pages.front().named("text2");
        QCOMPARE(results.size(), size_t(2));
        QCOMPARE(results[0]->text, QStringLiteral("150.00"));
        QCOMPARE(results[1]->text, QStringLiteral("see below"));
    }
};

PATHLAB_TEST(LayoutEngineTest)
#include "layout_engine_test.moc"
