/*
 * Turns a histopathology report into numbered texts, stores them as PERH_DT rows and reads them
 * back. save() takes the texts from placedTexts(), cuts each into parts that fit a field and
 * inserts one row per part inside a writing transaction. read() reverses this by joining the parts
 * of each place, and both storedRows() for the print and load() for the window build on it. The
 * place numbers tie the two directions together, so a change to their arithmetic in placedTexts()
 * must be made in load() as well.
 */
#include "reports/descriptive/histopathology_save.h"

#include "common/dates.h"
#include "common/text_pieces.h"
#include "data/database.h"
#include "data/rows.h"
#include "output/layouts/report_rows.h"

#include <QSqlRecord>

namespace histopathology_save {

namespace {

// Line ends and tabs count as space here, so "a\n\n " becomes "a" and a text of blanks becomes
// empty, which is what lets placedTexts() skip it. Leading blanks stay, as they may be
// indentation.
QString withoutTrailingSpace(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

// A box holding nothing but blanks is saved as one blank.
QString blankWhenBlank(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral(" ") : text;
}

// The whole number a reference is; nothing for any other text.
std::optional<qint64> referenceNumber(const QString &reference)
{
    const QString digits = reference.trimmed();
    // The largest qint64 has 19 digits, so any number of up to 18 digits converts without
    // overflow.
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    // Only the digits 0 to 9 pass: a sign, a decimal point or digits of another script make the
    // text no reference. Leading zeros are dropped, so "0012" gives 12.
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return digits.toLongLong();
}

// The texts of the report numbered, in place order, each whole again; and
// whether every row carries its part number.
struct Read
{
    QList<Placed> texts;
    QList<QSqlRecord> rows;
    bool placed = true;
};

Read read(Database &db, qint64 number)
{
    Read found;
    // The order by place, then part, is needed by the loop below, which joins neighbouring rows
    // and does not sort them itself.
    found.rows = db.rows(QStringLiteral("SELECT S_CODE, S_PART, TEST_V, P_NAME, SPECI, INV, DOCTOR, AGE, DR_NAME, REC_DT "
                                        "FROM PERH_DT WHERE REPORT_NO = ? ORDER BY S_CODE, S_PART"),
                         {number});
    // The inner loop moves k on to the next place, so the outer one has no step of its own. Rows
    // with the places 1, 2, 2, 8 give three texts, the second joined from two parts.
    for (qsizetype k = 0; k < found.rows.size();) {
        const qint64 place = found.rows.at(k).value(0).toLongLong();
        QStringList parts;
        for (; k < found.rows.size() && found.rows.at(k).value(0).toLongLong() == place; ++k) {
            // A single row without a part number marks the whole report as not placed.
            found.placed = found.placed && !found.rows.at(k).isNull(1);
            parts << found.rows.at(k).value(2).toString();
        }
        found.texts << Placed{place, text_pieces::join(parts)};
    }
    return found;
}

} // namespace

QString check(const Report &report)
{
    if (report.reference.trimmed().isEmpty() || report.date.trimmed().isEmpty())
        return QStringLiteral("REFERENCE NO AND DATE  IS MUST FOR SAVE DATA");
    // The number and the date are parsed here just as save() parses them, so a report that passes
    // does not need the fallback values there.
    if (!referenceNumber(report.reference))
        return QStringLiteral("REFERENCE NO IS NOT A NUMBER");
    if (!dates::parseDayMonthYear(report.date.trimmed()))
        return QStringLiteral("DATE IS NOT CORRECT");
    if (report.name.trimmed().isEmpty())
        return QStringLiteral("NAME IS NOT MENTIONED ");
    if (report.specimen.trimmed().isEmpty())
        return QStringLiteral("SPECIMEN IS NOT MENTIONED ");
    return {};
}

std::optional<Typed> typedIn(const QString &reference, const QString &date)
{
    const std::optional<qint64> number = referenceNumber(reference);
    const std::optional<QDate> day = dates::parseDayMonthYear(date.trimmed());
    if (!number || !day)
        return std::nullopt;
    return Typed{*number, *day};
}

QList<Placed> placedTexts(const Report &report)
{
    QList<Placed> texts;
    // A block's places follow from its index, not from how many blocks were written: block 1 gets
    // 3 and 4 even when block 0 is skipped, so load() can put it back in its own position.
    for (qint64 k = 0; k < qint64(report.blocks.size()); ++k) {
        const Block &block = report.blocks.at(size_t(k));
        QString text = withoutTrailingSpace(block.text);
        // storedRows() splits at "\n" alone; a "\r" left in would end up at the end of a printed
        // paragraph.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // The text decides: a block with a heading but no text is not saved at all.
        if (text.isEmpty())
            continue;
        texts << Placed{2 * k + 1, block.heading} << Placed{2 * k + 2, text};
    }
    saved_lines::walk(report.lines, [&](saved_lines::Written kind, int line, const QString &description) {
        const bool heading = kind == saved_lines::Written::Heading;
        texts << Placed{FirstLinePlace + 2 * line + (heading ? 0 : 1),
                        heading ? description : report.lines.at(line).value};
    });
    return texts;
}

held_reports::Outcome save(Database &db, const held_reports::Target &target, const Report &report, const Stamp &stamp)
{
    const QList<Placed> texts = placedTexts(report);
    // The owner's reference; a report saved where it stands, with no owner, keeps the one typed (its own).
    const qint64 reference =
        target.owner.reference ? target.owner.reference : referenceNumber(report.reference).value_or(0);
    const QString day = dates::toIso(dates::parseDayMonthYear(report.date.trimmed()).value_or(target.owner.day));
    const QString time = stamp.time.toString(QStringLiteral("HH:mm:ss"));
    // The writing transaction holds off every other save from the check to the commit.
    Transaction change(db, Transaction::Mode::Writing);
    if (std::optional<QString> refused = shown_bill::refusal(db, report.shownBill, shown_bill::Cancelled::Allowed)) {
        held_reports::Outcome outcome;
        outcome.refusal = refused;
        return outcome;
    }
    const held_reports::Outcome outcome =
        held_reports::store(db, Table, target, [&](qint64 number, const QVariant &bill, const QVariant &untiedFrom) {
            for (const Placed &placed : texts) {
                // Parts are numbered from 1 for each text, and read() sorts by that number before
                // joining them. The values inserted below carry no column names, so their order
                // must not be changed on its own.
                const QStringList parts = text_pieces::split(placed.text, Database::TextLimit, text_pieces::AtBlank::Kept);
                for (qsizetype part = 0; part < parts.size(); ++part)
                    // The password column of a stamp never holds a password.
                    rows::insert(db, Table,
                                 {reference, day, report.name, report.specimen, blankWhenBlank(report.investigation),
                                  blankWhenBlank(report.doctor), parts.at(part), placed.place, report.testName,
                                  report.doctorName, report.age, stamp.user, QString(), stamp.userType, time, part + 1,
                                  bill, number, untiedFrom});
            }
        });
    // For any other outcome the transaction is left uncommitted, so a report is not stored in
    // part.
    if (outcome.stored)
        change.commit();
    return outcome;
}

ReportRows storedRows(Database &db, qint64 number)
{
    ReportRows rows(QStringList{QStringLiteral("TEST_V")});
    // Empty paragraphs are kept by the split, so "a\n\nb" gives three rows and the blank line
    // shows in print.
    for (const Placed &placed : read(db, number).texts)
        for (const QString &paragraph : placed.text.split(QLatin1Char('\n')))
            rows.append({paragraph});
    return rows;
}

std::optional<Saved> load(Database &db, qint64 number)
{
    const Read found = read(db, number);
    if (found.rows.isEmpty())
        return std::nullopt;
    // save() writes the same header values into each row of a report, so the first row is enough.
    const QSqlRecord &first = found.rows.first();
    Saved saved;
    // The first ten characters are the date of an ISO text, so a time behind it is ignored. A
    // value that does not parse leaves the day a null date.
    saved.day = dates::fromIso(first.value(QStringLiteral("REC_DT")).toString().left(10)).value_or(QDate());
    saved.name = first.value(QStringLiteral("P_NAME")).toString();
    saved.specimen = first.value(QStringLiteral("SPECI")).toString();
    saved.investigation = first.value(QStringLiteral("INV")).toString();
    saved.doctor = first.value(QStringLiteral("DOCTOR")).toString();
    saved.age = first.value(QStringLiteral("AGE")).toString();
    saved.doctorName = first.value(QStringLiteral("DR_NAME")).toString();
    saved.placed = found.placed;
    if (!saved.placed)
        return saved;
    for (const Placed &placed : found.texts) {
        if (placed.place < 1)
            continue;
        if (placed.place >= FirstLinePlace) {
            const qint64 offset = placed.place - FirstLinePlace;
            if (offset % 2 == 1)
                saved.values.insert(int(offset / 2), placed.text);
            continue;
        }
        // The two checks above leave the places 1 to 6, which give the indexes 0 to 2, so at()
        // stays in range. The heading's row or the text's row, whichever comes first, creates the
        // block and the other completes it.
        std::optional<Block> &block = saved.blocks.at(size_t((placed.place - 1) / 2));
        if (!block)
            block = Block{};
        (placed.place % 2 == 1 ? block->heading : block->text) = placed.text;
    }
    return saved;
}

} // namespace histopathology_save
