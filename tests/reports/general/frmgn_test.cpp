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

// The general report window driven as a person drives it.
class FrmgnTest : public QObject
{
    Q_OBJECT
private slots:
    // Opened from the chooser, the window starts from the test with no
    // patient: not the one an earlier window left in the patient carriers.
    void openingFillsTheWindowFromTheTest_data() { PATHLAB_ENGINE_ROWS() }
    void openingFillsTheWindowFromTheTest()
    {
        QFETCH(QString, engine);
        GeneralSession g(engine);
        Session &s = g.session();
        s.CUR_REF_NO = QStringLiteral("12");
        s.CUR_NAME = QStringLiteral("LEFT BY THE BILL");
        s.CUR_AGE = QStringLiteral("40");
        s.CUR_DOCTOR = QStringLiteral("Dr. LEFT OVER");
        s.OVERTYPE = false;
        FRMGN *w = g.open();
        QVERIFY(w);
        QCOMPARE(w->TXTRDT->text(), dates::toDisplay(QDate::currentDate()));
        QTRY_VERIFY(w->TXTRDT->hasFocus());
        for (QLineEdit *empty : {w->TXTREF, w->txtname, w->txtage, w->TXTDR})
            QVERIFY2(empty->text().isEmpty(), qPrintable(empty->objectName()));
        QCOMPARE(w->TXTINV->text(), QStringLiteral("FNAC OF NECK"));
        QCOMPARE(w->TXTRP->text(), QStringLiteral("CYTOLOGY REPORT"));
        QCOMPARE(w->Text1->text(), QStringLiteral("FINDINGS:"));
        QCOMPARE(entries(w->List1), (QStringList{" ", "Mr. ", "Mrs. ", "Miss ", "Mohd. ", "Baby ", "Master ", "Sister "}));
        QCOMPARE(entries(w->List2), (QStringList{"Yrs.", "Months", "Days"}));
        QCOMPARE(entries(w->List3), (QStringList{"/M", "/F"}));
        QCOMPARE(entries(w->DLIST), (QStringList{" SELF", "ARORA", "BOSE", "SEN"}));
        for (QWidget *hidden : std::initializer_list<QWidget *>{w->List1, w->List2, w->List3, w->DLIST, w->TEXT2,
                                                                 w->TXTRDTW, w->TXTRP})
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
        QCOMPARE(w->resultGrid().lineCount(), 24);
        QCOMPARE(w->resultGrid().text(0, 1), QStringLiteral("DESCRIPTION"));
        QCOMPARE(w->resultGrid().text(0, 2), QStringLiteral("VALUE"));
        QCOMPARE(w->resultGrid().text(24, 0), QStringLiteral(" 24"));
        QCOMPARE(line(w, 1), QStringLiteral("Smears are cellular.|| | || "));
        QCOMPARE(line(w, 2), QStringLiteral("SIZE|12.5|1-2| |cm|2"));
        QCOMPARE(line(w, 3), QStringLiteral("HbA1c||4-6| |%|GHP"));
        QCOMPARE(line(w, 6), QStringLiteral("|||||"));
        QVERIFY(s.OVERTYPE);
        QCOMPARE(s.DOCTOR1_LINE[1], QStringLiteral("DR. A. MEHTA"));
    }

