// What sets each window of the billing window's design apart.
#include "billing/window/frmbill.h"

namespace {

// Tab orders, by control name; a name the window lacks is passed over.
QStringList words(const char *names)
{
    return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

const QStringList &newBillOrder()
{
    static const QStringList order = words(
        "txtkot TXTRDT TXTMDT TXTREF TXTCOL_CH TXTRDTW txtmob TXTSAMP txtmr List4 txtname txtage List2 txtyfm List3 "
        "DLIST TXTUHID MF2 TEXT2 List1 txtdisp txtpay Command6 Command3 Command2 txts TXTPASS SAMPLIST LBLTOT "
        "TXTINVD TXTINV List6 TXTGP TEXTA TXT_SALES_PER cmd_clear SEND TXT_MSG CMDDEL");
    return order;
}

// CANCEL comes before QUIT, so the keyboard reaches it without leaving.
const QStringList &editAndCancelOrder()
{
    static const QStringList order = words(
        "txtkot TXTRDTW TXTREF txtmob TXTSAMP List4 DLIST MF2 TEXT2 List1 txtdisp txtpay Command6 Command3 CMDDEL "
        "Command2 txts TXTPASS SAMPLIST LBLTOT TXTINVD TXTINV List6 TXTGP TXTUHID txtmr txtage List2 List3 txtyfm "
        "txtname TEXTA TXTCOL_CH TXTRDT TXTMDT TXT_SALES_PER cmd_clear SEND TXT_MSG");
    return order;
}

// The bill edit window: the header row by row, the grid, the totals, the
// buttons (QUIT after PRINT), then the lists that stand apart.
const QStringList &billEditOrder()
{
    static const QStringList order = words(
        "TXTRDT TXTREF txtkot TXTSAMP SAMPLIST TXTUHID txtmr txtname txtage List2 txtyfm List3 TXTINV DLIST MF2 "
        "TEXT2 List1 LBLTOT txtdisp txtpay Command6 Command3 Command2 List5 List4 TXTPASS txts TXTRDTW txtmob "
        "TXTMDT TXTCOL_CH TXT_SALES_PER TXTGP List6 TXTINVD TEXTA CMDDEL TXT_MSG cmd_clear SEND");
    return order;
}

// The bill delete window: from the bill number through the header and the
// grid to the reference and date, the totals and DELETE; the grid's box and
// the lists that stand apart come last.
const QStringList &billDeleteOrder()
{
    static const QStringList order = words(
        "txtkot TXTSAMP txtmr txtname List4 TXTINV txtage txtyfm List2 List3 SAMPLIST MF2 List1 TXTREF TXTRDT "
        "LBLTOT txtdisp txtpay Command6 Command3 Command2 TEXT2 DLIST TXTPASS List5 txts TXTRDTW TXTUHID txtmob "
        "TXTMDT TXTCOL_CH TXT_SALES_PER TXTGP List6 TXTINVD TEXTA CMDDEL TXT_MSG cmd_clear SEND");
    return order;
}

// The bill cancel window: number, date, name, doctor, the grid, the
// amounts and the three buttons; then what Enter alone reaches.
const QStringList &billCancelOrder()
{
    static const QStringList order = words(
        "txtkot TXTRDT txtname TXTINV MF2 txtdisp txtpay Command6 Command3 Command2 List1 TXTSAMP TXTPASS DLIST "
        "txts TXTRDTW TEXT2 LBLTOT TXTREF txtmr txtage txtyfm List2 List3 List4 SAMPLIST List5 TXTUHID txtmob "
        "TXTMDT TXTCOL_CH TXT_SALES_PER TXTGP List6 TXTINVD TEXTA CMDDEL TXT_MSG cmd_clear SEND");
    return order;
}

// The windows that show a saved bill to look through, not to store again.
void showsSavedBill(FRMBILL::Design &design)
{
    design.width = 16000;
    design.fields = FRMBILL::Design::Fields::SavedBill;
    design.reference = FRMBILL::Design::Reference::LoadsOnEnter;
    design.proposesNumbers = false;
    design.offersPrints = false;
    design.asksBeforeDiscarding = false;
    design.upUnlocksBillNumber = false;
}

} // namespace

FRMBILL::Design FRMBILL::designOf(Mode mode)
{
    Design design;
    switch (mode) {
    case Mode::NewBill:
        design.name = QStringLiteral("FRMBILL");
        design.title = QStringLiteral("BILLING");
        design.tabOrder = newBillOrder();
        break;
    case Mode::EditAndCancel:
        design.name = QStringLiteral("FRMBILLed");
        design.title = QStringLiteral("BILLING");
        design.width = 19000;
        design.reference = Design::Reference::LoadsWhenLeft;
        design.cancels = true;
        design.tabOrder = editAndCancelOrder();
        break;
    case Mode::BillEdit:
        showsSavedBill(design);
        design.name = QStringLiteral("FRMBILLE");
        design.title = QStringLiteral("BILL EDIT/ MODIFY");
        design.referenceCaption = QStringLiteral("Ref. No.");
        design.administratorStamp = true;
        design.checks = {QStringLiteral("CHECK BILL NO, DATE, NAME, TOTAL AMOUNT "), true};
        design.endMarkMessage.clear();
        design.tabOrder = billEditOrder();
        break;
    case Mode::BillDelete:
        showsSavedBill(design);
        design.name = QStringLiteral("FRMBILLD");
        design.title = QStringLiteral("BILL DELETE");
        design.action = Design::Action::Delete;
        design.uhid = false;
        design.endMarkKeyGoesOn = false;
        design.figuresAtLoad = false;
        design.deleteOrCancelFigures = true;
        design.upUnlocksBillNumber = true;
        design.handsOnByTabOrder = true;
        design.tabOrder = billDeleteOrder();
        break;
    case Mode::BillCancel:
        showsSavedBill(design);
        design.name = QStringLiteral("rm");
        design.title = QStringLiteral("CANCELL");
        design.fields = Design::Fields::BillByNumber;
        design.reference = Design::Reference::ByBillNumber;
        design.action = Design::Action::Cancel;
        design.deleteOrCancelFigures = true;
        design.uhid = false;
        design.tabOrder = billCancelOrder();
        break;
    }
    return design;
}
