#include "support/test_registry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <csignal>

// A test program hung in a modal dialog, as a test waiting for an answer
// nobody gives, still ends when told to: by SIGTERM, which a time-out of the
// test run sends, and by Ctrl+C.
class HungTestProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void endsWhenToldTo_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("name");
        QTest::newRow("SIGTERM") << int(SIGTERM) << "SIGTERM";
        QTest::newRow("Ctrl+C") << int(SIGINT) << "SIGINT";
    }
    void endsWhenToldTo()
    {
        QFETCH(int, signal);
        QFETCH(QString, name);
        QProcess hung;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATHLAB_TEST_STUCK_IN_A_DIALOG"), QStringLiteral("1"));
        hung.setProcessEnvironment(environment);
        // A function of no class: the program, were it not stuck, would end at once.
        hung.start(QCoreApplication::applicationFilePath(), {QStringLiteral("HungTestProgramTest"), QStringLiteral("nothing")});
        QVERIFY(hung.waitForStarted());
        QByteArray told;
        QTRY_VERIFY((told += hung.readAllStandardError()).contains("in a modal dialog"));
        QCOMPARE(hung.state(), QProcess::Running); // still in the dialog: nobody answers it

        ::kill(pid_t(hung.processId()), signal);
        QVERIFY(hung.waitForFinished(60000));
        told += hung.readAllStandardError();
        QCOMPARE(hung.exitStatus(), QProcess::NormalExit);
        QCOMPARE(hung.exitCode(), 128 + signal);
        QVERIFY2(told.contains("the test program ends on " + name.toLatin1()), told.constData());
    }
};

PATHLAB_TEST(HungTestProgramTest)
#include "hung_test_program_test.moc"
