#pragma once
#include <QList>
#include <QString>
#include <QVariant>

class Database;

// The rows of a query with each value as a test writes it: a whole number
// as qlonglong, a fraction as double, text as QString, Null as an invalid
// QVariant, the same on every engine.
QList<QVariantList> storedRows(Database &db, const QString &sql, const QVariantList &params = {});
