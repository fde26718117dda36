#include "data/database.h"
#include "data/rows.h"
#include "reports/report_session.h"
#include "reports/results/frmrp_output_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "testdefs/frmnt.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The report window's notes window, open on the loaded report's notes.
FRMNT *openNotesHere(ReportSession &s)
{
    QTest::mouseClick(s.report().CMDNT, Qt::LeftButton);
    auto *notes = qobject_cast<FRMNT *>(s.context.windows.existing("FRMNT"));
    return notes && notes->isVisible() ? notes : nullptr;
}

void typeOverNote(FRMNT &notes, int line, const QString &text)
{
    notes.TXTNT[line]->setFocus();
    notes.TXTNT[line]->selectAll();
    QTest::keyClicks(notes.TXTNT[line], text);
}

// Another window (the test editor on a test's notes) opens the notes window
// on its own lines.
struct OtherOpener
{
    QObject window;
    FRMNT::Lines lines;
    void open(FRMNT &notes)
    {
        FRMNT::Lines own;
        own[1] = QStringLiteral("FASTING 12 HOURS");
        notes.openFor(&window, own, [this](const FRMNT::Lines &changed) { lines = changed; }, {});
    }
};

} // namespace

// A report's notes are the report's own: what the notes window shows for
// another window (the test editor on a test's notes), and what is typed
// there for it, never reach the report the report window saves; what is
// typed in the notes window the report window opened is saved with it, even
// after another window took the notes window.
class ReportNotesTest : public QObject
{
    Q_OBJECT

    static QString storedNote(Database &db)
    {
        return db.scalar("SELECT DNT1 FROM DNOTE_PER WHERE BILL_NO = 15").toString().trimmed();
    }

private slots:
    void theReportSavesItsOwnNotes_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("typedHere");    // a note typed in the notes window opened here
        QTest::addColumn<QString>("elsewhere"); // what another window did with the notes window
        QTest::addColumn<QString>("stored");
        for (const QString &engine : test_databases::engines()) {
            const auto row = [&](const char *name, bool typedHere, const char *elsewhere, const char *stored) {
                QTest::addRow("%s, %s", qPrintable(engine), name) << engine << typedHere << elsewhere << stored;
            };
            row("typed here", true, "", "TYPED HERE");
            row("another window's notes shown", false, "shown", "SAVED NOTE");
            row("another window's notes typed", false, "typed", "SAVED NOTE");
            row("typed here, then another window's notes typed", true, "typed", "TYPED HERE");
        }
    }
    void theReportSavesItsOwnNotes()
    {
        QFETCH(QString, engine);
        QFETCH(bool, typedHere);
        QFETCH(QString, elsewhere);
        QFETCH(QString, stored);
        ReportSession s(engine);
        QVariantList saved{"SAVED NOTE"};
        saved << QVariantList(9, QString()) << "7" << 15;
        rows::insert(s.db(), "DNOTE_PER", saved);
        FRMRP &r = frmrp_output::openWithATypedResult(s);
        FRMNT *notes = openNotesHere(s);
        QVERIFY(notes);
        QCOMPARE(notes->TXTNT[1]->text(), QStringLiteral("SAVED NOTE"));
        if (typedHere)
            typeOverNote(*notes, 1, QStringLiteral("TYPED HERE"));

        OtherOpener other;
        if (!elsewhere.isEmpty()) {
            other.open(*notes);
            QCOMPARE(notes->TXTNT[1]->text(), QStringLiteral("FASTING 12 HOURS"));
        }
        if (elsewhere == "typed") {
            typeOverNote(*notes, 1, QStringLiteral("FASTING 10 HOURS"));
            QCOMPARE(other.lines[1], QStringLiteral("FASTING 10 HOURS"));
        }

        QApplication::setActiveWindow(&r);
        QVERIFY(QTest::qWaitForWindowActive(&r, generous_waits::Milliseconds));
        frmrp_output::pressPrint(s);
        QTRY_VERIFY(r.Frame1->isVisible()); // saved: the choice of tests open
        QCOMPARE(storedNote(s.db()), stored);
        QCOMPARE(r.notes()[1], stored);
    }
};

PATHLAB_TEST(ReportNotesTest)
#include "report_notes_test.moc"
