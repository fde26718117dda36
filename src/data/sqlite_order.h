#pragma once
#include <QVariant>

// The order SQLite's ORDER BY gives stored values under the BINARY
// collation, for rows put in order in memory rather than by a statement:
// Nulls first, then numbers by value, then texts by their UTF-8 bytes, then
// blobs by their bytes.
namespace sqlite_order {

// Below 0 when `a` comes before `b`, 0 when they are alike, above 0 after.
int compare(const QVariant &a, const QVariant &b);

} // namespace sqlite_order
