/*
 * Drives the bulk SMS window by key presses and clicks against a fake gateway, then checks the
 * requests that arrive and the messages shown. Each test goes through openWith, which puts the
 * gateway address, key and sender into the settings and saves the bill lines before the window
 * opens, since its list is built from them. That list has two rows in these tests, ASHA at 0 and
 * RAVI at 1, and tick marks them by row number.
 */
#include "admin/settings/frmsms.h"
#include "admin/admin_fixture.h"
#include "support/fake_sms_gateway.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

const QString Key = QStringLiteral("123456ABCDEFGHIJKLMNOPQRST");

// Bill lines of three patients, one number twice, one line without a number.
void saveBillLines(Database &db)
{
    const QString sql = QStringLiteral("INSERT INTO SALES (BILL_NO, BILL_DT, WT_NAME, DMBN) VALUES (?, ?, ?, ?)");
    db.run(sql, {1, QStringLiteral("2024-03-01"), QStringLiteral("ASHA"), QStringLiteral("9830011111")});
    db.run(sql, {2, QStringLiteral("2024-03-01"), QStringLiteral("RAVI"), QStringLiteral("9830022222")});
    db.run(sql, {3, QStringLiteral("2024-03-02"), QStringLiteral("RAVI"), QStringLiteral("9830022222")});
    // The number is one blank rather than an empty or null value, so this line shows that a number
    // made of blanks counts as none.
    db.run(sql, {4, QStringLiteral("2024-03-02"), QStringLiteral("MINA"), QStringLiteral(" ")});
}

} // namespace

class BulkSmsTest : public QObject
{
    Q_OBJECT

    static FRMSMS *openWith(TestContext &t, const QString &gatewayAddress)
    {
        t.settings.D_SMS_URL = gatewayAddress;
        t.settings.D_SMS_KEY = Key;
        // This text comes back as the sender field of the request body.
        t.settings.DMSDR = QStringLiteral("LABSND");
        saveBillLines(t.main());
        return qobject_cast<FRMSMS *>(admin_fixture::open(t, "FRMSMS"));
    }

    // Space acts on the current row, so the row is made current first. The key turns the tick
    // over, so a second call for the same row would take it off again.
    static void tick(QListWidget *list, int row)
    {
        list->setFocus();
        list->setCurrentRow(row);
        QTest::keyClick(list, Qt::Key_Space);
    }

private slots:
    void oneRequestForTheTickedNumbers_data() { PATHLAB_ENGINE_ROWS() }
    void oneRequestForTheTickedNumbers()
    {
        QFETCH(QString, engine);
        FakeSmsGateway gateway;
        // The answer has to be set before the window sends, as it is returned to the request that
        // the key press below makes.
        gateway.answer(200, "OK", "3763646c30");
        TestContext t(engine);
        FRMSMS *w = openWith(t, gateway.address());
        // Every number once, the lowest included, none for a line without one.
        QCOMPARE(w->List1->count(), 2);
        QCOMPARE(w->List1->item(0)->text(), QStringLiteral("ASHA  9830011111"));
        QCOMPARE(w->List1->item(1)->text(), QStringLiteral("RAVI  9830022222"));

        tick(w->List1, 0);
        tick(w->List1, 1);
        w->TXT_MSG->setFocus();
        QTest::keyClicks(w->TXT_MSG, "Hi there, 5% off");
        // Enter in the message box only moves on to the button; the second Enter, on the button
        // itself, sends.
        QTest::keyClick(w->TXT_MSG, Qt::Key_Return);
        QVERIFY(w->Command1->hasFocus());
        QTest::keyClick(w->Command1, Qt::Key_Return);

        // Two ticked numbers travel in one request, not in one each.
        QCOMPARE(gateway.requests.size(), 1);
        const QByteArray body = gateway.requests.front().body;
        // The text is form encoded: a blank becomes a plus, the comma %2C and the percent sign
        // %25. The ampersands at both ends make sure nothing is added to the value or cut from it.
        QVERIFY2(body.contains("&message=Hi+there%2C+5%25+off&"), body.constData());
        // Each number gets 91 in front and an encoded comma behind, the last one included:
        // 9830011111 goes out as 919830011111%2C.
        QVERIFY2(body.contains("&mobiles=919830011111%2C919830022222%2C&"), body.constData());
        QVERIFY(body.contains("&sender=LABSND&"));
        QCOMPARE(t.messages.shown, QStringList{" MESSAGE SEND SUCCESSFULLY"});
    }

