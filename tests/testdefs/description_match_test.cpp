/*
 * Checks how descriptions are reduced to keys and how the lines of an earlier list are matched
 * with those of a later one. Both tests are tables: short strings describe the lines and renames,
 * helpers turn them into the matcher's own types, and the result is compared as plain numbers. In
 * the matching table, position in a list also sets the line code, so moving a string moves the
 * line to another code.
 */
#include "testdefs/description_match.h"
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
        // Only a run of spaces is folded: a single tab inside stays in the key, while a tab next
        // to spaces becomes one space with them.
        QTest::newRow("a tab inside, no run of spaces") << "A\tb" << "A\tB";
        QTest::newRow("a tab and a run of spaces inside") << "A\t  b" << "A B";
        // The micro sign U+00B5 has the Greek capital Mu, U+039C, as its capital, so the key holds
        // a letter of another block.
        QTest::newRow("beyond ASCII") << QString::fromUtf8("Vit. B12 \u00b5g/dl") << QString::fromUtf8("VIT. B12 \u039cG/DL");
        // U+00A0 is the no-break space, which counts as a blank at the end.
        QTest::newRow("a blank beyond ASCII at the end") << QString::fromUtf8("esr\u00a0") << "ESR";
        QTest::newRow("blanks alone") << "   " << "";
        QTest::newRow("empty") << "" << "";
    }
    void theKeyOfADescription()
    {
        QFETCH(QString, description);
        // QTEST compares with the value in the named column of the current row.
        QTEST(description_match::keyOf(description), "key");
    }

    // Which line now each line then is (-1: none), whether each is of a
    // description of its own or not, in a short test or a long one; a line
    // whose description no line keeps, by the renames recorded ("FROM>TO"),
    // only as a line of its kind ("KEY/KIND").
    void theLinesFound_data()
    {
        QTest::addColumn<QStringList>("then");
        QTest::addColumn<QStringList>("now");
        QTest::addColumn<QStringList>("renames");
        QTest::addColumn<QList<int>>("found");
        const QStringList none;
        // The result has one entry for each line then, holding an index into now: A has gone to
        // index 1 and B to index 0.
        QTest::newRow("each alone, moved") << QStringList{"A", "B"} << QStringList{"B", "A"} << none
                                           << QList<int>{1, 0};
        QTest::newRow("one gone") << QStringList{"A", "B"} << QStringList{"B"} << none << QList<int>{-1, 0};
        // A line now is given out once: the first A takes index 0 and the second is left with -1.
        QTest::newRow("twice then, once now") << QStringList{"A", "A"} << QStringList{"A"} << none << QList<int>{0, -1};
        // The second A of now has no entry, as results are listed by the lines then.
        QTest::newRow("once then, twice now") << QStringList{"A"} << QStringList{"A", "A"} << none << QList<int>{0};
        // B had code 2, C has code 2 now, and B>C is recorded, so B is found at index 1.
        QTest::newRow("renamed, found by its code")
            << QStringList{"A", "B"} << QStringList{"A", "C"} << QStringList{"B>C"} << QList<int>{0, 1};
        QTest::newRow("another description at its code, no rename recorded")
            << QStringList{"A", "B"} << QStringList{"A", "C"} << none << QList<int>{0, -1};
        QTest::newRow("another description at its code, another rename recorded")
            << QStringList{"A", "B"} << QStringList{"A", "C"} << QStringList{"X>C"} << QList<int>{0, -1};
        // The renames are followed as a chain, B to C to D, though no line is called C at either
        // time.
        QTest::newRow("renamed twice") << QStringList{"A", "B"} << QStringList{"A", "D"} << QStringList{"B>C", "C>D"}
                                       << QList<int>{0, 1};
        QTest::newRow("renamed and renamed back") << QStringList{"A", "C"} << QStringList{"A", "B"}
                                                  << QStringList{"B>C", "C>B"} << QList<int>{0, 1};
        // C does stand at B's code, but with two targets recorded for B the rename is ambiguous
        // and gives no match.
        QTest::newRow("renamed to two descriptions")
            << QStringList{"A", "B"} << QStringList{"A", "C"} << QStringList{"B>C", "B>D"} << QList<int>{0, -1};
        // Ambiguous from the other side: C could come from B or from X.
        QTest::newRow("renamed to what another was renamed to")
            << QStringList{"A", "B"} << QStringList{"A", "C"} << QStringList{"B>C", "X>C"} << QList<int>{0, -1};
        QTest::newRow("renamed, of another kind now")
            << QStringList{"A", "B/1"} << QStringList{"A", "C/2"} << QStringList{"B>C"} << QList<int>{0, -1};
        // The rename alone is not enough. C now has code 3 while B had 2, where X stands.
        QTest::newRow("renamed, another line moved into its code")
            << QStringList{"A", "B"} << QStringList{"A", "X", "C"} << QStringList{"B>C"} << QList<int>{0, -1};
        QStringList many, reversed;
        QList<int> backwards;
        for (int line = 0; line < 40; ++line) {
            many << QStringLiteral("LINE %1").arg(line);
            reversed.prepend(many.last());
            backwards << 39 - line;
        }
        QTest::newRow("a long test, each alone, reversed") << many << reversed << none << backwards;
    }
    void theLinesFound()
    {
        QFETCH(QStringList, then);
        QFETCH(QStringList, now);
        QFETCH(QStringList, renames);
        // The matcher is given a callable rather than a list, so the renames are built when it
        // calls for them.
        const auto recorded = [&] {
            description_match::Renames keys;
            for (const QString &rename : renames)
                keys.append({rename.section('>', 0, 0), rename.section('>', 1)});
            return keys;
        };
        QList<int> found;
        // An empty optional becomes -1, which no index can be.
        for (const std::optional<qsizetype> line : description_match::match(lines(then), lines(now), recorded))
            found << (line ? int(*line) : -1);
        QTEST(found, "found");
    }

private:
    // Lines "KEY" or "KEY/KIND", their line codes counting from 1 in the list's order.
    static QList<description_match::Line> lines(const QStringList &keys)
    {
        QList<description_match::Line> lines;
        // "B/1" at index 1 becomes key B, code 2 and kind 1; without a slash the kind is empty.
        for (qsizetype at = 0; at < keys.size(); ++at)
            lines.append({keys.at(at).section('/', 0, 0), at + 1, true, keys.at(at).section('/', 1)});
        return lines;
    }
};

PATHLAB_TEST(DescriptionMatchTest)
#include "description_match_test.moc"
