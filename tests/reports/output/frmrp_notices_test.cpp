#include "output/sms/sms_request.h"
#include "reports/report_session.h"
#include "support/fake_sms_gateway.h"
#include "support/test_registry.h"

#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QDir>
#include <QTest>
#include <QUrl>

namespace {

const QString Key = QStringLiteral("123456ABCDEFGHIJKLMNOPQRST");

// Takes the addresses the desktop is asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void open(const QUrl &url) { opened << url.toString(); }
};

// Types a mobile number into the emptied mobile box.
void typeMobile(ReportSession &s, const QString &number)
{
    FRMRP &r = s.report();
    s.focus(r.txtmob);
    QTest::keyClick(r.txtmob, Qt::Key_End);
    while (!r.txtmob->text().isEmpty())
        QTest::keyClick(r.txtmob, Qt::Key_Backspace);
    QTest::keyClicks(r.txtmob, number);
}

void press(ReportSession &s, QPushButton *button)
{
    s.focus(button);
    QTest::keyClick(button, Qt::Key_Return);
}

// A browser program in `folder` that writes the arguments it was started
// with, each followed by "|", into a file beside it.
struct RecordingBrowser
{
    explicit RecordingBrowser(const QString &folder)
        : path(folder + QStringLiteral("/browser.sh")), written(folder + QStringLiteral("/opened.txt"))
    {
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s|' \"$@\" > \"%1\"\n").arg(written).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString arguments() const
    {
        QFile opened(written);
        return opened.open(QIODevice::ReadOnly) ? QString::fromUtf8(opened.readAll()) : QString();
    }

    QString path;
    QString written;
};

// Bill 7 loaded, its mobile number typed, and the chat link pressed with
// `setting` as the browser setting.
void openTheChatLink(ReportSession &s, const QString &setting)
{
    s.context.settings.EXPL = 1;
    s.context.settings.D_CROM_FL = setting;
    s.seedAndOpen();
    s.loadBill();
    typeMobile(s, "9830012345");
    press(s, s.report().CMDEXTR);
}

} // namespace

// The patient's notices from the report window: the report-ready SMS and the browser pages.
class FrmrpNoticesTest : public QObject
{
    Q_OBJECT

private slots:
    // The loader's notice reaches the gateway form-encoded, to the typed
    // mobile number with the country prefix.
    void theReadyNoticeIsSent()
    {
        FakeSmsGateway gateway;
        gateway.answer(200, "OK", "3763646c3058");
        ReportSession s;
        s.context.settings.D_SMS_URL = gateway.address();
        s.context.settings.D_SMS_KEY = Key;
        s.context.settings.DMSDR = "LABSND";
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.loadBill();
        const QString notice = QStringLiteral("Hi ASHA D'SOUZA Your Final Pathology Report with Lab No./Ref. No. 7  is Ready "
                                              "Please Collect Your Report");
        QCOMPARE(r.TXT_MSG->toPlainText(), notice);
        typeMobile(s, " 9830012345 ");
        press(s, r.SEND);
        QTRY_COMPARE(s.messages().shown, QStringList{" MESSAGE SEND SUCCESSFULLY"});
        QCOMPARE(gateway.requests.size(), 1);
        const QByteArray body = gateway.requests.front().body;
        QCOMPARE(QString::fromLatin1(body),
                 "authkey=" + Key + "&mobiles=919830012345&message=" + sms::URLEncode(notice) + "&sender=LABSND&route=4");
        QVERIFY(body.contains("message=Hi+ASHA+D%27SOUZA+Your+Final+Pathology+Report+with+Lab+No%2E%2FRef%2E+No%2E+7++is+Ready"));
        QCOMPARE(r.TXT_MSG->toPlainText(), notice); // kept: the same notice can go again

        press(s, r.cmd_clear);
        QCOMPARE(r.TXT_MSG->toPlainText(), QString());
        QTRY_VERIFY(r.TXT_MSG->hasFocus());
    }

    // Refused before sending: no mobile number, or not one; an answer that is
    // not a success status, or not the gateway's identifier of the message, is
    // shown as the failure it is.
    void sendingIsRefusedOrFailsVisibly_data()
    {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << "" << 200 << 0 << "MOBILE NO IS NOT CORRECT";
        QTest::newRow("blanks") << "   " << 200 << 0 << "MOBILE NO IS NOT CORRECT";
        QTest::newRow("too short") << "98300" << 200 << 0 << "MOBILE NO IS NOT CORRECT";
        QTest::newRow("letters") << "98300ABCDE" << 200 << 0 << "MOBILE NO IS NOT CORRECT";
        QTest::newRow("an error status") << "9830012345" << 500 << 1 << "ERROR The SMS gateway answered with status 500 Server Error.";
        QTest::newRow("a success status without the message's identifier")
            << "9830012345" << 200 << 1
            << "ERROR The SMS gateway did not report the message as sent. It answered: gateway text";
    }
    void sendingIsRefusedOrFailsVisibly()
    {
        QFETCH(QString, mobile);
        QFETCH(int, status);
        QFETCH(int, requests);
        QFETCH(QString, shown);
        FakeSmsGateway gateway;
        gateway.answer(status, status == 200 ? "OK" : "Server Error", "gateway text");
        ReportSession s;
        s.context.settings.D_SMS_URL = gateway.address();
        s.context.settings.D_SMS_KEY = Key;
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.loadBill();
        typeMobile(s, mobile);
        press(s, r.SEND);
        QTRY_COMPARE(s.messages().shown, QStringList{shown});
        QCOMPARE(gateway.requests.size(), requests);
    }

