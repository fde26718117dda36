#include "reports/saved/saved_results_write.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"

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

saved_versions::Version storedVersion(Database &db, qint64 reference, qint64 billNumber)
{
    return saved_versions::of(db, QStringLiteral("SELECT * FROM PER_DT WHERE REF_NO = ? AND BILL_NO = ?"),
                              {reference, billNumber})
           + saved_versions::of(db, QStringLiteral("SELECT * FROM DNOTE_PER WHERE DREF = ? AND BILL_NO = ?"),
                                {QString::number(reference), billNumber});
}

saved_versions::Outcome replace(Database &db, const Report &report, const Built &built,
                                const saved_versions::Version &expected)
{
    // The writing transaction holds off every other save from the check to the commit.
    Transaction transaction(db, Transaction::Mode::Writing);
    const saved_versions::Version found = storedVersion(db, report.reference, report.billNumber);
    if (!saved_versions::mayReplace(found, expected))
        return {false, found};
    db.run(QStringLiteral("DELETE FROM PER_DT WHERE REF_NO = ? AND BILL_NO = ?"), {report.reference, report.billNumber});
    db.run(QStringLiteral("DELETE FROM DNOTE_PER WHERE DREF = ? AND BILL_NO = ?"),
           {QString::number(report.reference), report.billNumber});
    for (const QVariantList &row : built.rows)
        db.run(insertInto(QStringLiteral("PER_DT"), perColumns()), row);
    if (built.notes)
        db.run(insertInto(QStringLiteral("DNOTE_PER"), noteColumns()), *built.notes);
    const saved_versions::Version stored = storedVersion(db, report.reference, report.billNumber);
    transaction.commit();
    return {true, stored};
}

} // namespace saved_results_write
