/*
 * Checks how test descriptions are reduced to keys and how the lines of a saved test are paired
 * with its present lines. The first table feeds keyOf() single descriptions. The second gives
 * match() two lists of ready-made keys, so a pairing failure does not depend on keyOf(). Each
 * result is a position in the present list, counted from 0.
 */
#include "reports/results/description_match.h"
#include "support/test_registry.h"

#include <QTest>

class DescriptionMatchTest : public QObject
{
    Q_OBJECT

private slots:
    // A description's key: blanks at either end and runs of spaces inside
    // do not count, nor does letter case, whatever characters it holds.
    void theKeyOfADescription_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("key");
        QTest::newRow("capitals") << "HAEMOGLOBIN" << "HAEMOGLOBIN";
        QTest::newRow("small letters") << "Serum creatinine" << "SERUM CREATININE";
        QTest::newRow("blanks about it") << "  Total  Bilirubin " << "TOTAL BILIRUBIN";
        QTest::newRow("a tab at the end") << "S. Urea\t" << "S. UREA";
        QTest::newRow("a run of spaces inside") << "A  b" << "A B";
        // A lone tab inside is kept, but next to a run of spaces, as in the following row, tab and
        // spaces together become one space.
        QTest::newRow("a tab inside, no run of spaces") << "A\tb" << "A\tB";
        QTest::newRow("a tab and a run of spaces inside") << "A\t  b" << "A B";
        // The micro sign U+00B5 has the Greek capital mu U+039C as its capital, so the key holds a
        // different letter, not an unchanged sign.
        QTest::newRow("beyond ASCII") << QString::fromUtf8("Vit. B12 \u00b5g/dl") << QString::fromUtf8("VIT. B12 \u039cG/DL");
        QTest::newRow("a blank beyond ASCII at the end") << QString::fromUtf8("esr\u00a0") << "ESR";
        QTest::newRow("blanks alone") << "   " << "";
        QTest::newRow("empty") << "" << "";
    }
    void theKeyOfADescription()
    {
        QFETCH(QString, description);
        QTEST(description_match::keyOf(description), "key");
    }

    // Which line now each line then is (-1: none), whether each is of a
    // description of its own or not, in a short test or a long one.
    void theLinesFound_data()
    {
        QTest::addColumn<QStringList>("then");
        QTest::addColumn<QStringList>("now");
        QTest::addColumn<QList<int>>("found");
        QTest::newRow("each alone, moved") << QStringList{"A", "B"} << QStringList{"B", "A"} << QList<int>{1, 0};
        // B is found by its key at 0. A has code 1, which B now carries, yet gets -1: a line
        // already paired by key is not given away by code.
        QTest::newRow("one gone") << QStringList{"A", "B"} << QStringList{"B"} << QList<int>{-1, 0};
        // A present line serves one earlier line only, so the second A is left without a partner.
        QTest::newRow("twice then, once now") << QStringList{"A", "A"} << QStringList{"A"} << QList<int>{0, -1};
        QTest::newRow("once then, twice now") << QStringList{"A"} << QStringList{"A", "A"} << QList<int>{0};
        // B has no equal key left, but its code 2 is now that of C, so it is paired with position
        // 1.
        QTest::newRow("renamed, found by its code") << QStringList{"A", "B"} << QStringList{"A", "C"}
                                                    << QList<int>{0, 1};
        QStringList many, reversed;
        QList<int> backwards;
        for (int line = 0; line < 40; ++line) {
            many << QStringLiteral("LINE %1").arg(line);
            reversed.prepend(many.last());
            backwards << 39 - line;
        }
        QTest::newRow("a long test, each alone, reversed") << many << reversed << backwards;
    }
    void theLinesFound()
    {
        QFETCH(QStringList, then);
        QFETCH(QStringList, now);
        // Line codes count from 1 in each list's order.
        const auto lines = [](const QStringList &keys) {
            QList<description_match::Line> lines;
            // Position 0 gets code 1. The last two fields are the same for every line, so only key
            // and code can decide a pairing.
            for (qsizetype at = 0; at < keys.size(); ++at)
                lines.append({keys.at(at), at + 1, true, QString()});
            return lines;
        };
        QList<int> found;
        // One entry comes back for each earlier line; an empty optional becomes -1, which no
        // position can be.
        for (const std::optional<qsizetype> line : description_match::match(lines(then), lines(now)))
            found << (line ? int(*line) : -1);
        QTEST(found, "found");
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it for Q_OBJECT
// to link.
PATHLAB_TEST(DescriptionMatchTest)
#include "description_match_test.moc"
