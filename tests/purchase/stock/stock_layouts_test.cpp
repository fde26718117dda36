#include "output/layouts/layout_registry.h"
#include "output/layouts/layout_render.h"
#include "output/base/text_fit.h"
#include "output/base/twips.h"
#include "purchase/stock/stock_layouts.h"
#include "support/test_registry.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QTest>

namespace {

// A row of the widest values each column holds: money, quantities with
// three decimals, dates, numbers, a unit, and names longer than their column.
ReportRows widestRow(const std::unique_ptr<ReportLayout> &layout)
{
    const QHash<QString, QVariant> texts{
        {QStringLiteral("UNIT"), QStringLiteral("BOTTLE")},     {QStringLiteral("BILL_DT"), QStringLiteral("30/04/2024")},
        {QStringLiteral("BILL_NO"), QStringLiteral("999999")},  {QStringLiteral("kot_no"), QStringLiteral("999999")},
        {QStringLiteral("wt_name"), QStringLiteral("RAVI SHANKAR PRASAD")},
    };
    QVariantHash values;
    for (const Control &box : layout->section(SectionKind::Detail).controls()) {
        if (box.format == QLatin1String("#,##0.00"))
            values.insert(box.column, -9999999.99);
        else if (box.format == QLatin1String("#,##0.###"))
            values.insert(box.column, 12345.678);
        else
            values.insert(box.column, texts.value(box.column, QStringLiteral("REAGENT WITH A NAME LONGER THAN ITS COLUMN")));
    }
    ReportRows rows;
    rows.appendNamed(values);
    return rows;
}

// The stock register's layout `name`, as a print makes it afresh.
std::unique_ptr<ReportLayout> created(const QString &name)
{
    LayoutRegistry registry;
    stock_layouts::registerLayouts(registry);
    return registry.create(name);
}

// The width of the longest word of an item's text, in twips.
double widestWord(const PlacedItem &item)
{
    const QFontMetricsF metrics(twips::sizedInTwips(item.font));
    double widest = 0;
    for (const QString &word : item.text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

} // namespace

// The stock register's layouts: every caption and the widest figures fit
// their columns, and no two columns meet.
class StockLayoutsTest : public QObject
{
    Q_OBJECT
private slots:
    void captionsAndFiguresFitTheirColumns_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : {stock_layouts::Stock, stock_layouts::Reorder, stock_layouts::BillTotals,
                                    stock_layouts::OrderTickets})
            QTest::newRow(qPrintable(name)) << name;
    }
    void captionsAndFiguresFitTheirColumns()
    {
        QFETCH(QString, name);
        auto layout = created(name);
        layout->bind(widestRow(layout));
        const RenderedReport report = render(*layout);
        QCOMPARE(report.pages.size(), size_t(1));
        std::vector<const PlacedItem *> columns;
        for (const PlacedItem &item : report.pages.front().items) {
            const bool caption = item.name.startsWith(QLatin1String("cap"));
            if (!caption && item.section != SectionKind::Detail)
                continue;
            QVERIFY2(widestWord(item) <= item.rect.width(), qPrintable(item.name + ": " + item.text));
            // A text longer than its column wraps onto more lines.
            const double whole = QFontMetricsF(twips::sizedInTwips(item.font)).horizontalAdvance(item.text);
            if (!caption && whole > item.rect.width())
                QVERIFY2(item.rect.height() > 280, qPrintable(item.name));
            QVERIFY2(item.rect.right() < report.printArea.right(), qPrintable(item.name));
            for (const PlacedItem *other : columns)
                QVERIFY2(!other->rect.intersects(item.rect), qPrintable(other->name + " meets " + item.name));
            columns.push_back(&item);
        }
    }

