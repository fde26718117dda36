#include "billing/bill/bill_lines.h"
#include "billing/window/frmbill.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "data/settings.h"
#include "display_desk.h"
#include "question_desk.h"
#include "road_steps.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Long enough for a person to read a question before answering it.
constexpr int ReadingMs = 50;

// The bill printer the settings name is not installed: each print puts this
// question, which shows that a bill was put out.
const QString PrintQuestion = QStringLiteral("PRINTER NOT INSTALLED : NO SUCH PRINTER\nSAVE THE REPORT AS PDF ?");

const QString BackSpaces = QStringLiteral("{BackSpace}").repeated(8);

} // namespace

// At the desk the next bill is typed in one burst, whatever the window did
// with the bill before. In the edit-and-cancel mode and in the bill edit
// window, a bill loaded by its reference after PRINT takes the correction
// typed in the same burst as in a window just opened, and its keys press no
// print or cancel button; the questions that cancel or delete a bill take
// only the keys typed once they show, so a "y" typed ahead cancels nothing.
// The keys go through the X server, as a keyboard's do.
class NextBillAfterPrintTest : public QObject, private DisplayDesk
{
    Q_OBJECT

    Database &main() { return program->app().databases().main(); }

    // Bills 703 and 704 of today (their references the same) of the
    // patient type GENERAL, and the window opened: the edit mode from the
    // utilities (BILL EDIT/MODIFY, or BILL CANCILLATION where `edfm` is 0),
    // the bill edit or the bill delete window.
    FRMBILL *openWindow(const QString &window, qint16 edfm)
    {
        storeTodaysBill(main(), "ADMIN", "703", "ASHA RAO", "Dr. ROY", {{"CBC", "300", "IN SIDE"}}, "300");
        storeTodaysBill(main(), "ADMIN", "704", "BINA DAS", "Dr. ROY",
                        {{"CBC", "300", "IN SIDE"}, {"ESR", "100", "IN SIDE"}}, "400");
        main().exec("UPDATE SALES SET DSAMP = 'GENERAL'");
        // Written where the main screen reads the settings again.
        for (Database *db : {&program->app().databases().program(), &main()})
            db->exec(QStringLiteral("UPDATE RPTSS SET D_EDFM = ?, d_bill_printer = ?"),
                     {edfm, QStringLiteral("NO SUCH PRINTER")});
        Settings &settings = program->app().settings();
        settings.D_EDFM = edfm;
        settings.d_bill_printer = QStringLiteral("NO SUCH PRINTER");
        if (window == QLatin1String("edit and cancel"))
            return qobject_cast<FRMBILL *>(
                openFromUtilities(edfm >= 1 ? "  BILL EDIT/MODIFY" : "  BILL CANCILLATION", "FRMBILLed"));
        auto *bill = qobject_cast<FRMBILL *>(
            program->app().windows().show(window == QLatin1String("bill edit") ? "FRMBILLE" : "FRMBILLD"));
        [&] {
            QVERIFY(bill);
            QTRY_VERIFY(bill->isActiveWindow());
        }();
        return QTest::currentTestFailed() ? nullptr : bill;
    }

    // The reference box clicked, as the person does before typing the next reference.
    void clickReference(FRMBILL *bill)
    {
        QTest::mouseClick(bill->TXTREF, Qt::LeftButton);
        QTRY_VERIFY(bill->TXTREF->hasFocus() && keyboard->focusIn(bill->window()->winId()));
    }

    // PRINT clicked: the bill saved and put out, the print question answered No.
    void print(FRMBILL *bill)
    {
        QuestionDesk desk(*keyboard);
        desk.answerWith("n", QString(), 0, ReadingMs);
        QTest::mouseClick(bill->Command3, Qt::LeftButton);
        QTRY_VERIFY(!desk.asked.isEmpty() && !QuestionDesk::questionUp());
        QCOMPARE(desk.shown, QStringList{PrintQuestion});
    }

