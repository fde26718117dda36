#include "data/database.h"
#include "reports/report_entry_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

namespace {

// A session whose doctor list is " SELF", AB (title "Dr."), CD (no title)
// and cz (an empty title).
struct PickerSession : EntrySession
{
    explicit PickerSession(const QString &engine = QStringLiteral("sqlite"))
        : EntrySession(engine, QStringLiteral("FRMHIST"))
    {
        setDoctors({"AB|Dr.", "CD", "cz|"});
        open();
    }
    // Types into the doctor box as a person does, each key after the list took the focus.
    void typeDoctor(const QString &keys)
    {
        for (QChar c : keys) {
            focusDoctorBox();
            if (c == QLatin1Char('\b'))
                QTest::keyClick(window->TXTDR, Qt::Key_Backspace);
            else
                QTest::keyClicks(window->TXTDR, QString(c));
        }
    }
    void focusDoctorBox()
    {
        window->TXTDR->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(window->TXTDR->hasFocus());
    }
    // The grid has the focus on the value of its first line.
    void onTheGrid()
    {
        QTRY_VERIFY(window->MF3->hasFocus());
        QCOMPARE(window->resultGrid().editor().currentRow(), 1);
        QCOMPARE(window->resultGrid().editor().currentColumn(), 2);
        QVERIFY(!window->DLIST->isVisible());
    }
};

} // namespace

