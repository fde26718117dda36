#include "support/test_registry.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTest>

namespace test_registry {

std::vector<Factory> &factories()
{
    static std::vector<Factory> all;
    return all;
}

} // namespace test_registry

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // "test_x ClassName [qtest arguments]" runs that class alone.
    QString only;
    std::vector<char *> args(argv, argv + argc);
    if (args.size() > 1 && args[1][0] != '-') {
        only = QString::fromLocal8Bit(args[1]);
        args.erase(args.begin() + 1);
    }
    int failed = 0;
    int ran = 0;
    for (const auto &factory : test_registry::factories()) {
        auto test = factory();
        if (!only.isEmpty() && only != QLatin1String(test->metaObject()->className()))
            continue;
        ++ran;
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
