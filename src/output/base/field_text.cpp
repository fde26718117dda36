/*
 * Turns a stored value into printed text, sending numbers and numeric texts through the number
 * formatters and the rest through toString().
 */
#include "output/base/field_text.h"

#include "common/numbers.h"

static bool isNumberType(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString fieldText(const QVariant &value, const QString &format)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (isNumberType(value)) {
        const double number = value.toDouble();
        return format.isEmpty() ? numbers::numberText(number) : numbers::formatPattern(number, format);
    }
    const QString text = value.toString();
    if (!format.isEmpty()) {
        bool ok = false;
        const double number = text.trimmed().toDouble(&ok);
        if (ok)
            return numbers::formatPattern(number, format);
    }
    return text;
}