    // On every paper, A5 too where the order tickets are drawn smaller in
    // type raised to the smallest readable: the date on one line, a
    // patient's name of words of fourteen capitals broken between words
    // only, and an item broken no further than after its hyphen.
    void aDateAndANameKeepTheirWords_data()
    {
        QTest::addColumn<int>("paper");
        QTest::newRow("A4") << int(QPageSize::A4);
        QTest::newRow("Letter") << int(QPageSize::Letter);
        QTest::newRow("A5") << int(QPageSize::A5);
    }
    void aDateAndANameKeepTheirWords()
    {
        QFETCH(int, paper);
        auto layout = created(stock_layouts::OrderTickets);
        ReportRows rows;
        rows.appendNamed({{"kot_no", "16"}, {"BILL_DT", "05/03/2024"}, {"wt_name", "Mrs. ANANTHALAKSHMI PADMANABHAN"},
                          {"item", "VACUTAINER-EDTA K2 3ML"}, {"qty", 12.5}, {"amount", 1500}});
        layout->bind(rows);
        const RenderedReport report = render(*layout, Paper::whole(QPageSize(QPageSize::PageSizeId(paper))));
        const RenderedPage &page = report.pages.front();
        QCOMPARE(page.named(QStringLiteral("BILL_DT")).front()->lines, QStringList{"05/03/2024"});
        const QStringList name = page.named(QStringLiteral("wt_name")).front()->lines;
        QCOMPARE(name.join(' ').split(' '), QStringLiteral("Mrs. ANANTHALAKSHMI PADMANABHAN").split(' '));
        const QStringList item = page.named(QStringLiteral("item")).front()->lines;
        QVERIFY2(item.join(' ').split(' ') == QStringLiteral("VACUTAINER-EDTA K2 3ML").split(' ')
                     || item.join(' ').split(' ') == QStringLiteral("VACUTAINER- EDTA K2 3ML").split(' '),
                 qPrintable(item.join('|')));
    }

