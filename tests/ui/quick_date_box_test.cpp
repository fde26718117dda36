#include "support/scripted_messages.h"
#include "support/test_registry.h"
#include "ui/quick_date_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

// The quick date box: a short typed date completed from today.
class QuickDateBoxTest : public QObject
{
    Q_OBJECT
private slots:
    void read_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        const QDate invalid;
        QTest::newRow("a day") << "5" << QDate(2024, 3, 5);
        QTest::newRow("a day of two digits") << "05" << QDate(2024, 3, 5);
        QTest::newRow("day and month") << "05/04" << QDate(2024, 4, 5);
        QTest::newRow("a whole date") << "05/04/2023" << QDate(2023, 4, 5);
        QTest::newRow("other separators") << "05-04.2023" << QDate(2023, 4, 5);
        QTest::newRow("blanks as separators") << "05 04 2023" << QDate(2023, 4, 5);
        QTest::newRow("letters after the date") << "05/03/2024xyz" << QDate(2024, 3, 5);
        QTest::newRow("a two-digit year") << "05/03/23" << QDate(2023, 3, 5);
        QTest::newRow("a day written with one digit before a month") << "5/4" << invalid;
        QTest::newRow("no such day") << "31/02" << invalid;
        QTest::newRow("empty") << "" << invalid;
        QTest::newRow("letters") << "ab/cd" << invalid;
    }
    void read()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        const std::optional<QDate> read = QuickDateBox::read(typed, QDate(2024, 3, 20));
        QCOMPARE(read.value_or(QDate()), date);
    }

    void readByLength_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        const QDate invalid;
        QTest::newRow("a day") << "5" << QDate(2024, 4, 5);
        QTest::newRow("day and a one-digit month") << "1/3" << QDate(2024, 3, 1);
        QTest::newRow("day and a two-digit month") << "1/12" << QDate(2024, 12, 1);
        QTest::newRow("four digits") << "1204" << QDate(2024, 4, 12);
        QTest::newRow("five characters") << "01/04" << QDate(2024, 4, 1);
        QTest::newRow("six characters read as five") << "01/04/" << QDate(2024, 4, 1);
        QTest::newRow("a two-digit year") << "01/04/24" << QDate(2024, 4, 1);
        QTest::newRow("a year of 0") << "01/04/00" << QDate(2000, 4, 1);
        QTest::newRow("a year of the last century") << "01/04/95" << QDate(1995, 4, 1);
        QTest::newRow("a whole date") << "01/04/2024" << QDate(2024, 4, 1);
        QTest::newRow("a one-digit day") << "5/04/2024" << QDate(2024, 4, 5);
        QTest::newRow("a one-digit month") << "15-5-2024" << QDate(2024, 5, 15);
        QTest::newRow("a month without digits") << "12/ab/2024" << invalid;
        QTest::newRow("no such day") << "32" << invalid;
        QTest::newRow("a slash where the month stands") << "12/3" << invalid;
        QTest::newRow("a slash and a digit") << "01/4" << invalid;
        QTest::newRow("letters") << "ab" << invalid;
        QTest::newRow("empty") << "" << invalid;
    }
    void readByLength()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QCOMPARE(QuickDateBox::readByLength(typed, QDate(2024, 4, 20)).value_or(QDate()), date);
    }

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
        target->hide();

        quick->setFocus();
        QTest::keyClicks(quick, "31/02");
        QTest::keyClick(quick, Qt::Key_Return);
        QCOMPARE(messages.shown, QStringList{"DATE IS NOT CORRECT"});
        QVERIFY(quick->isVisible());
        QVERIFY(quick->hasFocus());
        QCOMPARE(quick->text(), QStringLiteral("31/02"));
        QVERIFY(target->text().isEmpty());

        quick->setText("05/04/2023");
        QTest::keyClick(quick, Qt::Key_Return);
        QCOMPARE(target->text(), QStringLiteral("05/04/2023"));
        QVERIFY(!quick->isVisible());
        QVERIFY(target->isVisible());
        QVERIFY(next->hasFocus());
        QCOMPARE(messages.shown.size(), 1);
    }
};

PATHLAB_TEST(QuickDateBoxTest)
#include "quick_date_box_test.moc"
