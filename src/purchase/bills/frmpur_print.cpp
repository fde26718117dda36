// The purchase window's bill print on the sample slip, and the net amount in words.
#include "purchase/bills/frmpur.h"

#include "billing/print/bill_layouts.h"
#include "data/database_roles.h"
#include "data/settings.h"
#include "output/layouts/layout_registry.h"
#include "output/print/report_output.h"
#include "purchase/bills/amount_in_words.h"
#include "purchase/bills/purchase_lines.h"
#include "purchase/bills/purchase_print.h"
#include "ui/guarded.h"
#include "ui/output_services.h"

#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPurchasePrint, "pathlab.purchase.print")

void FRMPUR::NTOWORD()
{
    Context &c = context();
    NUMTOT = m_figures.net;
    amount_in_words::NumberWords words;
    guarded(c.messages, [&] { words = amount_in_words::read(c.databases.main()); });
    NUMP = amount_in_words::words(NUMTOT, words);
}

// Shows the last saved or loaded bill's lines under the window's header in
// the sample slip's preview; on a reprint's request the window then starts
// the next bill.
void FRMPUR::PRT()
{
    Context &c = context();
    PRINT_FLAG = -1;
    NTOWORD();
    bill_layouts::registerLayouts(layoutRegistry());
    std::unique_ptr<ReportLayout> layout = layoutRegistry().create(purchase_print::Layout);
    layout->bind(m_printLines);
    purchase_print::fill(*layout, {txtkot->text(), txtdt->text(), TXTTBL->text(), TM, txtname->text(),
                                   purchase_lines::plainAmount(m_total), txtdisp->text(), lbldisamt->text(),
                                   TXTTXP->text(), LBLSVAMT->text(), NUMP, LBLNETAMT->text()});
    ReportOutput out(c.printers, outputPrompts(c.messages), c.settings.d_bill_printer, c.databases.dataFolder());
    const OutputResult shown = out.preview(*layout, this);
    if (!shown.done())
        qCWarning(lcPurchasePrint).noquote() << "purchase bill preview not shown:" << shown.detail;
    if (m_resetRequest) {
        startNextBill();
        m_resetRequest = false;
    }
}

void FRMPUR::Command2_Click()
{
    m_resetRequest = true;
    PRT();
}
