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
    int failed = 0;
    for (const auto &factory : test_registry::factories()) {
        auto test = factory();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
