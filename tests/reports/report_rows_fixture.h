#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class Database;

// Rows of the tables the laboratory report reads, written straight into a
// test database.
namespace report_fixture {

// One SALES row; the values a test does not set are those of an ordinary bill.
struct SalesLine
{
    qint64 bill = 15;
    QDate date = QDate(2026, 3, 5);
    QString reference = QStringLiteral("7");
    qint64 sl = 1;
    QString item{};
    QString testCode{};
    QString testType = QStringLiteral("Single");
    QString lineCode{};
    QString groupLineCode = QStringLiteral(" ");
    QVariant groupCode = 1;
    QVariant lineNumber = 1;
    QVariant remark = QStringLiteral(" ");
    QVariant due = 0;
    QString name = QStringLiteral("ASHA D'SOUZA");
    QString title = QStringLiteral("Mrs. ");
    QString age = QStringLiteral("34");
    QString ageSex = QStringLiteral("Yrs./F");
};
void addSales(Database &db, const SalesLine &line);

// One TSDT line of a test; `cells` are description, value, normal range, list key, unit, row code.
void addLine(Database &db, const QString &testName, const QString &testCode, qint64 lineCode, const QStringList &cells,
             const QString &groupLineCode = QStringLiteral(" "), const QString &method = QStringLiteral("AUTO"));

// The TNMK row of a test with its heading (PV); a null heading stores Null.
void addHeading(Database &db, const QString &testName, const QVariant &heading);

// One saved PER_DT line of a reference's report of a day, as the report
// window saves a result line.
struct SavedLine
{
    QString testCode{};
    QVariant lineCode = 1; // a Null for a line saved without one
    QString description{}; // the line's, as the report showed it
    QVariant value{};
    QVariant mark = 0;
    QString normalRange = QStringLiteral("10-20");
    QString unit = QStringLiteral("g/dl");
    QString specimen = QStringLiteral("SERUM");
    QVariant card{};
    QDate day = QDate(2026, 3, 5);
    qint64 reference = 7;
    qint64 gridRow = 1;
    qint64 bill = 15;
};
void addSaved(Database &db, const SavedLine &line);

// The DNOTE_PER row of a saved report: `note` its first line, the others blank.
void addSavedNotes(Database &db, const QString &note, qint64 reference = 7, qint64 bill = 15);

} // namespace report_fixture
