#include "common/dates.h"
#include "support/test_registry.h"
#include "support/typed_dates.h"
#include "ui/date_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A masked date box showing today's date, named BILL DATE, and a box after it.
struct DateForm
{
    DateForm()
    {
        auto *layout = new QVBoxLayout(&window);
        date = new MaskedDateBox(&window);
        date_box::setName(date, QStringLiteral("BILL DATE"));
        next = new QLineEdit(&window);
        layout->addWidget(date);
        layout->addWidget(next);
        date->setText(dates::toDisplay(QDate::currentDate()));
        window.show();
        QApplication::setActiveWindow(&window);
    }

    void leave()
    {
        next->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(next->hasFocus());
    }

    QWidget window;
    MaskedDateBox *date;
    QLineEdit *next;
};

} // namespace

// A masked date box reads what the person typed over the date it showed, and
// nothing else: no digit of the old year stays behind a shorter one.
class DateBoxTest : public QObject
{
    Q_OBJECT
private slots:
    void typedOverToday_data() { typed_dates::addRows(typed_dates::Box::MaskedShowingToday); }
    void typedOverToday()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(QDate, farYear);
        DateForm form;
        QVERIFY(QTest::qWaitForWindowActive(&form.window, generous_waits::Milliseconds));
        typed_dates::type(form.date, typed);
        form.leave();
        const date_box::Reading reading = date_box::read(form.date);
        QCOMPARE(reading.date.value_or(QDate()), date);
        QCOMPARE(reading.farYear, farYear.isValid());
        if (date.isValid()) {
            QCOMPARE(form.date->text(), dates::toDisplay(date)); // shown whole once left
        } else {
            QCOMPARE(reading.refusal, typed_dates::refusal(QStringLiteral("BILL DATE"), farYear));
            if (farYear.isValid())
                QCOMPARE(form.date->text(), dates::toDisplay(farYear));
        }
    }

    // Part of the date typed over: the rest of it stays.
    void partOfTheDateTyped_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("keys"); // after Home
        QTest::addColumn<QString>("after");
        QTest::newRow("the day") << "14/12/2026" << "05" << "05/12/2026";
        QTest::newRow("day and month") << "14/12/2026" << "0503" << "05/03/2026";
        QTest::newRow("a one-digit day ended by a slash") << "14/12/2026" << "5/" << "05/12/2026";
        QTest::newRow("a one-digit month ended by a dot") << "14/12/2026" << "05/3." << "05/03/2026";
        QTest::newRow("a one-digit month ended by a dash") << "14/12/2026" << "5-3-" << "05/03/2026";
        QTest::newRow("a two-digit year over a blank box") << "  /  /    " << "050324" << "05/03/2024";
    }
    void partOfTheDateTyped()
    {
        QFETCH(QString, shown);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        DateForm form;
        QVERIFY(QTest::qWaitForWindowActive(&form.window, generous_waits::Milliseconds));
        form.date->setText(shown);
        typed_dates::type(form.date, keys);
        form.leave();
        QCOMPARE(form.date->text(), after);
    }

    // A box the person cannot read a date from is refused, with the window's
    // own message; a plain date box reads its text the same way.
    void aPlainBoxReadsAlike()
    {
        QLineEdit box;
        date_box::setName(&box, QStringLiteral("FROM DATE"));
        box.setText(QStringLiteral("050324"));
        QCOMPARE(date_box::dateIn(&box), std::optional<QDate>(QDate(2024, 3, 5)));
        box.setText(QStringLiteral("01/01/1900"));
        const date_box::Reading far = date_box::read(&box);
        QVERIFY(!far.date);
        QVERIFY(far.farYear);
        QCOMPARE(far.refusal, dates::yearRefusal(QStringLiteral("FROM DATE"), QDate(1900, 1, 1), QDate::currentDate()));
        box.setText(QStringLiteral("5/3"));
        const date_box::Reading unread = date_box::read(&box, QStringLiteral("ENTER THE DATE"));
        QVERIFY(!unread.date);
        QVERIFY(!unread.farYear);
        QCOMPARE(unread.refusal, QStringLiteral("ENTER THE DATE"));
    }
};

PATHLAB_TEST(DateBoxTest)
#include "date_box_test.moc"
