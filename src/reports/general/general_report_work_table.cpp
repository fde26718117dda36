/*
 * Turns the report window into rows of the temporary table TEMPG_DT, from which the print reads.
 * SAVE first fills empty boxes in the screen itself, then has RowBuilder make the rows in memory,
 * and only then replaces the table's content. A row is a plain list of values tied to the columns
 * by position alone, so workTableColumns and RowBuilder::append must keep the same order. S_CODE
 * holds the grid line and SL the running row number, and the print order rests on the two
 * together.
 */
#include "reports/general/general_report_work_table.h"

#include "common/blanks.h"
#include "common/numbers.h"
#include "common/text_pieces.h"
#include "data/database.h"
#include "data/schema.h"
#include "reports/general/general_report_lines.h"

namespace general_report {

namespace {

const QString Blank = QStringLiteral(" ");

// The columns compared or ordered as numbers; all others are text.
bool isNumber(const QString &column)
{
    static const QStringList numbers{QStringLiteral("S_CODE"), QStringLiteral("SL"), QStringLiteral("D_HEAD"),
                                     QStringLiteral("D_BL_YN")};
    return numbers.contains(column);
}

QString createWorkTable()
{
    QStringList parts;
    for (const QString &column : workTableColumns())
        parts << column + (isNumber(column) ? QStringLiteral(" BIGINT") : QStringLiteral(" TEXT"));
    return QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS TEMPG_DT (%1)").arg(parts.join(QStringLiteral(", ")));
}

// The day copy of the saved reports has the columns of PERG_DT.
QString createDayCopy(const Database &db)
{
    QStringList parts;
    for (const schema::Column &column : schema::find(QStringLiteral("PERG_DT"))->columns)
        parts << column.name + QLatin1Char(' ') + schema::sqlType(db, column.type);
    return QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS temp_PERG_DT (%1)").arg(parts.join(QStringLiteral(", ")));
}

QString blankWhenEmpty(const QString &text)
{
    return text.isEmpty() ? Blank : text;
}

// A value with its unit (grid column 5); empty when there is no value.
QString valueText(const GridLine &line)
{
    const QString value = line[2].trimmed();
    return value.isEmpty() ? QString() : value + Blank + line[5].trimmed();
}

// Pieces the print joins again into one text (general_report::printRows).
QStringList printedPieces(const QString &text)
{
    return text_pieces::split(text, Database::TextLimit, text_pieces::AtBlank::Kept);
}

class RowBuilder
{
public:
    // Only references are kept, so screen and letterhead must outlive the builder. Rows gather in
    // m_rows without being cleared, so a builder serves one run.
    RowBuilder(const Screen &screen, const Letterhead &letterhead) : m_screen(screen), m_letterhead(letterhead) {}

