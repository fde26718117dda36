#include "output/base/text_fit.h"
#include "output/base/twips.h"
#include "output/layouts/layout_render.h"
#include "support/captured_log.h"
#include "support/test_registry.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTest>
#include <cmath>

Q_DECLARE_METATYPE(Paper)
Q_DECLARE_METATYPE(Alignment)

namespace {

const Paper A4 = Paper::whole(QPageSize(QPageSize::A4));
const Paper A5 = Paper::whole(QPageSize(QPageSize::A5));
// A5 on a printer that leaves a quarter inch at the sides and half an inch
// at the top and the bottom.
const Paper A5Printer = Paper::withMargins(QPageSize(QPageSize::A5), QMarginsF(18, 36, 18, 36));
const Paper Letter = Paper::whole(QPageSize(QPageSize::Letter));

double widthOf(const QString &text, QFont font, double points)
{
    font.setPointSizeF(points);
    return QFontMetricsF(twips::sizedInTwips(font)).horizontalAdvance(text);
}

QFont times(double points)
{
    return layoutFont(QStringLiteral("Times New Roman"), points);
}

// A laboratory report's columns over the width of an A4 sheet: test name,
// result, range and method in growing boxes of 9.75 points, and the charge
// in a fixed box, right-aligned.
std::unique_ptr<ReportLayout> columnsLayout()
{
    auto layout = std::make_unique<ReportLayout>(QStringLiteral("RPTCOLUMNS"));
    layout->setLeftMargin(360);
    layout->setRightMargin(360);
    layout->setTopMargin(360);
    layout->setBottomMargin(360);
    Section &header = layout->section(SectionKind::PageHeader);
    header.setHeight(700);
    header.addLabel(QStringLiteral("LBLHD1"), QRect(0, 0, 11205, 450), QStringLiteral("CITY PATHOLOGY LABORATORY"),
                    layoutFont(QStringLiteral("Times New Roman"), 18, true))
        .alignment = Alignment::Centre;
    header.addLine(QStringLiteral("LINE1"), 0, 600, 11205);
    Section &detail = layout->section(SectionKind::Detail);
    detail.setHeight(225);
    const std::tuple<const char *, int, int, const char *> columns[] = {
        {"Text1", 0, 3500, "DESCRIPTION"}, {"Text2", 3600, 2400, "TEST_V"}, {"Text3", 6100, 2500, "n_v"},
        {"Text4", 8700, 1450, "DMETHOD"}};
    for (const auto &[name, left, width, column] : columns)
        detail.addField(QString::fromLatin1(name), QRect(left, 0, width, 225), QString::fromLatin1(column), times(9.75))
            .canGrow = true;
    detail.addField(QStringLiteral("Text5"), QRect(10250, 0, 955, 225), QStringLiteral("CHARGE"), times(9.75))
        .alignment = Alignment::Right;
    ReportRows rows({QStringLiteral("DESCRIPTION"), QStringLiteral("TEST_V"), QStringLiteral("n_v"),
                     QStringLiteral("DMETHOD"), QStringLiteral("CHARGE")});
    const char *methods[] = {"AUTOMATED", "CALIBRATION", "SPECTROPHOTOMETRY", "IMMUNOTURBIDIMETRY",
                             "BY IMPEDANCE METHOD"};
    for (int n = 0; n < 10; ++n)
        rows.append({QStringLiteral("THYROID STIMULATING HORMONE (TSH) ULTRASENSITIVE %1").arg(n + 1),
                     QStringLiteral("NO ACID FAST BACILLI SEEN"), QStringLiteral("Men: up to 45 U/L Women: up to 34 U/L"),
                     QString::fromLatin1(methods[n % 5]), QStringLiteral("999999.99")});
    layout->bind(rows);
    return layout;
}

// The words a text's lines break inside.
QStringList brokenWords(const PlacedItem &item)
{
    QStringList broken;
    const QStringList words = item.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString &word : words)
        if (!item.lines.join(QLatin1Char(' ')).split(QLatin1Char(' ')).contains(word))
            broken << word;
    return broken;
}

