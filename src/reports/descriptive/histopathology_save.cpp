#include "reports/descriptive/histopathology_save.h"

#include "common/dates.h"
#include "common/text_pieces.h"
#include "data/database.h"
#include "data/rows.h"
#include "output/layouts/report_rows.h"

namespace histopathology_save {

namespace {

QString withoutTrailingSpace(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

// One row per line of the text; a line longer than a field holds goes on in
// the next row, parted at its last blank within the limit where it has one.
QStringList pieces(const QString &text)
{
    QStringList rows;
    QString all = text;
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &line : all.split(QLatin1Char('\n')))
        rows << text_pieces::split(line, Database::TextLimit, text_pieces::AtBlank::Dropped);
    return rows;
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
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return digits.toLongLong();
}

} // namespace

QString check(const Report &report)
{
    if (report.reference.trimmed().isEmpty() || report.date.trimmed().isEmpty())
        return QStringLiteral("REFERENCE NO AND DATE  IS MUST FOR SAVE DATA");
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

std::optional<Key> keyOf(const QString &reference, const QString &date)
{
    const std::optional<qint64> number = referenceNumber(reference);
    const std::optional<QDate> day = dates::parseDayMonthYear(date.trimmed());
    if (!number || !day)
        return std::nullopt;
    return Key{*number, *day};
}

QStringList rowTexts(const Report &report)
{
    QStringList texts;
    for (const Block &block : report.blocks) {
        const QString text = withoutTrailingSpace(block.text);
        if (text.isEmpty())
            continue;
        texts << pieces(block.heading) << pieces(text);
    }
    saved_lines::walk(report.lines, [&](saved_lines::Written kind, int line, const QString &description) {
        texts << pieces(kind == saved_lines::Written::Heading ? description : report.lines.at(line).value);
    });
    return texts;
}

saved_versions::Version storedVersion(Database &db, const Key &key)
{
    return saved_versions::of(db, QStringLiteral("SELECT * FROM PERH_DT WHERE REF_NO = ? AND REC_DT = ?"),
                              {key.reference, dates::toIso(key.date)});
}

saved_versions::Outcome replace(Database &db, const Key &key, const Report &report, const Stamp &stamp,
                                const saved_versions::Version &expected)
{
    const QStringList texts = rowTexts(report);
    const QString day = dates::toIso(key.date);
    const QString time = stamp.time.toString(QStringLiteral("HH:mm:ss"));
    // The writing transaction holds off every other save from the check to the commit.
    Transaction change(db, Transaction::Mode::Writing);
    const saved_versions::Version found = storedVersion(db, key);
    if (!saved_versions::mayReplace(found, expected))
        return {false, found};
    db.run(QStringLiteral("DELETE FROM PERH_DT WHERE REF_NO = ? AND REC_DT = ?"), {key.reference, day});
    qint64 number = 0;
    for (const QString &text : texts)
        // The password column of a stamp never holds a password.
        rows::insert(db, QStringLiteral("PERH_DT"),
                     {key.reference, day, report.name, report.specimen, blankWhenBlank(report.investigation),
                      blankWhenBlank(report.doctor), text, ++number,
                      report.testName, report.doctorName, report.age, stamp.user, QString(), stamp.userType, time});
    const saved_versions::Version stored = storedVersion(db, key);
    change.commit();
    return {true, stored};
}

ReportRows storedRows(Database &db, const Key &key)
{
    return ReportRows::fromRecords(
        db.rows(QStringLiteral("SELECT TEST_V FROM PERH_DT WHERE REF_NO = ? AND REC_DT = ? ORDER BY S_CODE"),
                {key.reference, dates::toIso(key.date)}));
}

} // namespace histopathology_save
