/*
 * Runs a query and copies its records into plain lists, passing each field through normalised so
 * that whole results can be compared directly.
 */
#include "stored_rows.h"

#include "data/database.h"

#include <QSqlField>
#include <QSqlRecord>

static QVariant normalised(const QSqlField &field)
{
    const QVariant value = field.value();
    // Tested before the conversions, which would turn a Null into 0 or an empty text.
    if (value.isNull())
        return {};
    // The field's type decides, not its value: 150 in a double column stays a double.
    switch (field.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    default:
        return value.toString();
    }
}

QList<QVariantList> storedRows(Database &db, const QString &sql, const QVariantList &params)
{
    QList<QVariantList> all;
    for (const QSqlRecord &record : db.rows(sql, params)) {
        QVariantList row;
        for (int i = 0; i < record.count(); ++i)
            row << normalised(record.field(i));
        all << row;
    }
    return all;
}