    void nothingIsSentWithoutNumbersOrMessage()
    {
        FakeSmsGateway gateway;
        TestContext t;
        FRMSMS *w = openWith(t, gateway.address());
        // The message is filled in first, so the missing tick is the sole reason for the first
        // refusal; below, a row is ticked and the emptied message is the sole reason for the
        // second.
        QTest::keyClicks(w->TXT_MSG, "Report ready");
        w->Command1->click();
        tick(w->List1, 0);
        w->Command3->click(); // CLEAR MESSAGE BOX
        QVERIFY(w->TXT_MSG->hasFocus());
        w->Command1->click();
        QCOMPARE(t.messages.shown, (QStringList{"NO MOBILE NUMBER IS TICKED: NOTHING IS SENT",
                                                "THE MESSAGE IS EMPTY: NOTHING IS SENT"}));
        QVERIFY(gateway.requests.isEmpty());
    }

    // A refusal is no success, whether in its status or in its words; the
    // gateway's words are shown.
    void aRefusingGatewayIsNoSuccess_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");
        // With an error status the shown text is made of the status and its reason phrase, and the
        // body "failed" is left out. With status 200 the body itself decides and is quoted.
        QTest::newRow("an error status") << 500 << QByteArray("failed")
                                         << "ERROR The SMS gateway answered with status 500 Internal Server Error.";
        QTest::newRow("a refusal with a success status")
            << 200 << QByteArray("ERROR: Invalid authentication key")
            << "ERROR The SMS gateway did not report the message as sent. It answered: ERROR: Invalid authentication key";
    }
    void aRefusingGatewayIsNoSuccess()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        FakeSmsGateway gateway;
        // The reason phrase has to fit the status, because the first row expects "500 Internal
        // Server Error" in the message.
        gateway.answer(status, status == 200 ? "OK" : "Internal Server Error", answer);
        TestContext t;
        FRMSMS *w = openWith(t, gateway.address());
        tick(w->List1, 1);
        QTest::keyClicks(w->TXT_MSG, "Report ready");
        w->Command1->click();
        // The request did go out, so the message comes from reading the answer and not from a
        // check before sending.
        QCOMPARE(gateway.requests.size(), 1);
        QCOMPARE(t.messages.shown, QStringList{shown});
    }

    void rowsAndSelectAll()
    {
        FakeSmsGateway gateway;
        TestContext t;
        FRMSMS *w = openWith(t, gateway.address());
        // Focus given as by Tab makes a line edit select its text, so the 2 typed next replaces
        // what the box held.
        w->TXTF->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w->TXTF, "2");
        w->Command1->click();
        QCOMPARE(t.messages.shown, QStringList{"YOUR TO ROW VALUE IS MUST GREATER THAN FROM ROW VALUE"});
        tick(w->List1, 0);
        w->Command4->click(); // the ticks are turned over
        QCOMPARE(w->List1->item(0)->checkState(), Qt::Unchecked);
        QCOMPARE(w->List1->item(1)->checkState(), Qt::Checked);
        w->Command4->click();
        // A second click brings back the first state, ticked and unticked, which shows that the
        // button inverts each row and does not set them all alike.
        QCOMPARE(w->List1->item(0)->checkState(), Qt::Checked);
        QCOMPARE(w->List1->item(1)->checkState(), Qt::Unchecked);
        QVERIFY(gateway.requests.isEmpty());
    }
};

PATHLAB_TEST(BulkSmsTest)
#include "bulk_sms_test.moc"
