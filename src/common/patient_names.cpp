#include "common/patient_names.h"

#include <QStringList>

namespace patient_names {

namespace {

// The titles the billing and report windows offer and a person types before a
// name, without their dot.
const QStringList Titles{QStringLiteral("MR"),     QStringLiteral("MRS"),   QStringLiteral("MS"),
                         QStringLiteral("MISS"),   QStringLiteral("MASTER"), QStringLiteral("BABY"),
                         QStringLiteral("MD"),     QStringLiteral("MOHD"),  QStringLiteral("SISTER"),
                         QStringLiteral("SMT"),    QStringLiteral("SHRI"),  QStringLiteral("DR")};

// The name without a title it begins with: the title's word, then a dot or
// a blank, and some name after it.
QString withoutTitle(const QString &name)
{
    for (const QString &title : Titles) {
        if (!name.startsWith(title) || name.size() <= title.size())
            continue;
        const QChar after = name.at(title.size());
        if (after != QLatin1Char('.') && !after.isSpace())
            continue;
        const QString rest = name.mid(title.size() + 1).trimmed();
        if (!rest.isEmpty())
            return rest;
    }
    return name;
}

} // namespace

QString key(const QString &name)
{
    QString compared = withoutTitle(name.simplified().toUpper());
    compared.remove(QLatin1Char(' '));
    return compared;
}

bool same(const QString &a, const QString &b)
{
    const QString keyOfA = key(a);
    return !keyOfA.isEmpty() && keyOfA == key(b);
}

} // namespace patient_names
