#include "common/dates.h"
#include "reports/report_entry_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Gives a box the focus without selecting its text, the caret at `caret`.
void focusAt(QLineEdit *box, int caret)
{
    box->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(box->hasFocus());
    box->setCursorPosition(caret);
}

} // namespace

// The patient header of the report-entry windows: where Enter, Up and Down
// go, the reference and date rules, the quick date, F7, overtype and Escape.
class ReportHeaderTest : public QObject
{
    Q_OBJECT
private slots:
    // Today being 14 March: what a typed short date gives, read as every
    // quick date box reads it.
    void quickDateFromToday_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("a day") << "05" << QDate(2026, 3, 5);
        QTest::newRow("day and month") << "05/06" << QDate(2026, 6, 5);
        QTest::newRow("a whole date, any separators") << "05-06-2023" << QDate(2023, 6, 5);
        QTest::newRow("a month of one digit before a slash") << "05/6/2023" << QDate(2023, 6, 5);
        QTest::newRow("a day of one digit before a slash") << "5/06/2023" << QDate(2023, 6, 5);
        QTest::newRow("no such day") << "31/02" << QDate();
        QTest::newRow("letters") << "ab" << QDate();
    }
    void quickDateFromToday()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QCOMPARE(dates::completeDayMonthYear(typed, QDate(2026, 3, 14)).value_or(QDate()), date);
    }

    // Typed into the date box: the quick-date box takes its place; Enter
    // writes the date and goes on to the name, or refuses with the message
    // and keeps the typed text.
    void quickDateInTheWindow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("a whole date") << "05-06-2023" << "05/06/2023";
        QTest::newRow("no such day") << "31/02" << "";
    }
    void quickDateInTheWindow()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        EntrySession e(QStringLiteral("sqlite"), QStringLiteral("FRMHIST"));
        e.open();
        ReportEntryWindow &w = *e.window;
        const QString today = w.TXTRDT->text();
        focusAt(w.TXTRDT, 0);
        QTest::keyClicks(w.TXTRDT, typed.left(1));
        QVERIFY(w.TXTRDTW->isVisible());
        QVERIFY(!w.TXTRDT->isVisible());
        QCOMPARE(w.TXTRDTW->text(), typed.left(1)); // the date shown is not carried over
        QTRY_VERIFY(w.TXTRDTW->hasFocus());
        QTest::keyClicks(w.TXTRDTW, typed.mid(1));
        QTest::keyClick(w.TXTRDTW, Qt::Key_Return);
        if (written.isEmpty()) {
            QCOMPARE(e.s.messages().shown, QStringList{"DATE IS NOT CORRECT"});
            QVERIFY(w.TXTRDTW->isVisible());
            QCOMPARE(w.TXTRDTW->text(), typed);
            QTRY_VERIFY(w.TXTRDTW->hasFocus());
            QCOMPARE(w.TXTRDT->text(), today);
        } else {
            QVERIFY(e.s.messages().shown.isEmpty());
            QCOMPARE(w.TXTRDT->text(), written);
            QVERIFY(w.TXTRDT->isVisible());
            QVERIFY(!w.TXTRDTW->isVisible());
            QTRY_VERIFY(w.txtname->hasFocus());
        }
    }

    // Enter in the reference and date boxes, by the report the window holds,
    // whatever test another window picked since it opened.
    void referenceAndDateRules_data()
    {
        QTest::addColumn<QString>("test");
        QTest::addColumn<QString>("pickedSince"); // by another window; empty: nothing
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("leavesReference");
        QTest::addColumn<bool>("leavesEmptyDate");
        QTest::newRow("histopathology needs a reference") << "HISTOPATH" << "" << "" << false << true;
        QTest::newRow("histopathology with a reference") << "HISTOPATH" << "" << "12" << true << true;
        QTest::newRow("culture needs a date") << "CULTURE" << "" << "" << true << false;
        QTest::newRow("the other spelling needs a date") << "HISTROPATH" << "" << "" << true << false;
        QTest::newRow("histopathology, another test picked since") << "HISTOPATH" << "CULTURE" << "" << false << true;
        QTest::newRow("culture, another test picked since") << "CULTURE" << "HISTOPATH" << "" << true << false;
    }
    void referenceAndDateRules()
    {
        QFETCH(QString, test);
        QFETCH(QString, pickedSince);
        QFETCH(QString, reference);
        QFETCH(bool, leavesReference);
        QFETCH(bool, leavesEmptyDate);
        EntrySession e(QStringLiteral("sqlite"), QStringLiteral("FRMHIST"));
        e.s.session().CUR_REF_NO.clear();
        e.s.session().SESSION_START = 0; // the date box starts empty
        e.s.session().PICK_TEXT = test;
        e.open();
        if (!pickedSince.isEmpty())
            e.s.session().PICK_TEXT = pickedSince;
        ReportEntryWindow &w = *e.window;
        QCOMPARE(w.TXTRDT->text(), QString());
        focusAt(w.TXTREF, 0);
        QTest::keyClicks(w.TXTREF, reference);
        QTest::keyClick(w.TXTREF, Qt::Key_Return);
        QTRY_COMPARE(w.TXTRDT->hasFocus(), leavesReference);
        QCOMPARE(w.TXTREF->hasFocus(), !leavesReference);
        focusAt(w.TXTRDT, 0);
        QTest::keyClick(w.TXTRDT, Qt::Key_Return);
        QTRY_COMPARE(w.txtname->hasFocus(), leavesEmptyDate);
        QCOMPARE(w.TXTRDT->hasFocus(), !leavesEmptyDate);
        QVERIFY(e.s.messages().shown.isEmpty());
    }

    // F7 deletes the date, and every report window opened later starts without one.
    void f7DeletesTheDateForLaterWindows()
    {
        EntrySession e(QStringLiteral("sqlite"), QStringLiteral("FRMHIST"));
        e.open();
        ReportEntryWindow &w = *e.window;
        QCOMPARE(w.TXTRDT->text(), dates::toDisplay(QDate::currentDate()));
        focusAt(w.TXTRDT, 0);
        QTest::keyClick(w.TXTRDT, Qt::Key_F7);
        QCOMPARE(w.TXTRDT->text(), QString());
        QVERIFY(!w.TXTRDTW->isVisible());
        QCOMPARE(e.s.session().SESSION_START, qint16(0));
        QTest::mouseClick(w.Command4, Qt::LeftButton);
        e.open();
        QCOMPARE(w.TXTRDT->text(), QString());
    }

    void backspaceStartsAnEmptyQuickDate()
    {
        EntrySession e(QStringLiteral("sqlite"), QStringLiteral("FRMHIST"));
        e.open();
        ReportEntryWindow &w = *e.window;
        focusAt(w.TXTRDT, 10);
        QTest::keyClick(w.TXTRDT, Qt::Key_Backspace);
        QVERIFY(w.TXTRDTW->isVisible());
        QCOMPARE(w.TXTRDTW->text(), QString());
        QCOMPARE(w.TXTRDT->text(), dates::toDisplay(QDate::currentDate()));
    }

    // With OVERTYPE set, a character typed in the name or investigation box
    // replaces the one after the caret; a blank is inserted.
    void overtype_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("before the B") << true << 1 << 0 << "X" << "AXCD";
        QTest::newRow("at the end") << true << 4 << 0 << "X" << "ABCDX";
        QTest::newRow("two letters selected") << true << 1 << 2 << "X" << "AXD";
        QTest::newRow("a blank is inserted") << true << 1 << 0 << " " << "A BCD";
        QTest::newRow("overtype off") << false << 1 << 0 << "X" << "AXBCD";
    }
    void overtype()
    {
        QFETCH(bool, on);
        QFETCH(int, caret);
        QFETCH(int, selected);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        EntrySession e(QStringLiteral("sqlite"), QStringLiteral("FRMHIST"));
        e.s.session().OVERTYPE = on;
        e.open();
        for (QLineEdit *box : {e.window->txtname, e.window->TXTINV}) {
            box->setText(QStringLiteral("ABCD"));
            focusAt(box, caret);
            if (selected > 0)
                box->setSelection(caret, selected);
            QTest::keyClicks(box, typed);
            QCOMPARE(box->text(), result);
        }
    }

    // Enter from the date box into the name and from the specimen into the
    // investigation puts the caret first; Up and Down pass the age box by.
    void movesAlongTheHeader()
    {
        EntrySession e(QStringLiteral("sqlite"), QStringLiteral("FRMHIST"));
        e.s.session().CUR_NAME = QStringLiteral("RAVI");
        e.open();
        ReportEntryWindow &w = *e.window;
        w.TXTINV->setText(QStringLiteral("BIOPSY"));
        focusAt(w.TXTRDT, 0);
        QTest::keyClick(w.TXTRDT, Qt::Key_Return);
        QTRY_VERIFY(w.txtname->hasFocus());
        QCOMPARE(w.txtname->cursorPosition(), 0);
        QVERIFY(!w.txtname->hasSelectedText());
        QTest::keyClick(w.txtname, Qt::Key_Down);
        QTRY_VERIFY(w.TXTSPECI->hasFocus());
        QTest::keyClick(w.TXTSPECI, Qt::Key_Up);
        QTRY_VERIFY(w.txtname->hasFocus());
        QTest::keyClick(w.txtname, Qt::Key_Up);
        QTRY_VERIFY(w.TXTRDT->hasFocus());
        QTest::keyClick(w.TXTRDT, Qt::Key_Down);
        QTRY_VERIFY(w.txtname->hasFocus());
        focusAt(w.TXTSPECI, 0);
        QTest::keyClicks(w.TXTSPECI, "SKIN");
        QTest::keyClick(w.TXTSPECI, Qt::Key_Return);
        QTRY_VERIFY(w.TXTINV->hasFocus());
        QCOMPARE(w.TXTINV->cursorPosition(), 0);
        QTest::keyClick(w.TXTINV, Qt::Key_Up);
        QTRY_VERIFY(w.TXTSPECI->hasFocus());
        w.TXTREF->setText(QStringLiteral("12"));
        focusAt(w.TXTREF, 0);
        QTest::keyClick(w.TXTREF, Qt::Key_Down); // Down in the reference box is Enter
        QTRY_VERIFY(w.TXTRDT->hasFocus());
    }

    // Escape in the reference box leaves the window, and the report list with
    // it when that opened the window.
    void escapeInTheReferenceLeaves()
    {
        EntrySession e(QStringLiteral("sqlite"), QStringLiteral("FRMHIST"));
        e.s.context.windows.show(QStringLiteral("FRMRPL"));
        e.s.session().FROM_REPORT_LIST = true;
        e.open();
        focusAt(e.window->TXTREF, 0);
        QTest::keyClick(e.window->TXTREF, Qt::Key_Escape);
        QTRY_VERIFY(!e.window->isVisible());
        QVERIFY(!e.s.session().FROM_REPORT_LIST);
        QVERIFY(!e.s.context.windows.existing(QStringLiteral("FRMRPL"))->isVisible());
        QCOMPARE(e.s.opened.value("FRMI"), 1);
        QVERIFY(e.s.messages().questions.isEmpty());
    }
};

PATHLAB_TEST(ReportHeaderTest)
#include "report_header_test.moc"
