/*
 * Checks SMS sending from the encoding of a single text up to whole requests. The first tests call
 * the helpers for encoding, numbers, form body and address directly. The later ones send through a
 * network manager to a fake gateway that records what reached it, or to a closed port. They
 * compare the status and text given to the caller with the requests that arrived. A gateway's
 * answer is set before sending, because the result is read as soon as the send call returns.
 */
#include "output/sms/sms_gateway.h"
#include "support/captured_log.h"
#include "support/fake_sms_gateway.h"
#include "support/queued_events.h"
#include "support/test_registry.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QTest>

// The data tables below store this enum in their columns, and QTest needs it known to the
// meta-type system to hand it back through QFETCH.
Q_DECLARE_METATYPE(SmsResult::Status)

class SmsGatewayTest : public QObject
{
    Q_OBJECT

    static SmsGatewaySettings settingsFor(const FakeSmsGateway &gateway)
    {
        // The last value is the time-out in milliseconds. The key and sender appear literally in
        // the expected bodies below, so changing one here means changing it there too.
        return {gateway.address(), QStringLiteral("KEY26LETTERSANDDIGITS12345"), QStringLiteral("LABSMS"), 2000};
    }

private slots:
    void URLEncode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("blank") << "A b" << "A+b";
        QTest::newRow("percent") << "%" << "%25";
        QTest::newRow("point") << "50.00" << "50%2E00";
        // A tab is 9, a single hexadecimal digit; without padding it would come out as %9 and
        // swallow the character after it.
        QTest::newRow("tab has a leading zero") << "\t" << "%09";
        QTest::newRow("message") << "Ref. No. 125 - CBC, LFT" << "Ref%2E+No%2E+125+%2D+CBC%2C+LFT";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("letters and digits stay") << "AZaz09" << "AZaz09";
        // These characters separate fields and values in a form, and a bare plus is read back as a
        // blank, so a typed plus has to become %2B.
        QTest::newRow("form characters") << "a&b=c+d" << "a%26b%3Dc%2Bd";
        QTest::newRow("unreserved marks are escaped too") << "_*~" << "%5F%2A%7E";
        // Characters up to U+00FF go out as one byte: U+00E9 gives %E9, not the UTF-8 pair %C3%A9.
        QTest::newRow("Latin-1: its single byte") << QString::fromUtf8("é") << "%E9";
        QTest::newRow("the last of the code page") << QString::fromUtf8("ÿ°") << "%FF%B0";
        QTest::newRow("beyond it: the UTF-8 bytes") << QString::fromUtf8("₹ 850") << "%E2%82%B9+850";
        // The choice of encoding is made for the whole text, not per character. The rupee sign
        // lies beyond U+00FF, so the accented letter, which alone would be %E9, becomes %C3%A9
        // here.
        QTest::newRow("a text beyond it goes wholly in UTF-8")
            << QString::fromUtf8("Café ₹50") << "Caf%C3%A9+%E2%82%B950";
        QTest::newRow("Devanagari beside an accented letter")
            << QString::fromUtf8("é नमस्ते") << "%C3%A9+%E0%A4%A8%E0%A4%AE%E0%A4%B8%E0%A5%8D%E0%A4%A4%E0%A5%87";
        // QString holds this character as two surrogate units. They must be joined into one code
        // point before encoding, which gives the four bytes F0 9F 99 82; encoding the halves apart
        // would give invalid UTF-8.
        QTest::newRow("beyond the basic plane") << QString::fromUtf8("Hi 🙂") << "Hi+%F0%9F%99%82";
        QTest::newRow("line break") << "a\r\nb" << "a%0D%0Ab";
    }
    void URLEncode()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(sms::URLEncode(text), encoded);
    }

    void mobilesFields()
    {
        // A single number is trimmed and prefixed with 91, with no comma. The list form puts a
        // comma after each number, the last one included, so two numbers give two commas.
        QCOMPARE(sms::mobilesField(QStringLiteral("  9876543210 ")), QStringLiteral("919876543210"));
        QCOMPARE(sms::mobilesField(QStringList{" 9876543210", "9123456789 "}),
                 QStringLiteral("919876543210,919123456789,"));
    }

    void bodyHoldsTheFieldsInOrderAllEncoded()
    {
        // The values go in by position: key, numbers, message, sender, route. Swapping two would
        // still compile, so this comparison is what holds the order.
        const QByteArray body = sms::body({"KEY1", "919876543210", "Hi A. B. - CBC", "LAB SND", "4"});
        QCOMPARE(body, QByteArray("authkey=KEY1&mobiles=919876543210&message=Hi+A%2E+B%2E+%2D+CBC&sender=LAB+SND&route=4"));
        // A number or sender holding form characters cannot add fields.
        const QByteArray tricky = sms::body({"K", "91&route=1", "x", "S&message=spam", "4"});
        // The ampersand and equals sign inside the values arrive as %26 and %3D, so the body still
        // splits into exactly five fields and the route stays 4.
        QCOMPARE(tricky, QByteArray("authkey=K&mobiles=91%26route%3D1&message=x&sender=S%26message%3Dspam&route=4"));
    }

    void requestUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("url");
        QTest::newRow("host only: plain HTTP") << "sms.example.net" << "http://sms.example.net/api/sendhttp.php?";
        // The slash at the end of the address is not doubled when the path is joined on.
        QTest::newRow("with scheme and slash") << "http://127.0.0.1:8080/" << "http://127.0.0.1:8080/api/sendhttp.php?";
        QTest::newRow("blanks around") << "  http://gw.example  " << "http://gw.example/api/sendhttp.php?";
        // An empty address stays empty instead of turning into a URL with a path but no host.
        QTest::newRow("empty") << "" << "";
    }
    void requestUrl()
    {
        QFETCH(QString, address);
        QFETCH(QString, url);
        QCOMPARE(sms::requestUrl(address).toString(QUrl::FullyEncoded), url);
    }

    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<SmsResult::Status>("outcome");
        QTest::addColumn<QString>("shown");
        QTest::newRow("accepted") << 200 << QByteArray("3763646c3058373530393537") << SmsResult::Status::Sent
                                  << " MESSAGE SEND SUCCESSFULLY";
        QTest::newRow("empty answer") << 200 << QByteArray() << SmsResult::Status::EmptyAnswer
                                      << "ERROR The SMS gateway gave an empty answer.";
        // An answer of nothing but white space counts as empty, so it is trimmed before it is
        // judged.
        QTest::newRow("blank answer") << 200 << QByteArray(" \r\n") << SmsResult::Status::EmptyAnswer
                                      << "ERROR The SMS gateway gave an empty answer.";
        // The HTTP status is judged before the text, so the message names the status and leaves
        // the page's own words out.
        QTest::newRow("server error with text") << 500 << QByteArray("Internal error") << SmsResult::Status::HttpError
                                                << "ERROR The SMS gateway answered with status 500 Internal Server Error.";
        QTest::newRow("not found") << 404 << QByteArray("no such page") << SmsResult::Status::HttpError
                                   << "ERROR The SMS gateway answered with status 404 Not Found.";
        // The gateway's identifier of the message, alone on its line: sent.
        QTest::newRow("identifier on its line") << 200 << QByteArray("3763646c3058\r\n") << SmsResult::Status::Sent
                                                << " MESSAGE SEND SUCCESSFULLY";
        // A single unbroken word of letters passes as an identifier. The rows below mark the
        // limits of that rule: words of failure are refused even when they have the same form.
        QTest::newRow("identifier in words and digits") << 200 << QByteArray("accepted") << SmsResult::Status::Sent
                                                        << " MESSAGE SEND SUCCESSFULLY";
        // Anything else with a success status: not sent, and the answer shown.
        const QString notTaken = QStringLiteral("ERROR The SMS gateway did not report the message as sent. It answered: ");
        QTest::newRow("a refusal in words") << 200 << QByteArray("ERROR: Invalid authentication key")
                                            << SmsResult::Status::NotTaken
                                            << notTaken + "ERROR: Invalid authentication key";
        QTest::newRow("a word of failure") << 200 << QByteArray("Invalid") << SmsResult::Status::NotTaken
                                           << notTaken + "Invalid";
        // Letters and digits without a blank look just like an identifier, so the form alone
        // cannot decide; the word of failure inside has to be noticed.
        QTest::newRow("a code of failure") << 200 << QByteArray("ERROR301") << SmsResult::Status::NotTaken
                                           << notTaken + "ERROR301";
        QTest::newRow("a structure") << 200 << QByteArray(R"({"message":"Invalid mobile","type":"error"})")
                                     << SmsResult::Status::NotTaken
                                     << notTaken + R"({"message":"Invalid mobile","type":"error"})";
        // Each run of line breaks and blanks shrinks to one blank, so a page of several lines fits
        // into a one-line message.
        QTest::newRow("a page on several lines")
            << 200 << QByteArray("<html>\r\n  <body>Login</body>\r\n</html>") << SmsResult::Status::NotTaken
            << notTaken + "<html> <body>Login</body> </html>";
        // A gateway echoing the request shows neither the key, the message nor whole numbers.
        QTest::newRow("an echo of the request")
            << 200 << QByteArray("ERROR: key KEY26LETTERSANDDIGITS12345 for 919876543210: Hi PATIENT - CBC, LFT RS. 850.00")
            << SmsResult::Status::NotTaken << notTaken + "ERROR: key **** for *10: <message>";
        // The shown part stops at 200 characters: 6 for "Error " and 194 of the 300 x's, followed
        // by three dots.
        QTest::newRow("a long page is cut short") << 200 << QByteArray(300, 'x').prepend("Error ")
                                                  << SmsResult::Status::NotTaken
                                                  << notTaken + "Error " + QString(194, QLatin1Char('x')) + "...";
    }
    void answers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(SmsResult::Status, outcome);
        QFETCH(QString, shown);
        FakeSmsGateway gateway;
        // Only the statuses 200, 500 and 404 are told apart here. A row with another status would
        // be sent with the reason "Not Found" until a case is added.
        const QByteArray reason = status == 200 ? "OK" : status == 500 ? "Internal Server Error" : "Not Found";
        gateway.answer(status, reason, answer);
        QNetworkAccessManager network;
        // Without this a proxy set up for the application could take the request, and the test
        // would depend on the machine it runs on.
        network.setProxy(QNetworkProxy::NoProxy);
        SmsGateway sender(settingsFor(gateway), &network);

        // The number carries blanks on both sides; the body expected below shows it trimmed and
        // prefixed with 91.
        const SmsResult result = sender.sendToOne(QStringLiteral(" 9876543210 "), QStringLiteral("Hi PATIENT - CBC, LFT RS. 850.00"));
        QCOMPARE(result.status, outcome);
        QCOMPARE(result.sent(), outcome == SmsResult::Status::Sent);
        QCOMPARE(result.messageText(), shown);
        // The shown text may be masked, squeezed or cut, but the result keeps the answer as it
        // came. Latin-1 turns each byte into one character, so nothing is lost in the comparison.
        QCOMPARE(result.answer, QString::fromLatin1(answer)); // kept whole

        // Exactly one request, also for the rows that fail: a refused message is not posted a
        // second time.
        QCOMPARE(gateway.requests.size(), 1);
        const FakeSmsGateway::Request &request = gateway.requests.front();
        QCOMPARE(request.requestLine, QByteArray("POST /api/sendhttp.php? HTTP/1.1"));
        QVERIFY(request.headers.contains("Content-Type: application/x-www-form-urlencoded"));
        QCOMPARE(request.body, QByteArray("authkey=KEY26LETTERSANDDIGITS12345&mobiles=919876543210"
                                          "&message=Hi+PATIENT+%2D+CBC%2C+LFT+RS%2E+850%2E00&sender=LABSMS&route=4"));
    }

    // A gateway that sends the form on elsewhere: a redirect that posts it
    // again unchanged (307, 308) is followed, and the page it leads to
    // decides; any other would fetch that page without the message, so it is
    // not followed and the message is not sent, said with where it pointed
    // and what the gateway said, whatever the page would answer.
    void redirects_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reason");
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<QByteArray>("nextAnswer"); // the answer of /next
        QTest::addColumn<SmsResult::Status>("outcome");
        QTest::addColumn<QString>("shown");         // %1: the gateway's address
        QTest::addColumn<QList<QByteArray>>("posted"); // the paths the form was posted to
        const QByteArray first = "/api/sendhttp.php?";
        const QString sent = QStringLiteral(" MESSAGE SEND SUCCESSFULLY");
        // Both placeholders are filled in a single pass, so the "%1" put in place of %2 is not
        // replaced itself. For "302 Found" the result reads "status 302 Found (redirected to
        // %1/next)", and the test body fills in the address, which is known only once its gateway
        // exists.
        const auto notFollowed = [](const char *status) {
            return QStringLiteral("ERROR The SMS gateway answered with status %1 (redirected to %2/next): the message "
                                  "was not sent. It answered: moved")
                .arg(QLatin1String(status), QStringLiteral("%1"));
        };
        // The page at /next would answer with a valid identifier. If the redirect were followed,
        // the outcome would be Sent, so this row fails as soon as that happens.
        QTest::newRow("301") << 301 << QByteArray("Moved Permanently") << QByteArray("/next") << QByteArray("3763646c")
                             << SmsResult::Status::HttpError << notFollowed("301 Moved Permanently")
                             << QList<QByteArray>{first};
        QTest::newRow("302") << 302 << QByteArray("Found") << QByteArray("/next") << QByteArray("3763646c")
                             << SmsResult::Status::HttpError << notFollowed("302 Found") << QList<QByteArray>{first};
        QTest::newRow("303") << 303 << QByteArray("See Other") << QByteArray("/next") << QByteArray("3763646c")
                             << SmsResult::Status::HttpError << notFollowed("303 See Other")
                             << QList<QByteArray>{first};
        QTest::newRow("307 to a page that takes it")
            << 307 << QByteArray("Temporary Redirect") << QByteArray("/next") << QByteArray("3763646c")
            << SmsResult::Status::Sent << sent << QList<QByteArray>{first, "/next"};
        QTest::newRow("308 to a page that takes it")
            << 308 << QByteArray("Permanent Redirect") << QByteArray("/next") << QByteArray("3763646c")
            << SmsResult::Status::Sent << sent << QList<QByteArray>{first, "/next"};
        // The status of the last page is 200, so its text decides, by the same rules as for an
        // answer without a redirect.
        QTest::newRow("307 to a page that refuses it")
            << 307 << QByteArray("Temporary Redirect") << QByteArray("/next") << QByteArray("ERROR: Invalid route")
            << SmsResult::Status::NotTaken
            << "ERROR The SMS gateway did not report the message as sent. It answered: ERROR: Invalid route"
            << QList<QByteArray>{first, "/next"};
        // A gateway sending the form round in a circle stops after five redirects.
        QTest::newRow("307 round in a circle")
            << 307 << QByteArray("Temporary Redirect") << first << QByteArray()
            << SmsResult::Status::HttpError
            << "ERROR The SMS gateway answered with status 307 Temporary Redirect (redirected to "
               "%1/api/sendhttp.php?): the message was not sent. It answered: moved"
            << QList<QByteArray>(6, first);
        // The address it points to is shown without the key or the number.
        QTest::newRow("302 with the request in the address")
            << 302 << QByteArray("Found") << QByteArray("/next?authkey=KEY26LETTERSANDDIGITS12345&mobiles=919876543210")
            << QByteArray("3763646c") << SmsResult::Status::HttpError
            << "ERROR The SMS gateway answered with status 302 Found (redirected to "
               "%1/next?authkey=****&mobiles=*10): the message was not sent. It answered: moved"
            << QList<QByteArray>{first};
    }
    void redirects()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reason);
        QFETCH(QByteArray, location);
        QFETCH(QByteArray, nextAnswer);
        QFETCH(SmsResult::Status, outcome);
        QFETCH(QString, shown);
        QFETCH(QList<QByteArray>, posted);
        FakeSmsGateway gateway;
        // When the location is this same path, as in the circle row, the gateway keeps answering
        // 307. The form is then posted six times: the first request and five redirects.
        gateway.answerAt("/api/sendhttp.php?", status, reason, "moved", location);
        gateway.answerAt("/next", 200, "OK", nextAnswer);
        QNetworkAccessManager network;
        network.setProxy(QNetworkProxy::NoProxy);
        SmsGateway sender(settingsFor(gateway), &network);

        const SmsResult result = sender.sendToOne(QStringLiteral("9876543210"), QStringLiteral("Hi PATIENT"));
        QCOMPARE(result.status, outcome);
        // Rows without a placeholder pass through unchanged. The replacement works on a copy of
        // the fetched text.
        QCOMPARE(result.messageText(), QString(shown).replace(QStringLiteral("%1"), gateway.address()));
        QList<QByteArray> paths;
        // A followed redirect must repeat the method and the full body. A hop turned into a GET
        // would reach the page without the message, yet could still be answered as if it had been
        // sent.
        for (const FakeSmsGateway::Request &request : gateway.requests) {
            QCOMPARE(request.requestLine.split(' ').value(0), QByteArray("POST"));
            QCOMPARE(request.body, QByteArray("authkey=KEY26LETTERSANDDIGITS12345&mobiles=919876543210"
                                              "&message=Hi+PATIENT&sender=LABSMS&route=4"));
            paths << request.requestLine.split(' ').value(1);
        }
        // Compares the order and the number of the posts, so an extra hop fails as well as a
        // missing one.
        QCOMPARE(paths, posted);
    }

    void aGatewayThatNeverAnswersTimesOut()
    {
        FakeSmsGateway gateway;
        gateway.staySilent();
        QNetworkAccessManager network;
        network.setProxy(QNetworkProxy::NoProxy);
        SmsGatewaySettings settings = settingsFor(gateway);
        // Shorter than the usual 2000 so that the test ends quickly; the message gives it in
        // seconds, 300 as 0.3.
        settings.timeoutMs = 300;
        SmsGateway sender(settings, &network);
        const SmsResult result = sender.sendToOne("9876543210", "Hi");
        QCOMPARE(result.status, SmsResult::Status::TimedOut); // stopped by the 300 ms time-out
        QVERIFY(!result.sent());
        // The request did arrive, so the time-out came from waiting for the answer and not from a
        // failed connection. It is not repeated either.
        QCOMPARE(gateway.requests.size(), 1);
        QCOMPARE(result.messageText(), QStringLiteral("ERROR The SMS gateway did not answer within 0.3 seconds."));
    }

    void anUnreachableGatewayIsReported()
    {
        quint16 closedPort = 0;
        {
            // Port 0 lets the system pick a free port. The probe closes at the end of this block,
            // so nothing listens there when the message is sent and the connection is refused.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            closedPort = probe.serverPort();
        }
        QNetworkAccessManager network;
        network.setProxy(QNetworkProxy::NoProxy);
        SmsGateway sender({QStringLiteral("http://127.0.0.1:%1").arg(closedPort), "KEY", "LABSMS", 2000}, &network);
        const SmsResult result = sender.sendToOne("9876543210", "Hi");
        // A refused connection is told apart from a gateway that stays silent, which gives
        // TimedOut.
        QCOMPARE(result.status, SmsResult::Status::NetworkError);
        QVERIFY(result.messageText().startsWith("ERROR "));
        QVERIFY(result.failure.size() > 0);
    }

    void nothingGoesOutWithoutANumberOrAConfiguredGateway_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<SmsResult::Status>("outcome");
        QTest::newRow("empty number") << "KEY" << QStringList{""} << SmsResult::Status::NoMobile;
        QTest::newRow("blank number") << "KEY" << QStringList{"   "} << SmsResult::Status::NoMobile;
        QTest::newRow("no key") << "" << QStringList{"9876543210"} << SmsResult::Status::NotConfigured;
        QTest::newRow("none chosen") << "KEY" << QStringList{} << SmsResult::Status::NoMobile;
        // One blank entry stops the whole batch: the valid number beside it gets no message
        // either.
        QTest::newRow("one chosen entry blank") << "KEY" << QStringList{"9876543210", " "} << SmsResult::Status::NoMobile;
    }
    void nothingGoesOutWithoutANumberOrAConfiguredGateway()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, numbers);
        QFETCH(SmsResult::Status, outcome);
        FakeSmsGateway gateway;
        // This answer counts as sent, so a request that slipped out would also show in the
        // outcome.
        gateway.answer(200, "OK", "accepted");
        SmsGatewaySettings settings = settingsFor(gateway);
        settings.key = key;
        SmsGateway sender(settings);
        // One number takes the single path; the empty list and the list of two take the bulk path,
        // so both refuse before sending.
        const SmsResult result = numbers.size() == 1 ? sender.sendToOne(numbers.front(), "Hi")
                                                     : sender.sendToMany(numbers, "Hi");
        QCOMPARE(result.status, outcome);
        QVERIFY(!result.sent());
        QVERIFY(result.messageText().startsWith("ERROR "));
        // Gives a request still waiting in the event queue the chance to reach the gateway;
        // checked earlier, the empty list would prove little.
        runQueuedEvents();
        QVERIFY(gateway.requests.isEmpty());
    }

    // Every number goes to the gateway; the log names them by their last two digits only.
    void bulkSendingListsEveryNumber()
    {
        // Must exist before the message is sent, or the log line would not be caught.
        CapturedLog log;
        FakeSmsGateway gateway;
        gateway.answer(200, "OK", "accepted");
        QNetworkAccessManager network;
        network.setProxy(QNetworkProxy::NoProxy);
        SmsGateway sender(settingsFor(gateway), &network);
        QVERIFY(sender.sendToMany({"9876543210", " 9123456789 "}, "Report ready").sent());
        // The commas between and after the numbers are encoded like other marks, hence %2C twice.
        QCOMPARE(gateway.requests.front().body,
                 QByteArray("authkey=KEY26LETTERSANDDIGITS12345&mobiles=919876543210%2C919123456789%2C"
                            "&message=Report+ready&sender=LABSMS&route=4"));
        QVERIFY2(log.text().contains(QStringLiteral("SMS sent to 2 number(s) ending *10, *89")), qPrintable(log.text()));
        // The six-digit pieces are cut from inside the two numbers: 876543 from the first, 123456
        // from the second. They catch a log that drops the outer digits but still shows the
        // middle.
        for (const char *number : {"9876543210", "9123456789", "876543", "123456"})
            QVERIFY2(!log.text().contains(QLatin1String(number)), number);
    }
};

PATHLAB_TEST(SmsGatewayTest)
#include "sms_gateway_test.moc"
