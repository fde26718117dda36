/*
 * Turns the lines of a result grid into the rows of TEMP_DT and stores them. build() hands the
 * header and the lines to a Builder, which reads each line into Cells, decides by its kind whether
 * it gives a row, and holds a sub-heading back until a result with a value follows. The rows stay
 * in memory until write() replaces the table's content with them. applyGroups() changes the stored
 * rows, so it has to run after write(), which would wipe its stamps. Values in a row are addressed
 * by position, in the order of report_work_tables::columns().
 */
#include "reports/saved/report_work_save.h"

#include "common/blanks.h"
#include "common/numbers.h"
#include "data/database.h"
#include "reports/saved/report_work_tables.h"

#include <QSqlRecord>
#include <optional>

namespace report_work_save {

namespace {

const QString Blank = QStringLiteral(" ");
const QString FiveBlanks = QStringLiteral("     ");

QString blankWhenEmpty(const QString &text)
{
    return text.isEmpty() ? Blank : text;
}

// Only these three spellings close the report; "eND" or "END OF TEST" is an ordinary description.
bool isEndLine(const QString &description)
{
    const QString text = description.trimmed();
    return text == QLatin1String("END") || text == QLatin1String("End") || text == QLatin1String("end");
}

// A description that begins with a number of 1 or more, and is not just
// that number, is indented (1ST HOUR; not 10, 0.5 ML or HAEMOGLOBIN).
QString describe(const QString &cell, int indent)
{
    if (cell.isEmpty() || cell == Blank)
        return Blank;
    const double leading = numbers::numberOf(cell);
    const QString trimmed = cell.trimmed();
    // With an indent of 3, "1ST HOUR" reads as 1, differs from the text "1" and gets three blanks
    // in front; "10" equals its own number text and is returned as it stands. A negative indent
    // counts as 0.
    if (leading >= 1 && trimmed != numbers::numberText(leading))
        return QString(qMax(0, indent), QLatin1Char(' ')) + trimmed;
    return cell;
}

// The value a result row prints: with its unit when D_VL_UN is on, except
// for the words that stand alone.
QString resultValue(const QString &cell, const QString &unit, int valueWithUnit)
{
    QString value = blankWhenEmpty(cell);
    // A "$" prints as no value, yet its line still gives a row, because take() tests the cell
    // before this replacement.
    if (value.trimmed() == QLatin1String("$"))
        value = Blank;
    value = blanks::withoutTrailing(value);
    if (valueWithUnit < 1)
        return value;
    static const QStringList alone{QStringLiteral("ABSENT"), QStringLiteral("Absent"), QStringLiteral("NIL"),
                                   QStringLiteral("NILL"),   QStringLiteral("NOT PRESENT"), QStringLiteral("Not Present")};
    if (alone.contains(value))
        return value;
    // "12" with the unit "mg" gives "12 mg". The five blanks that stand for an empty unit are cut
    // off, which leaves "12" and one blank.
    return value + Blank + blanks::withoutTrailing(unit);
}

// An empty or negative cell gives 0; a half goes to the even neighbour, so 2.5 gives 2.
qint64 groupCodeOf(const QString &cell)
{
    if (cell.isEmpty())
        return 0;
    const qint64 code = numbers::roundHalfEven(numbers::numberOf(cell));
    return code < 0 ? 0 : code;
}

// One grid line read by the cell rules.
struct Cells
{
    QString description, method, value, normalRange, unit, kind, testCode;
    qint64 groupCode = 0;
    int mark = 0;
};

Cells read(const GridLine &line, int indent)
{
    Cells c;
    c.description = describe(line[1], indent);
    c.method = blankWhenEmpty(line[2]);
    c.value = blankWhenEmpty(line[3]);
    c.normalRange = blankWhenEmpty(line[4]);
    c.unit = line[6].isEmpty() ? FiveBlanks : line[6];
    c.kind = blankWhenEmpty(line[7]);
    c.testCode = line[8].trimmed();
    c.groupCode = groupCodeOf(line[9]);
    c.mark = numbers::numberOf(line[13]) == 1 ? 1 : 0;
    return c;
}

// Good for one run: the rows and the serial gather in the members and are not reset. The header is
// held by reference and must outlive the builder.
class Builder
{
public:
    explicit Builder(const Header &header) : m_header(header)
    {
        m_built.reference = referenceOf(header);
        m_built.patientName = header.title.trimmed() + Blank + header.name.trimmed();
        m_built.patientAge = header.age.trimmed() + Blank + header.ageUnit.trimmed();
    }

