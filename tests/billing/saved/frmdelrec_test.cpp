#include "billing/saved/frmdelrec.h"
#include "data/database.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "support/typed_dates.h"
#include "support/typing.h"
#include "ui/form_base.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// A bill with its totals and report on 5 March 2024 and one on 3 May 2024.
void fill(Database &db)
{
    const std::pair<qint64, const char *> bills[]{{1, "2024-03-05"}, {2, "2024-05-03"}};
    for (const auto &[bill, day] : bills) {
        db.run("INSERT INTO SALES (BILL_NO, BILL_DT, SL) VALUES (?, ?, 1)", {bill, day});
        db.run("INSERT INTO DSALE (BILL_NO, BILL_DT) VALUES (?, ?)", {bill, day});
        db.run("INSERT INTO dueS_rec (BILL_NO, BILL_DT) VALUES (?, ?)", {bill, day});
        db.run("INSERT INTO PER_DT (REF_NO, REC_DT, BILL_NO) VALUES (?, ?, ?)", {bill, day, bill});
        db.run("INSERT INTO RECEIVE (BL_DT, REC_DT, DREC_NO) VALUES (?, ?, ?)", {day, day, bill});
    }
}

// The bills left in each purged table and the receipts, as another desk sees them.
QStringList left(const QString &location)
{
    Database other(location, "other desk");
    QStringList found;
    for (const char *table : {"SALES", "DSALE", "dueS_rec", "PER_DT"}) {
        QStringList bills;
        for (const QSqlRecord &row : other.rows(QStringLiteral("SELECT BILL_NO FROM %1 ORDER BY BILL_NO").arg(table)))
            bills << row.value(0).toString();
        found << QStringLiteral("%1 %2").arg(table, bills.join(QLatin1Char(',')));
    }
    found << QStringLiteral("RECEIVE %1").arg(other.scalar("SELECT COUNT(*) FROM RECEIVE").toInt());
    return found;
}

const QStringList Untouched{"SALES 1,2", "DSALE 1,2", "dueS_rec 1,2", "PER_DT 1,2", "RECEIVE 2"};

} // namespace

using typing::typeOver;

// The record purge window: the range typed day first, the question, the
// purge as one change, then the window closes.
class FrmdelrecTest : public QObject
{
    Q_OBJECT