// The doctor box and its list in the report-entry windows.
class ReportDoctorPickerTest : public QObject
{
    Q_OBJECT
private slots:
    // Each character builds the window's CUR_DOCTOR and selects the first doctor, from
    // the second entry on, whose name begins with it; the list takes the focus.
    void typingSearchesTheList_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QString>("selection");
        QTest::newRow("c selects CD, letter case aside") << "c" << "c" << "CD";
        QTest::newRow("cz") << "cz" << "cz" << "cz";
        QTest::newRow("a letter no doctor begins with") << "z" << "z" << " SELF";
        QTest::newRow("Backspace removes the last letter") << "cz\b" << "c" << "cz";
        QTest::newRow("Backspace on nothing") << "\b" << "" << "";
    }
    void typingSearchesTheList()
    {
        QFETCH(QString, keys);
        QFETCH(QString, doctor);
        QFETCH(QString, selection);
        PickerSession p;
        ReportEntryWindow &w = *p.window;
        p.window->doctorTyping().CUR_DOCTOR.clear();
        QCOMPARE(entries(w.DLIST), (QStringList{" SELF", "AB", "CD", "cz"}));
        p.typeDoctor(keys);
        QCOMPARE(p.window->doctorTyping().CUR_DOCTOR, doctor);
        QCOMPARE(w.TXTDR->text(), doctor);
        QVERIFY(w.DLIST->isVisible());
        QCOMPARE(selected(w.DLIST), selection);
        QTRY_COMPARE(w.DLIST->hasFocus(), !keys.endsWith(QLatin1Char('\b')));
    }

    // Enter in the box takes the text as typed: the exact name of a doctor
    // with a title gets the title; any other text stays as it is.
    void enterTakesTheTypedText_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s, a doctor titled Dr.", qPrintable(engine)) << engine << "AB" << "Dr. AB";
            QTest::addRow("%s, a doctor without a title", qPrintable(engine)) << engine << "CD" << "CD";
            QTest::addRow("%s, an empty title", qPrintable(engine)) << engine << "cz" << " cz";
            QTest::addRow("%s, no such doctor", qPrintable(engine)) << engine << "XY" << "XY";
            QTest::addRow("%s, an apostrophe", qPrintable(engine)) << engine << "D'X" << "D'X";
        }
    }
    void enterTakesTheTypedText()
    {
        QFETCH(QString, engine);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        PickerSession p(engine);
        p.window->doctorTyping().CUR_DOCTOR = typed;
        p.window->doctorTyping().CUR_DR_NAME = QStringLiteral("EARLIER");
        p.focusDoctorBox();
        QCOMPARE(p.window->TXTDR->text(), typed);
        QTest::keyClick(p.window->TXTDR, Qt::Key_Return);
        QCOMPARE(p.window->doctorTyping().CUR_DOCTOR, shown);
        QCOMPARE(p.window->TXTDR->text(), shown);
        QCOMPARE(p.window->doctorTyping().CUR_DR_NAME, QStringLiteral("EARLIER"));
        p.onTheGrid();
        QVERIFY(p.s.messages().shown.isEmpty());
    }

    // Enter on the list takes its entry, with the doctor's title, and keeps
    // the doctor's bare name for the saved report; " SELF" is no doctor.
    void enterOnTheListTakesItsEntry_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("name");
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s, AB", qPrintable(engine)) << engine << "a" << "Dr. AB" << "AB";
            QTest::addRow("%s, CD", qPrintable(engine)) << engine << "c" << "CD" << "CD";
            QTest::addRow("%s, SELF", qPrintable(engine)) << engine << "q" << " SELF" << "EARLIER";
        }
    }
    void enterOnTheListTakesItsEntry()
    {
        QFETCH(QString, engine);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, name);
        PickerSession p(engine);
        p.window->doctorTyping().CUR_DOCTOR.clear();
        p.window->doctorTyping().CUR_DR_NAME = QStringLiteral("EARLIER");
        p.typeDoctor(keys);
        QTRY_VERIFY(p.window->DLIST->hasFocus());
        QTest::keyClick(p.window->DLIST, Qt::Key_Return);
        QCOMPARE(p.window->doctorTyping().CUR_DOCTOR, shown);
        QCOMPARE(p.window->TXTDR->text(), shown);
        QCOMPARE(p.window->doctorTyping().CUR_DR_NAME, name);
        p.onTheGrid();
    }

    // An empty box goes on to the grid; F12 empties the doctor but keeps the bare name.
    void emptyAndBlankedDoctor()
    {
        PickerSession p;
        DoctorTyping &s = p.window->doctorTyping();
        s.CUR_DOCTOR = QStringLiteral("Dr. AB");
        s.CUR_DR_NAME = QStringLiteral("AB");
        p.focusDoctorBox();
        QTest::keyClick(p.window->TXTDR, Qt::Key_F12);
        QCOMPARE(s.CUR_DOCTOR, QString());
        QCOMPARE(p.window->TXTDR->text(), QString());
        QCOMPARE(s.CUR_DR_NAME, QStringLiteral("AB"));
        QVERIFY(p.window->TXTDR->hasFocus());
        QTest::keyClick(p.window->TXTDR, Qt::Key_Return);
        QCOMPARE(s.CUR_DOCTOR, QString());
        p.onTheGrid();
    }

    // Down opens the list on the entry after the last match while the
    // selection is below that entry, else on the first entry.
    void downOpensTheList_data()
    {
        QTest::addColumn<QString>("keys"); // typed first: the last match
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("opened");
        QTest::newRow("moved on past the match") << "a" << 3 << 2;
        QTest::newRow("still on the match") << "cz" << 3 << 0;
    }
    void downOpensTheList()
    {
        QFETCH(QString, keys);
        QFETCH(int, current);
        QFETCH(int, opened);
        PickerSession p;
        p.window->doctorTyping().CUR_DOCTOR.clear();
        p.typeDoctor(keys);
        p.window->DLIST->setCurrentRow(current);
        p.focusDoctorBox();
        QTest::keyClick(p.window->TXTDR, Qt::Key_Down);
        QVERIFY(p.window->DLIST->isVisible());
        QTRY_VERIFY(p.window->DLIST->hasFocus());
        QCOMPARE(p.window->DLIST->currentRow(), opened);
    }

    // Enter in the investigation box opens the list on the doctor chosen last.
    void theInvestigationOpensTheListOnTheChosenDoctor_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("selection");
        QTest::newRow("listed") << "CD" << "CD";
        QTest::newRow("letter case counts") << "cd" << " SELF";
        QTest::newRow("not listed") << "ZZ" << " SELF";
    }
    void theInvestigationOpensTheListOnTheChosenDoctor()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, selection);
        PickerSession p;
        p.window->doctorTyping().CUR_DR_NAME = chosen;
        p.window->TXTINV->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(p.window->TXTINV->hasFocus());
        QTest::keyClick(p.window->TXTINV, Qt::Key_Return);
        QVERIFY(p.window->DLIST->isVisible());
        QTRY_VERIFY(p.window->DLIST->hasFocus());
        QCOMPARE(selected(p.window->DLIST), selection);
    }

    // F3 on the list opens the doctor quick-add; the new doctor comes back
    // into the box by the investigation box's next Enter, which goes on to the
    // grid; the Enter after that opens the list again.
    void aDoctorAddedThroughTheQuickAdd_data() { PATHLAB_ENGINE_ROWS() }
    void aDoctorAddedThroughTheQuickAdd()
    {
        QFETCH(QString, engine);
        PickerSession p(engine);
        ReportEntryWindow &w = *p.window;
        p.typeDoctor("a");
        QTRY_VERIFY(w.DLIST->hasFocus());
        QTest::keyClick(w.DLIST, Qt::Key_F3);
        QVERIFY(p.window->doctorTyping().FROM_MASTER);
        addDoctorThroughQuickAdd(p.s.context.windows, "NEW DOC");
        QCOMPARE(p.data().scalar("SELECT SN FROM DNMK WHERE DR_NAME = 'NEW DOC'").toString(), QStringLiteral("Dr."));
        QTRY_VERIFY(w.TXTINV->hasFocus());
        QVERIFY(!w.DLIST->isVisible());
        QTest::keyClick(w.TXTINV, Qt::Key_Return);
        QCOMPARE(w.TXTDR->text(), QStringLiteral("Dr. NEW DOC"));
        p.onTheGrid();
        QVERIFY(!p.window->doctorTyping().FROM_MASTER);
        w.TXTINV->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(w.TXTINV->hasFocus());
        QTest::keyClick(w.TXTINV, Qt::Key_Return);
        QTRY_VERIFY(w.DLIST->hasFocus());
        QCOMPARE(selected(w.DLIST), QStringLiteral(" SELF")); // listed only once the window is opened again
    }

    // Scrolling the list names the doctor the list is on.
    void scrollingTheListNamesItsDoctor()
    {
        PickerSession p;
        QStringList many;
        for (int n = 10; n < 60; ++n)
            many << QStringLiteral("DOCTOR %1").arg(n);
        p.setDoctors(many);
        QTest::mouseClick(p.window->Command4, Qt::LeftButton);
        p.open();
        QListWidget *list = p.window->DLIST;
        list->show();
        list->setCurrentRow(5);
        p.window->doctorTyping().CUR_DR_NAME.clear();
        list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(p.window->doctorTyping().CUR_DR_NAME, QStringLiteral("DOCTOR 14"));
    }
};

PATHLAB_TEST(ReportDoctorPickerTest)
#include "report_doctor_picker_test.moc"
