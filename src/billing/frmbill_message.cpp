// The message to the patient: sent through the SMS gateway, or cleared.
#include "billing/frmbill.h"

#include "data/settings.h"
#include "output/sms_gateway.h"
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
    TXT_MSG->setFocus(Qt::OtherFocusReason);
}
