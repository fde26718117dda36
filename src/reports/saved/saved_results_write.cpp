#include "reports/saved/saved_results_write.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"

#include <array>

namespace saved_results_write {

namespace {

const QString Blank = QStringLiteral(" ");

const QStringList &perColumns()
{
    static const QStringList names = QStringLiteral(
        "REF_NO,REC_DT,P_NAME,speci,INV,DOCTOR,DESCRIPTION,TEST_V,GRID_ROW,PAD,DR_NAME,age,s_name,l_age,NORMAL_R,"
        "T_TYPE,T_CODE,F_TYPE,S_TYPE,TS_CODE,TEST_GROUP_CODE,TS_TYPE,USER_NAME,USER_PASS,USER_TYPE,TIME,DCARD,COL_DT,"
        "DMETHOD,BILL_NO,D_BL_YN").split(QLatin1Char(','));
    return names;
}

const QStringList &noteColumns()
{
    static const QStringList names =
        QStringLiteral("DNT1,DNT2,DNT3,DNT4,DNT5,DNT6,DNT7,DNT8,DNT9,DNT10,DREF,BILL_NO").split(QLatin1Char(','));
    return names;
}

QString insertInto(const QString &table, const QStringList &columns)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QString cell(const QString &text)
{
    return text.isEmpty() ? Blank : text;
}

QString blankWhenBlank(const QString &text)
{
    return text.trimmed().isEmpty() ? Blank : text;
}

bool isEndLine(const QString &description)
{
    const QString text = description.trimmed();
    return text == QLatin1String("END") || text == QLatin1String("End") || text == QLatin1String("end");
}

qint64 lineCodeOf(const QString &text)
{
    return text.isEmpty() ? 0 : numbers::roundHalfEven(numbers::numberOf(text));
}

// Where a report's rows stand in each table it is saved in: PER_DT's and
// DNOTE_PER's of the bill number, whatever reference and day they were saved
// under. Each is read as one value a row (saved_versions::rowSql()), and
// deleted: on a server returning those values, on SQLite plainly, by
// statements made once for each engine.
struct ReportRows
{
    QString read, deleted;
};

std::array<ReportRows, 2> statementsFor(Engine engine)
{
    std::array<ReportRows, 2> tables;
    const QString where[] = {QStringLiteral("FROM PER_DT WHERE BILL_NO = ?"),
                             QStringLiteral("FROM DNOTE_PER WHERE BILL_NO = ?")};
    const QString table[] = {QStringLiteral("PER_DT"), QStringLiteral("DNOTE_PER")};
    for (size_t t = 0; t < tables.size(); ++t) {
        const QString row = saved_versions::rowSql(engine, table[t]);
        tables[t] = {QStringLiteral("SELECT %1 %2").arg(row, where[t]),
                     engine == Engine::Sqlite ? QStringLiteral("DELETE %1").arg(where[t])
                                              : QStringLiteral("DELETE %1 RETURNING %2").arg(where[t], row)};
    }
    return tables;
}

const std::array<ReportRows, 2> &reportRows(Engine engine)
{
    static const std::array<ReportRows, 2> sqlite = statementsFor(Engine::Sqlite);
    static const std::array<ReportRows, 2> postgres = statementsFor(Engine::Postgres);
    return engine == Engine::Sqlite ? sqlite : postgres;
}

// The values each statement of reportRows() binds.
std::array<QVariantList, 2> reportKeys(qint64 billNumber)
{
    return {QVariantList{billNumber}, QVariantList{billNumber}};
}

// The version of the rows `statement` gives, a value each.
saved_versions::Version versionOf(Database &db, const QString &statement, const QVariantList &key)
{
    QList<QByteArray> rows;
    db.eachRow(statement, key, [&](const Database::Row &row) { rows << saved_versions::rowRead(row.value(0)); });
    return saved_versions::ofRows(rows);
}

// The version of a report's rows in one table, which are deleted: on a
// server read as they are deleted; on SQLite, where a delete returning its
// rows costs more than a read and a delete, read and then deleted.
saved_versions::Version versionDeleted(Database &db, const ReportRows &rows, const QVariantList &key)
{
    if (db.engine() != Engine::Sqlite)
        return versionOf(db, rows.deleted, key);
    const saved_versions::Version version = versionOf(db, rows.read, key);
    db.run(rows.deleted, key);
    return version;
}

class Builder
{
public:
    explicit Builder(const Report &report) : m_report(report) {}

