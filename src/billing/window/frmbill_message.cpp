// The message to the patient: composed as the bill is entered, sent through
// the SMS gateway, or cleared.
#include "billing/window/frmbill.h"

#include "billing/bill/bill_lines.h"
#include "data/settings.h"
#include "output/sms/sms_gateway.h"
#include "ui/message_service.h"
#include "ui/output_services.h"

#include <QLineEdit>
#include <QPlainTextEdit>

// The answer, or why nothing was sent, is always shown.
void FRMBILL::SEND_Click()
{
    SmsGateway gateway(smsGatewaySettings(context().settings));
    const SmsResult result = gateway.sendToOne(txtmob->text(), TXT_MSG->toPlainText());
    context().messages.inform(result.messageText());
}

void FRMBILL::cmd_clear_Click()
{
    TXT_MSG->clear();
    MSG_IT.clear();
    m_messageTests = testsForMessage(); // gone with the text: a test taken next is added alone
    m_messageTestsAt = -1;
    TXT_MSG->setFocus(Qt::OtherFocusReason);
}

// The message of a new, empty bill: "Hi ", the tests to follow.
void FRMBILL::startMessage()
{
    const QString hi = QStringLiteral("Hi ");
    TXT_MSG->setPlainText(hi);
    MSG_IT.clear();
    m_messageTests.clear();
    m_messageTestsAt = hi.size();
    m_greetingReference.reset();
}

static QString referencePhrase(const QString &reference)
{
    return QStringLiteral(" your Lab Id/ Ref. No.") + QLatin1Char(' ') + reference + QStringLiteral(" - ");
}

// Enter in the name box: the greeting with the name, the laboratory and the
// reference, followed by the bill's tests, replaces the message.
void FRMBILL::composeGreeting()
{
    const QString greeting = QStringLiteral("Hi ") + txtname->text() + QLatin1Char(' ')
                             + QStringLiteral("thanks for choosing") + QLatin1Char(' ') + context().settings.D_COMP_NAME
                             + referencePhrase(TXTREF->text());
    m_greetingReference = TXTREF->text();
    m_messageTests = testsForMessage();
    m_messageTestsAt = greeting.size();
    TXT_MSG->setPlainText(greeting + m_messageTests);
}

// The greeting names the reference the bill now carries (changed in its box
// after the greeting, or given anew by the save).
void FRMBILL::messageFollowsReference()
{
    if (!m_greetingReference || *m_greetingReference == TXTREF->text())
        return;
    QString message = TXT_MSG->toPlainText();
    const QString was = referencePhrase(*m_greetingReference);
    const qsizetype at = message.indexOf(was);
    if (at >= 0) {
        const QString now = referencePhrase(TXTREF->text());
        message.replace(at, was.size(), now);
        if (m_messageTestsAt > at)
            m_messageTestsAt += now.size() - was.size();
        TXT_MSG->setPlainText(message);
    }
    m_greetingReference = TXTREF->text();
}

// The short names of the bill's tests, line after line, separated by ", "
// (a test without one leaves its place empty); a NO mark is no test.
QString FRMBILL::testsForMessage() const
{
    QStringList names;
    for (const bill_lines::Line &line : lines())
        if (bill_lines::hasTest(line) && line[bill_lines::TestName] != QLatin1String("NO"))
            names << line[bill_lines::ShortName].trimmed();
    return names.join(QStringLiteral(", "));
}

// The message lists the bill's tests where the window wrote them: a test
// taken joins the list (after ", " unless it is the first), a test deleted
// from the bill or written over by another leaves it. Where the person has
// rewritten that part of the text, a test taken is added at the end and
// nothing else changes.
void FRMBILL::messageFollowsTests()
{
    if (!newBills())
        return;
    const QString now = testsForMessage();
    QString message = TXT_MSG->toPlainText();
    if (m_messageTestsAt >= 0 && message.mid(m_messageTestsAt, m_messageTests.size()) == m_messageTests) {
        message.replace(m_messageTestsAt, m_messageTests.size(), now);
    } else if (now.startsWith(m_messageTests)) {
        message += now.mid(m_messageTests.size());
        m_messageTestsAt = -1;
    }
    m_messageTests = now;
    TXT_MSG->setPlainText(message);
}
