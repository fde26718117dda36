/*
 * Drives the billing window's SEND button and checks both ends of it: the HTTP request that a fake
 * gateway in the test receives, and the message the person is shown. composeMessage fills the
 * gateway settings, opens the window and goes through the name and collection charge boxes so that
 * the greeting is built; each sending test then sets the mobile number and clicks. The checks
 * follow the click without waiting, so they rely on the send being finished when the click
 * returns. The last two tests send nothing and cover the message box's clearing and the mobile
 * box's colours and Up key.
 */
#include "billing/billing_session.h"
#include "output/sms/sms_request.h"
#include "support/fake_sms_gateway.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

namespace {

// Letters and digits only, so it stands unescaped in the expected request body.
const QString Key = QStringLiteral("123456ABCDEFGHIJKLMNOPQRST");

// The new-bill window with the gateway at `address`, a laboratory name and a
// sender, the greeting composed for RAVI with reference 1 and the amount sentence.
void composeMessage(BillingSession &s, const QString &address)
{
    s.settings().D_SMS_URL = address;
    s.settings().D_SMS_KEY = Key;
    s.settings().DMSDR = QStringLiteral("LABSND");
    s.settings().D_COMP_NAME = QStringLiteral("CITY LAB");
    s.open();
    FRMBILL &b = s.bill();
    s.enter(b.txtname, QStringLiteral("RAVI"));
    // Passing through the collection charge box adds the amount sentence; without this step the
    // greeting would lack it.
    s.enter(b.TXTCOL_CH);
}

} // namespace

// The patient's message sent from the billing window through the gateway.
class BillSmsTest : public QObject
{
    Q_OBJECT

private slots:
    void theMessageReachesTheGatewayWithItsFields()
    {
        FakeSmsGateway gateway;
        // Status 200 alone does not count as sent: the refusal row below has it too, so the
        // answer's text matters.
        gateway.answer(200, "OK", "3763646c3058313530393838");
        BillingSession s;
        composeMessage(s, gateway.address());
        FRMBILL &b = s.bill();
        // No line is billed, so the amount reads ".00".
        const QString greeting = QStringLiteral("Hi RAVI thanks for choosing CITY LAB your Lab Id/ Ref. No. 1 -  RS. .00 "
                                                "You will get a message when the report is ready");
        QCOMPARE(b.TXT_MSG->toPlainText(), greeting);
        // The person adds to the message freely.
        b.TXT_MSG->moveCursor(QTextCursor::End);
        s.focus(b.TXT_MSG);
        QTest::keyClicks(b.TXT_MSG, " & Caf");
        // The letter goes as a key event carrying its own text, since keyClicks is meant for plain
        // ASCII characters.
        QTest::sendKeyEvent(QTest::Click, b.TXT_MSG, Qt::Key_Eacute, QString::fromUtf8("é"), Qt::NoModifier);
        QTest::keyClicks(b.TXT_MSG, " "); // é is in the single-byte code page, ₹ beyond it
        b.TXT_MSG->insertPlainText(QString::fromUtf8("₹50")); // pasted
        // The blanks are deliberate: the request must carry the trimmed number with 91 in front,
        // 919830012345, while the box keeps what was typed.
        s.enter(b.txtmob, QStringLiteral(" 9830012345 "));

        QTest::mouseClick(b.SEND, Qt::LeftButton);
        QCOMPARE(s.messages().shown, QStringList{" MESSAGE SEND SUCCESSFULLY"});
        QCOMPARE(gateway.requests.size(), 1);
        const FakeSmsGateway::Request &request = gateway.requests.front();
        // Nothing follows the question mark: the fields travel in the body.
        QCOMPARE(request.requestLine, QByteArray("POST /api/sendhttp.php? HTTP/1.1"));
        QVERIFY(request.headers.contains("Content-Type: application/x-www-form-urlencoded"));
        const QString message = greeting + QString::fromUtf8(" & Café ₹50");
        // The expected text uses the program's own URLEncode, so this line proves the fields and
        // their order; the literal checks below pin the encoding itself.
        QCOMPARE(QString::fromLatin1(request.body), "authkey=" + Key + "&mobiles=919830012345&message="
                                                        + sms::URLEncode(message) + "&sender=LABSND&route=4");
        // Blanks become plus signs, and full stops and hyphens are escaped too: "1 -  RS." gives
        // "1+%2D++RS%2E".
        QVERIFY(request.body.contains("message=Hi+RAVI+thanks+for+choosing+CITY+LAB+your+Lab+Id%2F+Ref%2E+No%2E+1+%2D++RS%2E+%2E00+You"));
        // One encoding for the whole message: with ₹ in it, é goes in UTF-8 too.
        QVERIFY(request.body.contains("+%26+Caf%C3%A9+%E2%82%B950"));
        // Sending changes nothing on screen: the same message can go again.
        QCOMPARE(b.TXT_MSG->toPlainText(), message);
        QCOMPARE(b.txtmob->text(), QStringLiteral(" 9830012345 "));
    }

