#include "common/on_demand.h"
#include "support/test_registry.h"

#include <QTest>

// The parts of the program loaded on first use are built and each hands out
// its object, the same one every time.
class ProgramPartsTest : public QObject
{
    Q_OBJECT
private slots:
    void eachPartLoads_data()
    {
        QTest::addColumn<QByteArray>("name");
        for (const char *name : {"printing", "network", "workbook", "jet"})
            QTest::newRow(name) << QByteArray(name);
    }
    void eachPartLoads()
    {
        QFETCH(QByteArray, name);
        QString failure;
        void *first = onDemandModule(name.constData(), &failure);
        QVERIFY2(first, qPrintable(failure));
        QCOMPARE(onDemandModule(name.constData(), &failure), first);
    }
};

PATHLAB_TEST(ProgramPartsTest)
#include "program_parts_test.moc"
