#include "data/rows.h"
#include "purchase/bills/amount_in_words.h"
#include "purchase/bills/purchase_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

// The net amount in words, grouped into crores, lakhs, thousands and
// hundreds, with the words of 1 to 99 read from NUM where it holds them.
class AmountInWordsTest : public QObject
{
    Q_OBJECT

private slots:
    void words_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("0") << qint64(0) << "Zero";
        QTest::newRow("1") << qint64(1) << "One";
        QTest::newRow("7") << qint64(7) << "Seven";
        QTest::newRow("9") << qint64(9) << "Nine";
        QTest::newRow("10") << qint64(10) << "Ten";
        QTest::newRow("13") << qint64(13) << "Thirteen";
        QTest::newRow("19") << qint64(19) << "Nineteen";
        QTest::newRow("20") << qint64(20) << "Twenty";
        QTest::newRow("45") << qint64(45) << "Forty Five";
        QTest::newRow("99") << qint64(99) << "Ninety Nine";
        QTest::newRow("100") << qint64(100) << "One Hundred";
        QTest::newRow("250") << qint64(250) << "Two Hundred Fifty";
        QTest::newRow("905") << qint64(905) << "Nine Hundred Five";
        QTest::newRow("1005") << qint64(1005) << "One Thousand Five";
        QTest::newRow("12000") << qint64(12000) << "Twelve Thousand";
        QTest::newRow("100000") << qint64(100000) << "One lakh";
        QTest::newRow("123456") << qint64(123456) << "One lakh Twenty Three Thousand Four Hundred Fifty Six";
        QTest::newRow("9999999") << qint64(9999999)
                                 << "Ninety Nine lakh Ninety Nine Thousand Nine Hundred Ninety Nine";
        QTest::newRow("one crore") << qint64(10000000) << "One crore";
        QTest::newRow("crores with every part") << qint64(1234567890)
                                                << "One Hundred Twenty Three crore Forty Five lakh Sixty Seven "
                                                   "Thousand Eight Hundred Ninety";
        QTest::newRow("a thousand crores") << qint64(10000000000) << "One Thousand crore";
        QTest::newRow("-250") << qint64(-250) << "Minus Two Hundred Fifty";
    }
    void words()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, words);
        auto db = test_databases::freshWithSchema("sqlite");
        seedNumberWords(*db);
        QCOMPARE(amount_in_words::words(amount, amount_in_words::read(*db)), words);
        // Without the table the same words: every amount is written whole.
        QCOMPARE(amount_in_words::words(amount, {}), words);
    }

    // The laboratory's own words of a number come from NUM; a number the
    // table lacks, or holds no words for, takes the English ones, so no part
    // of the amount is left out.
    void theTableGivesItsOwnWords_data() { PATHLAB_ENGINE_ROWS() }
    void theTableGivesItsOwnWords()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        seedNumberWords(*db, {1, 4});
        rows::insert(*db, "NUM", {4, "  "});
        const amount_in_words::NumberWords words = amount_in_words::read(*db);
        QCOMPARE(amount_in_words::words(123456, words), QStringLiteral("One lakh Twenty Three Thousand Four Hundred Fifty Six"));
        db->exec("UPDATE NUM SET num2 = ? WHERE num1 = ?", {"Tewis", 23});
        QCOMPARE(amount_in_words::words(123456, amount_in_words::read(*db)),
                 QStringLiteral("One lakh Tewis Thousand Four Hundred Fifty Six"));
    }
};

PATHLAB_TEST(AmountInWordsTest)
#include "amount_in_words_test.moc"
