/*
 * Compares two stored values as SQLite sorts them. Each value is first put in a class, and only
 * two values of the same class are compared by content, numbers by value and texts and blobs
 * bytewise.
 */
#include "data/sqlite_order.h"

#include <QByteArray>

#include <limits>

namespace sqlite_order {

namespace {

// The enumerators stand in sort order, since compare() ranks unlike kinds by their integer values.
enum class Kind { Null, Number, Text, Blob };

Kind kindOf(const QVariant &value)
{
    if (value.isNull())
        return Kind::Null;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double: return Kind::Number;
    case QMetaType::QByteArray: return Kind::Blob;
    default: return Kind::Text;
    }
}

template <typename T>
int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareNumbers(const QVariant &a, const QVariant &b)
{
    // Going through double would make 9007199254740993 equal to 9007199254740992.0; the long
    // double keeps the whole number above the real.
    const bool wholeA = a.typeId() != QMetaType::Double, wholeB = b.typeId() != QMetaType::Double;
    if (wholeA && wholeB)
        return threeWay(a.toLongLong(), b.toLongLong());
    // A long double holds every whole number a column stores exactly.
    static_assert(std::numeric_limits<long double>::digits >= 64);
    const long double x = wholeA ? static_cast<long double>(a.toLongLong()) : a.toDouble();
    const long double y = wholeB ? static_cast<long double>(b.toLongLong()) : b.toDouble();
    return threeWay(x, y);
}

} // namespace

int compare(const QVariant &a, const QVariant &b)
{
    const Kind kindA = kindOf(a), kindB = kindOf(b);
    if (kindA != kindB)
        return threeWay(int(kindA), int(kindB));
    switch (kindA) {
    case Kind::Null: return 0;
    case Kind::Number: return compareNumbers(a, b);
    // UTF-8 bytes put U+1F600 after U+FFFD, where QString's UTF-16 order would put it before.
    case Kind::Text: return threeWay(a.toString().toUtf8(), b.toString().toUtf8());
    case Kind::Blob: return threeWay(a.toByteArray(), b.toByteArray());
    }
    return 0;
}

} // namespace sqlite_order