    Built run(const QList<GridLine> &lines)
    {
        for (const GridLine &line : lines) {
            if (isEndLine(line[1])) {
                m_built.endMet = true;
                // Marks are set only when a closing line is met; if the lines run out without one,
                // the rows keep the marks they were read with.
                markHeadings();
                break;
            }
            take(line);
        }
        return m_built;
    }

private:
    void take(const GridLine &line)
    {
        const Cells c = read(line, m_header.indent);
        const QString kind = c.kind.trimmed();
        if (kind == QLatin1String("Y") || kind == QLatin1String("y") || kind == QLatin1String("Y*")) {
            // A later sub-heading replaces one still waiting, so a section without results leaves
            // no title in the report.
            m_pending = Pending{c.description, c.kind};
            return;
        }
        if (kind == QLatin1String("sp") || kind == QLatin1String("SP") || kind == QLatin1String("#")) {
            // These rows need no value, and they discard a waiting sub-heading, which then does
            // not appear above results further down.
            QVariantList row = common(c);
            row[5] = Blank;
            append(row);
            m_pending.reset();
            return;
        }
        if (kind.startsWith(QLatin1Char('N')) || kind.startsWith(QLatin1Char('n'))) {
            // Leaving before m_pending is touched keeps the sub-heading waiting for the next line
            // that has a value.
            if (blanks::withoutTrailing(c.value).isEmpty())
                return;
            if (m_pending) {
                // The heading starts as a copy of the result line's row, so it carries the same
                // test code and group code and is selected and sorted together with that result.
                QVariantList heading = common(c);
                heading[1] = m_pending->description;
                heading[2] = Blank;
                heading[4] = Blank;
                heading[5] = Blank;
                heading[16] = m_pending->kind;
                append(heading);
                m_pending.reset();
            }
            append(result(c));
            return;
        }
        const QString leading = blanks::withoutLeading(c.kind);
        if (!leading.isEmpty() && numbers::numberOf(leading) != 0)
            return;
        if (line[3].isEmpty() || line[3] == Blank)
            return;
        // A line of a remaining kind does not bring out a waiting sub-heading; that stays for a
        // later N line.
        append(result(c));
    }

    QVariantList result(const Cells &c) const
    {
        QVariantList row = common(c);
        row[2] = resultValue(c.value, c.unit, m_header.valueWithUnit);
        return row;
    }

    // A row of the line's own texts (the value as read) and the header; the
    // serial is set by append().
    QVariantList common(const Cells &c) const
    {
        const Header &h = m_header;
        const QString card = h.card.trimmed().isEmpty() ? Blank : h.card;
        const QString mobile = h.mobile.trimmed().isEmpty() ? Blank : h.mobile;
        // The order must match report_work_tables::columns(), and the index writes in this class
        // depend on it too. Positions 3 and 8 hold 0 until append() numbers the row. The group
        // code stands twice: at 14 as the code, at 35 as a provisional print order until
        // applyGroups() sets the real one.
        QVariantList row{
            h.specimen, c.description, c.value, 0, c.normalRange, c.unit, m_built.patientName, m_built.patientAge, 0,
            card, h.collectionDate, c.method, c.testCode, m_built.reference, c.groupCode, c.mark, c.kind, QString(),
            h.reportingDate, h.investigation, h.signatures[0], h.signatures[1], h.signatures[2], h.signatures[3],
            h.doctor, h.footers[0], h.footers[1], h.footers[2], blanks::withoutLeading(h.letterHead[0]),
            h.letterHead[1], h.letterHead[2], h.letterHead[3], h.letterHead[4], h.letterHead[5], Blank, c.groupCode,
            mobile,
        };
        return row;
    }

    void append(QVariantList row)
    {
        // Numbers start at 1 and follow the order of appending, so a heading numbered 4 sorts just
        // above its result numbered 5 within their group.
        ++m_serial;
        row[3] = m_serial;
        row[8] = m_serial;
        m_built.rows.append(row);
    }

    // At the closing line, sub-heading and heading rows print in bold.
    void markHeadings()
    {
        for (QVariantList &row : m_built.rows) {
            // The kind is compared as stored, untrimmed, so rows of kind "Y*" or "#" keep the mark
            // they had.
            const QString kind = row[16].toString().toUpper();
            if (kind == QLatin1String("Y") || kind == QLatin1String("SP"))
                row[15] = 1;
        }
    }

    struct Pending
    {
        QString description;
        QString kind;
    };

    const Header &m_header;
    Built m_built;
    std::optional<Pending> m_pending;
    qint64 m_serial = 0;
};

} // namespace

QString referenceOf(const Header &header)
{
    // Reference "125" and card "77" give "125/77"; without the rule or a card the reference is
    // returned untrimmed.
    if (header.cardRule >= 1 && !header.card.trimmed().isEmpty())
        return header.reference.trimmed() + QLatin1Char('/') + header.card.trimmed();
    return header.reference;
}

Built build(const Header &header, const QList<GridLine> &lines)
{
    return Builder(header).run(lines);
}

void write(Database &db, const Built &built)
{
    report_work_tables::ensure(db);
    // Emptying and refilling share one transaction, so the new rows replace the old ones together
    // or not at all.
    Transaction transaction(db);
    db.run(QStringLiteral("DELETE FROM TEMP_DT"));
    for (const QVariantList &row : built.rows)
        report_work_tables::insert(db, QStringLiteral("TEMP_DT"), row);
    transaction.commit();
}

void applyGroups(Database &db)
{
    report_work_tables::ensure(db);
    const QList<QSqlRecord> groups = db.rows(QStringLiteral(
        "SELECT TEST_GROUP_CODE, TEST_GROUP_PRINT_NAME, TEST_GROUP_SL FROM TMGP ORDER BY TEST_GROUP_CODE"));
    Transaction transaction(db);
    for (const QSqlRecord &group : groups) {
        const QVariant code = group.value(0);
        const QVariant order = group.value(2);
        if (code.isNull() || order.isNull())
            continue; // a group without code or order names no rows to stamp
        const QVariant name = group.value(1).isNull() ? QVariant(Blank) : group.value(1).toString();
        // Rows whose group code gets no stamp keep a blank group name and the code itself as their
        // order: code 7 sorts as 7.
        db.run(QStringLiteral("UPDATE TEMP_DT SET TEST_GROUP = ?, TEST_GROUP_SL = ? WHERE TEST_GROUP_CODE = ?"),
               {name, order.toDouble(), code.toLongLong()});
    }
    transaction.commit();
}

} // namespace report_work_save
