/*
 * Turns the lines of a blood-picture report into print rows and passes them through the table
 * TEMP_DT. rows composes and splits the texts, write replaces the whole content of the table with
 * them, and printRows reads them back. A print shows the report of the last write, so write has to
 * come first.
 */
#include "reports/descriptive/blood_picture_save.h"

#include "common/blanks.h"
#include "common/text_pieces.h"
#include "data/database.h"
#include "output/layouts/report_rows.h"
#include "reports/saved/saved_lines.h"
#include "reports/saved/report_work_tables.h"

namespace blood_picture_save {

QString composedLine(const Line &line)
{
    return line.description.trimmed() + QString(4, QLatin1Char(' ')) + line.value.trimmed()
           + QString(4, QLatin1Char(' ')) + line.unit.trimmed() + QString(51, QLatin1Char(' '))
           + blanks::withoutLeading(line.normalValue);
}

QList<Row> rows(const QList<Line> &lines)
{
    QList<saved_lines::Line> read;
    QList<qint64> numbers; // at each line: 1 and the described lines up to it
    qint64 number = 1;
    for (const Line &line : lines) {
        // The count goes up before it is noted, so the first described line has number 2. Lines
        // that are described, undescribed and described get 2, 2 and 3.
        if (saved_lines::blankWhenEmpty(line.description) != QLatin1String(" "))
            ++number;
        numbers << number;
        read << saved_lines::Line{line.description, line.value, line.flag};
    }
    QList<Row> written;
    // The walk reports a line by its index in read, which has one entry per report line, so the
    // same index fits lines and numbers.
    saved_lines::walk(read, [&](saved_lines::Written kind, int line, const QString &description) {
        const bool heading = kind == saved_lines::Written::Heading;
        const QString text = heading ? description : composedLine(lines.at(line));
        for (const QString &piece : text_pieces::split(text, Database::TextLimit, text_pieces::AtBlank::Dropped))
            written << Row{description, piece, numbers.at(line)};
    });
    return written;
}

void write(Database &db, const QString &specimen, const QList<Row> &rows)
{
    report_work_tables::ensure(db);
    Transaction change(db);
    db.run(QStringLiteral("DELETE FROM TEMP_DT"));
    // SL runs on over all the rows instead of starting again at each number, and so keeps the
    // pieces of a split text in order where S_CODE is the same.
    qint64 order = 0;
    for (const Row &row : rows)
        db.run(QStringLiteral("INSERT INTO TEMP_DT (D_SPECI, DESCRIPTION, TEST_V, S_CODE, SL) VALUES (?, ?, ?, ?, ?)"),
               {specimen, row.description, row.text, row.number, ++order});
    change.commit();
}

ReportRows printRows(Database &db)
{
    report_work_tables::ensure(db);
    return ReportRows::fromRecords(db.rows(QStringLiteral("SELECT TEST_V FROM TEMP_DT ORDER BY S_CODE, SL")));
}

} // namespace blood_picture_save
