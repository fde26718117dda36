#pragma once
#include <QDate>
#include <QString>
#include <QTime>

class ReportLayout;
struct Settings;

// Fills the bill and slip layouts from the billing window's boxes as they
// stand at the print and from the settings. Amounts print as the window shows
// them; only the collection charge and the amount paid print as the bill
// stores them, in whole rupees. Under the amount paid a saved bill prints
// the dues collected and the money handed back since it was made, each on a
// row of its own, so that the page adds up to the net. Every bill prints the
// caption "Collection Charge", with the charge beside it when there is one;
// a dues receipt prints the caption only with its amount.
namespace bill_print_fill {

// The billing window's boxes and labels that a bill or slip shows.
struct BillScreen
{
    QString billNumber;       // txtkot
    QString reference;        // TXTREF
    QString billDate;         // TXTRDT, as it shows
    QString title;            // txtmr
    QString name;             // txtname
    QString age;              // txtage
    QString ageSex;           // txtyfm
    QString doctor;           // TXTINV
    QString total;            // LBLTOT
    QString discount;         // lbldisamt
    QString net;              // LBLDISTOT
    QString paid;             // txtpay
    QString due;              // lbldue
    QString refund;           // lblrefund
    QString collectionCharge; // TXTCOL_CH
    QString shortNames;       // TXTINVD
    qint64 collected = 0;     // dues collected on a saved bill since it was made
    qint64 handedBack = 0;    // money handed back on a saved bill since it was made
    qint64 paidBefore = 0;    // a dues receipt: paid at billing and collected before this payment
};

enum class Mode { NewBill, EditAndCancel };

// When the print happens: the date printed for an empty date box, the time
// on the slips.
struct Moment
{
    QDate today = QDate::currentDate();
    QTime now = QTime::currentTime();
};

// The bill with text letter-head (RPTBILL): letter-head lines, logo and
// second picture, patient block, totals and the signature line. Pictures are
// read from `pictureFolder`.
void textLetterHead(ReportLayout &layout, const BillScreen &screen, const Settings &settings, Mode mode,
                    const QString &pictureFolder, const Moment &moment = {});

// The bill with picture letter-head (RPTBILL2).
void pictureLetterHead(ReportLayout &layout, const BillScreen &screen, const Settings &settings,
                       const QString &pictureFolder, const Moment &moment = {});

// RPTBILL as the edit mode's PRINT fills it: the letter-head lines, the
// bill number as the reference, patient, doctor, gross total, the discount
// lines (amount and net where a discount was given, else the "Disc. " and
// "TOTAL" captions gone with their amounts), amount paid, the dues collected
// since billing, due or refund, and the "For" line: the printed figures add
// up to the net.
void savedBillAtOnce(ReportLayout &layout, const BillScreen &screen, const Settings &settings,
                     const Moment &moment = {});

// RPTBILL as the bill edit window's PRINT PREVIEW shows it: as the edit
// mode's PRINT fills it, with the bill number and reference as "125/7".
void savedBillShown(ReportLayout &layout, const BillScreen &screen, const Settings &settings,
                    const Moment &moment = {});

// RPTBILL as the cancel window's PRINT PREVIEW shows it: as the edit mode's
// PRINT fills it, with, in BILLREM, the remark of the bill's first line
// (RPT_REM of the layout's first row; "CANCELLED" once the bill is
// cancelled). An empty remark leaves BILLREM as laid out.
void cancelledBillShown(ReportLayout &layout, const BillScreen &screen, const Settings &settings,
                        const Moment &moment = {});

// RPTBILL as the dues window puts it out: the text letter-head filled whole
// at every print (logo when D_LOGO_PRINT says so, heading, patient, totals,
// discount lines, collection charge, amount paid now, what was paid before
// it, due or refund), the bill number and reference as "118/12": the printed
// figures add up to the net. "Collection Charge" prints only with its amount.
void duesBill(ReportLayout &layout, const BillScreen &screen, const Settings &settings, const QString &pictureFolder,
              const Moment &moment = {});

// The long slip (RPTSALES): reference, title and name, date and time.
void longSlip(ReportLayout &layout, const BillScreen &screen, const Moment &moment = {});
// The short slip (RPTSALES2): as the long one, and the tests' short names.
void shortSlip(ReportLayout &layout, const BillScreen &screen, const Moment &moment = {});

} // namespace bill_print_fill
