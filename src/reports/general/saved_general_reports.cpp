#include "reports/general/saved_general_reports.h"

#include "common/blanks.h"
#include "common/dates.h"
#include "data/database.h"
#include "data/rows.h"
#include "data/schema.h"
#include "reports/general/general_report_lines.h"
#include "reports/general/general_report_work_table.h"
#include "reports/saved/report_days.h"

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

std::optional<QString> textOf(const QSqlRecord &row, const char *column)
{
    const QVariant value = row.value(QLatin1String(column));
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

} // namespace

std::optional<QString> saveRefusal(const Screen &screen)
{
    if (screen.reference.trimmed().isEmpty() || !dates::parseDayMonthYear(screen.reportDate.trimmed()))
        return QStringLiteral("REFERENCE NO AND DATE  IS MUST FOR SAVE DATA");
    if (screen.name.trimmed().isEmpty())
        return QStringLiteral("NAME IS NOT MENTIONED ");
    return std::nullopt;
}

void fillSaveBlanks(Screen &screen)
{
    if (screen.title.isEmpty())
        screen.title = Blank;
    for (QString *box : {&screen.specimen, &screen.investigation, &screen.doctor})
        *box = blankWhenBlank(*box);
}

QList<QVariantList> savedRows(const Screen &s)
{
    const QString day = dates::toIso(dates::parseDayMonthYear(s.reportDate.trimmed()).value_or(QDate()));
    QList<QVariantList> rows;
    for (int n = 1; n <= s.lines.size(); ++n) {
        const GridLine &line = s.lines.at(n - 1);
        if (isEndLine(line[1]))
            break;
        const QStringList descriptions = lineParts(blanks::withoutTrailing(line[1]));
        const QStringList values = lineParts(line[2].trimmed());
        for (qsizetype part = 0; part < qMax(descriptions.size(), values.size()); ++part)
            rows << QVariantList{s.reference,
                                 day,
                                 s.name,
                                 s.specimen,
                                 s.investigation,
                                 s.doctor,
                                 values.value(part, Blank),
                                 n,
                                 s.testName,
                                 s.listedDoctor,
                                 descriptions.value(part, Blank),
                                 s.age,
                                 s.title,
                                 s.ageSex,
                                 double(lineType(line[6])),
                                 part + 1};
    }
    return rows;
}

std::optional<ReportKey> keyOf(const Screen &screen)
{
    const std::optional<QDate> day = dates::parseDayMonthYear(screen.reportDate.trimmed());
    if (!day)
        return std::nullopt;
    return ReportKey{screen.reference, screen.testName, *day};
}

saved_versions::Version storedVersion(Database &db, const ReportKey &key)
{
    return saved_versions::of(db, QStringLiteral("SELECT * FROM PERG_DT WHERE REF_NO = ? AND PAD = ? AND REC_DT = ?"),
                              {key.reference, key.testName, dates::toIso(key.day)});
}

SaveResult savep(Database &db, Screen &screen, const saved_versions::Version &expected)
{
    if (const auto refusal = saveRefusal(screen))
        return {refusal, {}};
    fillSaveBlanks(screen);
    const QList<QVariantList> report = savedRows(screen);
    const ReportKey key = *keyOf(screen);
    // The writing transaction holds off every other save from the check to the commit.
    Transaction transaction(db, Transaction::Mode::Writing);
    if (std::optional<QString> refused = shown_bill::refusal(db, screen.shownBill, shown_bill::Cancelled::Allowed))
        return {std::nullopt, {false, {}, refused}};
    const saved_versions::Version found = storedVersion(db, key);
    if (!saved_versions::mayReplace(found, expected))
        return {std::nullopt, {false, found}};
    db.run(QStringLiteral("DELETE FROM PERG_DT WHERE REF_NO = ? AND PAD = ? AND REC_DT = ?"),
           {key.reference, key.testName, dates::toIso(key.day)});
    for (const QVariantList &row : report)
        rows::insert(db, QStringLiteral("PERG_DT"), row);
    const saved_versions::Version stored = storedVersion(db, key);
    transaction.commit();
    return {std::nullopt, {true, stored}};
}

std::optional<QDate> savedDayToShow(Database &db, const QString &reference, const QString &testName,
                                    const QDate &reportDay, const report_days::Days &billDays)
{
    if (billDays.holds(reportDay)
        && db.firstRow(QStringLiteral("SELECT 1 FROM PERG_DT WHERE REF_NO = ? AND PAD = ? AND REC_DT = ?"),
                       {reference, testName, dates::toIso(reportDay)}))
        return reportDay;
    return report_days::latestSaved(db, QStringLiteral("PERG_DT"), QStringLiteral("REF_NO = ? AND PAD = ?"),
                                    {reference, testName}, billDays);
}

std::optional<SavedReport> loadSaved(Database &db, const QString &reference, const QString &testName, const QDate &day)
{
    ensureWorkTables(db);
    const QString columns = savedColumns().join(QStringLiteral(", "));
    {
        Transaction transaction(db);
        db.run(QStringLiteral("DELETE FROM temp_PERG_DT"));
        if (day.isValid())
            db.run(QStringLiteral("INSERT INTO temp_PERG_DT (%1) SELECT %1 FROM PERG_DT WHERE REC_DT = ?").arg(columns),
                   {dates::toIso(day)});
        transaction.commit();
    }
    const QList<QSqlRecord> rows = db.rows(
        QStringLiteral("SELECT %1 FROM temp_PERG_DT WHERE REF_NO = ? AND PAD = ? ORDER BY S_CODE, S_PART").arg(columns),
        {reference, testName});
    if (rows.isEmpty())
        return std::nullopt;
    const QSqlRecord &first = rows.first();
    SavedReport saved;
    saved.title = textOf(first, "S_NAME");
    saved.name = textOf(first, "P_NAME");
    saved.age = textOf(first, "AGE");
    saved.ageSex = textOf(first, "L_AGE").value_or(Blank);
    saved.specimen = textOf(first, "SPECI");
    saved.doctor = textOf(first, "DR_NAME");
    saved.investigation = textOf(first, "INV");
    saved.listedDoctor = textOf(first, "DNMK_NAME").value_or(Blank);
    // The rows of one line, in order, make it whole again.
    for (qsizetype k = 0; k < rows.size();) {
        const int line = rows.at(k).value(QStringLiteral("S_CODE")).toInt();
        QStringList descriptions, values;
        for (; k < rows.size() && rows.at(k).value(QStringLiteral("S_CODE")).toInt() == line; ++k) {
            descriptions << rows.at(k).value(QStringLiteral("TEST_NAME")).toString();
            values << rows.at(k).value(QStringLiteral("TEST_V")).toString();
        }
        saved.lines << SavedReport::Line{line, lineText(descriptions, false), lineText(values, true)};
    }
    return saved;
}

} // namespace general_report
