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

// Where each of `lines` begins in `text`, which they hold once and in order,
// the blanks between them left out; empty where they do not.
QList<qsizetype> whereLinesBegin(const QString &text, const QStringList &lines)
{
    const auto blanksFrom = [&](qsizetype at) {
        while (at < text.size() && text.at(at).isSpace())
            ++at;
        return at;
    };
    QList<qsizetype> starts;
    qsizetype at = 0;
    for (const QString &line : lines) {
        at = blanksFrom(at);
        if (!QStringView(text).mid(at).startsWith(line))
            return {};
        starts << at;
        at += line.size();
    }
    return blanksFrom(at) == text.size() ? starts : QList<qsizetype>{};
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
        // Marks that end or begin a word are part of it: the word shrinks
        // whole rather than leave them on a line of their own, in a box as
        // wide as it is in `points`.
        const std::pair<const char *, double> marked[] = {
            {"PHOTOMETRY...", 9},        {"TURBIDIMETRY***", 9},     {"WESTERGREN...", 8.5},
            {"AGGLUTINATION...", 7.25},  {"IIF (ETHANOL-FIXED)...", 9}, {"IIF (ETHANOL-FIXED)...", 7},
            {"CHEMILUMINESCENCE**", 9},  {"...PHOTOMETRY", 9},      {"NEPHELOMETRY.-.-.-", 8},
        };
        for (const auto &[text, points] : marked) {
            const QString word = QString::fromLatin1(text).split(' ').last();
            QTest::addRow("\"%s\" in a box as wide as its last word in %.2f points", text, points)
                << QString::fromLatin1(text) << int(std::ceil(widthOf(word, times(points)))) << false;
        }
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
    // its word. A break after a hyphen or a slash leaves two letters or
    // digits at least on each side: a prefix of one letter stays with what
    // follows it, a last piece of one letter with what goes before it. The
    // box is as wide as `widest` in that type.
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
        // A prefix of one letter stays with what follows it.
        QTest::newRow("a prefix of one letter") << "p-NITROPHENYLPHOSPHATE" << "p-NITROPHENYLPHOS"
                                                << QStringList{"p-NITROPHENYLPHOS", "PHATE"};
        QTest::newRow("a capital prefix") << "N-ACETYLPROCAINAMIDE" << "N-ACETYLPROCAIN"
                                          << QStringList{"N-ACETYLPROCAIN", "AMIDE"};
        QTest::newRow("a prefix after a word") << "SERUM L-ASPARAGINASE" << "L-ASPARAGI"
                                               << QStringList{"SERUM", "L-ASPARAGI", "NASE"};
        // A last piece of one letter stays with what went before it.
        QTest::newRow("a last piece of one letter") << "ANTI-A/ANTI-B/ANTI-D SERA" << "ANTI-A/ANTI-B/ANTI-"
                                                    << QStringList{"ANTI-A/ANTI-B/", "ANTI-D SERA"};
        // A line goes on with two letters after a hyphen or slash where one
        // may ("ANTI-A/" / "ANTI-B/", not "ANTI-A/ANTI-" / "B/ANTI-D"), else
        // with a prefix of one letter or digit and what follows it.
        QTest::newRow("pieces of one letter between")
            << "ANTI-A/ANTI-B/ANTI-D" << "ANTI-A/ANTI-" << QStringList{"ANTI-A/", "ANTI-B/", "ANTI-D"};
        QTest::newRow("a digit between, the line reaching past it")
            << "GLUCOSE-6-PHOSPHATE" << "GLUCOSE-6-PH" << QStringList{"GLUCOSE-6-", "PHOSPHATE"};
        QTest::newRow("a digit between, the line too narrow for it")
            << "GLUCOSE-6-PHOSPHATE" << "GLUCOSE-6" << QStringList{"GLUCOSE-", "6-PHOSPHA", "TE"};
    }
    void aWordBreaksAfterItsHyphenBeforeBetweenLetters()
    {
        QFETCH(QString, text);
        QFETCH(QString, widest);
        QFETCH(QStringList, lines);
        const QFont smallest = times(text_fit::SmallestPoints);
        const int width = int(std::ceil(widthOf(widest, smallest))) + 5;
        QVERIFY(text_fit::widestWord(text, smallest) > width);
        const text_fit::Fitted fitted = text_fit::fit(text, times(9.75), QSize(width, 225), true);
        QCOMPARE(fitted.font.pointSizeF(), text_fit::SmallestPoints);
        QCOMPARE(fitted.lines, lines);
        const QList<qsizetype> starts = whereLinesBegin(text, fitted.lines);
        QCOMPARE(starts.size(), fitted.lines.size());
        static const QRegularExpression letterOrDigit(QStringLiteral("[\\p{L}\\p{N}]"));
        static const QRegularExpression afterAMark(QStringLiteral("[-/]$"));
        static const QRegularExpression twoLettersFirst(QStringLiteral("^[^-/\\s]*[\\p{L}\\p{N}][^-/\\s]*[\\p{L}\\p{N}]"));
        for (qsizetype n = 0; n < fitted.lines.size(); ++n) {
            const QString &line = fitted.lines.at(n);
            QVERIFY2(widthOf(line, fitted.font) <= width + 0.5, qPrintable(line));
            // Each piece of a broken word holds two letters or digits at
            // least; one that goes on with a word broken between letters
            // begins with two before any mark.
            QVERIFY2(line.count(letterOrDigit) >= 2, qPrintable(line));
            const bool goesOn = n > 0 && !text.at(starts.at(n) - 1).isSpace();
            if (goesOn && !afterAMark.match(fitted.lines.at(n - 1)).hasMatch())
                QVERIFY2(twoLettersFirst.match(line).hasMatch(), qPrintable(line));
        }
    }

    // A rule or a leader typed wider than its line, three or more of one
    // mark in a row, breaks where its line is full, each line full but the
    // last, in the box's own type: it is no word to keep whole. The letters
    // before a leader stay whole on its first line where they fit there;
    // where they do not even in the smallest type, they break between
    // letters as a word does and the leader goes on after them.
    void aRuleBreaksWhereItsLineIsFull_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("first"); // what the first line begins with
        const char marks[] = {'-', '_', '=', '.', '*', '~', '#', '/'};
        for (const char mark : marks)
            QTest::addRow("a rule of \"%c\"", mark) << QString(130, QLatin1Char(mark)) << 3000 << 10.0 << QString();
        QTest::newRow("a rule of dashes of the type") << QString(130, QChar(0x2013)) << 3000 << 10.0 << QString();
        QTest::newRow("a rule of 6,000 dashes") << QString(6000, QLatin1Char('-')) << 3000 << 10.0 << QString();
        QTest::newRow("a signature line") << "Reported by: " + QString(90, QLatin1Char('_')) << 3000 << 10.0
                                          << "Reported by:";
        QTest::newRow("a rule after words of a paragraph")
            << "Gross appearance as received.\n" + QString(600, QLatin1Char('=')) << 3000 << 10.0 << "Gross";
        QTest::newRow("a leader") << "HAEMOGLOBIN" + QString(300, QLatin1Char('.')) + ':' << 3000 << 10.0
                                  << "HAEMOGLOBIN.";
        QTest::newRow("a leader in a narrow column")
            << "HAEMOGLOBIN" + QString(20, QLatin1Char('.')) + ':'
            << int(std::ceil(widthOf(QStringLiteral("HAEMOGLOBIN..."), times(10)))) << 10.0 << "HAEMOGLOBIN...";
        QTest::newRow("a leader after a word too wide for the column")
            << "HAEMOGLOBIN" + QString(60, QLatin1Char('.')) + ':'
            << int(std::ceil(widthOf(QStringLiteral("HAEMOGLOB"), times(text_fit::SmallestPoints)))) + 5
            << text_fit::SmallestPoints << "HAEMOGLOB";
    }
    void aRuleBreaksWhereItsLineIsFull()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(double, points);
        QFETCH(QString, first);
        QVERIFY(widthOf(text, times(10)) > width);
        const text_fit::Fitted fitted = text_fit::fit(text, times(10), QSize(width, 225), true);
        QCOMPARE(fitted.font.pointSizeF(), points);
        QVERIFY2(fitted.lines.front().startsWith(first), qPrintable(fitted.lines.front()));
        // Every character once and in order; a line that ends inside a word
        // is full: with the character after it, it would not fit.
        const QList<qsizetype> starts = whereLinesBegin(text, fitted.lines);
        QCOMPARE(starts.size(), fitted.lines.size());
        for (qsizetype n = 0; n < fitted.lines.size(); ++n) {
            const QString &line = fitted.lines.at(n);
            const qsizetype end = starts.at(n) + line.size();
            QVERIFY2(widthOf(line, fitted.font) <= width + 0.5, qPrintable(line));
            if (n + 1 < fitted.lines.size() && !text.at(end).isSpace())
                QVERIFY2(widthOf(line + text.at(end), fitted.font) > width + 0.5, qPrintable(line));
        }
    }

    // A leader typed between a word and its figure, of one mark or of
    // several, wider than its line, breaks inside itself where its line is
    // full, in the box's type: the word before it and the figure after it,
    // with a bracket or a sign of theirs, stay whole. Where the word or the
    // figure is wider than the line, the type shrinks until it stands whole.
    // The box is `width` points wide.
    void aLeaderBreaksBetweenAWordAndItsFigure_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("leader");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<int>("width");
        const QString dashesAndDots = QString(QStringLiteral("-.")).repeated(150);
        // At 62, 113 and 224 points a break between characters where the
        // line is full would part the figure's last digits ("-.1" / "3.5").
        for (const int width : {60, 62, 75, 90, 113, 140, 180, 224, 290, 353})
            QTest::addRow("dashes and dots, %d points", width) << "HAEMOGLOBIN" << dashesAndDots << "13.5" << width;
        QTest::newRow("dots and underscores") << "PLATELETS" << QString(QStringLiteral("._")).repeated(120)
                                              << "2,50,000" << 120;
        QTest::newRow("a figure in brackets") << "HAEMOGLOBIN)" << dashesAndDots << "(13.5)" << 110;
        QTest::newRow("a figure with its sign") << "BASE EXCESS" << QString(200, QLatin1Char('.')) << "-2.5" << 95;
    }
    void aLeaderBreaksBetweenAWordAndItsFigure()
    {
        QFETCH(QString, word);
        QFETCH(QString, leader);
        QFETCH(QString, figure);
        QFETCH(int, width);
        const QString text = word + leader + figure;
        const QFont font = times(10);
        const int box = width * 20;
        const text_fit::Fitted fitted = text_fit::fit(text, font, QSize(box, 225), true);
        const QList<qsizetype> starts = whereLinesBegin(text, fitted.lines);
        QCOMPARE(starts.size(), fitted.lines.size());
        // No line begins inside the word or the figure.
        const QString lastWord = word.split(' ').last();
        const qsizetype figureStart = text.size() - figure.size();
        const qsizetype leaderStart = figureStart - leader.size();
        const QString lines = fitted.lines.join('|');
        for (const qsizetype start : starts) {
            QVERIFY2(start <= leaderStart - lastWord.size() || start >= leaderStart, qPrintable(lines));
            QVERIFY2(start <= figureStart, qPrintable(lines));
        }
        // In the box's type, unless the word or the figure, with at most the
        // mark of the leader beside it, is wider than the line there; then in
        // the largest type it stands whole in.
        QFont larger = fitted.font;
        larger.setPointSizeF(fitted.font.pointSizeF() + 0.25);
        if (fitted.font.pointSizeF() < font.pointSizeF())
            QVERIFY2(widthOf(lastWord + leader.front(), larger) > box + 0.5
                         || widthOf(leader.back() + figure, larger) > box + 0.5,
                     qPrintable(lines));
        QVERIFY(fitted.font.pointSizeF() >= text_fit::SmallestPoints);
        QVERIFY2(fitted.lines.size() > 1, qPrintable(lines));
        // Every line fits; one that ends inside the leader is full.
        for (qsizetype n = 0; n < fitted.lines.size(); ++n) {
            const QString &line = fitted.lines.at(n);
            QVERIFY2(widthOf(line, fitted.font) <= box + 0.5, qPrintable(line));
            const qsizetype end = starts.at(n) + line.size();
            if (end > leaderStart && end + 1 < figureStart)
                QVERIFY2(widthOf(line + text.at(end), fitted.font) > box + 0.5, qPrintable(line));
        }
        QVERIFY(!fitted.wordBroken);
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
