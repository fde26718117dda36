#include "data/database.h"
#include "reports/general/frmgn.h"
#include "reports/general/general_session.h"
#include "reports/report_rows_fixture.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <tuple>

using namespace general_session;

namespace {

// Bill 21, reference 13 of the same day, for FNAC: RAVI KUMAR's.
void billRavi(Database &db)
{
    report_fixture::addSales(db, {.bill = 21, .date = BillDay, .reference = "13", .item = "FNAC", .testCode = "201",
                                  .lineCode = "201", .name = "RAVI KUMAR", .title = "Mr. ", .ageSex = "Yrs./M"});
}

// What the window tells when bill 21 is shown with the report of bill 20.
const QString AshasLines = QStringLiteral("THE LINES SHOWN ARE THE REPORT OF ASHA D'SOUZA, REF NO 12 OF 05/03/2026. THIS "
                                          "BILL HAS NO REPORT SAVED: THE LINES STAY ON SCREEN FOR IT UNTIL NEXT CLEARS "
                                          "THEM.");

} // namespace

// Lines the general report window keeps for a bill with no report of its own
// are named as the report of the patient they were written for.
class FrmgnCarriedLinesTest : public QObject
{
    Q_OBJECT
private slots:
    // Bill 20 (ASHA D'SOUZA, reference 12) shown with its report, then bill
    // 21 (RAVI KUMAR, reference 13) loaded without NEXT. With no report of
    // its own, bill 21 keeps the lines shown and the person is told once
    // whose report they are; after NEXT, or with a report of its own, there
    // is nothing to tell; shown with more typed on bill 20's report, by the
    // person's answer to the question that names both, he knows already.
    void linesKeptForAnotherBillAreNamed_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("told");
        QTest::addColumn<QString>("line6"); // what line 6 shows on bill 21
        const QList<std::tuple<const char *, bool, const char *>> ways{
            {"printed", true, "FINDING OF 12"},
            {"saved report shown", true, "FINDING OF 12"},
            {"NEXT", false, ""},
            {"its own report", false, "FINDING OF 13"},
            {"typed again and shown by the person", false, "FINDING OF 12"}};
        for (const QString &engine : test_databases::engines())
            for (const auto &[way, told, line6] : ways)
                QTest::addRow("%s, %s", qPrintable(engine), way) << engine << QString::fromLatin1(way) << told
                                                                 << QString::fromLatin1(line6);
    }
    void linesKeptForAnotherBillAreNamed()
    {
        QFETCH(QString, engine);
        QFETCH(QString, way);
        QFETCH(bool, told);
        QFETCH(QString, line6);
        GeneralSession g(engine);
        billRavi(g.t.main());
        QPointer<FRMGN> w = g.open();
        if (way == "its own report") {
            GeneralSession::enterDate(w, "05032026");
            GeneralSession::enterReference(w, "13");
            QTRY_VERIFY(w->MF3->hasFocus());
            GeneralSession::replaceCell(w, 6, 1, "FINDING OF 13");
            QTest::mouseClick(w->Command1, Qt::LeftButton);
            QTest::mouseClick(w->Command3, Qt::LeftButton);
        }
        GeneralSession::loadTheDaysBill(w);
        GeneralSession::replaceCell(w, 6, 1, "FINDING OF 12");
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        if (way == "typed again and shown by the person") {
            GeneralSession::replaceCell(w, 7, 1, "MORE OF 12");
            g.t.messages.answer(true); // to the question that names the report typed and bill 21
        }
        if (way == "saved report shown") {
            QTest::mouseClick(w->Command4, Qt::LeftButton);
            QTRY_VERIFY(w.isNull());
            w = g.open();
            GeneralSession::loadTheDaysBill(w);
            QCOMPARE(w->resultGrid().text(6, 1), QStringLiteral("FINDING OF 12"));
        } else if (way == "NEXT") {
            QTest::mouseClick(w->Command3, Qt::LeftButton);
        }
        QCOMPARE(g.t.messages.shown, QStringList());

        GeneralSession::enterReference(w, "13");
        QTRY_COMPARE(w->txtname->text(), QStringLiteral("RAVI KUMAR"));
        QCOMPARE(g.t.messages.shown, told ? QStringList{AshasLines} : QStringList());
        QCOMPARE(w->resultGrid().text(6, 1), line6);
        QCOMPARE(g.t.messages.questions.size(), way == "typed again and shown by the person" ? 1 : 0);

        // Bill 21 taken up again: told once only.
        GeneralSession::enterReference(w, "13");
        QTRY_VERIFY(w->MF3->hasFocus());
        QCOMPARE(g.t.messages.shown.size(), told ? 1 : 0);
    }
};

PATHLAB_TEST(FrmgnCarriedLinesTest)
#include "frmgn_carried_lines_test.moc"
