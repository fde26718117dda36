#pragma once
#include "registers/bills/register_range.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <initializer_list>

class Database;
class ReportRows;
class Workbook;
struct Settings;

// Bill lines, dues receipts, tests and doctors stored straight into the
// tables, as the billing and dues windows leave them.
struct SaleLine
{
    qint64 bill = 1;
    QString reference = QStringLiteral("1");
    QDate date{2024, 3, 5};
    qint64 sl = 1;
    QString item = QStringLiteral("CBC");
    double amount = 100;
    QString place = QStringLiteral("IN SIDE");
    double discount = 0;
    double payment = 0;
    QString patient = QStringLiteral("RAVI KUMAR");
    QString doctor = QStringLiteral("Dr. ROY");
    QString salesPerson = QStringLiteral(" ");
    QString remark = QStringLiteral(" ");
    QString user = QStringLiteral("ADMIN");
    QString age = QStringLiteral("25");
    QString sex = QStringLiteral("Yrs./M");
    QString mobile = QStringLiteral("9830012345");
    QString extra = QStringLiteral(" ");
    double qty = 1;
    double rate = 100;
    qint64 cut = 0; // CPER
    QDate medical{2024, 3, 4};
    double charge = 0; // D_COL_CH
};

void addLine(Database &db, const SaleLine &line);
// A collection of dues on bill `bill` (reference `reference`) made on `on`.
void addReceipt(Database &db, qint64 bill, const QString &reference, const QDate &on, qint64 amount,
                const QString &name = QStringLiteral("RAVI KUMAR"));
void addTest(Database &db, const QString &name, const QVariant &price);
void addDoctor(Database &db, const QString &name, const QVariant &title, const QVariant &cut);

// The settings of a laboratory "CITY LAB" whose bills' extra field is "UHID",
// outside-laboratory amounts shown when `outside` is above 0, every other
// switch off.
Settings laboratory(qint16 outside = 0);

// laboratory() with the discount, cash and doctor's sale columns of the
// sales registers switched on.
Settings everyColumn();

// The range of two days, as the date boxes hold it.
register_range::Range rangeOf(const QDate &from, const QDate &to);

// The cells of the workbook's first sheet by reference ("B4"), as written to a file and read back.
QHash<QString, QString> cellsOf(const Workbook &book);

// Every cell of `expected` holds its text in `actual`, and `actual` holds no other cell.
void compareCells(const QHash<QString, QString> &actual, const QHash<QString, QString> &expected);

// The rows' values, each row's joined by "|", columns in their order.
QStringList rowsOf(const ReportRows &rows);

// The objectName of the control with the focus; empty when none has it.
QString focusName();
// Types `text` into the control with the focus, then presses each key of `keys` there.
void typeKeys(const QString &text, std::initializer_list<Qt::Key> keys = {});