    Built run(const QList<GridLine> &lines)
    {
        for (int row = 1; row <= lines.size(); ++row) {
            const GridLine &line = lines.at(row - 1);
            if (isEndLine(line[1])) {
                m_built.notes = notesRow();
                break;
            }
            take(line, row);
        }
        return m_built;
    }

private:
    void take(const GridLine &line, int row)
    {
        const QString kind = cell(line[7]).trimmed();
        const QString value = cell(line[3]);
        if (kind == QLatin1String("Y") || kind == QLatin1String("y")) {
            m_pending = Pending{cell(line[1]), row};
            return;
        }
        if (kind.startsWith(QLatin1Char('N')) || kind.startsWith(QLatin1Char('n'))) {
            if (value == Blank)
                return;
            if (m_pending) {
                QVariantList heading = resultRow(line, row);
                heading[6] = m_pending->description;
                heading[7] = Blank;
                heading[8] = m_pending->row;
                heading[16] = lineCodeOf(line[10]) - 1;
                m_built.rows.append(heading);
                m_pending.reset();
            }
            m_built.rows.append(resultRow(line, row));
            return;
        }
        if ((kind.isEmpty() || numbers::numberOf(kind) == 0) && value != Blank)
            m_built.rows.append(resultRow(line, row));
    }

    QVariantList resultRow(const GridLine &line, int row) const
    {
        const Report &r = m_report;
        return {
            r.reference, dates::toIso(r.day), r.name, blankWhenBlank(r.specimen), r.investigation,
            blankWhenBlank(r.doctor), cell(line[1]), cell(line[3]), row, r.testName, r.listedDoctor,
            blankWhenBlank(r.age), r.title, r.ageSex, cell(line[4]), cell(line[5]), lineCodeOf(line[10]),
            cell(line[6]), cell(line[7]), cell(line[8]), cell(line[9]), cell(line[11]), r.user, QString(), r.userType,
            r.time, blankWhenBlank(r.card), r.reportingDate, cell(line[2]), r.billNumber,
            numbers::numberOf(line[13]) == 1 ? 1 : 0,
        };
    }

    QVariantList notesRow() const
    {
        QVariantList row;
        for (size_t k = 1; k <= 10; ++k)
            row << blankWhenBlank(m_report.notes[k]);
        row << QString::number(m_report.reference) << m_report.billNumber;
        return row;
    }

    struct Pending
    {
        QString description;
        int row = 0;
    };

    const Report &m_report;
    Built m_built;
    std::optional<Pending> m_pending;
};

} // namespace

Built build(const Report &report, const QList<GridLine> &lines)
{
    return Builder(report).run(lines);
}

saved_versions::Version storedVersion(Database &db, qint64 billNumber)
{
    const std::array<QVariantList, 2> keys = reportKeys(billNumber);
    saved_versions::Version version;
    for (size_t t = 0; t < keys.size(); ++t)
        version += versionOf(db, reportRows(db.engine())[t].read, keys[t]);
    return version;
}

saved_versions::Outcome replace(Database &db, const Report &report, const Built &built,
                                const saved_versions::Version &expected)
{
    // The writing transaction holds off every other save from the check to the
    // commit. The earlier rows are read as they are deleted, each as the one
    // value the database makes of it: when they are not the report expected,
    // the rollback puts them back.
    Transaction transaction(db, Transaction::Mode::Writing);
    if (std::optional<QString> refused = shown_bill::refusal(db, report.shownBill, shown_bill::Cancelled::Refused))
        return {false, {}, refused};
    const std::array<QVariantList, 2> keys = reportKeys(report.billNumber);
    saved_versions::Version found;
    for (size_t t = 0; t < keys.size(); ++t)
        found += versionDeleted(db, reportRows(db.engine())[t], keys[t]);
    if (!saved_versions::mayReplace(found, expected))
        return {false, found};
    static const QString insertRow = insertInto(QStringLiteral("PER_DT"), perColumns());
    static const QString insertNotes = insertInto(QStringLiteral("DNOTE_PER"), noteColumns());
    for (const QVariantList &row : built.rows)
        db.run(insertRow, row);
    if (built.notes)
        db.run(insertNotes, *built.notes);
    // What was written, read back as it is stored: on a server the version
    // names this transaction, known only once it has written.
    saved_versions::Version stored = storedVersion(db, report.billNumber);
    transaction.commit();
    return {true, stored};
}

} // namespace saved_results_write
