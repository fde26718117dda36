/*
 * Replaces what is stored about one test by what the editor holds. save() checks the code first,
 * then inside one transaction checks that no other test owns it, deletes the old rows and inserts
 * new ones: one TNMK row, the BNMK rates, a TSDT row per stored line and one DNOTE row. The
 * helpers turn typed text into its stored form, often a single blank for an empty cell. The
 * ownership check must come before the deletion, which also works by code and would otherwise
 * remove the other test's lines.
 */
#include "testdefs/test_definition_save.h"

#include "common/blanks.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/rows.h"
#include "testdefs/renamed_lines.h"

#include <QSqlRecord>

namespace test_definition_save {

namespace {

using report_lines::Line;

QString blankIfEmpty(const QString &text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

// A number as the single-precision value it is stored as (150.50 -> 150.5).
double single(double number)
{
    // A float widened directly carries extra digits: 0.1f becomes 0.10000000149. Going through its
    // text avoids that.
    return numbers::singleText(float(number)).toDouble();
}

double singleOf(const QString &text)
{
    return single(numbers::numberOf(text));
}

// A rate box: its amount when above 0, else 0.
double rateOf(const QString &text)
{
    const double value = single(numbers::amountOf(text));
    return value > 0 ? value : 0.0;
}

qint64 wholeOf(const QString &text)
{
    return numbers::roundHalfEven(numbers::numberOf(text));
}

// One grid line as the save writes its cells.
struct Cells
{
    qint64 number;
    QString groupCode, description, method, value, normalValue, type, unit, scroll, shortName;
    double price, priceCgs, priceLab;
};

Cells cellsOf(const Line &line)
{
    using namespace report_lines;
    auto cell = [&line](int column) { return line[size_t(column)]; };
    auto trimmedOrBlank = [&](int column) { return cell(column).isEmpty() ? QStringLiteral(" ") : cell(column).trimmed(); };
    auto rightTrimmedOrBlank = [&](int column) {
        return cell(column).isEmpty() ? QStringLiteral(" ") : blanks::withoutTrailing(cell(column));
    };
    auto price = [&](int column) { return cell(column).isEmpty() ? 0.0 : singleOf(cell(column)); };
    Cells c;
    c.number = wholeOf(cell(LineNumber));
    // A group code of blanks only is stored as one blank; otherwise leading blanks stay and
    // trailing ones go.
    c.groupCode = cell(GroupCode).trimmed().isEmpty() ? QStringLiteral(" ") : blanks::withoutTrailing(cell(GroupCode));
    c.description = rightTrimmedOrBlank(Description);
    c.method = rightTrimmedOrBlank(Method);
    c.value = trimmedOrBlank(Value);
    c.normalValue = trimmedOrBlank(NormalValue);
    c.type = cell(Type).trimmed().isEmpty() ? QStringLiteral(" ") : cell(Type);
    c.unit = blankIfEmpty(cell(Unit));
    c.scroll = trimmedOrBlank(Scroll);
    // An empty short name is stored as "0", unlike the other text cells, which become a blank.
    c.shortName = cell(ShortName).isEmpty() ? QStringLiteral("0") : cell(ShortName);
    c.price = price(PriceGeneral);
    c.priceCgs = price(PriceCgs);
    c.priceLab = price(PriceLab);
    return c;
}

bool lineHoldsText(const Line &line)
{
    // Starts at 1 because column 0 holds the line number, which must not count as text.
    for (int c = 1; c <= report_lines::Columns; ++c)
        if (!line[size_t(c)].trimmed().isEmpty())
            return true;
    return false;
}

// True when report lines of this code (compared as numbers) carry another
// test's name; lines without a name belong to nobody.
bool codeOfAnotherTest(Database &db, double code, const QString &name)
{
    const QString mine = blanks::withoutLeading(name);
    // Codes are stored as text and one number may be spelled in several ways, so they are compared
    // here rather than in the SQL.
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT DISTINCT TEST_NAME, TS_CODE FROM TSDT"))) {
        if (numbers::numberOf(row.value(1).toString()) != code)
            continue;
        const QString owner = blanks::withoutLeading(row.value(0).toString());
        if (!owner.isEmpty() && owner != mine)
            return true;
    }
    return false;
}

void deleteTest(Database &db, const Header &h, const QString &codeText)
{
    db.exec(QStringLiteral("DELETE FROM TNMK WHERE TEST_NAME = ?"), {h.name});
    // Rows may carry the code as typed or as number text, since save() writes both forms. Deleting
    // by name as well catches rows left under a former code.
    db.exec(QStringLiteral("DELETE FROM TSDT WHERE TS_CODE IN (?, ?)"), {h.code, codeText});
    db.exec(QStringLiteral("DELETE FROM TSDT WHERE TEST_NAME = ?"), {h.name});
    db.exec(QStringLiteral("DELETE FROM BNMK WHERE TS_CODE IN (?, ?)"), {h.code, codeText});
    db.exec(QStringLiteral("DELETE FROM BNMK WHERE TEST_NAME = ?"), {h.name});
    db.exec(QStringLiteral("DELETE FROM DNOTE WHERE TS_CODE = ?"), {h.code});
}

} // namespace

QString message(Outcome outcome)
{
    switch (outcome) {
    case Outcome::CodeNotAboveZero: return QStringLiteral("TEST CODE MUST BE GREATER THAN ZERO");
    case Outcome::CodeOfAnotherTest: return QStringLiteral(" THIS TEST CODE IS ALREADY FOR OTHER TEST");
    case Outcome::Saved: break;
    }
    return {};
}

QList<Line> linesToStore(const QList<Line> &lines)
{
    // The first end line wins, and anything below it is dropped.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (report_lines::isEndLine(lines[i][report_lines::Description]))
            return lines.mid(0, i + 1);
    // Without an end line only trailing empty lines go: text, empty, text, empty keeps three
    // lines.
    qsizetype count = lines.size();
    while (count > 0 && !lineHoldsText(lines[count - 1]))
        --count;
    return lines.mid(0, count);
}

std::array<QString, 11> storedNotes(const std::array<QString, 11> &notes)
{
    std::array<QString, 11> stored;
    for (size_t k = 1; k <= 10; ++k)
        stored[k] = notes[k].trimmed().isEmpty() ? QStringLiteral(" ") : notes[k];
    return stored;
}

Outcome save(Database &db, const Definition &definition, const Stamp &stamp)
{
    const Header &h = definition.header;
    const double code = numbers::numberOf(h.code);
    // The negated test also refuses a NaN, for which `code > 0` is false.
    if (!(code > 0))
        return Outcome::CodeNotAboveZero;

    Transaction tx(db);
    // Returning here leaves the transaction without a commit, before anything was written.
    if (codeOfAnotherTest(db, code, h.name))
        return Outcome::CodeOfAnotherTest;

    const QString codeText = numbers::numberText(code);
    const qint64 wholeCode = numbers::roundHalfEven(code);
    deleteTest(db, h, codeText);

    const QString group = blankIfEmpty(h.group);
    const qint64 lineCount = wholeOf(h.lines);
    // These four values sit in the middle of the TNMK, BNMK and TSDT rows. Values are passed
    // without column names, so their position decides where they land.
    const QVariantList stampValues{stamp.user, QString(""), stamp.userType, stamp.time};
    const double generalRate = numbers::amountOf(h.rateGeneral);

    rows::insert(db, QStringLiteral("TNMK"),
                 QVariantList{h.name, wholeCode, h.accessKey, h.defaultValue, h.printValue, h.type,
                              generalRate > 0 ? generalRate : 0.0}
                     + stampValues + QVariantList{group, h.groupCode, h.reportType});

    const bool single = h.type.trimmed() == QLatin1String("Single");
    // A Single test gets this one BNMK row at the header's rates; other types get a row per priced
    // line in the loop below.
    if (single)
        rows::insert(db, QStringLiteral("BNMK"),
                     QVariantList{h.name, h.loadedCode.value_or(wholeCode), h.accessKey, rateOf(h.rateGeneral), h.type,
                                  h.code, QStringLiteral(" ")}
                         + stampValues
                         + QVariantList{lineCount, h.heading, group, h.groupCode, h.name, rateOf(h.rateCgs),
                                        rateOf(h.rateLab), h.reportType, h.place});

    // The lines were loaded from the test of this code: the renames they carry are its own.
    const bool ownLines = h.loadedCode == wholeCode;
    // The result is always a leading part of definition.lines, so `at` also indexes
    // loadedDescriptions.
    const QList<Line> stored = linesToStore(definition.lines);
    for (qsizetype at = 0; at < stored.size(); ++at) {
        const Line &line = stored.at(at);
        const Cells c = cellsOf(line);
        // value() gives nothing when the list is shorter, and such a line is then no rename.
        const std::optional<QString> loaded = definition.loadedDescriptions.value(at);
        // With a test loaded as 12 and saved as 15, ownLines is false and no rename is recorded.
        if (ownLines && loaded && renamed_lines::isRename(*loaded, c.description))
            renamed_lines::record(db, codeText, *loaded, c.description);
        // A line priced 0 or left without a price is stored in TSDT only. So is the end line,
        // whatever its price.
        if (!single && c.price > 0 && !report_lines::isEndLine(line[report_lines::Description]))
            rows::insert(db, QStringLiteral("BNMK"),
                         QVariantList{c.description, c.number, h.accessKey, c.price, h.type, codeText, c.groupCode}
                             + stampValues
                             + QVariantList{lineCount, h.heading, group, h.groupCode, c.shortName, c.priceCgs,
                                            c.priceLab, h.reportType, h.place});
        rows::insert(db, QStringLiteral("TSDT"),
                     QVariantList{h.name, c.description, c.value, c.normalValue, c.type, c.number, c.unit, c.scroll,
                                  codeText, c.groupCode, c.price, h.type}
                         + stampValues
                         + QVariantList{h.heading, group, h.groupCode, c.method, c.shortName, c.priceCgs, c.priceLab,
                                        h.reportType, h.place});
    }

    const std::array<QString, 11> notes = storedNotes(definition.notes);
    QVariantList noteRow{h.code};
    // Starts at 1, as slot 0 is unused; the ten notes follow the code in order.
    for (size_t k = 1; k <= 10; ++k)
        noteRow << notes[k];
    rows::insert(db, QStringLiteral("DNOTE"), noteRow);

    tx.commit();
    return Outcome::Saved;
}

} // namespace test_definition_save