    // Bill 703 loaded and PRINT pressed: the bill saved again and put out.
    void printBill703(FRMBILL *bill)
    {
        clickReference(bill);
        QVERIFY(keyboard->type("{Control_L+a}703\n"));
        QTRY_COMPARE(bill->txtkot->text(), QStringLiteral("703"));
        print(bill);
        QVERIFY(!bill->MF2->isEnabled()); // closed until the next bill is loaded
    }

    // The bill loaded, printed before where told, and the reference box clicked.
    FRMBILL *readyForTheNextBill(const QString &window, qint16 edfm, bool printedBefore)
    {
        FRMBILL *bill = openWindow(window, edfm);
        if (bill && printedBefore)
            printBill703(bill);
        if (bill && !QTest::currentTestFailed())
            clickReference(bill);
        return QTest::currentTestFailed() ? nullptr : bill;
    }

    // What the window shows of the correction typed: the patient type in the
    // edit mode, ESR's rate (line 2) in the bill edit window.
    static QString correctionShown(FRMBILL *bill, const QString &window)
    {
        return window == QLatin1String("edit and cancel") ? bill->TXTSAMP->text()
                                                          : bill->grid().text(2, bill_lines::Rate);
    }

    QString stored(const QString &what, const QString &billNumber)
    {
        return main().scalar(QStringLiteral("SELECT %1 FROM SALES WHERE BILL_NO = ?").arg(what), {billNumber}).toString();
    }

private slots:
    void initTestCase() { connectKeyboard(); }

    void init() { startWithQuestionsOnScreen(); }

    void cleanup() { endProgram(); }

