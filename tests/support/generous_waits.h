#pragma once
// The tests wait for a condition, never for a span of time. QTRY_VERIFY,
// QTRY_VERIFY2 and QTRY_COMPARE poll their condition while events run; the
// bound they take here only ends a test that hangs, so that a busy machine,
// where a print run or another desk's work takes many seconds, fails none.
// The build includes this header in every test source, after <QTest>.
#include <QTest>

namespace generous_waits {
constexpr int Milliseconds = 60000;
} // namespace generous_waits

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, generous_waits::Milliseconds)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression)                                                                         \
    QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, generous_waits::Milliseconds)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, generous_waits::Milliseconds)
