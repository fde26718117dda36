/*
 * Checks how shell_words::split parts a command line into words, following a shell's rules for
 * blanks, quotes and backslashes but expanding nothing. The result is optional: a line with no
 * words gives an empty list, while a line that ends inside a quote or after a lone backslash gives
 * no list at all. Callers have to keep these two apart.
 */
#include "common/shell_words.h"
#include "support/test_registry.h"

#include <QTest>

// A command line parted into words as a shell parts it.
class ShellWordsTest : public QObject
{
    Q_OBJECT
private slots:
    void words_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("nothing") << "" << QStringList{};
        QTest::newRow("blanks only") << " \t \n" << QStringList{};
        QTest::newRow("a program alone") << "firefox" << QStringList{"firefox"};
        QTest::newRow("blanks of every kind between words") << "  run \t--kiosk\n--new-window  "
                                                             << QStringList{"run", "--kiosk", "--new-window"};
        // One path with a blank, however it is quoted.
        QTest::newRow("single quotes") << "'/opt/my browser/run' --kiosk"
                                       << QStringList{"/opt/my browser/run", "--kiosk"};
        QTest::newRow("double quotes") << "\"/opt/my browser/run\" --kiosk"
                                       << QStringList{"/opt/my browser/run", "--kiosk"};
        // The literals are escaped twice, once for C++ and once for the line under test: split
        // sees a single backslash before the blank here.
        QTest::newRow("a backslash before the blank") << "/opt/my\\ browser/run --kiosk"
                                                      << QStringList{"/opt/my browser/run", "--kiosk"};
        QTest::newRow("quotes inside a word") << "/opt/'my browser'/run --profile=\"CITY LAB\""
                                              << QStringList{"/opt/my browser/run", "--profile=CITY LAB"};
        // What each kind of quote keeps.
        QTest::newRow("double quotes inside single ones") << "'say \"hi\"'" << QStringList{"say \"hi\""};
        QTest::newRow("an apostrophe inside double quotes") << "\"St. Mary's\"" << QStringList{"St. Mary's"};
        QTest::newRow("an apostrophe after a backslash") << "St.\\ Mary\\'s" << QStringList{"St. Mary's"};
        QTest::newRow("a backslash in single quotes stands") << "'C:\\lab\\run'" << QStringList{"C:\\lab\\run"};
        // The text is "a\"b\\c" with its outer quotes. Inside double quotes a backslash is dropped
        // before a quote or another backslash, which leaves a"b\c; before the n of the next row it
        // stays.
        QTest::newRow("a backslash in double quotes before a quote or backslash")
            << "\"a\\\"b\\\\c\"" << QStringList{"a\"b\\c"};
        QTest::newRow("a backslash in double quotes before a letter stands") << "\"a\\nb\"" << QStringList{"a\\nb"};
        // Backslash and line end both vanish, so no blank arises and "--kio" and "sk" make one
        // word.
        QTest::newRow("a backslash before a line end joins the lines") << "run --kio\\\nsk"
                                                                       << QStringList{"run", "--kiosk"};
        QTest::newRow("no expansion") << "$HOME/run ~ *" << QStringList{"$HOME/run", "~", "*"};
        // Quotes that hold nothing still make a word.
        QTest::newRow("empty single quotes") << "run '' x" << QStringList{"run", "", "x"};
        QTest::newRow("empty double quotes at the end") << "run \"\"" << QStringList{"run", ""};
    }
    void words()
    {
        QFETCH(QString, commandLine);
        QFETCH(QStringList, words);
        const std::optional<QStringList> split = shell_words::split(commandLine);
        // QVERIFY leaves the test when it fails, so the optional is not dereferenced while empty.
        QVERIFY(split);
        QCOMPARE(*split, words);
    }

    // A line a shell would not take: nothing, rather than a guess.
    void unfinishedLines_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::newRow("a single quote left open") << "'/opt/my browser/run --kiosk";
        QTest::newRow("a double quote left open") << "run \"--profile=CITY";
        // The apostrophe in "bob's" opens a quote that nothing closes.
        QTest::newRow("an apostrophe alone") << "/opt/bob's/run";
        QTest::newRow("a backslash at the end") << "run \\";
    }
    void unfinishedLines()
    {
        QFETCH(QString, commandLine);
        QVERIFY(!shell_words::split(commandLine));
    }
};

PATHLAB_TEST(ShellWordsTest)
#include "shell_words_test.moc"