    // On every paper, A5 too where the stock and the order tickets are drawn
    // smaller in type raised to the smallest readable: an item's word of
    // fourteen capitals, and a name's, stands whole beside the widest
    // figures, a word joined by a hyphen breaks after its hyphen, and every
    // figure stands whole.
    void anItemWordOfFourteenCapitalsStandsWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("paper");
        QTest::addColumn<QString>("item");
        for (const QString &name : {stock_layouts::Stock, stock_layouts::Reorder, stock_layouts::OrderTickets})
            for (const auto &[paper, id] : {std::pair{"A4", QPageSize::A4}, std::pair{"Letter", QPageSize::Letter},
                                            std::pair{"A5", QPageSize::A5}})
                for (const char *item : {"THROMBOPLASTIN REAGENT 10ML", "BROMOCRESOL-GREEN ALBUMIN KIT",
                                         "CHROMATOGRAPHY COLUMN", "IMMUNOFIXATION KIT"})
                    QTest::addRow("%s, %s, %s", qPrintable(name), paper, item) << name << int(id) << QString::fromLatin1(item);
    }
    void anItemWordOfFourteenCapitalsStandsWhole()
    {
        QFETCH(QString, name);
        QFETCH(int, paper);
        QFETCH(QString, item);
        auto layout = created(name);
        ReportRows rows = widestRow(layout);
        rows.setValue(0, QStringLiteral("ITEM"), item);
        rows.setValue(0, QStringLiteral("item"), item);
        rows.setValue(0, QStringLiteral("wt_name"), QStringLiteral("Mr. CHATTOPADHYAYA SUBRAMANIAM"));
        layout->bind(rows);
        const RenderedReport report = render(*layout, Paper::whole(QPageSize(QPageSize::PageSizeId(paper))));
        QCOMPARE(report.pages.size(), size_t(1));
        int texts = 0;
        for (const PlacedItem &placed : report.pages.front().items) {
            if (placed.section != SectionKind::Detail || placed.lines.isEmpty())
                continue;
            // Joined again where a line ends after a hyphen, the lines give
            // the text's words.
            const QString joined = placed.lines.join(QLatin1Char(' ')).replace(QStringLiteral("- "), QStringLiteral("-"));
            QVERIFY2(joined.split(' ') == placed.text.split(' '), qPrintable(placed.name + ": " + placed.lines.join('|')));
            QVERIFY(placed.font.pointSizeF() >= text_fit::SmallestPoints);
            texts += placed.text == item;
        }
        QCOMPARE(texts, 1);
    }

    // Drawn smaller on A5, a unit such as "BOTTLE" still stands whole on
    // its line, in the smallest readable type or more.
    void aUnitStaysWholeOnNarrowPaper_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unit");
        for (const QString &name : {stock_layouts::Stock, stock_layouts::Reorder})
            for (const char *unit : {"BOTTLE", "PACKET", "BOXES"})
                QTest::addRow("%s, %s", qPrintable(name), unit) << name << QString::fromLatin1(unit);
    }
    void aUnitStaysWholeOnNarrowPaper()
    {
        QFETCH(QString, name);
        QFETCH(QString, unit);
        auto layout = created(name);
        ReportRows rows = widestRow(layout);
        rows.setValue(0, QStringLiteral("UNIT"), unit);
        layout->bind(rows);
        const RenderedReport report = render(*layout, Paper::whole(QPageSize(QPageSize::A5)));
        QVERIFY(report.scale < 1);
        const std::vector<const PlacedItem *> units = report.pages.front().named(QStringLiteral("UNIT"));
        QCOMPARE(units.size(), size_t(1));
        QCOMPARE(units.front()->lines, QStringList{unit});
        QVERIFY(units.front()->font.pointSizeF() >= text_fit::SmallestPoints);
    }

    // On A4 and Letter an item's name of some fifteen letters stands on one
    // line beside the widest figures; the columns share the width otherwise
    // only where the report is drawn smaller.
    void aNameOfFifteenLettersKeepsItsLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("item");
        for (const QString &name : {stock_layouts::Stock, stock_layouts::Reorder})
            for (const char *item : {"HAEMOGLOBIN KIT", "CBC DILUENT 20L", "EDTA VIALS 2 ML", "SYRINGE 5 ML"})
                QTest::addRow("%s, %s", qPrintable(name), item) << name << QString::fromLatin1(item);
    }
    void aNameOfFifteenLettersKeepsItsLine()
    {
        QFETCH(QString, name);
        QFETCH(QString, item);
        for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
            auto layout = created(name);
            ReportRows rows = widestRow(layout);
            rows.setValue(0, QStringLiteral("ITEM"), item);
            layout->bind(rows);
            const RenderedReport report = render(*layout, Paper::whole(QPageSize(paper)));
            QCOMPARE(report.scale, 1.0);
            QCOMPARE(report.pages.front().named(QStringLiteral("ITEM")).front()->lines, QStringList{item});
        }
    }

    // On A4 and Letter an item's name of sixteen letters, a little wider
    // than its column, stands on one line beside the figures of an everyday
    // stock, in the room the next column leaves free, clear of its figure by
    // the gap between columns and a blank.
    void aNameOfSixteenLettersTakesTheRoomBesideIt_data()
    {
        QTest::addColumn<QString>("item");
        for (const char *item : {"UREA REAGENT KIT", "EDTA VACUTAINERS", "BLOOD GROUP SERA"})
            QTest::newRow(item) << QString::fromLatin1(item);
    }
    void aNameOfSixteenLettersTakesTheRoomBesideIt()
    {
        QFETCH(QString, item);
        for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
            auto layout = created(stock_layouts::Stock);
            ReportRows rows;
            rows.appendNamed({{"ITEM", item}, {"OP", 12.5}, {"PUR", 40}, {"SALE", 38}, {"STOCK", 14.5},
                              {"UNIT", "BOTTLE"}, {"STOCK_VALUE", 4350}});
            layout->bind(rows);
            const RenderedReport report = render(*layout, Paper::whole(QPageSize(paper)));
            const PlacedItem &name = *report.pages.front().named(QStringLiteral("ITEM")).front();
            const PlacedItem &opening = *report.pages.front().named(QStringLiteral("OP")).front();
            QVERIFY(QFontMetricsF(twips::sizedInTwips(name.font)).horizontalAdvance(item)
                    > layout->section(SectionKind::Detail).find(QStringLiteral("ITEM"))->rect.width());
            QCOMPARE(name.lines, QStringList{item});
            const QFontMetricsF metrics(twips::sizedInTwips(opening.font));
            const double figureLeft = opening.rect.left() + opening.rect.width() - metrics.horizontalAdvance(opening.text);
            const double gap = 60 + metrics.horizontalAdvance(QLatin1Char(' '));
            QVERIFY(name.rect.left() + QFontMetricsF(twips::sizedInTwips(name.font)).horizontalAdvance(item) + gap
                    <= figureLeft + 0.5);
        }
    }

    // "TOTAL" prints only where a total stands beside it: at the foot of the
    // stock, never bare under the bill totals, the order tickets or the reorder list.
    void aTotalCaptionOnlyWithItsTotal_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("total");
        QTest::newRow("stock") << stock_layouts::Stock << true;
        QTest::newRow("reorder list") << stock_layouts::Reorder << false;
        QTest::newRow("bill totals") << stock_layouts::BillTotals << false;
        QTest::newRow("order tickets") << stock_layouts::OrderTickets << false;
    }
    void aTotalCaptionOnlyWithItsTotal()
    {
        QFETCH(QString, name);
        QFETCH(bool, total);
        auto layout = created(name);
        layout->bind(widestRow(layout));
        if (total)
            layout->control(int(SectionKind::ReportFooter), QStringLiteral("LBLTOT")).setCaption(QStringLiteral("1,500.00"));
        const RenderedReport report = render(*layout);
        QStringList foot;
        for (const PlacedItem &item : report.pages.front().items)
            if (item.section == SectionKind::ReportFooter && !item.text.isEmpty())
                foot << item.text;
        QCOMPARE(foot, total ? QStringList({"TOTAL", "1,500.00"}) : QStringList());
    }
};

PATHLAB_TEST(StockLayoutsTest)
#include "stock_layouts_test.moc"
