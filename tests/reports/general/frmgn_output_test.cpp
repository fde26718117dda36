#include "billing/pickers/frmda.h"
#include "common/dates.h"
#include "data/database.h"
#include "data/rows.h"
#include "reports/general/general_report_sample.h"
#include "output/print/preview_window.h"
#include "reports/leaving.h"
#include "reports/report_entry_session.h"
#include "reports/report_rows_fixture.h"
#include "reports/report_session.h"
#include "reports/general/frmgn.h"
#include "reports/general/general_session.h"
#include "reports/shared/report_windows.h"
#include "support/stand_in_window.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <algorithm>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>

using namespace general_session;

// The general report window saving, printing and reloading its report, and
// the ways out of it, driven as a person drives it.
class FrmgnOutputTest : public QObject
{
    Q_OBJECT
private slots:
    // PRINT stores the report and prints it; a second desk reads what was
    // stored while the window is open; the window opened again reloads it
    // by its reference, line codes kept.
    void printedReportReloadsInANewWindow_data() { PATHLAB_ENGINE_ROWS() }
    void printedReportReloadsInANewWindow()
    {
        QFETCH(QString, engine);
        GeneralSession g(engine);
        QPointer<FRMGN> w = g.open();
        GeneralSession::loadTheDaysBill(w);
        GeneralSession::typeOver(w->TXTSPECI, "NECK NODE");
        GeneralSession::typeOver(w->txtcdt, "04/03/2026");
        GeneralSession::replaceCell(w, 3, 2, "7.5");
        w->resultGrid().editor().setCurrentCell(3, 2);
        QTest::keyClick(w->MF3, Qt::Key_Return);
        QCOMPARE(w->resultGrid().text(4, 2), QStringLiteral("159.38"));
        GeneralSession::typeIntoCell(w, 6, 1, "END");
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(int(g.t.printers.printed.size()), 1);
        QTRY_VERIFY(w->Command3->hasFocus());
        QCOMPARE(w->txtmr->text(), QStringLiteral(" ")); // the blank the save put in
        QCOMPARE(g.t.main().scalar("SELECT COUNT(*) FROM TEMPG_DT").toInt(), 7);

        auto other = secondDesk(g.t.main());
        QCOMPARE(other->scalar("SELECT COUNT(*) FROM PERG_DT WHERE REF_NO = '12' AND PAD = 'FNAC'").toInt(), 5);
        const auto row = other->firstRow("SELECT P_NAME, SPECI, TEST_V, L_AGE, DR_NAME FROM PERG_DT WHERE S_CODE = 4");
        QVERIFY(row);
        QCOMPARE(row->value(0).toString(), QStringLiteral("ASHA D'SOUZA"));
        QCOMPARE(row->value(1).toString(), QStringLiteral("NECK NODE"));
        QCOMPARE(row->value(2).toString(), QStringLiteral("159.38"));
        QCOMPARE(row->value(3).toString(), QStringLiteral("Yrs./F"));
        QCOMPARE(row->value(4).toString(), QStringLiteral("Dr. ROY"));

        // QUIT leaves to the main screen; the window is unloaded.
        QTest::mouseClick(w->Command4, Qt::LeftButton);
        QTRY_VERIFY(w.isNull());
        QCOMPARE(g.opened["FRMI"], 1);

        // Opened again: no patient until a reference is given; the bill and
        // the saved report come back.
        w = g.open();
        QCOMPARE(w->TXTREF->text(), QString());
        QCOMPARE(w->TXTSPECI->text(), QString());
        QCOMPARE(entries(w->DLIST), (QStringList{" SELF", "ARORA", "BOSE", "SEN"}));
        QCOMPARE(w->List1->count(), 8);
        QCOMPARE(w->TXTRDT->text(), dates::toDisplay(QDate::currentDate()));
        QCOMPARE(line(w, 3), QStringLiteral("HbA1c||4-6| |%|GHP"));
        GeneralSession::loadTheDaysBill(w);
        QCOMPARE(w->TXTSPECI->text(), QStringLiteral("NECK NODE"));
        QCOMPARE(w->txtname->text(), QStringLiteral("ASHA D'SOUZA"));
        QCOMPARE(w->TXTDR->text(), QStringLiteral("Dr. ROY"));
        QCOMPARE(line(w, 3), QStringLiteral("HbA1c|7.5|4-6| |%|GHP"));
        QCOMPARE(line(w, 4), QStringLiteral("Estimated average glucose|159.38|| |mg/dl|GHA"));
        QCOMPARE(w->resultGrid().text(6, 1), QString()); // END was not stored
        QVERIFY(g.t.messages.shown.isEmpty());
    }

