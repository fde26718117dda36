/*
 * Types dates into a quick box in a shown, active window and checks what Return does with them. An
 * accepted date goes into the target and the focus moves on; a refused one leaves the target, the
 * typed text and the focus as they were and adds one message to the scripted list. Both tests wait
 * for the window to become active first, because the focus checks depend on it.
 */
#include "common/dates.h"
#include "support/scripted_messages.h"
#include "support/test_registry.h"
#include "ui/date_box.h"
#include "ui/quick_date_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

// The quick date box: a short typed date completed from today
// (dates::completeDayMonthYear reads it), written into its target date box.
class QuickDateBoxTest : public QObject
{
    Q_OBJECT
private slots:
    void enterFillsTheTargetOrRefuses()
    {
        ScriptedMessages messages;
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *quick = new QLineEdit(&window);
        auto *target = new QLineEdit(&window);
        auto *next = new QLineEdit(&window);
        for (QWidget *w : std::initializer_list<QWidget *>{quick, target, next})
            layout->addWidget(w);
        new QuickDateBox(quick, target, next, messages);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window, generous_waits::Milliseconds));
        // Hidden only after the window is shown, so that finding it visible further down proves
        // that the accepted date brought it back.
        target->hide();

        quick->setFocus();
        // Day and month only. February has no 31st in any year, so the refusal does not depend on
        // today's date.
        QTest::keyClicks(quick, "31/02");
        QTest::keyClick(quick, Qt::Key_Return);
        QCOMPARE(messages.shown, QStringList{"DATE IS NOT CORRECT"});
        QVERIFY(quick->isVisible());
        QVERIFY(quick->hasFocus());
        QCOMPARE(quick->text(), QStringLiteral("31/02"));
        QVERIFY(target->text().isEmpty());

        // The year is written out, so the expected text stays the same whatever day the test runs.
        quick->setText("05/04/2023");
        QTest::keyClick(quick, Qt::Key_Return);
        QCOMPARE(target->text(), QStringLiteral("05/04/2023"));
        QVERIFY(!quick->isVisible());
        QVERIFY(target->isVisible());
        QVERIFY(next->hasFocus());
        // Still the one message of the refusal above: accepting a date adds none.
        QCOMPARE(messages.shown.size(), 1);
    }

    // A date of a year the box does not take is refused in the target's name,
    // as a text that is no date is.
    void aFarYearIsRefusedNamingTheTarget_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("read");
        QTest::newRow("1900") << "01011900" << QDate(1900, 1, 1);
        QTest::newRow("2100") << "01/01/2100" << QDate(2100, 1, 1);
        // The two digits are read as 2095, not 1995, and the refusal has to name that reading.
        QTest::newRow("a two-digit year far ahead") << "01/01/95" << QDate(2095, 1, 1);
    }
    void aFarYearIsRefusedNamingTheTarget()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, read);
        ScriptedMessages messages;
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *target = new QLineEdit(&window);
        auto *quick = new QLineEdit(&window);
        for (QWidget *w : std::initializer_list<QWidget *>{quick, target})
            layout->addWidget(w);
        date_box::setName(target, QStringLiteral("FROM DATE"));
        // A date already in the target shows that a refusal does not overwrite it.
        target->setText(QStringLiteral("14/12/2026"));
        auto *box = new QuickDateBox(quick, target, target, messages);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window, generous_waits::Milliseconds));

        // The first character is handed over on opening and the rest is typed: "01/01/95" arrives
        // as "0" and then "1/01/95", and the box must end up with the whole text.
        box->openOver(target, target, typed.left(1));
        QTest::keyClicks(quick, typed.mid(1));
        QTest::keyClick(quick, Qt::Key_Return);
        QCOMPARE(messages.shown, QStringList{dates::yearRefusal(QStringLiteral("FROM DATE"), read, QDate::currentDate())});
        // The expected message above comes from yearRefusal too, so the name is also checked on
        // its own.
        QVERIFY(messages.shown.front().startsWith(QStringLiteral("FROM DATE ")));
        QVERIFY(quick->isVisible());
        QVERIFY(quick->hasFocus());
        QCOMPARE(quick->text(), typed);
        QCOMPARE(target->text(), QStringLiteral("14/12/2026"));
    }
};

PATHLAB_TEST(QuickDateBoxTest)
#include "quick_date_box_test.moc"
