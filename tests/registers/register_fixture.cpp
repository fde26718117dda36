/*
 * Puts billing data straight into the tables and turns what the registers produce back into plain
 * text that a test can compare. Rows go in through the add functions, Settings and a date range
 * are built for the call under test, and its result comes back as a map of cells or a list of
 * joined rows. The last two functions work on whichever control has the keyboard focus, so a
 * window must be active before they are used.
 */
#include "register_fixture.h"

#include "common/dates.h"
#include "data/database.h"
#include "data/rows.h"
#include "data/settings.h"
#include "output/layouts/report_rows.h"
#include "output/workbooks/workbook.h"
#include "support/test_databases.h"
#include "support/xlsx_cells.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QUuid>

void addLine(Database &db, const SaleLine &l)
{
    // The values carry no column names, so their position alone decides where each one lands;
    // fields missing from SaleLine get fixed text or numbers. The total is recomputed after each
    // insert, so lines of 300 and then 100.5 leave 400.5 on both rows.
    rows::insert(db, QStringLiteral("SALES"),
                 {l.bill, dates::toIso(l.date), l.patient, l.sl, l.item, l.qty, l.rate, l.amount, l.doctor,
                  QStringLiteral("101"), QStringLiteral("01"), QStringLiteral("Single"), l.remark, QStringLiteral("3"),
                  l.user, QString(), QStringLiteral("SADM"), QStringLiteral("10:15:30"), l.payment, 0, l.discount,
                  QStringLiteral("GENERAL"), l.cut, l.reference, QStringLiteral("Mr. "), l.age, l.sex, 0, 0, 1,
                  QStringLiteral("REPORT"), QStringLiteral("GROUP"), 1, QStringLiteral("CBC,"), QStringLiteral("CBC"),
                  l.extra, l.mobile, l.charge, l.salesPerson, dates::toIso(l.medical), l.place});
    // The bill's total is that of its lines, on every line, as the bill stores it.
    db.exec(QStringLiteral("UPDATE SALES SET TOT_AMT = (SELECT SUM(AMOUNT) FROM SALES s WHERE s.BILL_NO = ?) "
                           "WHERE BILL_NO = ?"),
            {l.bill, l.bill});
}

void addReceipt(Database &db, qint64 bill, const QString &reference, const QDate &on, qint64 amount,
                const QString &name)
{
    // The 1000, 0 and 1000 and the first date are the same for every receipt; they are not worked
    // out from the bill.
    rows::insert(db, QStringLiteral("RECEIVE"),
                 {dates::toIso(QDate(2024, 3, 1)), name, 1000, 0, 1000, amount, 0, dates::toIso(on), bill, reference});
}

void addTest(Database &db, const QString &name, const QVariant &price)
{
    db.exec(QStringLiteral("INSERT INTO BNMK (TEST_NAME, PRICE) VALUES (?, ?)"), {name, price});
}

void addDoctor(Database &db, const QString &name, const QVariant &title, const QVariant &cut)
{
    db.exec(QStringLiteral("INSERT INTO DNMK (DR_NAME, SN, CPER) VALUES (?, ?, ?)"), {name, title, cut});
}

Settings laboratory(qint16 outside)
{
    Settings s;
    s.D_COMP_NAME = QStringLiteral("CITY LAB");
    s.D_OTH_FLD = QStringLiteral("UHID");
    s.D_RPT_OUT = outside;
    return s;
}

Settings everyColumn()
{
    Settings s = laboratory();
    s.D_DISCOUNT_RPT = s.D_CASH_RPT = s.D_DR_SALES_RPT = 1;
    return s;
}

register_range::Range rangeOf(const QDate &from, const QDate &to)
{
    // Text and dates come from the same two values, so they cannot disagree.
    return {dates::toDisplay(from), dates::toDisplay(to), from, to};
}

QHash<QString, QString> cellsOf(const Workbook &book)
{
    // A fresh name for each call keeps several workbooks of one test from overwriting each other.
    const QString path = QDir(test_databases::scratchFolder())
                             .filePath(QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".xlsx"));
    // QVERIFY cannot be used in a function that returns a value, so a failed write ends the whole
    // run.
    if (const auto failed = book.writeXlsx(path))
        qFatal("the workbook was not written: %s", qPrintable(*failed));
    return firstSheetCells(path);
}

void compareCells(const QHash<QString, QString> &actual, const QHash<QString, QString> &expected)
{
    // Presence is tested apart from the text because a missing cell reads as an empty string and
    // would match an expected empty one. A failure returns from this function only, and the caller
    // goes on.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(actual.contains(it.key()) && actual.value(it.key()) == it.value(),
                 qPrintable(QStringLiteral("%1 holds \"%2\", not \"%3\"")
                                .arg(it.key(), actual.value(it.key(), QStringLiteral("<nothing>")), it.value())));
    for (auto it = actual.cbegin(); it != actual.cend(); ++it)
        QVERIFY2(expected.contains(it.key()),
                 qPrintable(QStringLiteral("%1 holds \"%2\" unasked").arg(it.key(), it.value())));
}

QStringList rowsOf(const ReportRows &rows)
{
    QStringList all;
    for (int r = 0; r < rows.count(); ++r) {
        QStringList values;
        for (const QString &column : rows.columns())
            values << rows.value(r, column).toString();
        // An empty value still keeps its place, so a row with an empty first column reads
        // "|CBC|2|300|600".
        all << values.join(QLatin1Char('|'));
    }
    return all;
}

QString focusName()
{
    const QWidget *focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

void typeKeys(const QString &text, std::initializer_list<Qt::Key> keys)
{
    if (!text.isEmpty())
        QTest::keyClicks(QApplication::focusWidget(), text);
    for (const Qt::Key key : keys) {
        // Looked up again for each key, since the key before may have moved the focus.
        QWidget *target = QApplication::focusWidget();
        QVERIFY2(target, "no control has the focus");
        QTest::keyClick(target, key);
        // Lets queued events run before the next key is sent.
        QCoreApplication::processEvents();
    }
}
