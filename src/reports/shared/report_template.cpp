/*
 * Builds what a new report starts from with two queries keyed by the test's name: one TNMK row
 * gives the texts, the TSDT rows give the lines, and Null cells are turned into blanks on the way.
 * The specimen lookups touch no database; both go through one rule and differ only in their lists
 * of names.
 */
#include "reports/shared/report_template.h"

#include "common/blanks.h"
#include "data/database.h"

#include <QSqlRecord>

namespace report_template {

namespace {

// Only Null becomes a blank; a stored empty text stays empty.
QString cellOrBlank(const QVariant &value)
{
    return value.isNull() ? QStringLiteral(" ") : value.toString();
}

} // namespace

Template read(Database &db, const QString &testName)
{
    Template found;
    if (const auto test = db.firstRow(QStringLiteral("SELECT DV, PV FROM TNMK WHERE TEST_NAME = ?"), {testName})) {
        // A Null DV leaves the investigation empty, while a Null PV gives a title of one blank.
        if (!test->value(0).isNull())
            found.investigation = test->value(0).toString();
        found.title = cellOrBlank(test->value(1));
    }
    const auto rows = db.rows(QStringLiteral("SELECT DESCRIPTION, TEST_V, NORMAL_R, T_TYPE, F_TYPE, S_TYPE FROM TSDT "
                                             "WHERE TEST_NAME = ? ORDER BY T_CODE"),
                              {testName});
    for (const QSqlRecord &row : rows) {
        Line line;
        for (int column = 0; column < 6; ++column)
            line << cellOrBlank(row.value(column));
        if (!row.value(4).isNull())
            line[4] = blanks::withoutLeading(line[4]);
        found.lines << line;
    }
    return found;
}

namespace {

// "BLOOD" for the tests of `blood`, nothing for those of `none`, any other test's own name.
QString specimenFor(const QString &testName, const QStringList &blood, const QStringList &none)
{
    // The names are compared whole and with case, so "Biochem" would come back as itself.
    if (blood.contains(testName))
        return QStringLiteral("BLOOD");
    if (none.contains(testName))
        return QString();
    return testName;
}

} // namespace

QString histopathologySpecimen(const QString &testName)
{
    return specimenFor(testName, {QStringLiteral("C.S.F"), QStringLiteral("BIOCHEM"), QStringLiteral("WIDAL")},
                       {QStringLiteral("CULTURE"), QStringLiteral("GENERAL"), QStringLiteral("HISTOPATH")});
}

// "C.S.F" is in neither list here and stays as it is, where the histopathology window starts with
// "BLOOD".
QString bloodPictureSpecimen(const QString &testName)
{
    return specimenFor(testName, {QStringLiteral("BIOCHEM"), QStringLiteral("WIDAL TEST")},
                       {QStringLiteral("CULTURE"), QStringLiteral("GENERAL")});
}

} // namespace report_template