    // Ref No. clicked, then one burst: bill 704's reference and Enter and its
    // correction. In a window that printed bill 703 just before, as in one
    // just opened, the correction is on the window and nothing is put out;
    // PRINT then stores it and prints bill 704 once; bill 703 is untouched.
    // PRINT is clicked once the burst's last key has been handled (the
    // correction shows): the test clicks past the display, so its click
    // would not wait, as a person's does, behind keys still waiting their turn.
    void theNextBillIsCorrectedAsInAFreshWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("printedBefore");
        QTest::addColumn<QString>("burst");
        QTest::addColumn<QString>("focus");     // where the burst ends
        QTest::addColumn<QString>("stored");    // what the correction changes
        QTest::addColumn<QString>("corrected");
        for (const bool printed : {false, true}) {
            const char *before = printed ? "after PRINT" : "freshly opened";
            // The edit mode: back from the grid to the patient type, GENERAL
            // typed over with CGS, then on through the header to the doctor.
            QTest::addRow("edit and cancel, %s", before)
                << "edit and cancel" << printed
                << "{Control_L+a}704\n{Shift_L+Tab}" + BackSpaces + "cgs" + QString("\n").repeated(6) << "TXTINV"
                << "MIN(DSAMP)"
                << "CGS";
            // The bill edit window: on from the sample source through the
            // header into the grid, and ESR's rate typed over with 150.
            QTest::addRow("bill edit, %s", before)
                << "bill edit" << printed << "{Control_L+a}704\n" + QString("\n").repeated(7) + "{Down}{Right}{Right}150\n"
                << "MF2"
                << "MIN(RATE)"
                << "150";
        }
    }
    void theNextBillIsCorrectedAsInAFreshWindow()
    {
        QFETCH(QString, window);
        QFETCH(bool, printedBefore);
        QFETCH(QString, burst);
        QFETCH(QString, focus);
        QFETCH(QString, stored);
        QFETCH(QString, corrected);
        FRMBILL *bill = readyForTheNextBill(window, 1, printedBefore);
        if (!bill)
            return;
        const QString bill703 = this->stored(stored, "703");
        QuestionDesk desk(*keyboard);
        QVERIFY(keyboard->type(burst));
        QTRY_VERIFY2(focusName() == focus && !bill->grid().isEditing() && correctionShown(bill, window) == corrected,
                     qPrintable(QStringLiteral("focus on %1, the grid's box %2, the correction shows %3")
                                    .arg(focusName(), bill->grid().isEditing() ? "open" : "closed",
                                         correctionShown(bill, window))));
        QCOMPARE(bill->txtkot->text(), QStringLiteral("704"));
        QCOMPARE(desk.shown, QStringList{});
        print(bill);
        QCOMPARE(this->stored(stored, "704"), corrected);
        QCOMPARE(this->stored(stored, "703"), bill703);
        QCOMPARE(this->stored("MIN(RPT_REM)", "704"), QStringLiteral(" "));
    }

    // Bill 704 loaded by its reference and Enter, and Enter and "y" typed on
    // at once: nothing is cancelled, whether the window printed a bill
    // before or only cancels; the "y" goes into the box the Enter went on
    // to. Where the person's keys reach CANCEL or DELETE at once, their
    // question shows and the "y" typed before it answers nothing: the
    // person answers No once it is up.
    void aYTypedAheadCancelsNothing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("edfm");
        QTest::addColumn<bool>("printedBefore");
        QTest::addColumn<QString>("burst");
        QTest::addColumn<QString>("box");      // where the "y" lands
        QTest::addColumn<QString>("question"); // the question put by the burst
        QTest::newRow("edit and cancel, after PRINT")
            << "edit and cancel" << 1 << true << "{Control_L+a}704\n\ny" << "TEXT2" << QString();
        QTest::newRow("cancelling only") << "edit and cancel" << 0 << false << "{Control_L+a}704\n\ny" << "txtmr"
                                         << QString();
        QTest::newRow("cancelling only, CANCEL reached by Tab")
            << "edit and cancel" << 0 << false << "{Control_L+a}704\n\t\t\t\ny" << QString()
            << "ARE YOU SURE TO CANCEL THIS BILL";
        QTest::newRow("bill delete, DELETE reached") << "bill delete" << 1 << false << "\ny" << QString()
                                                     << "DELETE BILL";
    }
    void aYTypedAheadCancelsNothing()
    {
        QFETCH(QString, window);
        QFETCH(int, edfm);
        QFETCH(bool, printedBefore);
        QFETCH(QString, burst);
        QFETCH(QString, box);
        QFETCH(QString, question);
        FRMBILL *bill = readyForTheNextBill(window, qint16(edfm), printedBefore);
        if (!bill)
            return;
        if (window == QLatin1String("bill delete")) { // the bill loaded, and DELETE reached
            QVERIFY(keyboard->type("{Control_L+a}704\n"));
            QTRY_VERIFY(bill->txtkot->text() == QLatin1String("704") && bill->TXTSAMP->hasFocus());
            bill->Command6->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(bill->Command6->hasFocus());
        }
        QuestionDesk desk(*keyboard);
        if (!question.isEmpty())
            desk.answerWith("n", QString(), 0, ReadingMs);
        QVERIFY(keyboard->type(burst));
        if (question.isEmpty()) {
            auto *landed = bill->findChild<QLineEdit *>(box);
            QVERIFY(landed);
            QTRY_COMPARE(landed->text().trimmed(), QStringLiteral("y"));
        } else {
            QTRY_VERIFY(!desk.asked.isEmpty() && !QuestionDesk::questionUp());
            QCOMPARE(desk.asked, QStringList{question});
        }
        QCOMPARE(desk.shown, question.isEmpty() ? QStringList{} : QStringList{question});
        QVERIFY2(desk.leftUp.isEmpty(), qPrintable("left unanswered: " + desk.leftUp.join(", ")));
        QCOMPARE(bill->txtkot->text(), QStringLiteral("704"));
        QCOMPARE(stored("MIN(RPT_REM)", "704"), QStringLiteral(" "));
        QCOMPARE(stored("SUM(AMOUNT)", "704").toDouble(), 400.0);
        QVERIFY(bill->isActiveWindow());
    }
};

PATHLAB_DISPLAY_TEST(NextBillAfterPrintTest)
#include "next_bill_after_print_test.moc"