    // Opened by the report list for a line of a bill, the window opens that
    // bill at once: its patient, and the report saved for it with its own
    // date, one written on a later day than the bill too, whoever else is
    // billed under its reference that day; with none saved the report date
    // is today's. PRINT stores the report under that date alone (no second
    // report of the bill and test), asks nothing, and prints that date as the
    // date of reporting.
    void theReportListOpensTheBillOfItsLine_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QDate>("savedOn"); // invalid: nothing saved
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s, nothing saved", qPrintable(engine)) << engine << QDate();
            QTest::addRow("%s, saved on the bill's day", qPrintable(engine)) << engine << BillDay;
            QTest::addRow("%s, saved a day after the bill", qPrintable(engine)) << engine << BillDay.addDays(1);
        }
    }
    void theReportListOpensTheBillOfItsLine()
    {
        QFETCH(QString, engine);
        QFETCH(QDate, savedOn);
        GeneralSession g(engine);
        Session &s = g.session();
        s.CUR_NAME = QStringLiteral("SUNITA O'BRIEN"); // left by an earlier window
        s.CUR_AGE = QStringLiteral("61");
        // The same reference is another patient's on a later day, and so is her report.
        report_fixture::addSales(g.t.main(), {.bill = 21, .date = BillDay.addDays(3), .reference = "12",
                                              .item = "FNAC", .testCode = "201", .lineCode = "201",
                                              .name = "RAVI KUMAR"});
        auto saveOn = [&](const report_owner::Owner &bill, const QDate &day, const QString &name, const QString &finding) {
            general_report::Screen saved = general_report_sample::screen();
            saved.owner = bill;
            saved.reportDate = dates::toDisplay(day);
            saved.name = name;
            saved.lines[0][1] = finding;
            QVERIFY(saveNew(*secondDesk(g.t.main()), saved).outcome.stored);
        };
        saveOn({12, BillDay.addDays(3), 21}, BillDay.addDays(1), QStringLiteral("RAVI KUMAR"), QStringLiteral("NOT HERS"));
        if (savedOn.isValid())
            saveOn({12, BillDay, 20}, savedOn, QStringLiteral("ASHA D'SOUZA"), QStringLiteral("SAVED FINDINGS."));
        g.t.windows.show("FRMRPL");
        report_windows::handOverLine(s, QStringLiteral("12"), QStringLiteral("ASHA D'SOUZA"),
                                     report_list_search::Bill{BillDay, 20},
                                     report_list_search::patientOf(g.t.main(), {BillDay, 20}));
        s.FROM_REPORT_LIST = true;
        FRMGN *w = g.open();
        const QDate reportDay = savedOn.isValid() ? savedOn : QDate::currentDate();
        QCOMPARE(w->TXTRDT->text(), dates::toDisplay(reportDay));
        QCOMPARE(w->TXTREF->text(), QStringLiteral("12"));
        QCOMPARE(w->txtname->text(), QStringLiteral("ASHA D'SOUZA"));
        QCOMPARE(w->txtage->text(), QStringLiteral("34"));
        QCOMPARE(w->TXTDR->text(), QStringLiteral("Dr. ROY"));
        QCOMPARE(w->resultGrid().text(1, 1),
                 savedOn.isValid() ? QStringLiteral("SAVED FINDINGS.") : QStringLiteral("Smears are cellular."));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(g.t.messages.shown, QStringList());
        QCOMPARE(g.t.messages.questions, QStringList());
        Database &db = g.t.main();
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM PERG_DT WHERE P_NAME = 'ASHA D''SOUZA'").toInt(), 24);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM PERG_DT WHERE P_NAME = 'ASHA D''SOUZA' AND REC_DT = ?",
                           {dates::toIso(reportDay)})
                     .toInt(),
                 24);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM PERG_DT WHERE P_NAME = 'RAVI KUMAR'").toInt(), 5);
        QCOMPARE(int(g.t.printers.printed.size()), 1);
        const RenderedPage &page = g.t.printers.printed.front().report.pages.front();
        QVERIFY(std::any_of(page.items.begin(), page.items.end(), [&](const PlacedItem &item) {
            return item.name == QLatin1String("lblrec") && item.text == dates::toDisplay(reportDay);
        }));
    }

    // References start again each day: bill 700 (reference 15, yesterday,
    // YESTERDAY ANIL) and bill 701 (reference 15, today, TODAY BINA), whose
    // report is typed and printed today from the date box. Enter on ANIL's
    // line of the report list opens his bill and his own report (the one
    // saved yesterday, or a blank one with his patient dated today), never
    // BINA's report of the date the box held. What is typed is printed and
    // saved to his report alone, dated today as hers is; with a day before
    // his bill in the date box, PRINT saves and prints nothing and says why.
    void aLineOpensItsBillWhenItsReferenceIsBilledAgainToday_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("savedYesterday");
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s, his report saved yesterday", qPrintable(engine)) << engine << true;
            QTest::addRow("%s, nothing of his saved", qPrintable(engine)) << engine << false;
        }
    }
    void aLineOpensItsBillWhenItsReferenceIsBilledAgainToday()
    {
        QFETCH(QString, engine);
        QFETCH(bool, savedYesterday);
        GeneralSession g(engine);
        Session &s = g.session();
        Database &db = g.t.main();
        const QDate today = QDate::currentDate();
        const QDate yesterday = today.addDays(-1);
        report_fixture::addSales(db, {.bill = 700, .date = yesterday, .reference = "15", .item = "FNAC",
                                      .testCode = "201", .lineCode = "201", .name = "YESTERDAY ANIL",
                                      .title = "Mr. ", .age = "40", .ageSex = "Yrs./M"});
        report_fixture::addSales(db, {.bill = 701, .date = today, .reference = "15", .item = "FNAC",
                                      .testCode = "201", .lineCode = "201", .name = "TODAY BINA", .age = "30"});
        if (savedYesterday) {
            general_report::Screen his = general_report_sample::screen();
            his.reference = QStringLiteral("15");
            his.reportDate = dates::toDisplay(yesterday);
            his.name = QStringLiteral("YESTERDAY ANIL");
            his.age = QStringLiteral("40");
            his.ageSex = QStringLiteral("Yrs./M");
            his.lines[0][1] = QStringLiteral("HIS OWN FINDINGS.");
            QVERIFY(saveNew(*secondDesk(db), his).outcome.stored);
        }
        const QString firstLineOf = QStringLiteral("SELECT P_NAME || '|' || TEST_NAME || '|' || REC_DT FROM PERG_DT "
                                                   "WHERE BILL_NO = ? AND S_CODE = 1");

        // BINA's report, from the date box (today) and the reference.
        QPointer<FRMGN> w = g.open();
        GeneralSession::enterReference(w, "15");
        QTRY_VERIFY(w->MF3->hasFocus());
        QCOMPARE(w->txtname->text(), QStringLiteral("TODAY BINA"));
        GeneralSession::replaceCell(w, 1, 1, "TODAY TEXT");
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(g.t.messages.shown, QStringList());
        const QString hers = "TODAY BINA|TODAY TEXT|" + dates::toIso(today);
        QCOMPARE(db.scalar(firstLineOf, {701}).toString(), hers);
        QTest::mouseClick(w->Command4, Qt::LeftButton);
        QTRY_VERIFY(w.isNull());

        // ANIL's line of the report list.
        g.t.windows.show("FRMRPL");
        report_windows::handOverLine(s, QStringLiteral("15"), QStringLiteral("YESTERDAY ANIL"),
                                     report_list_search::Bill{yesterday, 700},
                                     report_list_search::patientOf(db, {yesterday, 700}));
        s.FROM_REPORT_LIST = true;
        w = g.open();
        const QDate hisDay = savedYesterday ? yesterday : today;
        QCOMPARE(w->TXTRDT->text(), dates::toDisplay(hisDay));
        QCOMPARE(w->TXTREF->text(), QStringLiteral("15"));
        QCOMPARE(w->txtname->text(), QStringLiteral("YESTERDAY ANIL"));
        QCOMPARE(w->txtage->text(), QStringLiteral("40"));
        QCOMPARE(w->txtyfm->text(), QStringLiteral("Yrs./M"));
        QCOMPARE(w->resultGrid().text(1, 1),
                 savedYesterday ? QStringLiteral("HIS OWN FINDINGS.") : QStringLiteral("Smears are cellular."));
        QCOMPARE(g.t.messages.shown, QStringList());

        GeneralSession::replaceCell(w, 1, 1, "ANIL TEXT");
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(g.t.messages.shown, QStringList());
        QCOMPARE(g.t.messages.questions, QStringList());
        QCOMPARE(int(g.t.printers.printed.size()), 2);
        QCOMPARE(db.scalar(firstLineOf, {700}).toString(), "YESTERDAY ANIL|ANIL TEXT|" + dates::toIso(hisDay));
        QCOMPARE(db.scalar(firstLineOf, {701}).toString(), hers);
        QCOMPARE(db.scalar("SELECT COUNT(DISTINCT BILL_NO) FROM PERG_DT").toInt(), 2);

        // Leaving the reference box again keeps his bill.
        GeneralSession::enterReference(w, "15");
        QTRY_VERIFY(w->MF3->hasFocus());
        QCOMPARE(w->txtname->text(), QStringLiteral("YESTERDAY ANIL"));
        QCOMPARE(w->resultGrid().text(1, 1), QStringLiteral("ANIL TEXT"));

        // BINA's day in the box: his report dated today, hers untouched.
        GeneralSession::enterDate(w, dates::toDisplay(today).remove('/'));
        QTRY_VERIFY(w->MF2->hasFocus());
        GeneralSession::replaceCell(w, 1, 1, "ANIL TODAY");
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(g.t.messages.shown, QStringList());
        QCOMPARE(db.scalar(firstLineOf, {700}).toString(), "YESTERDAY ANIL|ANIL TODAY|" + dates::toIso(today));
        QCOMPARE(db.scalar(firstLineOf, {701}).toString(), hers);

        // A day before his bill in the box: nothing saved or printed.
        GeneralSession::enterDate(w, dates::toDisplay(yesterday.addDays(-1)).remove('/'));
        QTRY_VERIFY(w->MF2->hasFocus());
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(g.t.messages.shown, QStringList{"THE REPORT DATE IS NOT A DAY OF THIS PATIENT'S BILL. NOTHING IS SAVED OR PRINTED."});
        QCOMPARE(int(g.t.printers.printed.size()), 3);
        QCOMPARE(db.scalar(firstLineOf, {700}).toString(), "YESTERDAY ANIL|ANIL TODAY|" + dates::toIso(today));
        QCOMPARE(db.scalar(firstLineOf, {701}).toString(), hers);
    }

    // The day's bills from the date box, the bill picked, its patient loaded.
    void aBillPickedFromTheDayIsLoaded_data() { PATHLAB_ENGINE_ROWS() }
    void aBillPickedFromTheDayIsLoaded()
    {
        QFETCH(QString, engine);
        GeneralSession g(engine);
        FRMGN *w = g.open();
        GeneralSession::enterDate(w, "05032026");
        QTRY_VERIFY(w->MF2->hasFocus());
        QVERIFY(w->MF2->isVisible());
        QCOMPARE(w->MF2->horizontalHeaderItem(0)->text(), QStringLiteral("REF. NO"));
        QStringList references;
        for (int row = 0; row < w->MF2->rowCount(); ++row)
            references << w->MF2->item(row, 0)->text();
        QCOMPARE(references, (QStringList{"7", "8", "9", "12"}));
        w->MF2->setCurrentCell(3, 2);
        QTest::keyClick(w->MF2, Qt::Key_Return);
        QTRY_VERIFY(w->TXTREF->hasFocus());
        QCOMPARE(w->TXTREF->text(), QStringLiteral("12"));
        QCOMPARE(g.session().CUR_REF_NO, QStringLiteral("12"));
        QTest::keyClick(w->TXTREF, Qt::Key_Return);
        QTRY_VERIFY(w->MF3->hasFocus());
        QCOMPARE(g.t.messages.shown.join("/"), QString());
        QCOMPARE(w->txtname->text(), QStringLiteral("ASHA D'SOUZA"));
        QCOMPARE(w->txtage->text(), QStringLiteral("34"));
        QCOMPARE(w->txtyfm->text(), QStringLiteral("Yrs./F"));
        QCOMPARE(w->TXTDR->text(), QStringLiteral("Dr. ROY"));
        QCOMPARE(w->doctorTyping().CUR_DOCTOR, QStringLiteral("Dr. ROY"));
        QVERIFY(!w->MF2->isVisible());
        QCOMPARE(w->resultGrid().editor().currentRow(), 1);
        QCOMPARE(w->resultGrid().editor().currentColumn(), 1);
        QCOMPARE(line(w, 2), QStringLiteral("SIZE|12.5|1-2| |cm|2")); // nothing saved: the test's lines stay

        // A day without bills lists nothing, without headings.
        GeneralSession::enterDate(w, "06032026");
        QTRY_VERIFY(w->MF2->hasFocus());
        QCOMPARE(w->MF2->rowCount(), 0);
        QCOMPARE(w->MF2->horizontalHeaderItem(0)->text(), QString());
    }

    // A reference typed on the day list picks its own bill alone: one that
    // only begins another's hands nothing over and is told.
    void aReferenceTypedOnTheDayListPicksItsOwnBill_data() { PATHLAB_ENGINE_ROWS() }
    void aReferenceTypedOnTheDayListPicksItsOwnBill()
    {
        QFETCH(QString, engine);
        GeneralSession g(engine);
        FRMGN *w = g.open();
        GeneralSession::enterDate(w, "05032026");
        QTRY_VERIFY(w->MF2->hasFocus());
        QTest::keyClicks(w->MF2, "1");
        QTest::keyClick(w->MF2, Qt::Key_Return);
        QCOMPARE(g.t.messages.shown, QStringList{"NO BILL HAS REF NO 1 OF 05/03/2026."});
        QVERIFY(w->MF2->hasFocus());
        QTest::keyClicks(w->MF2, "12");
        QTest::keyClick(w->MF2, Qt::Key_Return);
        QTRY_VERIFY(w->TXTREF->hasFocus());
        QCOMPARE(w->TXTREF->text(), QStringLiteral("12"));
    }

    // A reference whose bill lacks the test closes the window with the
    // message; an empty reference looks nothing up and closes nothing.
    void aReferenceWithoutTheTest_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("closes");
        QTest::newRow("a bill without the test") << "9" << true;
        QTest::newRow("no bill of that reference") << "99" << true;
        QTest::newRow("no number") << "AB" << true;
        QTest::newRow("empty") << "" << false;
    }
    void aReferenceWithoutTheTest()
    {
        QFETCH(QString, reference);
        QFETCH(bool, closes);
        GeneralSession g;
        QPointer<FRMGN> w = g.open();
        GeneralSession::enterReference(w, reference);
        if (closes) {
            QCOMPARE(g.t.messages.shown, QStringList{"TEST NOT FOUND FOR THIS ID"});
            QTRY_VERIFY(w.isNull()); // unloaded
            QCOMPARE(g.opened["FRMI"], 0);
            QVERIFY(!g.t.windows.existing("FRMGN"));
        } else {
            QTRY_VERIFY(w->MF3->hasFocus());
            QVERIFY(g.t.messages.shown.isEmpty());
            QVERIFY(w->isVisible());
            QCOMPARE(w->txtname->text(), QString());
        }
    }

    // The title sets the sex, the age unit the unit, each keeping the other part.
    void titleAndAgeUnitFromTheirLists_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sexAfterTitle");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("ageSex");
        QTest::newRow("Mrs.") << "Mrs. " << "/F" << "Yrs." << "Yrs./F";
        QTest::newRow("Miss") << "Miss " << "/F" << "Months" << "Months/F";
        QTest::newRow("Mr.") << "Mr. " << "/M" << "Days" << "Days/M";
        QTest::newRow("Master keeps what stands") << "Master " << "" << "Yrs." << "Yrs.";
    }
    void titleAndAgeUnitFromTheirLists()
    {
        QFETCH(QString, title);
        QFETCH(QString, unit);
        GeneralSession g;
        FRMGN *w = g.open();
        GeneralSession::focus(w->txtmr);
        QTest::keyClicks(w->txtmr, "m");
        QTRY_VERIFY(w->List1->hasFocus());
        QCOMPARE(selected(w->List1), QStringLiteral(" "));
        w->List1->setCurrentRow(entries(w->List1).indexOf(title));
        QTest::keyClick(w->List1, Qt::Key_Return);
        QTRY_VERIFY(w->txtname->hasFocus());
        QVERIFY(!w->List1->isVisible());
        QCOMPARE(w->txtmr->text(), title);
        QCOMPARE(g.session().CUR_TITLE, title);
        QTEST(w->txtyfm->text(), "sexAfterTitle");
        QTest::keyClick(w->txtname, Qt::Key_Return);
        QTRY_VERIFY(w->txtage->hasFocus());
        QTest::keyClicks(w->txtage, "34");
        QTest::keyClick(w->txtage, Qt::Key_Return);
        QTRY_VERIFY(w->List2->hasFocus());
        w->List2->setCurrentRow(entries(w->List2).indexOf(unit));
        QTest::keyClick(w->List2, Qt::Key_Return);
        QTRY_VERIFY(w->txtyfm->hasFocus());
        QTEST(w->txtyfm->text(), "ageSex");
        QCOMPARE(g.session().CUR_AGE_SEX, w->txtyfm->text());
        QCOMPARE(g.session().CUR_AGE, QStringLiteral("34"));

        // A key typed in the box opens the list again and is not typed
        // over the box; the unit picked replaces the unit only.
        const QString before = w->txtyfm->text();
        QTest::keyClicks(w->txtyfm, "x");
        QTRY_VERIFY(w->List2->hasFocus());
        QCOMPARE(w->txtyfm->text(), before);
        w->List2->setCurrentRow(2);
        QTest::keyClick(w->List2, Qt::Key_Return);
        QTRY_VERIFY(w->txtyfm->hasFocus());
        QCOMPARE(w->txtyfm->text(), QString(before).replace(unit, QStringLiteral("Days")));
        QTest::keyClick(w->txtyfm, Qt::Key_Return);
        QTRY_VERIFY(w->TXTSPECI->hasFocus());
        QCOMPARE(g.session().CUR_AGE_SEX, w->txtyfm->text());

        // "Master" typed into the title box and entered sets the sex only.
        GeneralSession::typeOver(w->txtmr, "Master");
        QTest::keyClick(w->txtmr, Qt::Key_Return);
        QCOMPARE(w->txtmr->text(), QStringLiteral("Master"));
        QCOMPARE(w->txtyfm->text(), QStringLiteral("Days/M"));
        QTRY_VERIFY(w->txtname->hasFocus());
    }

    // The doctor is found by the one letter typed last; the first doctor is
    // selected when it is the one found.
    void doctorFoundByItsFirstLetter_data() { PATHLAB_ENGINE_ROWS() }
    void doctorFoundByItsFirstLetter()
    {
        QFETCH(QString, engine);
        GeneralSession g(engine);
        FRMGN *w = g.open();
        const DoctorTyping &s = w->doctorTyping();
        GeneralSession::focus(w->TXTDR);
        QTest::keyClicks(w->TXTDR, "a");
        QTRY_VERIFY(w->DLIST->hasFocus());
        QCOMPARE(selected(w->DLIST), QStringLiteral("ARORA"));
        QCOMPARE(s.CUR_DOCTOR, QStringLiteral("a"));
        GeneralSession::focus(w->TXTDR);
        QTest::keyClicks(w->TXTDR, "s");
        QTRY_VERIFY(w->DLIST->hasFocus());
        QCOMPARE(s.CUR_DOCTOR, QStringLiteral("s")); // not "as"
        QCOMPARE(selected(w->DLIST), QStringLiteral("SEN"));
        QTest::keyClick(w->DLIST, Qt::Key_Return);
        QTRY_VERIFY(w->MF3->hasFocus());
        QCOMPARE(w->TXTDR->text(), QStringLiteral("Prof. SEN"));
        QCOMPARE(s.CUR_DR_NAME, QStringLiteral("SEN"));
        QCOMPARE(w->resultGrid().editor().currentRow(), 1);
        QCOMPARE(w->resultGrid().editor().currentColumn(), 2);
        QVERIFY(!w->DLIST->isVisible());

        // F12 blanks the doctor (its name kept); Enter on the empty box goes to column 3.
        GeneralSession::focus(w->TXTDR);
        QTest::keyClick(w->TXTDR, Qt::Key_F12);
        QCOMPARE(w->TXTDR->text(), QString());
        QCOMPARE(s.CUR_DOCTOR, QString());
        QCOMPARE(s.CUR_DR_NAME, QStringLiteral("SEN"));
        QTest::keyClick(w->TXTDR, Qt::Key_Return);
        QTRY_VERIFY(w->MF3->hasFocus());
        QCOMPARE(w->resultGrid().editor().currentColumn(), 3);

        // Enter in the investigation box opens the list on the doctor chosen
        // last; " SELF" taken from it is the doctor and the name alike.
        GeneralSession::focus(w->TXTINV);
        QTest::keyClick(w->TXTINV, Qt::Key_Return);
        QTRY_VERIFY(w->DLIST->hasFocus());
        QCOMPARE(selected(w->DLIST), QStringLiteral("SEN"));
        w->DLIST->setCurrentRow(0);
        QTest::keyClick(w->DLIST, Qt::Key_Return);
        QTRY_VERIFY(w->MF3->hasFocus());
        QCOMPARE(w->TXTDR->text(), QStringLiteral(" SELF"));
        QCOMPARE(s.CUR_DOCTOR, QStringLiteral(" SELF"));
        QCOMPARE(s.CUR_DR_NAME, QStringLiteral(" SELF"));
    }

    // F3 on the doctor list adds a doctor; Enter in the investigation box
    // then takes it and goes to line 1, column 2 of the grid.
    void aDoctorAddedFromTheList_data() { PATHLAB_ENGINE_ROWS() }
    void aDoctorAddedFromTheList()
    {
        QFETCH(QString, engine);
        GeneralSession g(engine);
        FRMGN *w = g.open();
        GeneralSession::focus(w->TXTINV);
        QTest::keyClick(w->TXTINV, Qt::Key_Return);
        QTRY_VERIFY(w->DLIST->hasFocus());
        QTest::keyClick(w->DLIST, Qt::Key_F3);
        QVERIFY(w->doctorTyping().FROM_MASTER);
        addDoctorThroughQuickAdd(g.t.windows, "NEW DOC");
        QTRY_VERIFY(w->TXTINV->hasFocus());
        QTest::keyClick(w->TXTINV, Qt::Key_Return);
        QTRY_VERIFY(w->MF3->hasFocus());
        QCOMPARE(w->TXTDR->text(), QStringLiteral("Dr. NEW DOC"));
        QCOMPARE(w->doctorTyping().CUR_DR_NAME, QStringLiteral("NEW DOC"));
        QCOMPARE(w->resultGrid().editor().currentRow(), 1);
        QCOMPARE(w->resultGrid().editor().currentColumn(), 2);
        QVERIFY(!w->doctorTyping().FROM_MASTER);
    }

    // Typing replaces the character after the caret in the reference, name,
    // age and investigation boxes; a blank is put in front of it.
    void typingReplacesTheNextCharacter_data()
    {
        QTest::addColumn<QString>("box");
        for (const char *box : {"TXTREF", "txtname", "txtage", "TXTINV"})
            QTest::newRow(box) << box;
    }
    void typingReplacesTheNextCharacter()
    {
        QFETCH(QString, box);
        GeneralSession g;
        FRMGN *w = g.open();
        auto *typed = w->findChild<QLineEdit *>(box);
        QVERIFY(typed);
        typed->setText(QStringLiteral("ABC"));
        GeneralSession::focus(typed);
        typed->setCursorPosition(1);
        QTest::keyClicks(typed, "X");
        QCOMPARE(typed->text(), QStringLiteral("AXC"));
        QTest::keyClicks(typed, " ");
        QCOMPARE(typed->text(), QStringLiteral("AX C"));
    }

    // Typing continues a cell's text; Enter walks the six columns, then the next line.
    void cellsTypedAndEnterWalksTheColumns()
    {
        GeneralSession g;
        FRMGN *w = g.open();
        GridCellEditor &editor = w->resultGrid().editor();
        // The grid's first focus puts the cursor on line 1, column 1.
        GeneralSession::focus(w->MF3);
        QCOMPARE(editor.currentRow(), 1);
        QCOMPARE(editor.currentColumn(), 1);

        w->resultGrid().setText(2, 2, QStringLiteral("4."));
        GeneralSession::typeIntoCell(w, 2, 2, "5");
        QCOMPARE(w->resultGrid().text(2, 2), QStringLiteral("4.5"));
        QCOMPARE(editor.currentRow(), 2);
        QCOMPARE(editor.currentColumn(), 3);
        QVERIFY(!w->TEXT2->isVisible());
        QTRY_VERIFY(w->MF3->hasFocus());
        GeneralSession::typeIntoCell(w, 1, 1, " Few clusters.");
        QCOMPARE(w->resultGrid().text(1, 1), QStringLiteral("Smears are cellular. Few clusters."));

        // The editor writes into the cell it covers, even after another cell was clicked.
        editor.setCurrentCell(5, 1);
        QTest::keyClicks(w->MF3, " ");
        QTRY_VERIFY(w->TEXT2->isVisible());
        QTest::keyClicks(w->TEXT2, "R");
        editor.setCurrentCell(7, 4);
        QTest::keyClick(w->TEXT2, Qt::Key_Return);
        QCOMPARE(w->resultGrid().text(5, 1), QStringLiteral("IMPRESSION: R"));
        QCOMPARE(w->resultGrid().text(7, 4), QString());
        QCOMPARE(editor.currentRow(), 5);
        QCOMPARE(editor.currentColumn(), 2);

        GeneralSession::focus(w->MF3);
        for (int column = 2; column <= 6; ++column) {
            QCOMPARE(editor.currentColumn(), column);
            QTest::keyClick(w->MF3, Qt::Key_Return);
        }
        QCOMPARE(editor.currentRow(), 6);
        QCOMPARE(editor.currentColumn(), 1);
        editor.setCurrentCell(24, 6);
        QTest::keyClick(w->MF3, Qt::Key_Return);
        QCOMPARE(editor.currentRow(), 24);
        QCOMPARE(editor.currentColumn(), 1);

        // F6 empties a cell; F10 goes to PRINT without printing.
        editor.setCurrentCell(2, 5);
        QTest::keyClick(w->MF3, Qt::Key_F6);
        QCOMPARE(w->resultGrid().text(2, 5), QString());
        QTest::keyClick(w->MF3, Qt::Key_F10);
        QTRY_VERIFY(w->Command1->hasFocus());
        QVERIFY(g.t.printers.printed.empty());
    }

    // F4 and F9 move every column; a filled last line is never lost.
    void linesInsertedAndDeleted()
    {
        GeneralSession g;
        FRMGN *w = g.open();
        GridCellEditor &editor = w->resultGrid().editor();
        GeneralSession::focus(w->MF3);
        editor.setCurrentCell(2, 4);
        QTest::keyClick(w->MF3, Qt::Key_F4);
        QCOMPARE(line(w, 2), QStringLiteral("|||||"));
        QCOMPARE(line(w, 3), QStringLiteral("SIZE|12.5|1-2| |cm|2"));
        QCOMPARE(line(w, 4), QStringLiteral("HbA1c||4-6| |%|GHP"));
        QCOMPARE(editor.currentRow(), 2);
        QCOMPARE(editor.currentColumn(), 1);
        QCOMPARE(w->resultGrid().lineCount(), 24);

        editor.setCurrentCell(2, 6);
        QTest::keyClick(w->MF3, Qt::Key_F9);
        QCOMPARE(line(w, 2), QStringLiteral("SIZE|12.5|1-2| |cm|2"));
        QCOMPARE(line(w, 3), QStringLiteral("HbA1c||4-6| |%|GHP"));
        QCOMPARE(editor.currentRow(), 2);
        QCOMPARE(editor.currentColumn(), 2);

        // Line 24 moves up with the rest and leaves an empty line behind.
        w->resultGrid().setText(24, 1, QStringLiteral("LAST"));
        editor.setCurrentCell(10, 1);
        QTest::keyClick(w->MF3, Qt::Key_F9);
        QCOMPARE(w->resultGrid().text(23, 1), QStringLiteral("LAST"));
        QCOMPARE(line(w, 24), QStringLiteral("|||||"));

        // With line 24 filled, an insert grows the grid instead of dropping it.
        w->resultGrid().setText(24, 1, QStringLiteral("KEPT"));
        editor.setCurrentCell(1, 1);
        QTest::keyClick(w->MF3, Qt::Key_F4);
        QCOMPARE(w->resultGrid().lineCount(), 25);
        QCOMPARE(w->resultGrid().text(25, 1), QStringLiteral("KEPT"));
        QCOMPARE(w->resultGrid().text(25, 0), QStringLiteral(" 25"));
        QCOMPARE(w->resultGrid().text(2, 1), QStringLiteral("Smears are cellular."));
    }

    // Enter on the HbA1c line writes the estimated average glucose.
    void estimatedGlucoseOnEnter_data()
    {
        QTest::addColumn<QString>("hba1c");
        QTest::addColumn<QString>("glucose");
        QTest::newRow("7.5") << "7.5" << "159.38";
        QTest::newRow("9") << "9" << "216.";
        QTest::newRow("4") << "4" << "54.4";
        QTest::newRow("13 is outside the table") << "13" << "";
        QTest::newRow("empty") << "" << "";
    }
    void estimatedGlucoseOnEnter()
    {
        QFETCH(QString, hba1c);
        GeneralSession g;
        FRMGN *w = g.open();
        w->resultGrid().setText(4, 2, QStringLiteral("OLD"));
        w->resultGrid().setText(3, 2, hba1c);
        GeneralSession::focus(w->MF3);
        w->resultGrid().editor().setCurrentCell(3, 2);
        QTest::keyClick(w->MF3, Qt::Key_Return);
        QTEST(w->resultGrid().text(4, 2), "glucose");
        QCOMPARE(w->resultGrid().editor().currentRow(), 3);
        QCOMPARE(w->resultGrid().editor().currentColumn(), 3);
        // From column 6 Enter only moves on.
        w->resultGrid().setText(4, 2, QStringLiteral("OLD"));
        w->resultGrid().editor().setCurrentCell(3, 6);
        QTest::keyClick(w->MF3, Qt::Key_Return);
        QCOMPARE(w->resultGrid().text(4, 2), QStringLiteral("OLD"));
    }

    // F2 on the grid empties the doctor and goes back to the investigation box.
    void f2GoesBackToTheInvestigation()
    {
        GeneralSession g;
        FRMGN *w = g.open();
        w->doctorPicker().show(QStringLiteral("Dr. ROY"));
        GeneralSession::focus(w->MF3);
        QTest::keyClick(w->MF3, Qt::Key_F2);
        QTRY_VERIFY(w->TXTINV->hasFocus());
        QCOMPARE(w->TXTINV->cursorPosition(), 0);
        QCOMPARE(w->TXTDR->text(), QString());
        QCOMPARE(w->doctorTyping().CUR_DOCTOR, QString());
    }
};

PATHLAB_TEST(FrmgnTest)
#include "frmgn_test.moc"
