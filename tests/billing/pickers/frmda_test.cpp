/*
 * Tests the doctor quick-add on its own, without opening the billing window. A helper opens it
 * with a callback that collects each doctor handed back, which takes the place of the doctor box.
 * Keys then lead from the name box over the title list to the title box, where Enter stores the
 * doctor. The tests compare three results: the rows in DNMK, the collected doctors and whether the
 * window is still open.
 */
#include "billing/picker_fixture.h"

#include "billing/pickers/frmda.h"
#include "data/database.h"
#include "data/rows.h"
#include "data/session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTest>

namespace {

// The quick-add opened for a doctor box that keeps what is handed back to it.
FRMDA &openQuickAdd(PickerSession &s, QList<FRMDA::AddedDoctor> &handedBack)
{
    // The callback holds a reference to the caller's list, so the list has to live as long as a
    // doctor can be handed back.
    FRMDA::openFor(*s.context.context, [&handedBack](const FRMDA::AddedDoctor &added) { handedBack << added; });
    auto *window = qobject_cast<FRMDA *>(s.context.windows.existing(QStringLiteral("FRMDA")));
    Q_ASSERT(window);
    QApplication::setActiveWindow(window);
    // QVERIFY contains a bare return, which does not compile in a function that returns a
    // reference; the lambda gives it a void function to leave. After a failure the window is still
    // returned.
    [&] { QVERIFY(QTest::qWaitForWindowActive(window, generous_waits::Milliseconds)); }();
    return *window;
}

QStringList doctorRows(Database &db)
{
    QStringList all;
    for (const QSqlRecord &row : db.rows("SELECT DR_NAME, SN, CPER FROM DNMK ORDER BY DR_NAME")) {
        QStringList cells;
        for (int i = 0; i < row.count(); ++i)
            cells << (row.value(i).isNull() ? QStringLiteral("<null>") : row.value(i).toString());
        all << cells.join('|');
    }
    return all;
}

} // namespace

// The doctor quick-add: a new doctor stored and handed back, or nothing stored.
class FrmdaTest : public QObject
{
    Q_OBJECT
private slots:
    void theWindowAsItOpens()
    {
        PickerSession s;
        QList<FRMDA::AddedDoctor> handedBack;
        FRMDA &da = openQuickAdd(s, handedBack);
        QCOMPARE(da.objectName(), QStringLiteral("FRMDA"));
        QCOMPARE(da.windowTitle(), QStringLiteral("DOCTOR MASTER"));
        // The first entry is two blanks, the title a doctor gets when none is chosen.
        QCOMPARE(entriesOf(da.List1),
                 (QStringList{"  ", "Dr.", "Prof.", "Dr.(Mrs.)", "Prof.(Mrs.)", "Dr.(Ms.)", "M.O."}));
        QCOMPARE(da.Label2->text(), QStringLiteral("PRESS F10 TO QUIT WITHOUT SAVE"));
        QTRY_COMPARE(focusName(), QStringLiteral("TXTD"));
        // A twip is 1/1440 inch, so at 96 dpi the width comes to about 667 pixels and the height
        // to about 267. Each direction uses its own resolution.
        QCOMPARE(da.width(), FormBase::twipsToPixels(10000, da.logicalDpiX()));
        QCOMPARE(da.height(), FormBase::twipsToPixels(4000, da.logicalDpiY()));
    }

