#include "reports/general/saved_general_reports.h"

#include "common/blanks.h"
#include "common/dates.h"
#include "data/database.h"
#include "data/rows.h"
#include "data/schema.h"
#include "reports/general/general_report_lines.h"
#include "reports/general/general_report_work_table.h"
#include "reports/saved/report_bill.h"

#include <QSqlRecord>

namespace general_report {

namespace {

const QString Blank = QStringLiteral(" ");
const QString Table = QStringLiteral("PERG_DT");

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

// The rows of a key: its bill's of its test.
report_owner::Rows reportRows(Database &db, const ReportKey &key)
{
    const report_owner::Rows test = rowsOfTest(key.testName);
    report_owner::Rows rows = report_owner::rowsOf(db, Table, key.owner, test);
    rows.sql += QStringLiteral(" AND ") + test.sql;
    rows.params += test.params;
    return rows;
}

std::optional<QString> textOf(const QSqlRecord &row, const char *column)
{
    const QVariant value = row.value(QLatin1String(column));
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

} // namespace

report_owner::Rows rowsOfTest(const QString &testName)
{
    return {QStringLiteral("PAD = ?"), {testName}};
}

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

QList<QVariantList> savedRows(const Screen &s, const report_owner::Owner &owner)
{
    const QDate reportDay = dates::parseDayMonthYear(s.reportDate.trimmed()).value_or(QDate());
    const QString day = dates::toIso(owner.hasBill() ? reportDay : owner.day);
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
                                 part + 1,
                                 owner.storedBillNumber()};
    }
    return rows;
}

std::optional<report_owner::TypedReport> typedReport(const Screen &screen)
{
    const std::optional<QDate> day = dates::parseDayMonthYear(screen.reportDate.trimmed());
    const std::optional<qint64> reference = report_bill::referenceNumber(screen.reference);
    if (!day || !reference)
        return std::nullopt;
    return report_owner::TypedReport{*reference,           *day,  screen.name, screen.referencesPerDay,
                                     Table,                rowsOfTest(screen.testName)};
}

std::optional<ReportKey> keyOf(Database &db, const Screen &screen)
{
    if (!dates::parseDayMonthYear(screen.reportDate.trimmed()))
        return std::nullopt;
    if (screen.owner)
        return ReportKey{*screen.owner, screen.testName};
    const std::optional<report_owner::TypedReport> typed = typedReport(screen);
    if (!typed)
        return std::nullopt;
    return ReportKey{report_owner::typedFor(db, *typed).withoutAsking(), screen.testName};
}

saved_versions::Version storedVersion(Database &db, const ReportKey &key)
{
    const report_owner::Rows rows = reportRows(db, key);
    return saved_versions::of(db, QStringLiteral("SELECT * FROM PERG_DT WHERE %1").arg(rows.sql), rows.params);
}

SaveResult savep(Database &db, Screen &screen, const saved_versions::Version &expected)
{
    if (const auto refusal = saveRefusal(screen))
        return {refusal, {}};
    const std::optional<ReportKey> found = keyOf(db, screen);
    if (!found)
        return {QStringLiteral("REFERENCE NO AND DATE  IS MUST FOR SAVE DATA"), {}};
    const ReportKey key = *found;
    fillSaveBlanks(screen);
    const QList<QVariantList> report = savedRows(screen, key.owner);
    // The writing transaction holds off every other save from the check to the commit.
    Transaction transaction(db, Transaction::Mode::Writing);
    if (std::optional<QString> refused = shown_bill::refusal(db, screen.shownBill, shown_bill::Cancelled::Allowed))
        return {std::nullopt, {false, {}, refused}};
    const saved_versions::Version stored = storedVersion(db, key);
    if (!saved_versions::mayReplace(stored, expected))
        return {std::nullopt, {false, stored}};
    const report_owner::Rows ownRows = reportRows(db, key);
    db.run(QStringLiteral("DELETE FROM PERG_DT WHERE %1").arg(ownRows.sql), ownRows.params);
    for (const QVariantList &row : report)
        rows::insert(db, Table, row);
    const saved_versions::Version now = storedVersion(db, key);
    transaction.commit();
    return {std::nullopt, {true, now}};
}

std::optional<SavedReport> loadSaved(Database &db, const ReportKey &key)
{
    ensureWorkTables(db);
    const QString columns = savedColumns().join(QStringLiteral(", "));
    {
        Transaction transaction(db);
        const report_owner::Rows ofTheBill = reportRows(db, key);
        db.run(QStringLiteral("DELETE FROM temp_PERG_DT"));
        db.run(QStringLiteral("INSERT INTO temp_PERG_DT (%1) SELECT %1 FROM PERG_DT WHERE %2").arg(columns, ofTheBill.sql),
               ofTheBill.params);
        transaction.commit();
    }
    QList<QSqlRecord> rows = db.rows(
        QStringLiteral("SELECT %1 FROM temp_PERG_DT WHERE PAD = ? ORDER BY REC_DT DESC, S_CODE, S_PART").arg(columns),
        {key.testName});
    if (rows.isEmpty())
        return std::nullopt;
    const QString latest = rows.first().value(QStringLiteral("REC_DT")).toString();
    rows.removeIf([&](const QSqlRecord &row) { return row.value(QStringLiteral("REC_DT")).toString() != latest; });
    const QSqlRecord &first = rows.first();
    SavedReport saved;
    saved.day = dates::fromIso(latest.left(10)).value_or(QDate());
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