    // A line longer than a field holds, typed into the grid, is saved and
    // printed whole and comes back whole in the window opened again.
    // The bill of 5 March 2026 loaded and its day typed again after Home over
    // the date box: six digits are that day, never 05/03/2626; a year far
    // from today stops PRINT in the box's name, nothing saved or printed.
    void theReportIsSavedOnTheDayTyped_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("farYear"); // invalid: saved on the bill's day
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s, six digits", qPrintable(engine)) << engine << "050326" << QDate();
            QTest::addRow("%s, eight digits", qPrintable(engine)) << engine << "05032026" << QDate();
            QTest::addRow("%s, 1900", qPrintable(engine)) << engine << "01011900" << QDate(1900, 1, 1);
            QTest::addRow("%s, 2100", qPrintable(engine)) << engine << "01012100" << QDate(2100, 1, 1);
        }
    }
    void theReportIsSavedOnTheDayTyped()
    {
        QFETCH(QString, engine);
        QFETCH(QString, typed);
        QFETCH(QDate, farYear);
        GeneralSession g(engine);
        QPointer<FRMGN> w = g.open();
        GeneralSession::loadTheDaysBill(w);
        GeneralSession::enterDate(w, typed);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        const QString days = QStringLiteral("SELECT DISTINCT REC_DT FROM PERG_DT WHERE REF_NO = '12'");
        if (farYear.isValid()) {
            QCOMPARE(g.t.messages.shown,
                     QStringList{dates::yearRefusal(QStringLiteral("REPORT DATE"), farYear, QDate::currentDate())});
            QVERIFY(g.t.printers.printed.empty());
            QVERIFY(!g.t.main().firstRow(days));
            return;
        }
        QCOMPARE(g.t.messages.shown, QStringList());
        QCOMPARE(int(g.t.printers.printed.size()), 1);
        QCOMPARE(w->TXTRDT->text(), QStringLiteral("05/03/2026"));
        QCOMPARE(dates::fromIso(g.t.main().scalar(days).toString()), std::optional<QDate>(BillDay));
    }

    void aLongLineIsSavedPrintedAndReloaded_data() { PATHLAB_ENGINE_ROWS() }
    void aLongLineIsSavedPrintedAndReloaded()
    {
        QFETCH(QString, engine);
        GeneralSession g(engine);
        QString findings;
        while (findings.size() < 400)
            findings += QStringLiteral("Smears show sheets of epithelial cells in a haemorrhagic background. ");
        findings = findings.trimmed();
        QPointer<FRMGN> w = g.open();
        GeneralSession::loadTheDaysBill(w);
        GeneralSession::replaceCell(w, 1, 1, findings);
        QCOMPARE(w->resultGrid().text(1, 1), findings);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(g.t.messages.shown, QStringList());
        QCOMPARE(int(g.t.printers.printed.size()), 1);
        QStringList printed;
        for (const RenderedPage &page : g.t.printers.printed.front().report.pages)
            printed += page.texts();
        QVERIFY2(printed.join(QLatin1Char(' ')).contains(findings.left(200)), qPrintable(printed.join('/')));
        QVERIFY(printed.join(QLatin1Char(' ')).contains(findings.right(150)));

        QTest::mouseClick(w->Command4, Qt::LeftButton);
        QTRY_VERIFY(w.isNull());
        w = g.open();
        GeneralSession::loadTheDaysBill(w);
        QCOMPARE(w->resultGrid().text(1, 1), findings);
        QCOMPARE(line(w, 2), QStringLiteral("SIZE|12.5|1-2| |cm|2"));
    }

    // The window works on the test it was opened for, whatever another
    // window puts into PICK_TEXT meanwhile: the bill's line of that test is
    // found and the report is stored under it.
    void theReportKeepsTheTestItWasOpenedFor_data() { PATHLAB_ENGINE_ROWS() }
    void theReportKeepsTheTestItWasOpenedFor()
    {
        QFETCH(QString, engine);
        GeneralSession g(engine);
        FRMGN *w = g.open();
        g.session().PICK_TEXT = QStringLiteral("CONFIGURATION"); // as the utilities list leaves it
        GeneralSession::loadTheDaysBill(w);
        QCOMPARE(w->txtname->text(), QStringLiteral("ASHA D'SOUZA"));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(g.t.messages.shown, QStringList());
        QCOMPARE(g.t.main().scalar("SELECT COUNT(*) FROM PERG_DT WHERE PAD <> 'FNAC'").toInt(), 0);
        QCOMPARE(g.t.main().scalar("SELECT COUNT(*) FROM PERG_DT WHERE PAD = 'FNAC'").toInt(), 24);
    }

    // Another desk saves the report after this window loaded the patient:
    // PRINT asks before replacing it; No keeps it and prints nothing, Yes
    // stores and prints this window's report.
    void aReportSavedOnAnotherDeskIsReplacedOnlyWhenAsked_data() { PATHLAB_ENGINE_ROWS() }
    void aReportSavedOnAnotherDeskIsReplacedOnlyWhenAsked()
    {
        QFETCH(QString, engine);
        GeneralSession g(engine);
        FRMGN *w = g.open();
        GeneralSession::loadTheDaysBill(w);
        {
            auto other = secondDesk(g.t.main());
            general_report::Screen theirs = general_report_sample::screen();
            theirs.lines[0][1] = QStringLiteral("SAVED ON THE OTHER DESK");
            QVERIFY(saveNew(*other, theirs).outcome.stored);
        }
        const QString first = QStringLiteral("SELECT TEST_NAME FROM PERG_DT WHERE REF_NO = '12' AND S_CODE = 1");
        GeneralSession::replaceCell(w, 1, 1, "MINE");
        QTest::mouseClick(w->Command1, Qt::LeftButton); // answered No
        QCOMPARE(g.t.messages.questions,
                 QStringList{"A REPORT IS ALREADY SAVED FOR THIS REFERENCE NO AND DATE. REPLACE IT ?"});
        QCOMPARE(g.t.messages.questionsDefaultNo, g.t.messages.questions);
        QVERIFY(g.t.printers.printed.empty());
        QCOMPARE(g.t.main().scalar(first).toString(), QStringLiteral("SAVED ON THE OTHER DESK"));

        g.t.messages.answer(true);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(int(g.t.printers.printed.size()), 1);
        QCOMPARE(g.t.main().scalar(first).toString(), QStringLiteral("MINE"));
        QTest::mouseClick(w->Command1, Qt::LeftButton); // its own report now: no question
        QCOMPARE(g.t.messages.questions.size(), 2);
        QCOMPARE(int(g.t.printers.printed.size()), 2);
    }

    // PRINT PREVIEW with the print mode "D" shows RPTGN; the focus goes to PRINT.
    void previewShowsTheLayout()
    {
        GeneralSession g;
        FRMGN *w = g.open();
        GeneralSession::enterReference(w, "12");
        QTRY_VERIFY(w->MF3->hasFocus());
        QTest::mouseClick(w->Command6, Qt::LeftButton);
        const auto previews = w->findChildren<PreviewWindow *>();
        QCOMPARE(previews.size(), 1);
        QCOMPARE(g.session().PREVIEW_FLAG, qint16(-1));
        QTRY_VERIFY(w->Command1->hasFocus());
        QVERIFY(g.t.printers.printed.empty());
        QCOMPARE(g.t.main().scalar("SELECT COUNT(*) FROM PERG_DT").toInt(), 24); // no END line: all 24
        previews.front()->close();
    }

    // NEXT empties the patient and the lines, keeps the rest, and the focus
    // waits in the reference box; leaving it empty closes nothing.
    void nextStartsTheNextPatient()
    {
        GeneralSession g;
        Session &s = g.session();
        FRMGN *w = g.open();
        GeneralSession::enterReference(w, "12");
        QTRY_VERIFY(w->MF3->hasFocus());
        GeneralSession::typeOver(w->TXTSPECI, "NECK NODE");
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QTRY_VERIFY(w->TXTREF->hasFocus());
        for (QLineEdit *emptied : {w->TXTREF, w->txtname, w->txtage, w->TXTDR})
            QVERIFY2(emptied->text().isEmpty(), qPrintable(emptied->objectName()));
        for (const QString *carrier : {&s.CUR_NAME, &s.CUR_REF_NO, &s.CUR_AGE, &s.CUR_DOCTOR})
            QVERIFY(carrier->isEmpty());
        QCOMPARE(w->TXTSPECI->text(), QStringLiteral("NECK NODE"));
        QCOMPARE(w->TXTINV->text(), QStringLiteral("FNAC OF NECK"));
        QCOMPARE(w->txtyfm->text(), QStringLiteral("Yrs./F"));
        QCOMPARE(line(w, 2), QStringLiteral("||1-2| |cm|2"));
        QTest::keyClick(w->TXTREF, Qt::Key_Return);
        QTRY_VERIFY(w->MF3->hasFocus());
        QVERIFY(w->isVisible());
        QVERIFY(g.t.messages.shown.isEmpty());
    }

    // The ways out: the Escape question, Escape in the reference box, q on
    // SAVE, Tab from CHANGE; from the report list they close it as well.
    void waysOut_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("fromReportList");
        for (const char *way : {"escape in the date box", "escape in the reference box", "q on SAVE",
                                "tab from CHANGE", "escape in the day list"})
            for (bool fromList : {false, true})
                QTest::addRow("%s%s", way, fromList ? ", from the report list" : "") << way << fromList;
    }
    void waysOut()
    {
        QFETCH(QString, way);
        QFETCH(bool, fromReportList);
        GeneralSession g;
        Session &s = g.session();
        if (fromReportList) {
            g.t.windows.show("FRMRPL");
            s.FROM_REPORT_LIST = true;
        }
        QPointer<FRMGN> w = g.open();
        if (way.startsWith("escape in the date") || way.endsWith("day list")) {
            QWidget *where = w->TXTRDT;
            if (way.endsWith("day list")) {
                GeneralSession::enterDate(w, "05032026");
                where = w->MF2;
            }
            GeneralSession::focus(where);
            QTest::keyClick(where, Qt::Key_Escape); // No: nothing changes
            QCOMPARE(g.t.messages.questions, QStringList{"DO WANT TO QUIT "});
            QVERIFY(w->isVisible());
            g.t.messages.answer(true);
            QTest::keyClick(where, Qt::Key_Escape);
        } else if (way == "escape in the reference box") {
            w->TXTREF->setText(QStringLiteral("99")); // leaving this way looks nothing up
            GeneralSession::focus(w->TXTREF);
            QTest::keyClick(w->TXTREF, Qt::Key_Escape);
            QVERIFY(g.t.messages.questions.isEmpty());
        } else if (way == "q on SAVE") {
            GeneralSession::focus(w->Command2);
            QTest::mouseClick(w->Command2, Qt::LeftButton); // SAVE itself does nothing
            QVERIFY(w->isVisible());
            QTest::keyClick(w->Command2, Qt::Key_X);
            QVERIFY(w->isVisible());
            QTest::keyClicks(w->Command2, "Q");
        } else {
            GeneralSession::focus(w->Command5);
            QTest::keyClick(w->Command5, Qt::Key_Tab);
        }
        QTRY_VERIFY(w.isNull());
        QCOMPARE(g.opened["FRMI"], 1);
        QVERIFY(!s.FROM_REPORT_LIST);
        if (fromReportList)
            QVERIFY(!g.t.windows.existing("FRMRPL")->isVisible());
        QVERIFY(g.t.messages.shown.isEmpty());
    }

    // Lines typed and not saved are left only when the person says so,
    // whichever way the window is left; after PRINT it is left without a question.
    void typedLinesAreLeftOnlyWhenAsked_data() { leaving::addWays(); }
    void typedLinesAreLeftOnlyWhenAsked()
    {
        QFETCH(QString, way);
        GeneralSession g;
        QPointer<FRMGN> w = g.open();
        GeneralSession::loadTheDaysBill(w);
        GeneralSession::replaceCell(w, 5, 1, "IMPRESSION: REACTIVE");
        leaving::leaveBy(*w, way); // answered No
        QTRY_COMPARE(g.t.messages.questions, QStringList{"THE RESULTS ON SCREEN ARE NOT SAVED. QUIT AND LEAVE THEM ?"});
        QCOMPARE(g.t.messages.questionsDefaultNo, g.t.messages.questions);
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->resultGrid().text(5, 1), QStringLiteral("IMPRESSION: REACTIVE"));
        QCOMPARE(g.opened["FRMI"], 0);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(int(g.t.printers.printed.size()), 1);
        leaving::leaveBy(*w, way);
        QTRY_VERIFY(w.isNull());
        QCOMPARE(g.t.messages.questions.size(), 1);
        QCOMPARE(g.opened["FRMI"], 1);
    }

    // The Escape question with lines typed and not saved: Enter alone answers No.
    void typedLinesAreKeptOnEnterAtTheQuitQuestion()
    {
        GeneralSession g;
        QPointer<FRMGN> w = g.open();
        GeneralSession::loadTheDaysBill(w);
        const QString quit = QStringLiteral("DO WANT TO QUIT ");
        GeneralSession::focus(w->TXTRDT);
        QTest::keyClick(w->TXTRDT, Qt::Key_Escape); // answered No
        QCOMPARE(g.t.messages.questions, QStringList{quit});
        QVERIFY(g.t.messages.questionsDefaultNo.isEmpty());
        GeneralSession::replaceCell(w, 5, 1, "IMPRESSION: REACTIVE");
        GeneralSession::focus(w->TXTRDT);
        QTest::keyClick(w->TXTRDT, Qt::Key_Escape);
        QCOMPARE(g.t.messages.questions, QStringList(2, quit));
        QCOMPARE(g.t.messages.questionsDefaultNo, QStringList{quit});
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->resultGrid().text(5, 1), QStringLiteral("IMPRESSION: REACTIVE"));
    }

    // Correcting only the header of a loaded patient (the name, age, title,
    // doctor or receiving date) is results not saved: left, the window asks;
    // after PRINT it asks nothing. Loading the bill's patient is no correction.
    void aHeaderCorrectionIsLeftOnlyWhenAsked_data()
    {
        QTest::addColumn<QString>("box");
        for (const char *box : {"txtname", "txtage", "txtmr", "TXTDR", "txtcdt"})
            QTest::newRow(box) << QString::fromLatin1(box);
    }
    void aHeaderCorrectionIsLeftOnlyWhenAsked()
    {
        QFETCH(QString, box);
        GeneralSession g;
        QPointer<FRMGN> w = g.open();
        GeneralSession::loadTheDaysBill(w);
        auto *corrected = w->findChild<QLineEdit *>(box);
        QVERIFY(corrected);
        const QString loaded = corrected->text();
        GeneralSession::focus(corrected);
        if (box == QLatin1String("TXTDR") || box == QLatin1String("txtmr")) {
            // A doctor or a title is picked from its list by its first letter.
            QListWidget *list = box == QLatin1String("TXTDR") ? w->DLIST : w->List1;
            QTest::keyClicks(corrected, "s");
            QTRY_VERIFY(list->hasFocus());
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            QTest::keyClick(corrected, Qt::Key_End);
            QTest::keyClicks(corrected, "9");
        }
        QVERIFY(corrected->text() != loaded);
        leaving::leaveBy(*w, QStringLiteral("QUIT")); // answered No
        QTRY_COMPARE(g.t.messages.questions, QStringList{"THE RESULTS ON SCREEN ARE NOT SAVED. QUIT AND LEAVE THEM ?"});
        QVERIFY(w && w->isVisible());
        // Another name than the bill's patient's is stored under the bill once the person, told whose, says so.
        const bool renamed = box == QLatin1String("txtname");
        if (renamed)
            g.t.messages.answer(true);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(int(g.t.printers.printed.size()), 1);
        leaving::leaveBy(*w, QStringLiteral("QUIT"));
        QTRY_VERIFY(w.isNull());
        QCOMPARE(g.t.messages.questions.size(), renamed ? 2 : 1);
        if (renamed)
            QVERIFY2(g.t.messages.questions.last().contains("IS THE BILL OF ASHA D'SOUZA. SAVE THIS REPORT OF ASHA "
                                                            "D'SOUZA9 UNDER IT ?"),
                     qPrintable(g.t.messages.questions.last()));
    }

    // CHANGE goes to the reference box; nothing else changes.
    void changeGoesToTheReference()
    {
        GeneralSession g;
        FRMGN *w = g.open();
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        QTRY_VERIFY(w->TXTREF->hasFocus());
        QVERIFY(w->isVisible());
        QCOMPARE(w->TXTINV->text(), QStringLiteral("FNAC OF NECK"));
    }
};

PATHLAB_TEST(FrmgnOutputTest)
#include "frmgn_output_test.moc"
