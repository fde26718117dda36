/*
 * Builds a table of typed dates with the result expected of each, and plays the typing into a box.
 * A test's data function adds the rows; the test function fetches one, types it, and compares the
 * box with the date or with the refusal message. What a row expects can depend on the kind of box,
 * and the way of typing on whether the box has an input mask.
 */
#include "support/typed_dates.h"

#include "common/dates.h"
#include "support/test_databases.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace typed_dates {

void addRows(Box box, bool onEveryEngine)
{
    if (onEveryEngine)
        QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("farYear");
    const QDate fifthOfMarch(2024, 3, 5);
    const QDate none;
    // The mask takes no letter: the box keeps what it showed.
    const QDate lettersTaken = box == Box::MaskedShowingToday ? QDate::currentDate() : none;
    const struct
    {
        const char *name, *typed;
        QDate date, farYear;
    } rows[] = {
        {"six digits", "050324", fifthOfMarch, none},
        {"eight digits", "05032024", fifthOfMarch, none},
        {"short with slashes", "5/3/24", fifthOfMarch, none},
        {"whole with slashes", "05/03/2024", fifthOfMarch, none},
        {"dashes and a two-digit year", "05-03-24", fifthOfMarch, none},
        {"six digits, a leap day", "290224", QDate(2024, 2, 29), none},
        {"1900", "01011900", none, QDate(1900, 1, 1)},
        {"2100", "01012100", none, QDate(2100, 1, 1)},
        {"31 February", "31/02/2024", none, none},
        {"29 February of no leap year", "29022023", none, none},
        {"letters", "abc", lettersTaken, none},
        {"nothing", "", none, none},
    };
    // Without engines one empty name stands in, so the loop still runs once and adds plain row
    // names.
    const QStringList engines = onEveryEngine ? test_databases::engines() : QStringList{QString()};
    for (const QString &engine : engines) {
        for (const auto &row : rows) {
            const QString name = engine.isEmpty() ? QString::fromLatin1(row.name)
                                                  : engine + QStringLiteral(": ") + QString::fromLatin1(row.name);
            QTestData &data = QTest::newRow(qPrintable(name));
            // Values must follow the order of the columns: "sqlite: six digits" holds "sqlite",
            // "050324", 5 March 2024 and an invalid date.
            if (onEveryEngine)
                data << engine;
            data << QString::fromLatin1(row.typed) << row.date << row.farYear;
        }
    }
}

Row fetch()
{
    // QFETCH needs the column to exist, so a table without engines cannot be read through this.
    QFETCH(QString, engine);
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    QFETCH(QDate, farYear);
    return {engine, typed, date, farYear};
}

void type(QLineEdit *box, const QString &typed)
{
    box->setFocus(Qt::OtherFocusReason);
    // Keys typed before the focus arrives could miss the field that handles them.
    QTRY_VERIFY(box->hasFocus());
    if (!box->inputMask().isEmpty()) {
        QTest::keyClick(box, Qt::Key_Home);
        if (typed.isEmpty()) {
            QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClick(box, Qt::Key_Delete);
        }
        QTest::keyClicks(box, typed);
        return;
    }
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    // The focus is asked for again at each key: if "0" of "050324" moves it to another widget,
    // "50324" goes there.
    for (const QChar key : typed)
        QTest::keyClicks(QApplication::focusWidget(), QString(key));
    if (QApplication::focusWidget() != box)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

QString refusal(const QString &boxName, const QDate &farYear, const QString &unreadable)
{
    return farYear.isValid() ? dates::yearRefusal(boxName, farYear, QDate::currentDate()) : unreadable;
}

} // namespace typed_dates
