/*
 * Checks how text_pieces::split parts a text into pieces of at most a given number of UTF-16
 * units. It cuts at the last blank that fits, or at the limit if there is none, and moves the cut
 * back where it would divide a character. AtBlank decides whether the blank at a cut stays at the
 * end of its piece or is dropped.
 */
#include "common/text_pieces.h"
#include "support/test_registry.h"

#include <QTest>

using text_pieces::AtBlank;

// Makes the enum known to Qt's meta-type system, through which test data columns store their
// values. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(text_pieces::AtBlank)

namespace {

// A character above U+FFFF: two UTF-16 units.
const QString Smile = QString::fromUcs4(U"\U0001F600");
// A letter with a combining accent: two units, one character.
const QString AccentedE = QStringLiteral("e\u0301");

// A cut can only harm the ends of a piece, so it is enough to look for a low surrogate in front or
// a high one at the back. The empty case comes first because front() and back() need at least one
// character.
bool holdsHalfACharacter(const QString &piece)
{
    return piece.isEmpty() ? false : piece.front().isLowSurrogate() || piece.back().isHighSurrogate();
}

} // namespace

// Long text parted into pieces a field holds.
class TextPiecesTest : public QObject
{
    Q_OBJECT
private slots:
    void pieces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<AtBlank>("atBlank");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("fits") << "ABC DEF" << 7 << AtBlank::Dropped << QStringList{"ABC DEF"};
        QTest::newRow("empty") << "" << 5 << AtBlank::Kept << QStringList{""};
        QTest::newRow("at the last blank, dropped") << "ABC DEF GHI" << 8 << AtBlank::Dropped
                                                    << QStringList{"ABC DEF", "GHI"};
        QTest::newRow("at the last blank, kept") << "ABC DEF GHI" << 8 << AtBlank::Kept
                                                 << QStringList{"ABC DEF ", "GHI"};
        QTest::newRow("a blank just past the limit is dropped") << "ABCD EFG" << 4 << AtBlank::Dropped
                                                                << QStringList{"ABCD", "EFG"};
        QTest::newRow("no blank: at the limit") << "ABCDEFGHIJ" << 4 << AtBlank::Kept
                                                << QStringList{"ABCD", "EFGH", "IJ"};
        // Cutting at this blank would give an empty first piece, so the cut goes to the limit and
        // the blank stays.
        QTest::newRow("a blank only at the start") << " ABCDEF" << 4 << AtBlank::Dropped
                                                   << QStringList{" ABC", "DEF"};
        // The limit of 3 falls inside the first Smile, which takes units 3 and 4, so the cut moves
        // back to 2.
        QTest::newRow("never between the halves of a character")
            << QStringLiteral("AB") + Smile + Smile << 3 << AtBlank::Kept << QStringList{"AB", Smile, Smile};
        QTest::newRow("never between a letter and its accent")
            << QStringLiteral("AB") + AccentedE + QStringLiteral("CD") << 3 << AtBlank::Dropped
            << QStringList{"AB", AccentedE + QStringLiteral("C"), "D"};
    }
    void pieces()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(AtBlank, atBlank);
        QTEST(text_pieces::split(text, limit, atBlank), "pieces");
    }

    // Thousands of characters above U+FFFF, with and without blanks: every
    // piece within the limit, no character cut, and the pieces give the text back.
    void longTextOfWideCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QString emoji;
        QString words;
        for (int k = 0; k < 2500; ++k) {
            emoji += Smile;
            // Seven Smiles and a blank make 15 units, and 17 such groups are exactly 255, so a
            // kept blank can fill a piece to the limit. In the text without blanks the odd limit
            // falls in the middle of a Smile.
            words += Smile + (k % 7 == 6 ? QStringLiteral(" ") : QString());
        }
        QTest::newRow("no blank") << emoji;
        QTest::newRow("words") << words;
        QTest::newRow("odd start") << QStringLiteral("X") + emoji;
    }
    void longTextOfWideCharacters()
    {
        QFETCH(QString, text);
        const QStringList pieces = text_pieces::split(text, 255, AtBlank::Kept);
        // With a single piece the loop below would not test a cut.
        QVERIFY(pieces.size() > 1);
        for (const QString &piece : pieces) {
            QVERIFY(piece.size() <= 255);
            QVERIFY(!piece.isEmpty());
            QVERIFY(!holdsHalfACharacter(piece));
        }
        QCOMPARE(pieces.join(QString()), text);
        // Dropped blanks are gone from the pieces, so joining them need not give the text back,
        // and only length and whole characters are checked.
        for (const QString &piece : text_pieces::split(text, 255, AtBlank::Dropped)) {
            QVERIFY(piece.size() <= 255);
            QVERIFY(!holdsHalfACharacter(piece));
        }
    }
};

PATHLAB_TEST(TextPiecesTest)
#include "text_pieces_test.moc"
