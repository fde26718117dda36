#include "common/blanks.h"
#include "support/test_registry.h"

#include <QTest>

// Only the padding blank comes off, at one end: a tab or a line break is
// part of the text, and so is a blank inside it.
class BlanksTest : public QObject
{
    Q_OBJECT
private slots:
    void ends_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("withoutLeading");
        QTest::addColumn<QString>("withoutTrailing");
        QTest::newRow("padded both ends") << "  HB 12  " << "HB 12  " << "  HB 12";
        QTest::newRow("no padding") << "HB" << "HB" << "HB";
        QTest::newRow("only blanks") << "   " << "" << "";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("tab and line break kept") << "\t A \n" << "\t A \n" << "\t A \n";
        QTest::newRow("blank behind a tab") << " \tA\t " << "\tA\t " << " \tA\t";
    }
    void ends()
    {
        QFETCH(QString, text);
        QFETCH(QString, withoutLeading);
        QFETCH(QString, withoutTrailing);
        QCOMPARE(blanks::withoutLeading(text), withoutLeading);
        QCOMPARE(blanks::withoutTrailing(text), withoutTrailing);
    }
};

PATHLAB_TEST(BlanksTest)
#include "blanks_test.moc"
