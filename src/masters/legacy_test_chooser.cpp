/*
 * Turns the stored tests into list texts and a chosen text into a window id. The text is all that
 * passes between the steps: entries() builds it, entryOfKey() finds it by its first character,
 * nameOf() cuts the name out and windowFor() maps that name.
 */
#include "masters/legacy_test_chooser.h"

#include "data/database.h"

#include <QSqlRecord>

namespace legacy_test_chooser {

QStringList entries(Database &db)
{
    QStringList list;
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT AKEY, TEST_NAME FROM TNMK ORDER BY T_CODE")))
        if (!row.isNull(0) && !row.isNull(1))
            list << row.value(0).toString() + QLatin1Char('-') + row.value(1).toString();
    return list;
}

QString nameOf(const QString &entry)
{
    // Drops one key character and the dash: "A-GENERAL" gives "GENERAL".
    return entry.mid(2);
}

std::optional<int> entryOfKey(const QStringList &entries, const QString &key)
{
    // Blanks behind the key are ignored, so "g " finds an entry beginning with "G".
    QString typed = key;
    while (typed.endsWith(QLatin1Char(' ')))
        typed.chop(1);
    for (int i = 1; i < entries.size(); ++i)
        if (entries.at(i).left(1).toLower() == typed.toLower())
            return i;
    return std::nullopt;
}

std::optional<QString> windowFor(const QString &name)
{
    if (name == QLatin1String("EXIT"))
        return std::nullopt;
    if (name == QLatin1String("UTILITY"))
        return QStringLiteral("FRMUT");
    if (name == QLatin1String("HISTOPATH"))
        return QStringLiteral("FRMHIST");
    if (name == QLatin1String("GENERAL"))
        return QStringLiteral("FRMGN");
    return QStringLiteral("FRMRP");
}

} // namespace legacy_test_chooser