    static FRMDELREC *open(TestContext &t)
    {
        if (!t.windows.has("FRMDELREC"))
            t.windows.add("FRMDELREC", WindowDirectory::Kind::TopLevel,
                          [](Context &c) { return new FRMDELREC(c); }, WindowDirectory::Life::UnloadedOnClose);
        auto *w = qobject_cast<FRMDELREC *>(t.windows.show("FRMDELREC"));
        if (w) {
            QApplication::setActiveWindow(w);
            if (!QTest::qWaitForWindowActive(w, generous_waits::Milliseconds))
                return nullptr;
        }
        return w;
    }

private slots:
    void opensOnTodayWithTheFocusInFrom()
    {
        TestContext t;
        FRMDELREC *w = open(t);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("DELETE RECORDS"));
        QCOMPARE(w->Label5->text(), QStringLiteral("FROM"));
        QCOMPARE(w->Label1->text(), QStringLiteral("TO"));
        QCOMPARE(w->Command1->text(), QStringLiteral("DELETE RECORDS"));
        const QString today = QDate::currentDate().toString("dd-MM-yyyy");
        QCOMPARE(w->TXTDT1->text(), today);
        QCOMPARE(w->txtdt2->text(), today);
        QTRY_COMPARE(QApplication::focusWidget(), w->TXTDT1);
        QCOMPARE(backgroundOf(w->TXTDT1), FormBase::FocusRed);
    }

    // Enter goes from FROM to TO and from TO to the button, and Enter on the
    // button purges. FROM turns white when it is left; TO keeps its red when
    // the mouse takes the focus away, until a key is pressed in it.
    void keysAndColoursOfTheBoxes()
    {
        TestContext t;
        FRMDELREC *w = open(t);
        QVERIFY(w);
        QTRY_COMPARE(QApplication::focusWidget(), w->TXTDT1);
        QTest::keyClick(w->TXTDT1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->txtdt2);
        QCOMPARE(backgroundOf(w->TXTDT1), FormBase::White);
        QCOMPARE(backgroundOf(w->txtdt2), FormBase::FocusRed);

        w->TXTDT1->setFocus(Qt::MouseFocusReason);
        QCOMPARE(backgroundOf(w->txtdt2), FormBase::FocusRed);
        w->txtdt2->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(w->txtdt2, Qt::Key_Left);
        QCOMPARE(backgroundOf(w->txtdt2), FormBase::White);
        QTest::keyClick(w->txtdt2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->Command1);

        QTest::keyClick(w->Command1, Qt::Key_Return);
        QCOMPARE(t.messages.questions, QStringList{"DELETE OLD RECORDS"}); // answered No
        QVERIFY(w->isVisible());
        QCOMPARE(t.messages.questionsDefaultNo, t.messages.questions);
        // Bills go on a Yes: only keys typed once the question shows answer it.
        QCOMPARE(t.messages.questionsAnsweredOnceShown, t.messages.questions);
    }

    // 05/03/2024 is 5 March: that day's records go, those of 3 May stay,
    // and the window closes after saying so.
    void oneDayIsPurged_data() { PATHLAB_ENGINE_ROWS() }
    void oneDayIsPurged()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        fill(t.main());
        QPointer<FRMDELREC> w = open(t);
        QVERIFY(w);
        typeOver(w->TXTDT1, "05/03/2024");
        QTest::keyClick(w->TXTDT1, Qt::Key_Return);
        typeOver(w->txtdt2, "5-3-2024");
        t.messages.answer(true);
        QTest::keyClick(w->txtdt2, Qt::Key_Return);
        QTest::keyClick(w->Command1, Qt::Key_Return);
        QCOMPARE(t.messages.questions, QStringList{"DELETE OLD RECORDS"});
        QCOMPARE(t.messages.shown, QStringList{"RECORDS DELETED SUCESSFULLY"});
        QCOMPARE(t.session.DATE_FROM, QStringLiteral("05-03-2024"));
        QCOMPARE(t.session.DATE_TO, QStringLiteral("05-03-2024"));
        QCOMPARE(left(t.main().location()),
                 (QStringList{"SALES 2", "DSALE 2", "dueS_rec 2", "PER_DT 2", "RECEIVE 2"}));
        QTRY_VERIFY(!w);

        // Opened again, it starts afresh on today.
        FRMDELREC *again = open(t);
        QVERIFY(again);
        QCOMPARE(again->TXTDT1->text(), QDate::currentDate().toString("dd-MM-yyyy"));
    }

    // The same date typed into both boxes purges that day, or is refused
    // before anything is asked.
    void theDayTypedIsPurged_data() { typed_dates::addRows(typed_dates::Box::Plain, true); }
    void theDayTypedIsPurged()
    {
        const auto [engine, typed, date, farYear] = typed_dates::fetch();
        TestContext t(engine);
        fill(t.main());
        QPointer<FRMDELREC> w = open(t);
        QVERIFY(w);
        typed_dates::type(w->TXTDT1, typed);
        typed_dates::type(w->txtdt2, typed);
        t.messages.answer(true);
        w->Command1->setFocus();
        w->Command1->click();
        if (!date.isValid()) {
            QCOMPARE(t.messages.shown, QStringList{typed_dates::refusal(QStringLiteral("FROM DATE"), farYear)});
            QVERIFY(t.messages.questions.isEmpty());
            QCOMPARE(QApplication::focusWidget(), w->TXTDT1);
            QCOMPARE(left(t.main().location()), Untouched);
            return;
        }
        QCOMPARE(t.messages.shown, QStringList{"RECORDS DELETED SUCESSFULLY"});
        QCOMPARE(t.session.DATE_FROM, date.toString("dd-MM-yyyy"));
        QCOMPARE(t.session.DATE_TO, date.toString("dd-MM-yyyy"));
        const QStringList fifthOfMarchGone{"SALES 2", "DSALE 2", "dueS_rec 2", "PER_DT 2", "RECEIVE 2"};
        QCOMPARE(left(t.main().location()), date == QDate(2024, 3, 5) ? fifthOfMarchGone : Untouched);
    }

    // A box that holds no date is refused before anything is asked; No to
    // the question keeps the window open with its dates.
    void refusedOrDeclinedDeletesNothing_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("focus");
        const QStringList wrong{"DATE IS NOT CORRECT"};
        QTest::newRow("FROM empty") << "" << "05-03-2024" << QStringList() << wrong << "TXTDT1";
        QTest::newRow("TO not a day") << "05-03-2024" << "31-02-2024" << QStringList() << wrong << "txtdt2";
        QTest::newRow("TO a word") << "05-03-2024" << "TODAY" << QStringList() << wrong << "txtdt2";
        QTest::newRow("answered No") << "05-03-2024" << "03-05-2024" << QStringList{"DELETE OLD RECORDS"}
                                     << QStringList() << "Command1";
    }
    void refusedOrDeclinedDeletesNothing()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, questions);
        QFETCH(QStringList, shown);
        QFETCH(QString, focus);
        TestContext t;
        fill(t.main());
        FRMDELREC *w = open(t);
        QVERIFY(w);
        for (const auto &[box, text] : {std::pair{w->TXTDT1, from}, std::pair{w->txtdt2, to}}) {
            typeOver(box, text);
            if (text.isEmpty())
                QTest::keyClick(box, Qt::Key_Backspace);
        }
        t.messages.answer(false);
        w->Command1->setFocus();
        w->Command1->click();
        QCOMPARE(t.messages.questions, questions);
        QCOMPARE(t.messages.shown, shown);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(w->isVisible());
        QCOMPARE(w->TXTDT1->text(), from);
        QCOMPARE(w->txtdt2->text(), to);
        QCOMPARE(left(t.main().location()), Untouched);
    }

    // A purge the database refuses is shown; nothing is deleted and the
    // window stays open.
    void aFailureIsShownAndDeletesNothing()
    {
        TestContext t;
        fill(t.main());
        t.main().exec("DROP TABLE dueS_rec");
        FRMDELREC *w = open(t);
        QVERIFY(w);
        typeOver(w->TXTDT1, "05-03-2024");
        typeOver(w->txtdt2, "03-05-2024");
        t.messages.answer(true);
        w->Command1->click();
        QCOMPARE(t.messages.shown.size(), 1);
        QVERIFY(t.messages.shown.first() != QStringLiteral("RECORDS DELETED SUCESSFULLY"));
        QVERIFY(w->isVisible());
        Database other(t.main().location(), "other desk");
        QCOMPARE(other.scalar("SELECT COUNT(*) FROM SALES").toInt(), 2);
        QCOMPARE(other.scalar("SELECT COUNT(*) FROM DSALE").toInt(), 2);
    }
};

PATHLAB_TEST(FrmdelrecTest)
#include "frmdelrec_test.moc"
