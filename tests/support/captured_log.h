#pragma once
#include <QStringList>

// Keeps every line the program logs while it lives, for tests that look at
// what reached the log.
class CapturedLog
{
public:
    CapturedLog();
    ~CapturedLog();
    QString text() const { return lines().join(QLatin1Char('\n')); }
    static QStringList &lines();
};
