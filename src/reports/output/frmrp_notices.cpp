// The patient's notices: the report-ready SMS, and the web-mail page, the
// chat link and the fixed web page in the browser.
#include "reports/results/frmrp.h"

#include "data/settings.h"
#include "output/sms/sms_gateway.h"
#include "reports/output/report_notices.h"
#include "ui/message_service.h"
#include "ui/output_services.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const QString NotAMobile = QStringLiteral("MOBILE NO IS NOT CORRECT");

} // namespace

// Sent only to a mobile number; the answer, or why nothing was sent, is shown.
void FRMRP::SEND_Click()
{
    MessageService &messages = context().messages;
    if (!report_notices::isMobileNumber(txtmob->text())) {
        messages.inform(NotAMobile);
        return;
    }
    SmsGateway gateway(smsGatewaySettings(context().settings));
    const SmsResult result = gateway.sendToOne(txtmob->text(), TXT_MSG->toPlainText());
    messages.inform(result.messageText());
}

void FRMRP::cmd_clear_Click()
{
    TXT_MSG->clear();
    TXT_MSG->setFocus(Qt::OtherFocusReason);
}

void FRMRP::openPage(const QString &address)
{
    if (const auto failed = report_notices::open(context().settings.D_CROM_FL, address))
        context().messages.inform(*failed);
}

void FRMRP::CMDBILL_Click()
{
    openPage(report_notices::webMailPage());
}

void FRMRP::CMDEXTR_Click()
{
    if (!report_notices::isMobileNumber(txtmob->text())) {
        context().messages.inform(NotAMobile);
        return;
    }
    openPage(report_notices::chatLink(txtmob->text()));
}

void FRMRP::CMDUT_Click()
{
    openPage(report_notices::webPage());
}
