/*
 * Drives the date procedures directly on a FormulationDates object, with scripted messages in
 * place of dialogs and no window. Key codes go in, and the tests read back the strings XX and XXX,
 * the length L1, the return values and the messages shown. The account lookup does need a window
 * and database, so it runs in a full session once per engine.
 */
#include "purchase/formulation_session.h"
#include "purchase/formulations/formulation_dates.h"
#include "support/scripted_messages.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

// The formulation window's date-range procedures, which have none of the
// boxes they address, and its account lookup.
class FormulationDatesTest : public QObject
{
    Q_OBJECT

private slots:
    void dateBoxKeys_data()
    {
        QTest::addColumn<bool>("ending");
        QTest::newRow("starting date") << false;
        QTest::newRow("ending date") << true;
    }
    void dateBoxKeys()
    {
        QFETCH(bool, ending);
        ScriptedMessages messages;
        FormulationDates dates(messages);
        // Both data rows run the same steps, so the starting and ending procedures are held to
        // identical results.
        const auto key = [&](qint16 code) { ending ? dates.END_DATE_KEY(code) : dates.START_DATE_KEY(code); };
        dates.XX = "12";
        dates.XXX = "12/03/2024";
        // A digit replaces XX outright instead of being appended, "12" becoming "5", and leaves
        // XXX alone; the letter below empties both.
        key('5');
        QCOMPARE(dates.XX, QStringLiteral("5"));
        QCOMPARE(dates.XXX, QStringLiteral("12/03/2024"));
        key('x');
        QCOMPARE(dates.XX, QString());
        QCOMPARE(dates.XXX, QString());
        key(13);
        QCOMPARE(messages.shown, QStringList{"DATE FIELD IS EMPTY"});
        QVERIFY(!(ending ? dates.END_DATE_FILL() : dates.START_DATE_FILL()));
    }

    void theOverlayAndTheRange()
    {
        ScriptedMessages messages;
        FormulationDates dates(messages);
        QVERIFY(dates.DATE_OVERLAY_KEY(8)); // Backspace on nothing
        QCOMPARE(dates.XX, QString());
        QCOMPARE(dates.L1, qint16(0));
        // Seven keys go in and six characters stay: the letter is dropped, yet its key still
        // returns true like the others.
        for (const char c : QByteArray("12/3-2a"))
            QVERIFY(dates.DATE_OVERLAY_KEY(qint16(c)));
        QCOMPARE(dates.XXX, QStringLiteral("12/3-2"));
        QCOMPARE(dates.L1, qint16(6));
        QVERIFY(dates.DATE_OVERLAY_KEY(8));
        QCOMPARE(dates.XX, QStringLiteral("12/3-"));
        QVERIFY(!dates.DATE_OVERLAY_SHOW());
        QCOMPARE(dates.L1, qint16(5));
        QVERIFY(!dates.DATE_OVERLAY_KEY(13));
        dates.DATE_RANGE_SHOW();
        // Messages are checked only here, so one shown by any earlier call in this test would also
        // be in the list.
        QCOMPARE(messages.shown, (QStringList{"DATE IS NOT CORRECT", "STARTING DATE IS EMPTY"}));
    }

    // The account named as the product, found whatever its letters' case or an apostrophe.
    void accountLookup_data() { PATHLAB_ENGINE_ROWS() }
    void accountLookup()
    {
        QFETCH(QString, engine);
        FormulationSession s(engine);
        s.db().exec("INSERT INTO ACCOUNT (NAME, ADC, OP_BAL) VALUES ('CBC', 'D', 100), ('O''NEIL', 'C', 5)");
        s.open();
        FRMNM &w = s.window();
        // HB is a test without an account, so the lookup must leave the name and the box as they
        // were, and without a message.
        w.NM_NAME = "HB";
        w.OBCAL();
        QCOMPARE(w.NM_NAME, QStringLiteral("HB"));
        QVERIFY(w.txtname->text().isEmpty());
        // The name comes back in the account's stored spelling, not as typed.
        w.NM_NAME = "cbc";
        w.OBCAL();
        QCOMPARE(w.NM_NAME, QStringLiteral("CBC"));
        QCOMPARE(w.txtname->text(), QStringLiteral("CBC"));
        w.NM_NAME = "O'NEIL";
        w.OBCAL();
        QCOMPARE(w.txtname->text(), QStringLiteral("O'NEIL"));
        QVERIFY(s.messages().shown.isEmpty());
    }
};

PATHLAB_TEST(FormulationDatesTest)
#include "formulation_dates_test.moc"