// A band of three boxes on one row: `left` ending at 4000, the figure's box
// from 5000 to 5500, `right` from 6500; each a text, or nothing when empty.
std::unique_ptr<ReportLayout> figureRow(const QString &figure, Alignment alignment, const QString &left,
                                        const QString &right, int leftEnd = 4000, int rightStart = 6500)
{
    auto layout = std::make_unique<ReportLayout>(QStringLiteral("RPTFIGURE"));
    Section &detail = layout->section(SectionKind::Detail);
    detail.setHeight(225);
    const QFont calibri = layoutFont(QStringLiteral("Calibri"), 9);
    detail.addLabel(QStringLiteral("LEFT"), QRect(0, 0, leftEnd, 225), left, calibri);
    detail.addLabel(QStringLiteral("RATE"), QRect(5000, 0, 500, 225), figure, calibri).alignment = alignment;
    detail.addLabel(QStringLiteral("RIGHT"), QRect(rightStart, 0, 2000, 225), right, calibri);
    ReportRows rows({QStringLiteral("SL")});
    rows.append({1});
    layout->bind(rows);
    return layout;
}

int rightOf(const QRect &rect)
{
    return rect.left() + rect.width();
}

// The room the engine keeps between the texts of two columns in `font`:
// the gap between columns at full size, three points, and a blank.
int columnGap(const QFont &font)
{
    return 60 + int(std::ceil(widthOf(QStringLiteral(" "), font, std::max(font.pointSizeF(), text_fit::SmallestPoints))));
}

} // namespace

// The type as it prints on the sheet: on paper narrower than a layout, the
// layout is drawn smaller, and its texts are set in the type and the width
// they print in there, never under the smallest readable type; a figure
// stands whole on one line.
class PrintedTypeTest : public QObject
{
    Q_OBJECT
private slots:
    // Every text prints in the smallest readable type or larger, wraps in
    // its column as drawn on the sheet, and breaks no word that stands whole
    // there in that type; rows grow with their lines, so none reaches into
    // the next.
    void textsPrintReadablyOnAnyPaper_data()
    {
        QTest::addColumn<Paper>("paper");
        QTest::addColumn<bool>("smaller"); // drawn smaller than designed
        QTest::newRow("A4") << A4 << false;
        QTest::newRow("Letter") << Letter << false;
        QTest::newRow("A5") << A5 << true;
        QTest::newRow("A5 on a printer") << A5Printer << true;
    }
    void textsPrintReadablyOnAnyPaper()
    {
        QFETCH(Paper, paper);
        QFETCH(bool, smaller);
        const RenderedReport report = render(*columnsLayout(), paper);
        QCOMPARE(report.scale < 0.75, smaller);
        int raised = 0;
        for (const RenderedPage &page : report.pages) {
            std::map<QString, const PlacedItem *> above; // the item of each column on the row before
            for (const PlacedItem &item : page.items) {
                if (item.lines.isEmpty())
                    continue;
                const double points = item.font.pointSizeF();
                QVERIFY2(points >= text_fit::SmallestPoints, qPrintable(item.name));
                if (9.75 * report.scale < text_fit::SmallestPoints && points == text_fit::SmallestPoints)
                    ++raised;
                for (const QString &line : item.lines)
                    QVERIFY2(widthOf(line, item.font, points) <= item.rect.width() + 0.5, qPrintable(line));
                for (const QString &word : brokenWords(item))
                    QVERIFY2(widthOf(word, item.font, text_fit::SmallestPoints) > item.rect.width(),
                             qPrintable(word + QStringLiteral(" broken in ") + item.name));
                QVERIFY(item.rect.height() >= int(item.lines.size() * item.lineSpacing) - 1);
                if (item.section != SectionKind::Detail)
                    continue;
                if (const PlacedItem *last = above[item.name])
                    QVERIFY2(item.rect.top() >= last->rect.top() + int(last->lines.size() * last->lineSpacing) - 1,
                             qPrintable(item.text));
                above[item.name] = &item;
            }
        }
        QCOMPARE(raised > 0, smaller);
    }

