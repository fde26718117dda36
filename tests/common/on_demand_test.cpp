#include "common/on_demand.h"
#include "support/test_registry.h"

#include <QTest>

class OnDemandTest : public QObject
{
    Q_OBJECT
private slots:
    // A part of the program that is not there is a failure naming its file,
    // every time it is asked for, never a crash or a stale object.
    void aMissingPartIsAFailureNamingIt()
    {
        for (int attempt = 0; attempt < 2; ++attempt) {
            QString failure;
            QCOMPARE(onDemandModule("no_such_part", &failure), nullptr);
            QVERIFY2(failure.contains(QLatin1String("libpathlab_no_such_part.so")), qPrintable(failure));
        }
        QCOMPARE(onDemandModule("no_such_part", nullptr), nullptr);
    }
};

PATHLAB_TEST(OnDemandTest)
#include "on_demand_test.moc"
