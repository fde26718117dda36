#include "support/test_registry.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace test_registry {

std::vector<Factory> &factories()
{
    static std::vector<Factory> all;
    return all;
}

} // namespace test_registry

namespace {

void tell(std::initializer_list<const char *> texts)
{
    for (const char *text : texts)
        if (text && ::write(STDERR_FILENO, text, std::strlen(text)) < 0)
            return;
}

const char *nameOf(int signal)
{
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    default: return "SIGABRT";
    }
}

// A test program told to end (ctest's time-out, Ctrl+C) ends at once, where
// it is: in a nested event loop, a blocking wait, or a test that hangs. Only
// what a signal handler may call is called here.
extern "C" void endOnSignal(int signal)
{
    tell({"\nthe test program ends on ", nameOf(signal), "\n"});
    ::_exit(128 + signal);
}

// The class Qt Test runs.
const char *runningClass = "";

// A crash is told with the test function it ended, then takes its course.
extern "C" void tellCrash(int signal)
{
    const char *function = QTest::currentTestFunction();
    const char *row = QTest::currentDataTag();
    tell({"\nthe test program crashed (", nameOf(signal), ") in ", runningClass, "::", function ? function : "",
          "(", row ? row : "", ")\n"});
    ::raise(signal);
}

// In place of Qt Test's own handlers (-nocrashhandler), which do what a
// signal handler may not, and can hang there instead of ending the program.
void handleSignals()
{
    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = endOnSignal;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
    action.sa_handler = tellCrash;
    action.sa_flags = SA_RESETHAND;
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        sigaction(signal, &action, nullptr);
}

// With PATHLAB_TEST_STUCK_IN_A_DIALOG set, the program stops in a modal
// message box before any test, as a test that hangs in one does, and says so
// once inside its loop: how the test of these handlers finds a hung program.
void stickInADialogWhenAsked()
{
    if (qEnvironmentVariableIsEmpty("PATHLAB_TEST_STUCK_IN_A_DIALOG"))
        return;
    QMessageBox box(QMessageBox::Question, QStringLiteral("STUCK"), QStringLiteral("Nobody answers this."),
                    QMessageBox::Yes | QMessageBox::No);
    QTimer::singleShot(0, &box, [] { tell({"in a modal dialog\n"}); });
    box.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    // Offscreen unless told otherwise; a run told to use an X display where
    // none is named runs offscreen too, and the tests that need the display
    // say they are skipped.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool noDisplay = platform == "xcb" && qEnvironmentVariableIsEmpty("DISPLAY");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() || noDisplay ? QByteArray("offscreen") : platform);
    handleSignals();
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    stickInADialogWhenAsked();
    // "test_x ClassName [qtest arguments]" runs that class alone.
    QString only;
    std::vector<char *> args(argv, argv + argc);
    if (args.size() > 1 && args[1][0] != '-') {
        only = QString::fromLocal8Bit(args[1]);
        args.erase(args.begin() + 1);
    }
    char noCrashHandler[] = "-nocrashhandler";
    args.push_back(noCrashHandler);
    int failed = 0;
    int ran = 0;
    for (const auto &factory : test_registry::factories()) {
        auto test = factory();
        if (!only.isEmpty() && only != QLatin1String(test->metaObject()->className()))
            continue;
        ++ran;
        runningClass = test->metaObject()->className();
        try {
            failed += QTest::qExec(test.get(), int(args.size()), args.data());
        } catch (...) {
            ++failed; // Qt Test has reported the escaped exception; go on with the next class
        }
    }
    if (!only.isEmpty() && ran == 0) {
        qCritical("no test class named %s", qPrintable(only));
        return 1;
    }
    return failed == 0 ? 0 : 1;
}
