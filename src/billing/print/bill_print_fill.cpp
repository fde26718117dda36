#include "billing/print/bill_print_fill.h"

#include "billing/bill/bill_totals.h"
#include "billing/print/bill_layouts.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "data/settings.h"
#include "output/layouts/report_layout.h"

#include <QDir>

namespace bill_print_fill {

namespace {

constexpr int PageHeader = 2;
constexpr int ReportFooter = 5;

bool above0(const QString &text) { return numbers::amountOf(text) > 0; }

// A picture of the page header: hidden, or shown at the place the settings
// give and read from its file. A width or height of 0 or below keeps the
// designed one; a file that does not load leaves the picture empty.
struct PicturePlace
{
    qint16 top, left, width, height;
};

void placePicture(ReportLayout &layout, const QString &name, bool shown, const PicturePlace &place,
                  const QString &path)
{
    ControlRef picture = layout.control(PageHeader, name);
    picture.setVisible(shown);
    if (!shown)
        return;
    picture.setTop(place.top);
    picture.setLeft(place.left);
    if (place.width > 0)
        picture.setWidth(place.width);
    if (place.height > 0)
        picture.setHeight(place.height);
    picture.setPicture(path);
}

QString dateShown(const BillScreen &screen, const Moment &moment)
{
    return screen.billDate.isEmpty() ? dates::toDisplay(moment.today) : screen.billDate;
}

// "Amount Due" wins over "Amount to be Refund"; neither leaves the row empty.
void dueOrRefund(ReportLayout &layout, const BillScreen &screen)
{
    if (above0(screen.due)) {
        layout.control(ReportFooter, QStringLiteral("lblDR")).setCaption(QStringLiteral("Amount Due"));
        layout.control(ReportFooter, QStringLiteral("lblDRm")).setCaption(screen.due);
    } else if (above0(screen.refund)) {
        layout.control(ReportFooter, QStringLiteral("lblDR")).setCaption(QStringLiteral("Amount to be Refund"));
        layout.control(ReportFooter, QStringLiteral("lblDRm")).setCaption(screen.refund);
    }
}

// The discount and the net where a discount was given; otherwise the lines
// go, captions and amounts.
void discountLines(ReportLayout &layout, const BillScreen &screen)
{
    if (above0(screen.discount)) {
        layout.control(ReportFooter, QStringLiteral("lbldisamt")).setCaption(screen.discount);
        layout.control(ReportFooter, QStringLiteral("lblDistot")).setCaption(screen.net);
    } else {
        for (const char *name : {"lbldis", "lblDist", "lbldisamt", "lblDistot"})
            layout.control(ReportFooter, QString::fromLatin1(name)).setCaption(QString());
    }
}

// The collection charge the bill counts (whole rupees), 0 for none.
qint64 chargeOf(const BillScreen &screen)
{
    return bill_totals::collectionCharge(numbers::amountOf(screen.collectionCharge));
}

// The collection charge beside its caption "Collection Charge", as the bill
// counts it into the net; without a charge the caption prints alone, as laid out.
void collectionChargeAmount(ReportLayout &layout, const BillScreen &screen)
{
    if (const qint64 charge = chargeOf(screen); charge > 0)
        layout.control(ReportFooter, QStringLiteral("lbl_col_ch_amt")).setCaption(QString::number(charge));
}

// A paid amount as the bill stores it: whole rupees, a half to the even
// neighbour, so that the print agrees with the registers. An empty box
// prints as it stands.
QString paidAsStored(const QString &paid)
{
    if (paid.trimmed().isEmpty())
        return paid;
    return QString::number(numbers::roundHalfEven(numbers::amountOf(paid)));
}

// The amount paid as it is stored; under it, each on a row of its own, what
// was received on the bill besides (dues collected since it was made, or, on
// a dues receipt, what was paid before this payment) and what was handed back
// since, then the due or refund: the amounts add up to the net. Each row
// shown moves the rows under it a step down, and the signature line with
// them where they would reach it, the band growing as much.
void paidAndDue(ReportLayout &layout, const BillScreen &screen, const QString &paid)
{
    layout.control(ReportFooter, QStringLiteral("lblpay")).setCaption(paidAsStored(paid));
    const auto moveDown = [&](const char *name, int by) {
        if (ControlRef control = layout.control(ReportFooter, QString::fromLatin1(name)); control.exists())
            control.setTop(control.control()->rect.top() + by);
    };
    const bool receipt = screen.paidBefore > 0;
    const struct
    {
        const char *caption, *amount;
        QString text;
        qint64 value;
    } rows[] = {
        {"lblrc", "lblrcm", receipt ? QStringLiteral("Paid Before") : QStringLiteral("Dues Collected"),
         receipt ? screen.paidBefore : screen.collected},
        {"lblhb", "lblhbm", QStringLiteral("AMOUNT REFUNDED"), screen.handedBack},
    };
    int shown = 0;
    for (const auto &row : rows) {
        if (row.value <= 0)
            continue;
        layout.control(ReportFooter, QString::fromLatin1(row.caption)).setCaption(row.text);
        layout.control(ReportFooter, QString::fromLatin1(row.amount)).setCaption(QString::number(row.value));
        for (const char *name : {row.caption, row.amount})
            moveDown(name, shown * bill_layouts::TotalsRow);
        ++shown;
    }
    for (const char *name : {"lbldr", "lbldrm"})
        moveDown(name, shown * bill_layouts::TotalsRow);
    if (shown > 1) {
        const int further = (shown - 1) * bill_layouts::TotalsRow;
        moveDown("LBLFOR", further);
        Section &footer = layout.section(SectionKind::ReportFooter);
        footer.setHeight(footer.height() + further);
    }
    dueOrRefund(layout, screen);
}

// The laboratory's name and address lines of the text letter-head, in the
// sizes of the settings, the name at the top and height they give.
void letterHeadLines(ReportLayout &layout, const Settings &settings)
{
    const struct
    {
        const char *name;
        const QString &caption;
        qint16 points;
    } headLines[] = {
        {"LBLhd1", settings.D_COMP_NAME, settings.D_HD_FNT_SZ},
        {"LBLhd2", settings.D_COMP_AD1, settings.D_HD2_FNT_SZ},
        {"LBLhd3", settings.D_COMP_AD2, settings.D_HD3_FNT_SZ},
        {"LBLhd4", settings.D_COMP_AD3, settings.D_HD4_FNT_SZ},
    };
    for (const auto &line : headLines) {
        ControlRef control = layout.control(PageHeader, QString::fromLatin1(line.name));
        control.setCaption(line.caption);
        control.setFontSize(line.points);
    }
    ControlRef firstLine = layout.control(PageHeader, QStringLiteral("LBLhd1"));
    firstLine.setTop(settings.D_BL_HD_TOP);
    if (settings.D_BL_HD_H > 0)
        firstLine.setHeight(settings.D_BL_HD_H);
}

// "For " and the laboratory's name, its leading blanks dropped.
void forLine(ReportLayout &layout, const Settings &settings)
{
    QString laboratory = settings.D_COMP_NAME;
    while (laboratory.startsWith(QLatin1Char(' ')))
        laboratory.remove(0, 1);
    layout.control(ReportFooter, QStringLiteral("LBLFOR")).setCaption(QStringLiteral("For ") + laboratory);
}

QString billAndReference(const BillScreen &screen)
{
    return screen.billNumber.trimmed() + QLatin1Char('/') + screen.reference.trimmed();
}

// What the two letter-heads share: reference, date, patient block, totals
// and the signature line. `paid` is the amount paid as it prints.
void billBody(ReportLayout &layout, const BillScreen &screen, const Settings &settings, const QString &paid,
              const Moment &moment)
{
    if (numbers::numberOf(screen.billNumber) >= 0)
        layout.control(PageHeader, QStringLiteral("lblref")).setCaption(screen.reference.trimmed());
    layout.control(PageHeader, QStringLiteral("lblDT")).setCaption(dateShown(screen, moment));
    layout.control(PageHeader, QStringLiteral("lblN")).setCaption(screen.name);
    layout.control(PageHeader, QStringLiteral("lblAGE"))
        .setCaption(QStringLiteral("AGE : ") + screen.age.trimmed() + QLatin1Char(' ') + screen.ageSex.trimmed());
    layout.control(PageHeader, QStringLiteral("lblinv")).setCaption(screen.doctor);

    layout.control(ReportFooter, QStringLiteral("lblAMT")).setCaption(screen.total);
    discountLines(layout, screen);
    paidAndDue(layout, screen, paid);
    collectionChargeAmount(layout, screen);
    forLine(layout, settings);
}

void slipHeader(ReportLayout &layout, const BillScreen &screen, const Moment &moment)
{
    layout.control(PageHeader, QStringLiteral("lblkot")).setCaption(screen.reference.trimmed());
    layout.control(PageHeader, QStringLiteral("lbldt")).setCaption(screen.billDate);
    layout.control(PageHeader, QStringLiteral("lbltm")).setCaption(dates::timeText(moment.now));
    layout.control(PageHeader, QStringLiteral("lbln"))
        .setCaption(screen.title.trimmed() + QLatin1Char(' ') + screen.name.trimmed());
}

} // namespace

void textLetterHead(ReportLayout &layout, const BillScreen &screen, const Settings &settings, Mode mode,
                    const QString &pictureFolder, const Moment &moment)
{
    const bool newBill = mode == Mode::NewBill;
    const QDir folder(pictureFolder);
    layout.setLeftMargin(settings.D_BILL_LEFTM);

    const bool logo = newBill ? !settings.D_LOGO_FL.trimmed().isEmpty()
                              : !settings.D_LOGO_FL.isEmpty() && settings.D_LOGO_PRINT >= 1;
    placePicture(layout, QStringLiteral("IMG1"), logo,
                 {settings.D_LOGO_TOP, settings.D_LOGO_LEFT, settings.D_LOGO_WD, settings.D_LOGO_HT},
                 folder.filePath(settings.D_LOGO_FL));
    if (newBill)
        placePicture(layout, QStringLiteral("IMG2"), !settings.D_DIGIT_SIG_FL.trimmed().isEmpty(),
                     {settings.D_DG_TOP, settings.D_DG_LEFT, settings.D_DG_WD, settings.D_DG_HT},
                     folder.filePath(settings.D_DIGIT_SIG_FL));

    letterHeadLines(layout, settings);

    // A saved bill's empty paid box prints 0.
    const QString paid = newBill ? screen.paid : numbers::numberText(numbers::amountOf(screen.paid));
    billBody(layout, screen, settings, paid, moment);
}

void pictureLetterHead(ReportLayout &layout, const BillScreen &screen, const Settings &settings,
                       const QString &pictureFolder, const Moment &moment)
{
    layout.setLeftMargin(settings.DlFM);
    placePicture(layout, QStringLiteral("IMG1"), !settings.D_LOGO_FL.trimmed().isEmpty(),
                 {settings.D_LOGO_TOP, settings.D_LOGO_LEFT, settings.D_LOGO_WD, settings.D_LOGO_HT},
                 QDir(pictureFolder).filePath(settings.D_LOGO_FL));
    billBody(layout, screen, settings, screen.paid, moment);
}

void savedBillAtOnce(ReportLayout &layout, const BillScreen &screen, const Settings &settings, const Moment &moment)
{
    letterHeadLines(layout, settings);
    if (numbers::numberOf(screen.billNumber) >= 0)
        layout.control(PageHeader, QStringLiteral("lblref")).setCaption(screen.billNumber);
    layout.control(PageHeader, QStringLiteral("lbldt")).setCaption(dateShown(screen, moment));
    layout.control(PageHeader, QStringLiteral("lbln")).setCaption(screen.name);
    layout.control(PageHeader, QStringLiteral("lblinv")).setCaption(screen.doctor);
    layout.control(ReportFooter, QStringLiteral("LBLAMT")).setCaption(screen.total);
    discountLines(layout, screen);
    paidAndDue(layout, screen, screen.paid);
    collectionChargeAmount(layout, screen);
    forLine(layout, settings);
}

void savedBillShown(ReportLayout &layout, const BillScreen &screen, const Settings &settings, const Moment &moment)
{
    savedBillAtOnce(layout, screen, settings, moment);
    layout.control(PageHeader, QStringLiteral("lblref")).setCaption(billAndReference(screen));
}

void cancelledBillShown(ReportLayout &layout, const BillScreen &screen, const Settings &settings,
                        const Moment &moment)
{
    savedBillAtOnce(layout, screen, settings, moment);
    const QString remark = layout.rows().value(0, QStringLiteral("RPT_REM")).toString();
    if (!remark.isEmpty())
        layout.control(PageHeader, QStringLiteral("BILLREM")).setCaption(remark);
}

void duesBill(ReportLayout &layout, const BillScreen &screen, const Settings &settings, const QString &pictureFolder,
              const Moment &moment)
{
    textLetterHead(layout, screen, settings, Mode::EditAndCancel, pictureFolder, moment);
    layout.control(PageHeader, QStringLiteral("lblref")).setCaption(billAndReference(screen));
    // A receipt prints "Collection Charge" only with its amount.
    if (chargeOf(screen) == 0)
        layout.control(ReportFooter, QStringLiteral("Label1")).setCaption(QString());
}

void longSlip(ReportLayout &layout, const BillScreen &screen, const Moment &moment)
{
    slipHeader(layout, screen, moment);
}

void shortSlip(ReportLayout &layout, const BillScreen &screen, const Moment &moment)
{
    slipHeader(layout, screen, moment);
    layout.control(PageHeader, QStringLiteral("lbL_TEST_D")).setCaption(screen.shortNames);
}

} // namespace bill_print_fill
