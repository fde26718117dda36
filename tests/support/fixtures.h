#pragma once
#include <QString>
#include <QTest>

// The test data files, in the folder that PATHLAB_FIXTURES names (the build's
// -DPATHLAB_FIXTURES=DIR, by default ../shared/fixtures beside the checkout).
namespace fixtures {

// Where the data file `name` is looked for.
QString path(const QString &name);

// Why a test that reads `name` cannot run: the file is missing and how to
// supply it; empty when the file is there.
QString missing(const QString &name);

} // namespace fixtures

// Skips the running test, with the reason, when the data file `name` is missing.
#define PATHLAB_REQUIRE_FIXTURE(name)                                                                                  \
    do {                                                                                                               \
        const QString fixtureMissing = fixtures::missing(QStringLiteral(name));                                       \
        if (!fixtureMissing.isEmpty())                                                                                 \
            QSKIP(qPrintable(fixtureMissing));                                                                         \
    } while (false)
