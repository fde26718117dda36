/*
 * Turns a few named values into complete table rows for the report tests. Each function fills the
 * columns a test does not care about with fixed values and hands one list to rows::insert. No
 * column names go with that list, so a value's position alone decides where it lands, and adding,
 * dropping or moving one shifts those after it. Days given as QDate are stored as ISO text.
 */
#include "report_rows_fixture.h"

#include "common/dates.h"
#include "data/rows.h"

namespace report_fixture {

void addSales(Database &db, const SalesLine &l)
{
    // The bill's date is written twice, near the start and near the end, both from l.date, so the
    // two cannot differ in a seeded row.
    rows::insert(db, QStringLiteral("SALES"),
                 {l.bill,          dates::toIso(l.date), l.name,        l.sl,
                  l.item,          1,                    100,           100,
                  "Dr. ROY",       l.testCode,           l.groupLineCode, l.testType,
                  l.remark,        l.lineCode,           "ADMIN",       "",
                  "SADM",          "10:15:30",           100,           0,
                  0,               "GENERAL",            0,             l.reference,
                  l.title,         l.age,                l.ageSex,      100,
                  l.due,           l.lineNumber,         "REPORT",      "GROUP",
                  l.groupCode,     "CBC,LFT",            "",            "U-9",
                  "   9830012345", 0,                    "",            dates::toIso(l.date),
                  "IN SIDE"});
}

void addLine(Database &db, const QString &testName, const QString &testCode, qint64 lineCode, const QStringList &cells,
             const QString &groupLineCode, const QString &method)
{
    // A cell missing from the end of the list becomes Null, while one given as "" is stored as
    // empty text; four cells therefore leave cell(4) and cell(5) Null.
    auto cell = [&](int i) -> QVariant { return i < cells.size() ? QVariant(cells.at(i)) : QVariant(); };
    // The line code stands between the fourth and fifth cells, and the group code is made from the
    // test code: "101" gives "G101".
    rows::insert(db, QStringLiteral("TSDT"),
                 {testName, cell(0), cell(1), cell(2), cell(3), lineCode, cell(4), cell(5), testCode, groupLineCode, 0,
                  "Single", "ADMIN", "", "SADM", "10:00:00", "HEAD", "GROUP", "G" + testCode, method, "", 0, 0, "", ""});
}

void addHeading(Database &db, const QString &testName, const QVariant &heading)
{
    rows::insert(db, QStringLiteral("TNMK"),
                 {testName, 1, "", "", heading, "Single", 0, "ADMIN", "", "SADM", "10:00:00", "GROUP", "1", ""});
}

void addSaved(Database &db, const SavedLine &l)
{
    rows::insert(db, QStringLiteral("PER_DT"),
                 {l.reference, dates::toIso(l.day), "ASHA D'SOUZA", l.specimen,  "CBC",     "Dr. ROY",  l.description,
                  l.value,     l.gridRow,          "TEST",         "ROY",        "35",      "Ms. ",     "Yrs./F",
                  l.normalRange, " ",              l.lineCode,     l.unit,       " ",       l.testCode, "G",
                  "Single",    "ADMIN",            "",             "SADM",       "11:00:00", l.card,    "05/03/2026",
                  "SAVED METHOD", l.bill,          l.mark});
}

void addSavedNotes(Database &db, const QString &note, qint64 reference, qint64 bill)
{
    // The note and nine single blanks make ten lines; with the reference as text and the bill as a
    // number the row has twelve values.
    QVariantList row{note};
    for (int line = 2; line <= 10; ++line)
        row << QStringLiteral(" ");
    row << QString::number(reference) << bill;
    rows::insert(db, QStringLiteral("DNOTE_PER"), row);
}

} // namespace report_fixture