    // Without a browser program the desktop opens the pages; the chat link
    // is the chat service's base, "91" and the number.
    void theDesktopOpensThePages()
    {
        UrlRecorder recorder;
        QDesktopServices::setUrlHandler("https", &recorder, "open");
        ReportSession s;
        s.context.settings.EXPL = 1;
        s.seedAndOpen();
        FRMRP &r = s.report();
        s.loadBill();
        typeMobile(s, " 9830012345");
        for (QPushButton *button : {r.CMDBILL, r.CMDEXTR, r.CMDUT})
            press(s, button);
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(recorder.opened, QStringList({"https://mail.google.com/", "https://wa.me/919830012345",
                                               "https://www.google.com/"}));
        QCOMPARE(s.messages().shown, QStringList());
    }

    // The configured browser program is started with the address; a program
    // that cannot be started is told.
    void theConfiguredBrowserIsStarted()
    {
        QTemporaryDir folder;
        const RecordingBrowser browser(folder.path());
        ReportSession s;
        openTheChatLink(s, browser.path + " ");
        QTRY_COMPARE(browser.arguments(), QStringLiteral("https://wa.me/919830012345|"));

        s.context.settings.D_CROM_FL = folder.filePath("no-such-browser");
        press(s, s.report().CMDBILL);
        QCOMPARE(s.messages().shown, QStringList{"THE BROWSER COULD NOT BE STARTED : " + folder.filePath("no-such-browser")});

        // A quote left open names no program: told, not opened some other way.
        s.messages().shown.clear();
        s.context.settings.D_CROM_FL = "'" + browser.path + " --kiosk";
        press(s, s.report().CMDBILL);
        QCOMPARE(s.messages().shown, QStringList{"THE BROWSER COULD NOT BE STARTED : '" + browser.path + " --kiosk"});
    }

    // The browser setting is a command line: the program and its arguments
    // split as a shell splits them, the page's address after them. A path
    // with blanks may be quoted in either quotes, its blanks written after a
    // backslash, or written as it is: the part of the setting that names the
    // program file is the program.
    void theBrowserSettingIsACommandLine_data()
    {
        QTest::addColumn<QString>("folder");
        // {browser} stands for the browser's path, {browser\} for it with a backslash before each blank.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("arguments");
        const QString page = QStringLiteral("https://wa.me/919830012345|");
        QTest::newRow("the program alone") << "browsers" << "{browser} " << page;
        QTest::newRow("an argument") << "browsers" << "{browser} --new-window" << "--new-window|" + page;
        QTest::newRow("arguments with blanks around") << "browsers" << "  {browser}   --new-window  --incognito "
                                                      << "--new-window|--incognito|" + page;
        QTest::newRow("a quoted argument with a blank") << "browsers" << "{browser} \"--profile=CITY LAB\""
                                                        << "--profile=CITY LAB|" + page;
        QTest::newRow("a quoted path with blanks") << "web browsers" << "\"{browser}\" --new-window"
                                                   << "--new-window|" + page;
        QTest::newRow("a path with blanks, alone") << "web browsers" << "{browser}" << page;
        QTest::newRow("a path with blanks and arguments") << "web browsers" << "{browser} --new-window --incognito"
                                                          << "--new-window|--incognito|" + page;
        QTest::newRow("a path with blanks in single quotes") << "web browsers" << "'{browser}' --kiosk"
                                                             << "--kiosk|" + page;
        QTest::newRow("a single-quoted argument with a blank") << "browsers" << "{browser} '--profile=CITY LAB'"
                                                               << "--profile=CITY LAB|" + page;
        QTest::newRow("an apostrophe in a double-quoted argument")
            << "browsers" << "{browser} \"--profile=St. Mary's\"" << "--profile=St. Mary's|" + page;
        QTest::newRow("a path with a backslash before each blank") << "web browsers" << "{browser\\} --kiosk"
                                                                   << "--kiosk|" + page;
        QTest::newRow("a path with an apostrophe, as it is") << "bob's browsers" << "{browser} --kiosk"
                                                             << "--kiosk|" + page;
    }
    void theBrowserSettingIsACommandLine()
    {
        QFETCH(QString, folder);
        QFETCH(QString, setting);
        QFETCH(QString, arguments);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir(folder));
        const RecordingBrowser browser(root.filePath(folder));
        ReportSession s;
        QString escaped = browser.path;
        escaped.replace(QLatin1Char(' '), QStringLiteral("\\ "));
        openTheChatLink(s, QString(setting)
                               .replace(QStringLiteral("{browser\\}"), escaped)
                               .replace(QStringLiteral("{browser}"), browser.path));
        QTRY_COMPARE(browser.arguments(), arguments);
        QCOMPARE(s.messages().shown, QStringList());
    }
};

PATHLAB_TEST(FrmrpNoticesTest)
#include "frmrp_notices_test.moc"
