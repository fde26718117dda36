/*
 * Stores a typed general report in PERG_DT, one row per grid line, and reads it back. savep works
 * in a fixed order: saveRefusal, fillSaveBlanks, savedRows, then a delete and the inserts in one
 * transaction. loadSaved goes through temp_PERG_DT, narrowing by day first and then by reference
 * and test name. Those three together name a report, and its header values are repeated on every
 * one of its rows.
 */
#include "reports/saved_general_reports.h"

#include "common/dates.h"
#include "data/database.h"
#include "data/rows.h"
#include "data/schema.h"
#include "reports/general_report_lines.h"
#include "reports/general_report_work_table.h"

#include <QSqlRecord>

namespace general_report {

namespace {

const QString Blank = QStringLiteral(" ");

QStringList savedColumns()
{
    QStringList names;
    for (const schema::Column &column : schema::find(QStringLiteral("PERG_DT"))->columns)
        names << column.name;
    return names;
}

QString blankWhenBlank(const QString &text)
{
    return text.trimmed().isEmpty() ? Blank : text;
}

// Drops spaces at the end only, so a description keeps its indentation: "  HB  " is stored as "
// HB".
QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

std::optional<QString> textOf(const QSqlRecord &row, const char *column)
{
    const QVariant value = row.value(QLatin1String(column));
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

} // namespace

// Nothing returned means the report may be saved. savep dereferences the parsed date on the
// strength of this check.
std::optional<QString> saveRefusal(const Screen &screen)
{
    if (screen.reference.trimmed().isEmpty() || !dates::parseDayMonthYear(screen.reportDate.trimmed()))
        return QStringLiteral("REFERENCE NO AND DATE  IS MUST FOR SAVE DATA");
    if (screen.name.trimmed().isEmpty())
        return QStringLiteral("NAME IS NOT MENTIONED ");
    return std::nullopt;
}

// Changes the screen itself, and has to run before savedRows, which copies these boxes as they
// are. A title is replaced only when empty, the three other boxes also when they hold nothing but
// white space.
void fillSaveBlanks(Screen &screen)
{
    if (screen.title.isEmpty())
        screen.title = Blank;
    for (QString *box : {&screen.specimen, &screen.investigation, &screen.doctor})
        *box = blankWhenBlank(*box);
}

// Cells 1, 2 and 6 of a line give its description, value and type. Reading stops at the end line;
// an empty line before it still becomes a row, so n stays the line's place in the grid.
QList<QVariantList> savedRows(const Screen &s)
{
    const QString day = dates::toIso(dates::parseDayMonthYear(s.reportDate.trimmed()).value_or(QDate()));
    QList<QVariantList> rows;
    for (int n = 1; n <= s.lines.size(); ++n) {
        const GridLine &line = s.lines.at(n - 1);
        if (isEndLine(line[1]))
            break;
        const QString description = withoutTrailingBlanks(line[1]);
        const QString value = line[2].trimmed();
        // No column names go to rows::insert with these values, so their order has to stay that of
        // the columns of PERG_DT.
        rows << QVariantList{s.reference,
                             day,
                             s.name,
                             s.specimen,
                             s.investigation,
                             s.doctor,
                             value.isEmpty() ? Blank : value,
                             n,
                             s.testName,
                             s.listedDoctor,
                             description.isEmpty() ? Blank : description,
                             s.age,
                             s.title,
                             s.ageSex,
                             double(lineType(line[6]))};
    }
    return rows;
}

std::optional<QString> savep(Database &db, Screen &screen)
{
    if (const auto refusal = saveRefusal(screen))
        return refusal;
    fillSaveBlanks(screen);
    const QList<QVariantList> report = savedRows(screen);
    const QString day = dates::toIso(*dates::parseDayMonthYear(screen.reportDate.trimmed()));
    Transaction transaction(db, Transaction::Mode::Writing);
    // Deleting first keeps lines of a longer earlier report from staying behind: when five rows
    // become three, the old fourth and fifth go too. If the first line is the end line, nothing is
    // inserted and no row of the report remains.
    db.run(QStringLiteral("DELETE FROM PERG_DT WHERE REF_NO = ? AND PAD = ? AND REC_DT = ?"),
           {screen.reference, screen.testName, day});
    for (const QVariantList &row : report)
        rows::insert(db, QStringLiteral("PERG_DT"), row);
    transaction.commit();
    return std::nullopt;
}

std::optional<SavedReport> loadSaved(Database &db, const QString &reference, const QString &testName, const QDate &day)
{
    ensureWorkTables(db);
    const QString columns = savedColumns().join(QStringLiteral(", "));
    {
        Transaction transaction(db);
        // An earlier call may have left another day's rows here. With an invalid day the table
        // stays empty and nothing is returned.
        db.run(QStringLiteral("DELETE FROM temp_PERG_DT"));
        if (day.isValid())
            db.run(QStringLiteral("INSERT INTO temp_PERG_DT (%1) SELECT %1 FROM PERG_DT WHERE REC_DT = ?").arg(columns),
                   {dates::toIso(day)});
        transaction.commit();
    }
    const QList<QSqlRecord> rows =
        db.rows(QStringLiteral("SELECT %1 FROM temp_PERG_DT WHERE REF_NO = ? AND PAD = ? ORDER BY S_CODE").arg(columns),
                {reference, testName});
    if (rows.isEmpty())
        return std::nullopt;
    const QSqlRecord &first = rows.first();
    SavedReport saved;
    saved.title = textOf(first, "S_NAME");
    saved.name = textOf(first, "P_NAME");
    saved.age = textOf(first, "AGE");
    // A NULL becomes one blank here and for listedDoctor; the other header values stay unset.
    saved.ageSex = textOf(first, "L_AGE").value_or(Blank);
    saved.specimen = textOf(first, "SPECI");
    saved.doctor = textOf(first, "DR_NAME");
    saved.investigation = textOf(first, "INV");
    saved.listedDoctor = textOf(first, "DNMK_NAME").value_or(Blank);
    for (const QSqlRecord &row : rows)
        saved.lines << SavedReport::Line{row.value(QStringLiteral("S_CODE")).toInt(), row.value(QStringLiteral("TEST_NAME")).toString(),
                                         row.value(QStringLiteral("TEST_V")).toString()};
    return saved;
}

} // namespace general_report
