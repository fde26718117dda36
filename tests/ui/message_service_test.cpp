#include "support/test_registry.h"
#include "ui/message_service.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The questions on screen: Enter pressed at once gives the question's
// default answer, which is No where Yes would destroy something.
class MessageServiceTest : public QObject
{
    Q_OBJECT

private slots:
    void enterGivesTheDefaultAnswer_data()
    {
        QTest::addColumn<bool>("defaultNo");
        QTest::addColumn<bool>("answer");
        QTest::newRow("an ordinary question") << false << true;
        QTest::newRow("a question whose Yes deletes") << true << false;
    }
    void enterGivesTheDefaultAnswer()
    {
        QFETCH(bool, defaultNo);
        QFETCH(bool, answer);
        QString defaultButton;
        // Enter on the box as soon as it is up; the timer stops once it is gone.
        QTimer enter;
        enter.setInterval(20);
        connect(&enter, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            QTest::keyClick(box, Qt::Key_Return);
        });
        enter.start();
        DialogMessageService dialogs;
        MessageService &messages = dialogs;
        const bool yes = defaultNo ? messages.askDefaultNo(QStringLiteral("DELETE BILL"))
                                   : messages.ask(QStringLiteral("PRINT BILL"));
        enter.stop();
        QCOMPARE(yes, answer);
        QCOMPARE(defaultButton.remove(QLatin1Char('&')), answer ? QStringLiteral("Yes") : QStringLiteral("No"));
    }
};

} // namespace

PATHLAB_TEST(MessageServiceTest)
#include "message_service_test.moc"
