/*
 * Checks the command line twice: first by calling the reader inside the test process and looking
 * at the request it returns, then by running the built program with one option and looking at its
 * exit code, output and working folder. Each check takes its rows from the _data method of the
 * same name. The rows share no state, since every run of the program gets its own temporary folder
 * and environment.
 */
#include "app/command_line.h"
#include "support/test_registry.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using command_line::Request;
// Lets the enum travel in a QVariant, which the test table's action column and QFETCH rely on.
Q_DECLARE_METATYPE(Request::Action)

// The program's options, read and acted on.
class CommandLineTest : public QObject
{
    Q_OBJECT
private slots:
    void optionsAreRead_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Request::Action>("action");
        QTest::addColumn<QString>("said"); // a part of the text, or the data folder
        QTest::newRow("help") << QStringList{"pathlab", "--help"} << Request::Action::Show << "--data-dir <DIR>";
        // The text is made inside the test process, so it carries test_app although the first
        // argument is pathlab; the started program below answers "pathlab 1.".
        QTest::newRow("version") << QStringList{"pathlab", "--version"} << Request::Action::Show << "test_app";
        QTest::newRow("data folder") << QStringList{"pathlab", "--data-dir", "/lab/data"} << Request::Action::Run
                                     << "/lab/data";
        QTest::newRow("data folder with =") << QStringList{"pathlab", "--data-dir=/lab/other"} << Request::Action::Run
                                            << "/lab/other";
        QTest::newRow("unknown option") << QStringList{"pathlab", "--colour"} << Request::Action::Refuse
                                        << "Unknown option 'colour'.";
        QTest::newRow("data folder missing") << QStringList{"pathlab", "--data-dir"} << Request::Action::Refuse
                                             << "Missing value after '--data-dir'.";
        QTest::newRow("stray argument") << QStringList{"pathlab", "lab"} << Request::Action::Refuse
                                        << "Unexpected argument 'lab'.";
    }
    void optionsAreRead()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Request::Action, action);
        QFETCH(QString, said);
        const Request request = command_line::read(arguments);
        QCOMPARE(request.action, action);
        // For Run the folder must match whole, so "--data-dir=/lab/other" has to give exactly
        // "/lab/other"; for Show and Refuse a part of the text is enough.
        if (action == Request::Action::Run)
            QCOMPARE(request.dataFolder, said);
        else
            QVERIFY2(request.text.contains(said), qPrintable(request.text));
    }

    void helpAndUnknownOptionsStartNothing_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        QTest::newRow("help") << "--help" << 0 << "--data-dir <DIR>";
        QTest::newRow("version") << "--version" << 0 << "pathlab 1.";
        QTest::newRow("unknown") << "--colour" << 2 << "Unknown option 'colour'.";
    }
    void helpAndUnknownOptionsStartNothing()
    {
        QFETCH(QString, option);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        QTemporaryDir here;
        QProcess program;
        program.setWorkingDirectory(here.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A value inherited from whoever runs the tests must not reach the program.
        environment.remove("PATHLAB_DATA");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(environment);
        program.start(PATHLAB_PROGRAM, {option});
        // Also false when the program could not be started, or when it took the option for a
        // normal start and kept running.
        QVERIFY(program.waitForFinished(20000));
        // Comes before the exit code, which means nothing after a crash.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        // Both streams are joined, so a row passes whichever one carries the text.
        const QString output = QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError());
        QVERIFY2(output.contains(said), qPrintable(output));
        QVERIFY(QDir(here.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty()); // no ./data
    }
};

PATHLAB_TEST(CommandLineTest)
#include "command_line_test.moc"
