#include "purchase/bills/taken_materials.h"

#include "data/database.h"

#include <QSqlRecord>

namespace taken_materials {

namespace {

// The name the master now gives the material a line took as `name`: by the
// code it was taken with while the master has that code, else by the name
// itself (letter case aside, as the database compares names); nothing when
// the master has neither.
std::optional<QString> nameNow(Database &db, const QString &name, const Codes &taken)
{
    const QString code = taken.value(name);
    if (!code.isEmpty())
        if (const auto material = db.firstRow(QStringLiteral("SELECT SG_NAME FROM SCHEEMR WHERE SG_CODE = ?"), {code});
            material && !material->value(0).toString().trimmed().isEmpty())
            return material->value(0).toString();
    if (db.firstRow(QStringLiteral("SELECT SG_CODE FROM SCHEEMR WHERE SG_NAME = ?"), {name}))
        return name;
    return std::nullopt;
}

} // namespace

std::optional<QString> followRenames(Database &db, QList<purchase_lines::Line> &lines, const Codes &taken)
{
    QHash<QString, QString> now; // by the name a line gives
    for (purchase_lines::Line &line : lines) {
        const QString name = line.description;
        if (name.trimmed().isEmpty())
            continue;
        if (!now.contains(name)) {
            const std::optional<QString> current = nameNow(db, name, taken);
            if (!current)
                return name;
            now.insert(name, *current);
        }
        line.description = now.value(name);
    }
    return std::nullopt;
}

QString refusal(const QString &name)
{
    return QStringLiteral("RAW MATERIAL %1 IS NOT IN THE RAW MATERIAL MASTER: NOTHING IS SAVED").arg(name.trimmed());
}

} // namespace taken_materials
