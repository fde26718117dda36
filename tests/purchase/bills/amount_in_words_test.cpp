#include "purchase/bills/amount_in_words.h"
#include "purchase/bills/purchase_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

// The net amount in words, grouped into lakhs, thousands and hundreds, with
// the words of 1 to 99 read from NUM.
class AmountInWordsTest : public QObject
{
    Q_OBJECT

private slots:
    void words_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("123456") << qint64(123456) << "One lakh Twenty Three Thousand Four Hundred Fifty Six";
        QTest::newRow("100000") << qint64(100000) << "One lakh";
        QTest::newRow("1005") << qint64(1005) << "One Thousand Five";
        QTest::newRow("250") << qint64(250) << "Two Hundred Fifty";
        QTest::newRow("9999999") << qint64(9999999)
                                 << "Ninety Nine lakh Ninety Nine Thousand Nine Hundred Ninety Nine";
        QTest::newRow("45 begins with a blank") << qint64(45) << " Forty Five";
        QTest::newRow("10") << qint64(10) << " Ten";
        QTest::newRow("7") << qint64(7) << "";
        QTest::newRow("0") << qint64(0) << "";
        QTest::newRow("one crore") << qint64(10000000) << "";
        QTest::newRow("-250") << qint64(-250) << "";
    }
    void words()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, words);
        auto db = test_databases::freshWithSchema("sqlite");
        seedNumberWords(*db);
        QCOMPARE(amount_in_words::words(amount, amount_in_words::read(*db)), words);
    }

    // A number without its row only leaves its part out.
    void aMissingNumberLeavesItsPartOut_data() { PATHLAB_ENGINE_ROWS() }
    void aMissingNumberLeavesItsPartOut()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        seedNumberWords(*db, {1});
        const amount_in_words::NumberWords words = amount_in_words::read(*db);
        QCOMPARE(amount_in_words::words(123456, words), QStringLiteral(" Twenty Three Thousand Four Hundred Fifty Six"));
        QCOMPARE(amount_in_words::words(123456, {}), QString());
    }
};

PATHLAB_TEST(AmountInWordsTest)
#include "amount_in_words_test.moc"
