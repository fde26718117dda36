#include "output/layouts/layout_render.h"
#include "output/base/text_fit.h"
#include "output/base/twips.h"
#include "support/captured_log.h"
#include "support/test_registry.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTest>

namespace {

double widthOf(const QString &text, const QFont &font)
{
    return QFontMetricsF(twips::sizedInTwips(font)).horizontalAdvance(text);
}

QFont times(double points)
{
    return layoutFont(QStringLiteral("Times New Roman"), points);
}

// A layout of one detail band: a fixed box `Value` 1400 twips wide and one
// line high over a rule, on A4 inside one-inch margins.
std::unique_ptr<ReportLayout> oneBox(const QString &text)
{
    auto layout = std::make_unique<ReportLayout>(QStringLiteral("RPTBOX"));
    Section &detail = layout->section(SectionKind::Detail);
    detail.setHeight(300);
    detail.addField(QStringLiteral("Value"), QRect(0, 0, 1400, 240), QStringLiteral("TEST_V"), times(11.25));
    detail.addLine(QStringLiteral("Rule"), 0, 260, 1400);
    ReportRows rows({QStringLiteral("TEST_V")});
    rows.append({text});
    layout->bind(rows);
    return layout;
}

} // namespace

// A text in its box: wrapped where the box may grow, in smaller type where
// it may not, and never cut.
class TextFitTest : public QObject
{
    Q_OBJECT
private slots:
    // A growing box keeps every word whole: its type shrinks a step at a
    // time until the widest word stands on a line, and only a word too wide
    // even in the smallest type breaks, in that type.
    void aWordLongerThanAGrowingBoxShrinksBeforeItBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("broken");
        QTest::newRow("a method") << "CALCULATED" << 1100 << false;
        QTest::newRow("a method among words") << "BY IMPEDANCE METHOD" << 1000 << false;
        QTest::newRow("a long method") << "SPECTROPHOTOMETRY" << 1000 << true;
        QTest::newRow("words and a long one") << "BY SPECTROPHOTOMETRY METHOD" << 1000 << true;
        QTest::newRow("25 letters") << "IMMUNOTURBIDIMETRICASSAYS" << 700 << true;
    }
    void aWordLongerThanAGrowingBoxShrinksBeforeItBreaks()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, broken);
        const QFont font = times(9.75);
        QVERIFY(widthOf(text, font) > width);
        const text_fit::Fitted fitted = text_fit::fit(text, font, QSize(width, 225), true);
        QCOMPARE(fitted.font.family(), font.family());
        QVERIFY(fitted.font.pointSizeF() < font.pointSizeF());
        QVERIFY(fitted.font.pointSizeF() >= text_fit::SmallestPoints);
        for (const QString &line : fitted.lines)
            QVERIFY2(widthOf(line, fitted.font) <= width + 0.5, qPrintable(line));
        QCOMPARE(fitted.height, int(std::ceil(fitted.lines.size() * fitted.lineSpacing)));
        if (broken) {
            QCOMPARE(fitted.font.pointSizeF(), text_fit::SmallestPoints);
            QCOMPARE(fitted.lines.join(QString()).remove(' '), QString(text).remove(' '));
            // Words that fit stay whole.
            if (text.startsWith("BY "))
                QCOMPARE(fitted.lines.front(), QStringLiteral("BY"));
        } else {
            QCOMPARE(fitted.lines.join(' '), text);
            // The largest such type: a quarter point more breaks a word.
            QFont larger = fitted.font;
            larger.setPointSizeF(fitted.font.pointSizeF() + 0.25);
            bool wordTooWide = false;
            for (const QString &word : text.split(' '))
                wordTooWide = wordTooWide || widthOf(word, larger) > width + 0.5;
            QVERIFY(wordTooWide);
        }
    }

    // A word too wide for its box even in the smallest type breaks after a
    // hyphen or a slash inside it, where its pieces fit a line, before it
    // breaks between letters; a piece too wide itself breaks between
    // letters, its last line two letters or digits at least, with the hyphen,
    // slash or other punctuation that ends it: no line begins with a hyphen
    // that was inside the word, which would read as a minus, nor holds one
    // letter alone or with a mark, which would read as a letter apart from
    // its word. The box is as wide as `widest` in that type.
    void aWordBreaksAfterItsHyphenBeforeBetweenLetters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("widest");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("a method of two names") << "OXIDASE-PEROXIDASE" << "PEROXIDASE"
                                               << QStringList{"OXIDASE-", "PEROXIDASE"};
        QTest::newRow("among words") << "GLUCOSE OXIDASE-PEROXIDASE" << "PEROXIDASE"
                                     << QStringList{"GLUCOSE", "OXIDASE-", "PEROXIDASE"};
        QTest::newRow("two pieces on the first line") << "ANTI-HBs-IgG" << "ANTI-HBs-"
                                                      << QStringList{"ANTI-HBs-", "IgG"};
        QTest::newRow("a slash") << "IMMUNOASSAY/ELISA" << "IMMUNOASSAY/" << QStringList{"IMMUNOASSAY/", "ELISA"};
        QTest::newRow("a piece too wide") << "IMMUNOCHROMATOGRAPHY-BASED" << "IMMUNOCHROMATO"
                                          << QStringList{"IMMUNOCHROMATO", "GRAPHY-BASED"};
        QTest::newRow("no hyphen") << "CHEMILUMINESCENCE" << "CHEMILUMINES" << QStringList{"CHEMILUMINES", "CENCE"};
        QTest::newRow("one letter too wide") << "CHEMILUMINESCENCE" << "CHEMILUMINESCENC"
                                             << QStringList{"CHEMILUMINESCEN", "CE"};
        QTest::newRow("a dash that begins a word") << "-CHEMILUMINESCENCE" << "-CHEMILUMINES"
                                                   << QStringList{"-CHEMILUMINES", "CENCE"};
        QTest::newRow("a piece one letter too wide for its hyphen")
            << "MAGNESIUM-CARBONATE" << "MAGNESIUM" << QStringList{"MAGNESI", "UM-", "CARBONATE"};
        QTest::newRow("the rest going on after the hyphen")
            << "VACUTAINER-EDTA" << "VACUTAINER" << QStringList{"VACUTAIN", "ER-EDTA"};
        QTest::newRow("a piece one letter too wide for its slash")
            << "IMMUNOASSAY/ELISA" << "IMMUNOASSAY" << QStringList{"IMMUNOASS", "AY/ELISA"};
        QTest::newRow("two hyphens") << "ANTIBODY--SCREEN" << "ANTIBODY--" << QStringList{"ANTIBODY--", "SCREEN"};
        QTest::newRow("a hyphen among words") << "MAGNESIUM MAGNESIUM-CARBONATE" << "MAGNESIUM"
                                              << QStringList{"MAGNESIUM", "MAGNESI", "UM-", "CARBONATE"};
        QTest::newRow("a closing bracket") << "(MULTIWAVELENGTH)" << "(MULTIWAVELENGT"
                                           << QStringList{"(MULTIWAVELENG", "TH)"};
        QTest::newRow("a bracketed word among words") << "CO-OXIMETRY (MULTIWAVELENGTH)" << "(MULTIWAVELENGT"
                                                      << QStringList{"CO-OXIMETRY", "(MULTIWAVELENG", "TH)"};
        QTest::newRow("a full stop and a bracket") << "SPECTROPHOTOMETRY.)" << "SPECTROPHOTOMETR"
                                                   << QStringList{"SPECTROPHOTOMET", "RY.)"};
        QTest::newRow("a hyphen after a bracket") << "(MAGNESIUM)-CARBONATE" << "(MAGNESIUM"
                                                  << QStringList{"(MAGNESI", "UM)-", "CARBONATE"};
    }
    void aWordBreaksAfterItsHyphenBeforeBetweenLetters()
    {
        QFETCH(QString, text);
        QFETCH(QString, widest);
        QFETCH(QStringList, lines);
        const QFont smallest = times(text_fit::SmallestPoints);
        const int width = int(std::ceil(widthOf(widest, smallest))) + 5;
        QVERIFY(widthOf(text.split(' ').last(), smallest) > width);
        const text_fit::Fitted fitted = text_fit::fit(text, times(9.75), QSize(width, 225), true);
        QCOMPARE(fitted.font.pointSizeF(), text_fit::SmallestPoints);
        QCOMPARE(fitted.lines, lines);
        for (const QString &line : fitted.lines)
            QVERIFY2(widthOf(line, fitted.font) <= width + 0.5, qPrintable(line));
        // A line that goes on with a broken word begins with two letters or
        // digits before any mark.
        static const QRegularExpression twoLettersFirst(QStringLiteral("^[^-/\\s]*[\\p{L}\\p{N}][^-/\\s]*[\\p{L}\\p{N}]"));
        for (qsizetype n = 1; n < fitted.lines.size(); ++n)
            QVERIFY2(twoLettersFirst.match(fitted.lines.at(n)).hasMatch(), qPrintable(fitted.lines.at(n)));
    }

    void aFixedBoxShrinksItsTypeUntilTheTextFits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<int>("lines");
        QTest::newRow("age and sex") << "34 Months/F" << QSize(1095, 270) << 1;
        QTest::newRow("a rate") << "300.00" << QSize(400, 288) << 1;
        QTest::newRow("a name in a tall box takes two lines") << "SIDDHARTHA VENKATARAMANA" << QSize(1500, 560) << 2;
    }
    void aFixedBoxShrinksItsTypeUntilTheTextFits()
    {
        QFETCH(QString, text);
        QFETCH(QSize, box);
        QFETCH(int, lines);
        const QFont font = times(11.25);
        QVERIFY(widthOf(text, font) > box.width());
        const text_fit::Fitted fitted = text_fit::fit(text, font, box, false);
        QVERIFY(!fitted.overflows);
        QCOMPARE(fitted.lines.size(), lines);
        QCOMPARE(fitted.lines.join(' '), text);
        QVERIFY(fitted.font.pointSizeF() < 11.25);
        QVERIFY(fitted.font.pointSizeF() >= text_fit::SmallestPoints);
        QCOMPARE(fitted.font.family(), font.family());
        for (const QString &line : fitted.lines)
            QVERIFY(widthOf(line, fitted.font) <= box.width() + 0.5);
        if (lines > 1)
            QVERIFY(fitted.height <= box.height());
        // The largest type that fits: at a quarter point more it would shrink.
        QFont larger = fitted.font;
        larger.setPointSizeF(fitted.font.pointSizeF() + 0.25);
        QVERIFY(text_fit::fit(text, larger, box, false).font.pointSizeF() < larger.pointSizeF());
    }

    void aTextThatFitsKeepsItsType()
    {
        const QFont font = times(11.25);
        const text_fit::Fitted fitted = text_fit::fit(QStringLiteral("45 Yrs./M  "), font, QSize(1095, 270), false);
        QCOMPARE(fitted.font, font);
        QCOMPARE(fitted.lines, QStringList{"45 Yrs./M"});
    }

    void lineFeedsStartNewLines()
    {
        const text_fit::Fitted fitted = text_fit::fit(QStringLiteral("GROSS\nMICRO\n\nIMPRESSION"), times(10),
                                                      QSize(5000, 225), true);
        QCOMPARE(fitted.lines, QStringList({"GROSS", "MICRO", "", "IMPRESSION"}));
    }

    // Below the smallest type a box that may not grow takes the lines it
    // needs, pushing what lies below it, and the log names the layout and
    // the box once.
    void belowTheSmallestTypeTheBoxGrowsAndIsLogged()
    {
        const QString name = QStringLiteral("SIDDHARTHA VENKATARAMANA O'BRIEN CHATTOPADHYAYA BANDYOPADHYAYA");
        CapturedLog log;
        const RenderedPage page = render(*oneBox(name)).pages.front();
        const PlacedItem *value = page.named("Value").front();
        QCOMPARE(value->text, name);
        QCOMPARE(value->font.pointSizeF(), text_fit::SmallestPoints);
        QVERIFY(value->lines.size() >= 3);
        QCOMPARE(value->lines.join(' '), name);
        QVERIFY(value->rect.height() >= int(value->lines.size() * value->lineSpacing));
        QCOMPARE(page.named("Rule").front()->rect.top(), value->rect.top() + 260 + value->rect.height() - 240);
        const QStringList told = CapturedLog::lines().filter("RPTBOX");
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.front().contains("box Value"), qPrintable(told.front()));
    }
};

PATHLAB_TEST(TextFitTest)
#include "text_fit_test.moc"
