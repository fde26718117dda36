/*
 * Connects the output layers' prompts to the message service and copies the SMS gateway's values
 * out of the settings.
 */
#include "ui/output_services.h"

#include "data/settings.h"
#include "ui/message_service.h"

OutputPrompts outputPrompts(MessageService &messages)
{
    // The callbacks hold the service by reference, so `messages` must outlive the returned
    // prompts.
    return OutputPrompts{
        [&messages](const QString &text) { messages.inform(text); },
        [&messages](const QString &question) { return messages.ask(question); },
        [&messages](const QString &suggestedPath) { return messages.choosePdfPath(suggestedPath); },
        [&messages](const QString &text) { messages.note(text); },
    };
}

SmsGatewaySettings smsGatewaySettings(const Settings &settings)
{
    SmsGatewaySettings gateway;
    gateway.address = settings.D_SMS_URL;
    gateway.key = settings.D_SMS_KEY;
    gateway.sender = settings.DMSDR;
    return gateway;
}
