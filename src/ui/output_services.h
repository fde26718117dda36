#pragma once
#include "output/print/output_prompts.h"
#include "output/sms/sms_gateway.h"

class MessageService;
struct Settings;

// The output layers bound to the program: their prompts answered through the
// message service, the SMS gateway named by the settings.

// Tell, ask and the PDF path go to the message service.
OutputPrompts outputPrompts(MessageService &messages);

// The gateway address D_SMS_URL, its key D_SMS_KEY and the sender DMSDR.
SmsGatewaySettings smsGatewaySettings(const Settings &settings);
