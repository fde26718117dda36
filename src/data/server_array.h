#pragma once
#include <QList>
#include <QString>
#include <QVariant>

namespace server_array {

// A list of values as a server's array text, bound as one parameter and cast
// to an array: {"a","b"} or {1,2}, a Null as NULL. Texts are quoted, with
// their quotes and backslashes escaped, whatever they hold.
QString text(const QList<QVariant> &values);

} // namespace server_array