    void failuresAreShownAndNothingCountsAsSent_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("shown");
        QTest::newRow("an error status") << 500 << QByteArray("gateway down") << "9830012345" << 1
                                         << "ERROR The SMS gateway answered with status 500 Internal Server Error.";
        QTest::newRow("an empty answer") << 200 << QByteArray() << "9830012345" << 1
                                         << "ERROR The SMS gateway gave an empty answer.";
        // Blanks alone count as no number, and the window stops before any request, so the
        // gateway's answer is not used.
        QTest::newRow("no mobile number") << 200 << QByteArray("queued") << "   " << 0 << "ERROR No mobile number is given.";
        // The gateway's own words are passed on, so the person can see the cause.
        QTest::newRow("a refusal with a success status")
            << 200 << QByteArray("ERROR: Invalid authentication key") << "9830012345" << 1
            << "ERROR The SMS gateway did not report the message as sent. It answered: ERROR: Invalid authentication key";
    }
    void failuresAreShownAndNothingCountsAsSent()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, mobile);
        QFETCH(int, requests);
        QFETCH(QString, shown);
        FakeSmsGateway gateway;
        gateway.answer(status, status == 500 ? "Internal Server Error" : "OK", answer);
        BillingSession s;
        composeMessage(s, gateway.address());
        s.bill().txtmob->setText(mobile);
        QTest::mouseClick(s.bill().SEND, Qt::LeftButton);
        // An exact count, so a failed send that was silently repeated would be caught.
        QCOMPARE(gateway.requests.size(), requests);
        QCOMPARE(s.messages().shown, QStringList{shown});
    }

    void anUnreachableOrUnsetGatewayIsShown()
    {
        // Listening on port 0 gets a free port from the system; once closed, nothing should answer
        // there.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const QString address = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
        BillingSession s;
        composeMessage(s, address);
        s.bill().txtmob->setText(QStringLiteral("9830012345"));
        QTest::mouseClick(s.bill().SEND, Qt::LeftButton);
        QCOMPARE(s.messages().shown.size(), 1);
        QVERIFY(s.messages().shown.front().startsWith("ERROR "));
        // "ERROR " is 6 characters, so some reason must follow it; its wording is left open.
        QVERIFY(s.messages().shown.front().size() > 6);

        // Changed while the window is open: the next click must already see it, and a single blank
        // counts as not set.
        s.settings().D_SMS_URL = QStringLiteral(" ");
        QTest::mouseClick(s.bill().SEND, Qt::LeftButton);
        QCOMPARE(s.messages().shown.back(),
                 QStringLiteral("ERROR The SMS gateway's address or key is not set in the configuration."));
    }

    void clearingTheMessageBox()
    {
        BillingSession s;
        composeMessage(s, QStringLiteral("http://127.0.0.1:9"));
        FRMBILL &b = s.bill();
        // Filled by hand, as no test was picked; clearing must empty it along with the box.
        b.MSG_IT = QStringLiteral("CBC");
        QTest::mouseClick(b.cmd_clear, Qt::LeftButton);
        QVERIFY(b.TXT_MSG->toPlainText().isEmpty());
        QVERIFY(b.MSG_IT.isEmpty());
        QTRY_VERIFY(b.TXT_MSG->hasFocus());
    }

    void theMobileNumberBox()
    {
        BillingSession s;
        s.open();
        FRMBILL &b = s.bill();
        s.focus(b.txtmob);
        // Red while the focused box is empty, white once something is typed.
        QCOMPARE(backgroundOf(b.txtmob), FormBase::FocusRed);
        QTest::keyClicks(b.txtmob, "98");
        QCOMPARE(backgroundOf(b.txtmob), FormBase::White);
        QTest::keyClick(b.txtmob, Qt::Key_Up);
        QTRY_VERIFY(b.TXTREF->hasFocus());
    }
};

PATHLAB_TEST(BillSmsTest)
#include "bill_sms_test.moc"
