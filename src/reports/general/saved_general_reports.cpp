/*
 * Stores the general report on screen as rows of PERG_DT and reads a stored one back. Saving runs
 * in savep: checks on the screen, blanks filled in, then one writing transaction in which
 * held_reports::store settles number and bill and calls back for the rows that savedRows makes.
 * Loading copies the rows of one number into temp_PERG_DT and rebuilds header and lines from that
 * copy. Both directions rest on the pair S_CODE and S_PART, the grid line and the part within it,
 * by which a long text is cut up and joined again.
 */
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
QStringList savedColumns()
{
    QStringList names;
    for (const schema::Column &column : schema::find(Table)->columns)
        names << column.name;
    return names;
}

QString blankWhenBlank(const QString &text)
{
    return text.trimmed().isEmpty() ? Blank : text;
}

std::optional<QString> textOf(const QSqlRecord &row, const char *column)
{
    // Null and an empty text stay apart here: only Null becomes nothing, so value_or(Blank) in
    // loadSaved does not replace a stored empty text.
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
    // Any reference that is not blank passes here; typedReport is stricter and needs one that
    // referenceNumber can read.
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

QList<QVariantList> savedRows(const Screen &s, qint64 number, const QVariant &billNumber, const QVariant &untiedFrom)
{
    const QString day = dates::toIso(dates::parseDayMonthYear(s.reportDate.trimmed()).value_or(QDate()));
    QList<QVariantList> rows;
    for (int n = 1; n <= s.lines.size(); ++n) {
        const GridLine &line = s.lines.at(n - 1);
        if (isEndLine(line[1]))
            break;
        const QStringList descriptions = lineParts(blanks::withoutTrailing(line[1]));
        const QStringList values = lineParts(line[2].trimmed());
        // A description in three parts beside a value in one gives three rows with the same n,
        // numbered 1 to 3 by part + 1, with a blank as value in the last two. The 19 values go in
        // by position, in the column order of PERG_DT.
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
                                 billNumber,
                                 number,
                                 untiedFrom};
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

std::optional<report_owner::Owner> ownerOf(Database &db, const Screen &screen)
{
    // The date is checked before the shown owner, so even a screen with an owner gets nothing
    // while its date cannot be read.
    if (!dates::parseDayMonthYear(screen.reportDate.trimmed()))
        return std::nullopt;
    if (screen.owner)
        return screen.owner;
    const std::optional<report_owner::TypedReport> typed = typedReport(screen);
    if (!typed)
        return std::nullopt;
    return report_owner::typedFor(db, *typed).withoutAsking();
}

SaveResult savep(Database &db, Screen &screen, const held_reports::Target &target)
{
    // Comes before fillSaveBlanks, so a save refused here leaves the boxes as typed.
    if (const auto refusal = saveRefusal(screen))
        return {refusal, {}};
    fillSaveBlanks(screen);
    // The writing transaction holds off every other save from the check to the commit.
    Transaction transaction(db, Transaction::Mode::Writing);
    if (std::optional<QString> refused = shown_bill::refusal(db, screen.shownBill, shown_bill::Cancelled::Allowed)) {
        SaveResult result;
        result.outcome.refusal = refused;
        return result;
    }
    // The rows are built inside the callback because their number and bills are known only once
    // store has settled them.
    const held_reports::Outcome outcome =
        held_reports::store(db, Table, target, [&](qint64 number, const QVariant &bill, const QVariant &untiedFrom) {
            for (const QVariantList &row : savedRows(screen, number, bill, untiedFrom))
                rows::insert(db, Table, row);
        });
    if (outcome.stored)
        transaction.commit();
    return {std::nullopt, outcome};
}

std::optional<SavedReport> loadSaved(Database &db, qint64 number)
{
    // The copy is a temporary table that may not exist yet on this connection, so it is created
    // before the delete below.
    ensureWorkTables(db);
    const QString columns = savedColumns().join(QStringLiteral(", "));
    {
        Transaction transaction(db);
        db.run(QStringLiteral("DELETE FROM temp_PERG_DT"));
        // One arg fills both places of %1, so target and source columns are the same list in the
        // same order.
        db.run(QStringLiteral("INSERT INTO temp_PERG_DT (%1) SELECT %1 FROM PERG_DT WHERE REPORT_NO = ?").arg(columns),
               {number});
        transaction.commit();
    }
    const QList<QSqlRecord> rows =
        db.rows(QStringLiteral("SELECT %1 FROM temp_PERG_DT ORDER BY S_CODE, S_PART").arg(columns));
    if (rows.isEmpty())
        return std::nullopt;
    // Each row repeats the header, so the first one is enough.
    const QSqlRecord &first = rows.first();
    SavedReport saved;
    // Ten characters hold the yyyy-MM-dd part; a time after it is cut off. Text that cannot be
    // read gives an invalid QDate.
    saved.day = dates::fromIso(first.value(QStringLiteral("REC_DT")).toString().left(10)).value_or(QDate());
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
