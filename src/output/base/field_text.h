#pragma once
#include <QString>
#include <QVariant>

// The text a bound field prints for a stored value: Null prints nothing; a
// number, or a text that reads wholly as a number, takes the field's number
// pattern when it has one; anything else prints as stored.
QString fieldText(const QVariant &value, const QString &format);