    // A figure never wraps: where its box is too narrow, its type shrinks,
    // down to the smallest readable; where the box is too narrow even then,
    // it is widened into the room free beside it on its row, on the side
    // away from its alignment first, never into the next text's box.
    void aFigureStandsWholeOnOneLine_data()
    {
        QTest::addColumn<QString>("figure");
        QTest::addColumn<Alignment>("alignment");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("widened"); // "", "left", "right", "both"
        QTest::newRow("a rate that fits") << "30.00" << Alignment::Right << "LIPID" << "30.00" << "";
        QTest::newRow("a rate of lakhs, right-aligned") << "999999.99" << Alignment::Right << "LIPID" << "1" << "left";
        QTest::newRow("grouped the Indian way") << "9,99,999.99" << Alignment::Right << "LIPID" << "1" << "left";
        QTest::newRow("grouped by thousands") << "-999,999.99" << Alignment::Right << "LIPID" << "1" << "left";
        QTest::newRow("left-aligned") << "999999.99" << Alignment::Left << "LIPID" << "1" << "right";
        QTest::newRow("centred") << "999999.99" << Alignment::Centre << "LIPID" << "1" << "both";
        QTest::newRow("no text on the left") << "999999.99" << Alignment::Right << "" << "1" << "left";
    }
    void aFigureStandsWholeOnOneLine()
    {
        QFETCH(QString, figure);
        QFETCH(Alignment, alignment);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, widened);
        const QFont calibri = layoutFont(QStringLiteral("Calibri"), 9);
        CapturedLog log;
        const RenderedPage page = render(*figureRow(figure, alignment, left, right), A4).pages.front();
        const PlacedItem &rate = *page.named(QStringLiteral("RATE")).front();
        const PlacedItem &leftBox = *page.named(QStringLiteral("LEFT")).front();
        const PlacedItem &rightBox = *page.named(QStringLiteral("RIGHT")).front();
        QCOMPARE(rate.lines, QStringList{figure});
        QVERIFY(rate.font.pointSizeF() >= text_fit::SmallestPoints && rate.font.pointSizeF() <= 9);
        QVERIFY(widthOf(figure, rate.font, rate.font.pointSizeF()) <= rate.rect.width() + 0.5);
        const QRect designed(leftBox.rect.left() + 5000, rate.rect.top(), 500, rate.rect.height());
        if (widened.isEmpty()) {
            QCOMPARE(rate.rect, designed);
            QCOMPARE(rate.font.pointSizeF(), 9.0);
        } else {
            QCOMPARE(rate.font.pointSizeF(), text_fit::SmallestPoints);
            QVERIFY(widthOf(figure, calibri, text_fit::SmallestPoints) > 500);
            QCOMPARE(rate.rect.left() < designed.left(), widened != "right");
            QCOMPARE(rightOf(rate.rect) > rightOf(designed), widened != "left");
        }
        if (!left.isEmpty())
            QVERIFY(rate.rect.left() > rightOf(leftBox.rect));
        if (!right.isEmpty())
            QVERIFY(rightOf(rate.rect) < rightBox.rect.left());
        QVERIFY(CapturedLog::lines().filter(QStringLiteral("RPTFIGURE")).isEmpty());
    }

    // A figure with no room beside it keeps its one line in the smallest
    // type, and the log names the layout and the box once.
    void aFigureWithNoRoomIsKeptWholeAndLogged()
    {
        CapturedLog log;
        auto layout = figureRow(QStringLiteral("999999.99"), Alignment::Right, QStringLiteral("LIPID PROFILE"),
                                QStringLiteral("999999.99"), 4960, 5540);
        // The text on the left ends where its box ends.
        layout->section(SectionKind::Detail).find(QStringLiteral("LEFT"))->alignment = Alignment::Right;
        ReportRows rows({QStringLiteral("SL")});
        rows.append({1});
        rows.append({2});
        layout->bind(rows);
        const RenderedReport report = render(*layout, A4);
        for (const PlacedItem *rate : report.pages.front().named(QStringLiteral("RATE"))) {
            QCOMPARE(rate->lines, QStringList{QStringLiteral("999999.99")});
            QCOMPARE(rate->font.pointSizeF(), text_fit::SmallestPoints);
        }
        const QStringList told = CapturedLog::lines().filter(QStringLiteral("RPTFIGURE"));
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.front().contains(QStringLiteral("box RATE")), qPrintable(told.front()));
    }

    // A figure in a box that may grow stays on one line too, where a word
    // of letters as wide would wrap.
    void aFigureInAGrowingBoxKeepsToOneLine()
    {
        auto layout = figureRow(QStringLiteral("1,23,45,678.50"), Alignment::Right, QString(), QString());
        layout->section(SectionKind::Detail).find(QStringLiteral("RATE"))->canGrow = true;
        const PlacedItem &rate = *render(*layout, A4).pages.front().named(QStringLiteral("RATE")).front();
        QCOMPARE(rate.lines, QStringList{QStringLiteral("1,23,45,678.50")});
        QCOMPARE(rate.rect.height(), 225);
    }

    // A word wider than its box takes the room free beside it on its row,
    // up to the next text less the gap between columns and a blank, before
    // its type shrinks for it; it keeps the edge its text is set to: a box
    // set to the left takes the room on its right, one set to the right the
    // room on its left, a centred one both, what one side lacks the other
    // giving. The room on the other side it leaves, however much: only a
    // word wider than its own side's room even in the smallest type is
    // broken.
    void aWordTakesTheRoomBesideItBeforeItBreaks_data()
    {
        QTest::addColumn<Alignment>("alignment");
        QTest::addColumn<QString>("room");    // as wide as the word in its own type, in the smallest, or less
        QTest::addColumn<QString>("side");    // where that room is: "left" or "right"
        QTest::addColumn<QString>("printed"); // "whole", "smaller" or "broken"
        QTest::newRow("room for its own type") << Alignment::Left << "own" << "right" << "whole";
        QTest::newRow("room on the left of a box set to the right") << Alignment::Right << "own" << "left" << "whole";
        QTest::newRow("room for the smallest type") << Alignment::Left << "smallest" << "right" << "smaller";
        QTest::newRow("too little room") << Alignment::Left << "less" << "right" << "broken";
        QTest::newRow("centred, more room on the right") << Alignment::Centre << "own" << "right" << "whole";
        QTest::newRow("centred, more room on the left") << Alignment::Centre << "smallest" << "left" << "smaller";
        QTest::newRow("set to the left, room only on the left") << Alignment::Left << "own" << "left" << "broken";
        QTest::newRow("set to the right, room only on the right") << Alignment::Right << "own" << "right" << "broken";
    }
    void aWordTakesTheRoomBesideItBeforeItBreaks()
    {
        QFETCH(Alignment, alignment);
        QFETCH(QString, room);
        QFETCH(QString, side);
        QFETCH(QString, printed);
        const QString word = QStringLiteral("PHOTOMETRY");
        const QFont calibri = layoutFont(QStringLiteral("Calibri"), 9);
        const int own = int(std::ceil(widthOf(word, calibri, 9)));
        const int smallest = int(std::ceil(widthOf(word, calibri, text_fit::SmallestPoints)));
        const int needed = room == "own" ? own + 20 : room == "smallest" ? smallest + 20 : smallest - 100;
        QVERIFY(500 < smallest && smallest + 20 < own);
        const int gap = columnGap(calibri);
        // The box from 5000 to 5500; a text beside it just as far off as the
        // room asks on `side`, the other text close by, the text on the left
        // set to the right of its box.
        const bool fromLeft = side == "left";
        const int leftEnd = fromLeft ? 5500 - needed - gap : 5000 - gap;
        const int rightStart = fromLeft ? 5500 + gap : 5000 + needed + gap;
        auto layout = figureRow(word, alignment, QStringLiteral("LIPID"), QStringLiteral("12.5 mg/dl"), leftEnd,
                                rightStart);
        layout->section(SectionKind::Detail).find(QStringLiteral("LEFT"))->alignment = Alignment::Right;
        const RenderedPage page = render(*layout, A4).pages.front();
        const PlacedItem &box = *page.named(QStringLiteral("RATE")).front();
        const PlacedItem &leftBox = *page.named(QStringLiteral("LEFT")).front();
        const PlacedItem &rightBox = *page.named(QStringLiteral("RIGHT")).front();
        const int leftBound = rightOf(leftBox.rect) + gap, rightBound = rightBox.rect.left() - gap;
        const QRect designed(leftBox.rect.left() + 5000, box.rect.top(), 500, box.rect.height());
        QVERIFY(box.rect.left() >= leftBound && rightOf(box.rect) <= rightBound);
        // It grows on `side` only where its alignment lets it; its other
        // edge stays where it was designed.
        const bool grows = fromLeft ? alignment != Alignment::Left : alignment != Alignment::Right;
        QCOMPARE(box.rect.left() < designed.left(), fromLeft && grows);
        QCOMPARE(rightOf(box.rect) > rightOf(designed), !fromLeft && grows);
        QVERIFY(box.rect.left() <= designed.left() && rightOf(box.rect) >= rightOf(designed));
        if (printed == "broken") {
            QVERIFY2(box.lines.size() > 1, qPrintable(box.lines.join('|')));
            QCOMPARE(box.font.pointSizeF(), text_fit::SmallestPoints);
            if (room == "less")
                QCOMPARE(box.rect.width(), rightBound - designed.left());
            else
                QCOMPARE(box.rect, designed);
            return;
        }
        QCOMPARE(box.lines, QStringList{word});
        QCOMPARE(box.font.pointSizeF() == 9, printed == "whole");
        QVERIFY(box.font.pointSizeF() >= text_fit::SmallestPoints);
        QVERIFY(widthOf(word, box.font, box.font.pointSizeF()) <= box.rect.width() + 0.5);
    }

    // A centred word widened never reaches into the box of the column on its
    // left where that prints text on its row, however short that text: a
    // method beside "HBsAg" is not read as part of the test's name; where the
    // room on its right is not enough, it is broken in its box. A word set to
    // the right grows to its left, clear of the text there by the gap
    // between columns and a blank.
    void aWidenedWordKeepsOutOfTheColumnOnItsLeft_data()
    {
        QTest::addColumn<Alignment>("alignment");
        QTest::addColumn<bool>("roomOnTheRight");
        QTest::addColumn<bool>("whole");
        QTest::newRow("set to the left, room on its right") << Alignment::Left << true << true;
        QTest::newRow("centred, room on its right") << Alignment::Centre << true << true;
        QTest::newRow("centred, no room on its right") << Alignment::Centre << false << false;
        QTest::newRow("set to the right") << Alignment::Right << false << true;
    }
    void aWidenedWordKeepsOutOfTheColumnOnItsLeft()
    {
        QFETCH(Alignment, alignment);
        QFETCH(bool, roomOnTheRight);
        QFETCH(bool, whole);
        const QString word = QStringLiteral("IMMUNOCHROMATOGRAPHY");
        const QFont calibri = layoutFont(QStringLiteral("Calibri"), 9);
        const int gap = columnGap(calibri);
        const int rightStart = roomOnTheRight ? 5000 + int(std::ceil(widthOf(word, calibri, 9))) + gap : 5500 + gap;
        auto layout = figureRow(word, alignment, QStringLiteral("HBsAg"), QStringLiteral("NON-REACTIVE"), 4940,
                                rightStart);
        const RenderedPage page = render(*layout, A4).pages.front();
        const PlacedItem &box = *page.named(QStringLiteral("RATE")).front();
        const PlacedItem &leftBox = *page.named(QStringLiteral("LEFT")).front();
        QCOMPARE(box.lines.size() == 1, whole);
        QCOMPARE(box.lines.join(QString()), word);
        if (!whole)
            QCOMPARE(box.font.pointSizeF(), text_fit::SmallestPoints);
        if (alignment != Alignment::Right) {
            QVERIFY(box.rect.left() >= rightOf(leftBox.rect));
            return;
        }
        QCOMPARE(rightOf(box.rect), leftBox.rect.left() + 5500);
        QVERIFY(box.rect.left() >= leftBox.rect.left() + int(std::ceil(widthOf(QStringLiteral("HBsAg"), calibri, 9))) + gap);
    }

    // A text of one line a little too wide for its box, such as an item's
    // name beside a short figure, takes the room free beside it up to the
    // next text rather than wrap; where that room does not hold it on one
    // line, it wraps in its box as designed.
    void aTextOfOneLineTakesTheRoomBesideIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("a short figure beside") << "BLOOD GROUP SERA" << "12.5" << true;
        QTest::newRow("nothing beside") << "EDTA VACUTAINERS" << "" << true;
        QTest::newRow("a long figure beside") << "UREA REAGENT KIT" << "-12,345.678" << false;
        QTest::newRow("a name longer than the room") << "GLUCOSE REAGENT KIT 500 ML" << "12.5" << false;
    }
    void aTextOfOneLineTakesTheRoomBesideIt()
    {
        QFETCH(QString, name);
        QFETCH(QString, figure);
        QFETCH(bool, oneLine);
        auto layout = std::make_unique<ReportLayout>(QStringLiteral("RPTITEMS"));
        Section &detail = layout->section(SectionKind::Detail);
        detail.setHeight(280);
        const QFont arial = layoutFont(QStringLiteral("Arial"), 9);
        Control &item = detail.addLabel(QStringLiteral("ITEM"), QRect(0, 0, 1500, 280), name, arial);
        item.canGrow = true;
        detail.addLabel(QStringLiteral("OP"), QRect(1560, 0, 1060, 280), figure, arial).alignment = Alignment::Right;
        ReportRows rows({QStringLiteral("SL")});
        rows.append({1});
        layout->bind(rows);
        QVERIFY(widthOf(name, arial, 9) > 1500);
        const RenderedReport report = render(*layout, A4);
        const RenderedPage &page = report.pages.front();
        const PlacedItem &placed = *page.named(QStringLiteral("ITEM")).front();
        QCOMPARE(placed.lines.size() == 1, oneLine);
        QCOMPARE(placed.lines.join(' '), name);
        QCOMPARE(placed.font.pointSizeF(), 9.0);
        QCOMPARE(placed.rect.left(), report.printArea.left());
        QCOMPARE(placed.rect.width() > 1500, oneLine);
        if (!oneLine || figure.isEmpty())
            return;
        const PlacedItem &op = *page.named(QStringLiteral("OP")).front();
        const double figureLeft = rightOf(op.rect) - widthOf(figure, op.font, op.font.pointSizeF());
        QVERIFY(placed.rect.left() + widthOf(name, arial, 9) + columnGap(arial) <= figureLeft + 0.5);
    }

    // Type designed under the smallest readable size prints in that size,
    // and its row grows by what the larger line takes more.
    void typeDesignedTooSmallPrintsReadably()
    {
        const QFont arial = layoutFont(QStringLiteral("Arial"), 6.75);
        auto layout = std::make_unique<ReportLayout>(QStringLiteral("RPTSMALL"));
        Section &detail = layout->section(SectionKind::Detail);
        detail.setHeight(150);
        detail.addField(QStringLiteral("HEAD"), QRect(0, 0, 4000, 150), QStringLiteral("HEAD"), arial);
        ReportRows rows({QStringLiteral("HEAD")});
        rows.append({QStringLiteral("ITEM WISE SALE DETAILS")});
        rows.append({QStringLiteral("FROM 01/03/2024 TO 31/03/2024")});
        layout->bind(rows);
        const std::vector<const PlacedItem *> heads = render(*layout, A4).pages.front().named(QStringLiteral("HEAD"));
        QCOMPARE(heads.front()->font.pointSizeF(), text_fit::SmallestPoints);
        QCOMPARE(heads.front()->lines, QStringList{QStringLiteral("ITEM WISE SALE DETAILS")});
        const double designed = QFontMetricsF(twips::sizedInTwips(arial)).lineSpacing();
        QVERIFY(heads.front()->lineSpacing > designed);
        QCOMPARE(heads[1]->rect.top() - heads[0]->rect.top(),
                 150 + int(std::ceil(heads.front()->lineSpacing - std::max(designed, 150.0))));
    }
};

PATHLAB_TEST(PrintedTypeTest)
#include "printed_type_test.moc"