    void aDoctorIsStoredAndHandedBack_data() { PATHLAB_ENGINE_ROWS() }
    void aDoctorIsStoredAndHandedBack()
    {
        QFETCH(QString, engine);
        PickerSession s(engine);
        // The stamp of the new row is expected to name this user and type, so they are set before
        // anything is stored.
        s.session().ADM_USER = QStringLiteral("ADMIN");
        s.session().ADM_TYPE = QStringLiteral("ADM");
        QList<FRMDA::AddedDoctor> handedBack;
        FRMDA &da = openQuickAdd(s, handedBack);
        // The apostrophe would end a quoted SQL text too early, so the row only matches if the
        // name reaches the table intact. The three Enters leave the name box, the title list and
        // the title box.
        pressKeys("RAVI O'BRIEN{Enter}{Enter}{Enter}");
        const auto row = s.db().firstRow("SELECT * FROM DNMK");
        // The values are read by position, which ties the test to the column order: name, title,
        // four stamp columns, percent.
        QVERIFY(row);
        QCOMPARE(row->value(0).toString(), QStringLiteral("RAVI O'BRIEN"));
        QCOMPARE(row->value(1).toString(), QStringLiteral("  "));
        QCOMPARE(row->value(2).toString(), QStringLiteral("ADMIN"));
        QCOMPARE(row->value(3).toString(), QString()); // no password in a stamp
        QCOMPARE(row->value(4).toString(), QStringLiteral("ADM"));
        // The time changes from run to run, so only its form is checked.
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(row->value(5).toString()).hasMatch());
        QCOMPARE(row->value(6).toDouble(), 0.0);
        QCOMPARE(handedBack.size(), 1);
        // The title of two blanks leaves a single blank in front of the name.
        QCOMPARE(handedBack.at(0).shown, QStringLiteral(" RAVI O'BRIEN"));
        QCOMPARE(handedBack.at(0).name, QStringLiteral("RAVI O'BRIEN"));
        QVERIFY(!da.isVisible());
        QVERIFY(s.messages().shown.isEmpty());
    }

    void theTitle_data()
    {
        QTest::addColumn<QString>("keys"); // after the name
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("doctor");
        QTest::newRow("the first title, two blanks") << "{Enter}{Enter}{Enter}" << "  " << " RAO";
        QTest::newRow("chosen with the arrows") << "{Enter}{Down}{Enter}{Enter}" << "Dr." << "Dr. RAO";
        // Three steps down from the blank entry pass "Dr." and "Prof." and reach "Dr.(Mrs.)".
        QTest::newRow("further down") << "{Enter}{Down}{Down}{Down}{Enter}{Enter}" << "Dr.(Mrs.)" << "Dr.(Mrs.) RAO";
        // Tab goes from the name box straight to the title box. The blank typed after Sri is
        // stored, yet only one blank separates title and name in the doctor box.
        QTest::newRow("typed in the title box") << "{Tab}Sri {Enter}" << "Sri " << "Sri RAO";
        // The first Down only moves to the list, still on the blank entry; the second selects
        // "Dr.", which then replaces the typed Sri.
        QTest::newRow("Down in the title box goes to the list") << "{Tab}Sri{Down}{Down}{Enter}{Enter}" << "Dr."
                                                                << "Dr. RAO";
    }
    void theTitle()
    {
        QFETCH(QString, keys);
        QFETCH(QString, title);
        QFETCH(QString, doctor);
        PickerSession s;
        QList<FRMDA::AddedDoctor> handedBack;
        openQuickAdd(s, handedBack);
        pressKeys("RAO" + keys);
        // The table starts empty, so this is the whole of it; the 0 is the percent given to a new
        // doctor.
        QCOMPARE(doctorRows(s.db()), QStringList{QStringLiteral("RAO|%1|0").arg(title)});
        QCOMPARE(handedBack.size(), 1);
        QCOMPARE(handedBack.at(0).shown, doctor);
    }

    // The name is stored and compared without its trailing blanks; the doctor box gets it as typed.
    void aNameThatExistsIsRefused_data() { PATHLAB_ENGINE_ROWS() }
    void aNameThatExistsIsRefused()
    {
        QFETCH(QString, engine);
        PickerSession s(engine);
        seedDoctors(s.db());
        QList<FRMDA::AddedDoctor> handedBack;
        FRMDA &da = openQuickAdd(s, handedBack);
        // Lower case and two trailing blanks still meet the stored MESH.
        pressKeys("mesh  {Enter}{Enter}{Enter}");
        QCOMPARE(s.messages().shown, QStringList{"DOCTOR ALREADY EXSIST"});
        QVERIFY(da.isVisible());
        QVERIFY(handedBack.isEmpty());

        // The refused name stays in the open window, so it is cleared first. Going on in the same
        // window shows that a refusal does not block the next doctor.
        da.TXTD->clear();
        s.focus(da.TXTD);
        pressKeys("KUMAR  {Enter}{Down}{Enter}{Enter}");
        // MESH is there once and unchanged. The new doctor has percent 0, where SHOL has Null.
        QCOMPARE(doctorRows(s.db()),
                 (QStringList{"ANKA|Dr.|12.5", "KUMAR|Dr.|0", "MESH|Prof.|7", "SHOL|<null>|<null>"}));
        QCOMPARE(handedBack.size(), 1);
        QCOMPARE(handedBack.at(0).shown, QStringLiteral("Dr. KUMAR  "));
        QCOMPARE(handedBack.at(0).name, QStringLiteral("KUMAR"));
    }

    // Nothing stored, nothing handed back: the doctor box keeps its doctor.
    void nothingIsStored_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("open");
        // Without a name the window stays open for another try, and unlike a duplicate name this
        // brings no message.
        QTest::newRow("an empty name") << "{Enter}{Enter}{Enter}" << true;
        QTest::newRow("blanks only") << "   {Enter}{Enter}{Enter}" << true;
        QTest::newRow("F10 in the name box") << "RAO{F10}" << false;
        // Two Enters lead to the title box, where one more would store RAO; F10 still leaves
        // without a row.
        QTest::newRow("F10 in the title box") << "RAO{Enter}{Enter}{F10}" << false;
    }
    void nothingIsStored()
    {
        QFETCH(QString, keys);
        QFETCH(bool, open);
        PickerSession s;
        QList<FRMDA::AddedDoctor> handedBack;
        FRMDA &da = openQuickAdd(s, handedBack);
        pressKeys(keys);
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM DNMK").toInt(), 0);
        QCOMPARE(da.isVisible(), open);
        QVERIFY(handedBack.isEmpty());
        QVERIFY(s.messages().shown.isEmpty());
    }
};

PATHLAB_TEST(FrmdaTest)
#include "frmda_test.moc"
