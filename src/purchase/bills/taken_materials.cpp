#include "purchase/bills/taken_materials.h"

#include "data/database.h"

#include <QSqlRecord>

namespace taken_materials {

namespace {

// The name the master now gives the material a line was taken as: the name
// under its code while the master has that code; without a code, the line's
// own name where the master has it (letter case aside, as the database
// compares names); nothing when the material is gone.
std::optional<QString> nameNow(Database &db, const purchase_lines::Line &line)
{
    if (!line.code.isEmpty()) {
        const auto material = db.firstRow(QStringLiteral("SELECT SG_NAME FROM SCHEEMR WHERE SG_CODE = ?"), {line.code});
        if (material && !material->value(0).toString().trimmed().isEmpty())
            return material->value(0).toString();
        return std::nullopt;
    }
    if (db.firstRow(QStringLiteral("SELECT SG_CODE FROM SCHEEMR WHERE SG_NAME = ?"), {line.description}))
        return line.description;
    return std::nullopt;
}

} // namespace

std::optional<Unknown> followRenames(Database &db, QList<purchase_lines::Line> &lines)
{
    for (int at = 0; at < lines.size(); ++at) {
        purchase_lines::Line &line = lines[at];
        if (!purchase_lines::isCounted(line) || line.description.trimmed().isEmpty())
            continue;
        const std::optional<QString> current = nameNow(db, line);
        if (!current)
            return Unknown{at + 1, line.description};
        line.description = *current;
    }
    return std::nullopt;
}

QString refusal(const Unknown &unknown)
{
    return QStringLiteral("RAW MATERIAL %1 ON SL.NO %2 IS NOT IN THE RAW MATERIAL MASTER: NOTHING IS SAVED")
        .arg(unknown.name.trimmed())
        .arg(unknown.line);
}

} // namespace taken_materials