    QList<QVariantList> run()
    {
        // The heading shares S_CODE 1 with the first grid line; being appended first it gets SL 1,
        // which keeps it on top.
        append(m_screen.heading, Blank, 1, Blank, true, Blank);
        for (int n = 1; n <= m_screen.lines.size(); ++n) {
            const GridLine &line = m_screen.lines.at(n - 1);
            if (isEndLine(line[1])) {
                if (m_letterhead.endOfReport > 0)
                    append(Blank, EndOfReportText, n, Blank, true, Blank);
                // Only the rows listed in m_lineRows get D_BL_YN 1, at index 16; the heading and
                // end-of-report rows keep Null. A grid without an end marker never comes here, so
                // its line rows stay Null too.
                for (qsizetype row : m_lineRows)
                    m_rows[row][16] = 1;
                break;
            }
            // A text longer than a field holds goes on in the rows under it.
            const QStringList descriptions = printedPieces(blankWhenEmpty(blanks::withoutTrailing(line[1])));
            const QStringList values = printedPieces(valueText(line));
            // The longer list decides the number of rows. With a description in three pieces and a
            // value in one, three rows share the S_CODE, and the second and third have an empty
            // value and a blank n_v.
            for (qsizetype part = 0; part < qMax(descriptions.size(), values.size()); ++part) {
                m_lineRows << m_rows.size();
                append(descriptions.value(part, Blank), values.value(part), n,
                       part == 0 ? blankWhenEmpty(line[3]) : Blank, false, numbers::singleText(lineType(line[6])));
            }
        }
        return m_rows;
    }

private:
    void append(const QString &description, const QString &value, int line, const QString &normal, bool heading,
                const QString &type)
    {
        const Screen &s = m_screen;
        const Letterhead &l = m_letterhead;
        // These 19 values fill D_SPECI to D_INVESTI, indexes 0 to 18. Taking SL from the size of
        // m_rows before the row is added makes it start at 1 and run without gaps.
        QVariantList row{s.specimen, description, value, line, normal, Blank,
                         s.title.trimmed() + Blank + s.name.trimmed(), s.age.trimmed() + Blank + s.ageSex.trimmed(),
                         m_rows.size() + 1, s.receivingDate, Blank, Blank, s.reference, Blank, heading ? 1 : 0, type,
                         QVariant(), s.reportDate, s.investigation};
        // Four signatures, the doctor, three footers and six company lines bring the row from 19
        // to 33 values, so the array sizes in Letterhead are part of the column layout.
        for (const QString &text : l.signatures)
            row << text;
        row << s.doctor;
        for (const QString &text : l.footers)
            row << text;
        for (const QString &text : l.company)
            row << text;
        m_rows << row;
    }

    const Screen &m_screen;
    const Letterhead &m_letterhead;
    QList<QVariantList> m_rows;
    QList<qsizetype> m_lineRows;
};

} // namespace

const QStringList &workTableColumns()
{
    static const QStringList names = QStringLiteral(
        "D_SPECI,TEST_NAME,TEST_V,S_CODE,n_v,D_SPARE1,D_P_NAME,D_AGE,SL,D_REC_DT,D_SPARE2,D_SPARE3,DREF,D_SPARE4,"
        "D_HEAD,S_TYPE,D_BL_YN,D_RPT_DT,D_INVESTI,D_SIG1,D_SIG2,D_SIG3,D_LAB_INCH,D_REF_DR,D_FT1,D_FT2,D_FT3,"
        "D_HD1,D_HD2,D_HD3,D_HD4,D_HD5,D_HD6").split(QLatin1Char(','));
    return names;
}

void ensureWorkTables(Database &db)
{
    db.exec(createWorkTable());
    db.exec(createDayCopy(db));
}

void fillWorkTableBlanks(Screen &screen)
{
    if (screen.title.isEmpty())
        screen.title = Blank;
    if (screen.ageSex.isEmpty())
        screen.ageSex = Blank;
    if (screen.receivingDate.isEmpty())
        screen.receivingDate = QStringLiteral("  ");
}

QList<QVariantList> workTableRows(const Screen &screen, const Letterhead &letterhead)
{
    return RowBuilder(screen, letterhead).run();
}

void writeWorkTable(Database &db, const QList<QVariantList> &rows)
{
    ensureWorkTables(db);
    QStringList marks;
    for (qsizetype i = 0; i < workTableColumns().size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO TEMPG_DT (%1) VALUES (%2)")
                               .arg(workTableColumns().join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    Transaction transaction(db);
    db.run(QStringLiteral("DELETE FROM TEMPG_DT"));
    for (const QVariantList &row : rows)
        db.run(insert, row);
    transaction.commit();
}

void SAVE(Database &db, Screen &screen, const Letterhead &letterhead)
{
    // Must come before workTableRows, which copies the boxes into each row. The filled boxes stay
    // filled even when the write then throws.
    fillWorkTableBlanks(screen);
    writeWorkTable(db, workTableRows(screen, letterhead));
}

QString workTableInPrintOrder()
{
    return QStringLiteral("SELECT * FROM TEMPG_DT ORDER BY S_CODE, SL");
}

} // namespace general_report
