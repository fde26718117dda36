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
        QTest::newRow("a tab inside, no run of spaces") << "A\tb" << "A\tB";
        QTest::newRow("a tab and a run of spaces inside") << "A\t  b" << "A B";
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
};

PATHLAB_TEST(DescriptionMatchTest)
#include "description_match_test.moc"
