/*
 * Checks what bills and requisition slips look like on paper by filling report layouts from a
 * screen and settings, rendering them and reading the placed items back by name. Each print test
 * runs in the same order: make a layout, bind the lines if the test needs them, call one fill from
 * bill_print_fill, render. Expected values rest on the amounts and names that sampleScreen
 * supplies, with single fields overridden where a case needs it. Positions are compared as
 * absolute page coordinates, so they add the print area's margin to the place set or designed.
 * Nothing is shared between tests, as layouts, settings and screens are built anew in each.
 */
#include "billing/bill/bill_totals.h"
#include "billing/bill_print_screens.h"
#include "billing/print/bill_layouts.h"
#include "billing/print/bill_print_fill.h"
#include "common/dates.h"
#include "data/settings.h"
#include "output/base/text_fit.h"
#include "output/layouts/layout_registry.h"
#include "support/test_registry.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using bill_print_fill::BillScreen;
using bill_print_fill::Mode;

// Test data columns are stored as QVariant, so the enum has to be known to the meta-type system
// for addColumn<Mode> and QFETCH to carry it.
Q_DECLARE_METATYPE(Mode)

namespace {

// Top of the print area on both bill layouts, added to a control's own top in the expected
// rectangles. The requisition slip tests add 360 instead.
constexpr int TopMargin = 720;

// Gives every head line its own text and font size, so that a line filled from the wrong field
// shows up in a comparison.
Settings letterHeadSettings()
{
    Settings s;
    // The leading blank matters: the head line prints the name as stored, while the "For" line
    // prints it trimmed, and tests check both.
    s.D_COMP_NAME = QStringLiteral(" CITY LABORATORY");
    s.D_COMP_AD1 = QStringLiteral("12 PARK STREET");
    s.D_COMP_AD2 = QStringLiteral("KOLKATA 700016");
    s.D_COMP_AD3 = QStringLiteral("PHONE 033 2222 3333");
    // A fourth address line that the text bill must not print; textLetterHeadAsFilled looks for
    // its absence.
    s.D_COMP_AD4 = QStringLiteral("NOT ON THE BILL");
    s.D_HD_FNT_SZ = 20;
    s.D_HD2_FNT_SZ = 12;
    s.D_HD3_FNT_SZ = 10;
    s.D_HD4_FNT_SZ = 9;
    // The two left margins differ so that a test can tell which one a fill used: the text bill
    // starts at 500, the picture bill at 900.
    s.D_BILL_LEFTM = 500;
    s.DlFM = 900;
    return s;
}

// Binds the lines, fills and renders a text bill in one call. The moment passed in is always 9
// March 2024, 11:05:07, so a case that falls back to today's date has a known answer, 09/03/2024.
RenderedReport textBill(const BillScreen &screen, const Settings &settings, Mode mode = Mode::NewBill,
                        const QString &folder = QString(), int lines = 2)
{
    auto layout = bill_layouts::textLetterHeadBill();
    layout->bind(numberedLines(lines));
    bill_print_fill::textLetterHead(*layout, screen, settings, mode, folder, {QDate(2024, 3, 9), QTime(11, 5, 7)});
    return render(*layout);
}

// The same for the picture bill. Its fill takes no mode, and the moment is the same as in
// textBill, so one set of expected values can serve both.
RenderedReport pictureBill(const BillScreen &screen, const Settings &settings, const QString &folder = QString())
{
    auto layout = bill_layouts::pictureLetterHeadBill();
    layout->bind(numberedLines(2));
    bill_print_fill::pictureLetterHead(*layout, screen, settings, folder, {QDate(2024, 3, 9), QTime(11, 5, 7)});
    return render(*layout);
}

// Finds the one item of that name. It gives null when there is none and also when there are
// several, so a control repeated by mistake does not pass for a single one; repeated line fields
// are read through page.named instead.
const PlacedItem *item(const RenderedPage &page, const QString &name)
{
    const auto found = page.named(name);
    return found.size() == 1 ? found.front() : nullptr;
}

// Puts a small picture file into the test's folder and returns its path. A failed write ends the
// whole run through qFatal, since the picture tests would otherwise report a missing logo for the
// wrong reason.
QString writePicture(const QTemporaryDir &dir, const QString &name)
{
    QImage picture(60, 30, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    picture.fill(Qt::darkRed);
    const QString path = dir.filePath(name);
    // No format is given, so Qt takes it from the file name's suffix; a name without a known
    // suffix would fail here.
    if (!picture.save(path))
        qFatal("could not write %s", qPrintable(path));
    return path;
}

} // namespace

// The bill and slip layouts as designed and as a print fills them.
class BillPrintLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    // Covers the registry: the set of names, lookup in any letter case ("rptbill" finds RPTBILL),
    // and a new layout from each create call.
    void theFourLayoutsAreRegisteredAndMadeAfresh()
    {
        LayoutRegistry registry;
        bill_layouts::registerLayouts(registry);
        QCOMPARE(registry.names(), (QStringList{"RPTBILL", "RPTBILL2", "RPTSALES", "RPTSALES2"}));
        auto first = registry.create("rptbill");
        // The first layout is filled and given a remark before the second is created. If the two
        // shared controls, the reference or "REPRINT" would appear in the second one.
        bill_print_fill::textLetterHead(*first, sampleScreen(), letterHeadSettings(), Mode::NewBill, QString());
        first->control(2, "BILLREM").setCaption("REPRINT");
        auto second = registry.create("RPTBILL");
        QVERIFY(first.get() != second.get());
        QCOMPARE(second->control(2, "lblref").control()->caption, QString());
        QCOMPARE(second->control(2, "BILLREM").control()->caption, QString());
        // The discount caption is part of the design, so a fill has to blank it when there is no
        // discount; totalsRows checks that it does.
        QCOMPARE(second->control(5, "lbldis").control()->caption, QStringLiteral("Disc. "));
        QVERIFY(!second->control(2, "IMG1").control()->visible);
        // A title may differ from the registry name: RPTSALES2 and RPTBILL2 have titles of their
        // own, while RPTSALES carries its name as its title.
        QCOMPARE(registry.create("RPTSALES2")->title(), QStringLiteral("REQUISITION"));
        QCOMPARE(registry.create("RPTBILL2")->title(), QStringLiteral("BILL"));
        QCOMPARE(registry.create("RPTSALES")->title(), QStringLiteral("RPTSALES"));
    }

    // The full walk over a plain new bill: margin, letter-head, patient lines, totals, pictures
    // and bill lines. The data-driven tests below vary single parts of it.
    void textLetterHeadAsFilled()
    {
        const Settings settings = letterHeadSettings();
        const RenderedReport report = textBill(sampleScreen(), settings);
        QCOMPARE(int(report.pages.size()), 1);
        const RenderedPage &page = report.pages.front();
        // The left edge comes from D_BILL_LEFTM, not from the design.
        QCOMPARE(report.printArea.left(), 500);
        QCOMPARE(report.title, QStringLiteral("RPTBILL"));

        // The first four texts are compared as a sequence, which checks the order on the page as
        // well as the wording.
        QCOMPARE(page.texts().mid(0, 4),
                 (QStringList{" CITY LABORATORY", "12 PARK STREET", "KOLKATA 700016", "PHONE 033 2222 3333"}));
        QCOMPARE(item(page, "LBLHD1")->font.pointSize(), 20);
        QVERIFY(item(page, "LBLHD1")->font.bold());
        QCOMPARE(item(page, "LBLHD4")->font.pointSize(), 9);
        QCOMPARE(item(page, "LBLHD1")->alignment, Alignment::Centre);
        QVERIFY(!page.texts().contains("NOT ON THE BILL"));

        QCOMPARE(textOn(page, "lblr"), QStringLiteral("BILL NO."));
        QCOMPARE(textOn(page, "lblref"), QStringLiteral("7"));
        QCOMPARE(textOn(page, "lbldt"), QStringLiteral("05/03/2024"));
        QCOMPARE(textOn(page, "lbln"), QStringLiteral("RAVI O'BRIEN"));
        // Age, unit and sex print as one composed caption.
        QCOMPARE(textOn(page, "LBLAGE"), QStringLiteral("AGE : 25 Yrs./M"));
        QCOMPARE(textOn(page, "lblinv"), QStringLiteral("Dr. ROY"));
        QCOMPARE(textOn(page, "BILLREM"), QString());
        QCOMPARE(textOn(page, "LBLAMT"), QStringLiteral("1005.00"));
        QCOMPARE(textOn(page, "lblpay"), QStringLiteral("900"));
        QCOMPARE(textOn(page, "LBLFOR"), QStringLiteral("For CITY LABORATORY"));
        QCOMPARE(item(page, "LBLFOR")->font.family(), QStringLiteral("Arial"));
        // No logo or second picture is named: both stay hidden.
        QCOMPARE(textOn(page, "IMG1"), QStringLiteral("<none>"));
        QCOMPARE(textOn(page, "IMG2"), QStringLiteral("<none>"));

        // The lines: serial, name, quantity, rate and amount in their formats.
        const auto names = page.named("Text1");
        QCOMPARE(int(names.size()), 2);
        QCOMPARE(names[1]->text, QStringLiteral("TEST 2"));
        // named() returns the repeated fields in line order, so index 1 is the second bill line.
        // Text2 is the serial number, and Text3 on the next line is the quantity.
        QCOMPARE(page.named("Text2")[1]->text, QStringLiteral("2"));
        QCOMPARE(page.named("Text3")[0]->text, QStringLiteral("1"));
        QCOMPARE(page.named("Text4")[0]->text, QStringLiteral("100.00"));
        QCOMPARE(page.named("Text5")[0]->text, QStringLiteral("100.00"));
        QCOMPARE(page.named("Text5")[0]->alignment, Alignment::Right);
    }

    // Qt Test pairs this slot with totalsRows by the _data suffix and runs that test once for each
    // row here. The first row's figures agree with each other: 1005.00 less 100.50 plus a charge
    // of 50 is 954.50, the total prints as 954.00, and 900 paid leaves 54.00 due.
    void totalsRows_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("refund");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QStringList>("printed"); // lbldis, lbldisamt, lbldist, lbldistot, lbldr, lbldrm, charge
        QTest::newRow("discount, due and a charge")
            << "100.50" << "54.00" << "" << "50.00"
            << QStringList{"Disc. ", "100.50", "TOTAL", "954.00", "Amount Due", "54.00", "50"};
        QTest::newRow("no discount: both discount rows blank")
            << "" << "" << "" << "0" << QStringList{"", "", "", "", "", "", ""};
        // The box may hold a written zero instead of being empty, and both must blank the "Disc. "
        // and "TOTAL" pairs.
        QTest::newRow("a discount label of 0.00 counts as none")
            << "0.00" << "" << "" << "" << QStringList{"", "", "", "", "", "", ""};
        // Due and refund share the pair lbldr and lbldrm; only the caption tells the customer
        // which of them the amount is.
        QTest::newRow("a refund") << "" << "" << "45.00" << "12"
                                  << QStringList{"", "", "", "", "Amount to be Refund", "45.00", "12"};
        // The charge prints as the bill counts it into the net: whole rupees, a half to the even neighbour.
        QTest::newRow("a charge with paise") << "" << "" << "" << "12.5" << QStringList{"", "", "", "", "", "", "12"};
        QTest::newRow("a charge of 0.6") << "" << "" << "" << "0.6" << QStringList{"", "", "", "", "", "", "1"};
        // 0.5 lies halfway between 0 and 1 and goes to the even 0, and a charge of zero prints as
        // blank, not as "0". The 0.6 above goes up to 1.
        QTest::newRow("a charge of 0.5 counts as none") << "" << "" << "" << "0.5"
                                                        << QStringList{"", "", "", "", "", "", ""};
        // As both use the same row only one can print, and the due is the one chosen.
        QTest::newRow("due wins over refund") << "" << "10.00" << "45.00" << ""
                                              << QStringList{"", "", "", "", "Amount Due", "10.00", ""};
        // The second character is the letter O, so the text is not a number and the charge box
        // stays blank.
        QTest::newRow("a charge the box cannot read") << "" << "" << "" << "5O" << QStringList{"", "", "", "", "", "", ""};
        QTest::newRow("a negative charge") << "" << "" << "" << "-5" << QStringList{"", "", "", "", "", "", ""};
        // A grouping comma is accepted on input and left out of the print.
        QTest::newRow("a grouped charge") << "" << "" << "" << "1,000" << QStringList{"", "", "", "", "", "", "1000"};
    }
    // Runs every data row through both letter-heads, since the text and the picture bill use the
    // same footer names and must print the same totals.
    void totalsRows()
    {
        QFETCH(QString, discount);
        QFETCH(QString, due);
        QFETCH(QString, refund);
        QFETCH(QString, charge);
        QFETCH(QStringList, printed);
        BillScreen screen = sampleScreen();
        screen.discount = discount;
        screen.due = due;
        screen.refund = refund;
        screen.collectionCharge = charge;
        const Settings settings = letterHeadSettings();
        for (const RenderedReport &report : {textBill(screen, settings), pictureBill(screen, settings)}) {
            // The totals stand on the last page only, so the footer is read from back().
            const RenderedPage &page = report.pages.back();
            QStringList shown;
            for (const char *name : {"lbldis", "lbldisamt", "lbldist", "lbldistot", "lbldr", "lbldrm", "LBL_COL_CH_AMT"})
                shown << textOn(page, name);
            QCOMPARE(shown, printed);
            // The bill prints "Collection Charge" with or without an amount.
            QCOMPARE(textOn(page, "Label1"), QStringLiteral("Collection Charge"));
            QCOMPARE(textOn(page, "Label14"), QStringLiteral("TOTAL"));
        }
    }

    // Rows for the header fields whose printed form differs from the typed one. The reference
    // typed is " 7 " in each row; it is set in headerValues and is not a column.
    void headerValues_data()
    {
        QTest::addColumn<QString>("billNumber");
        QTest::addColumn<QString>("billDate");
        QTest::addColumn<QString>("laboratory");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("signature");
        // The date keeps its trailing blank while the reference loses the blanks on both sides, so
        // the two must not be put through the same trimming.
        QTest::newRow("reference trimmed, date as typed") << "15" << "5/3/24 " << "CITY LAB" << "7" << "5/3/24 "
                                                          << "For CITY LAB";
        // Only the sign of the bill number matters here: with -4 the reference box prints blank
        // even though a reference was typed.
        QTest::newRow("a negative bill number prints no reference")
            << "-4" << "05/03/2024" << "CITY LAB" << "" << "05/03/2024" << "For CITY LAB";
        // Today is the moment that textBill and pictureBill pass in, 9 March 2024, printed day
        // first.
        QTest::newRow("an empty date box prints today") << "15" << "" << "  CITY LAB" << "7" << "09/03/2024"
                                                        << "For CITY LAB";
        // A date box holding only its slashes is not empty, so it prints as it stands and today's
        // date is not put in. A blank laboratory name still leaves "For " with its trailing blank.
        QTest::newRow("a blank laboratory name") << "15" << "  /  /    " << " " << "7" << "  /  /    " << "For ";
    }
    void headerValues()
    {
        QFETCH(QString, billNumber);
        QFETCH(QString, billDate);
        QFETCH(QString, laboratory);
        QFETCH(QString, reference);
        QFETCH(QString, date);
        QFETCH(QString, signature);
        BillScreen screen = sampleScreen();
        screen.billNumber = billNumber;
        screen.reference = QStringLiteral(" 7 ");
        screen.billDate = billDate;
        Settings settings = letterHeadSettings();
        settings.D_COMP_NAME = laboratory;
        // The header rules are the same for both bills, so each row is checked on each of them.
        for (const RenderedReport &report : {textBill(screen, settings), pictureBill(screen, settings)}) {
            const RenderedPage &page = report.pages.front();
            QCOMPARE(textOn(page, "lblref"), reference);
            QCOMPARE(textOn(page, "lbldt"), date);
            QCOMPARE(textOn(page, "LBLFOR"), signature);
        }
        QCOMPARE(textOn(textBill(screen, settings).pages.front(), "LBLHD1"), laboratory); // as stored
    }

    void firstHeadLineFromTheSettings()
    {
        Settings settings = letterHeadSettings();
        settings.D_BL_HD_TOP = 150;
        settings.D_BL_HD_H = 450;
        const PlacedItem *line = item(textBill(sampleScreen(), settings).pages.front(), "LBLHD1");
        QCOMPARE(line->rect.top(), TopMargin + 150);
        QCOMPARE(line->rect.height(), 450);
        // Sizes of 0 keep the design: 600 high, 18 points.
        settings.D_BL_HD_H = 0;
        settings.D_HD_FNT_SZ = 0;
        line = item(textBill(sampleScreen(), settings).pages.front(), "LBLHD1");
        QCOMPARE(line->rect.height(), 600);
        QCOMPARE(line->font.pointSize(), 18);
    }

    // Rows that set the two modes apart. A new bill shows the logo whenever its file name is not
    // blank, whatever D_LOGO_PRINT says, and shows the second picture. The edit mode goes by
    // D_LOGO_PRINT alone and leaves the second picture out.
    void modes_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("logoFile");
        QTest::addColumn<int>("logoPrint");
        QTest::addColumn<bool>("logoShown");
        QTest::addColumn<bool>("secondShown");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("paidPrinted");
        // D_LOGO_PRINT is 0 here and the logo is still expected, which is what shows that a new
        // bill ignores the setting.
        QTest::newRow("new bill: paid as stored, in whole rupees")
            << Mode::NewBill << "logo.png" << 0 << true << true << "150.50" << "150";
        QTest::newRow("new bill: a blank logo name hides the logo")
            << Mode::NewBill << "   " << 1 << false << true << "900" << "900";
        QTest::newRow("edit: paid as a number") << Mode::EditAndCancel << "logo.png" << 1 << true << false << "150.50"
                                                << "150"; // stored in whole rupees, a half to the even neighbour
        QTest::newRow("edit: an empty paid box prints 0") << Mode::EditAndCancel << "logo.png" << 1 << true << false
                                                          << "" << "0";
        // The counterpart of the first row: the same logo file and the same 0, but in edit mode
        // the logo stays away.
        QTest::newRow("edit: the logo needs D_LOGO_PRINT") << Mode::EditAndCancel << "logo.png" << 0 << false << false
                                                           << "900" << "900";
        // The blank name gets a placed item without a picture, while the same name on a new bill
        // hides the item.
        QTest::newRow("edit: a blank logo name is still a name")
            << Mode::EditAndCancel << "   " << 1 << true << false << "900" << "900";
    }
    // Places both pictures with distinct offsets and sizes, so that swapped settings for the logo
    // and the second picture cannot pass.
    void modes()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, logoFile);
        QFETCH(int, logoPrint);
        QFETCH(bool, logoShown);
        QFETCH(bool, secondShown);
        QFETCH(QString, paid);
        QFETCH(QString, paidPrinted);
        // The folder and the pictures in it are removed when the test function ends, also after a
        // failed comparison.
        QTemporaryDir folder;
        writePicture(folder, "logo.png");
        writePicture(folder, "sign.png");
        Settings settings = letterHeadSettings();
        settings.D_LOGO_FL = logoFile;
        settings.D_LOGO_PRINT = qint16(logoPrint);
        settings.D_DIGIT_SIG_FL = QStringLiteral("sign.png");
        settings.D_LOGO_TOP = 10;
        settings.D_LOGO_LEFT = 20;
        settings.D_LOGO_WD = 1000;
        settings.D_LOGO_HT = 500;
        settings.D_DG_TOP = 30;
        settings.D_DG_LEFT = 6500;
        settings.D_DG_WD = 1200;
        settings.D_DG_HT = 600;
        BillScreen screen = sampleScreen();
        screen.paid = paid;
        // The page is copied out because the report is a temporary; the item pointers taken below
        // point at data that has to live until the end of the test.
        const RenderedPage page = textBill(screen, settings, mode, folder.path()).pages.front();
        QCOMPARE(textOn(page, "lblpay"), paidPrinted);
        const PlacedItem *logo = item(page, "IMG1");
        // Presence is compared with the expected flag first, and the geometry is looked at only
        // where there is an item to look at.
        QCOMPARE(logo != nullptr, logoShown);
        if (logo) {
            // The picture's place is counted from the margins: left 500 + 20 = 520 and top 720 +
            // 10 = 730, with width and height taken straight from the settings.
            QCOMPARE(logo->rect, QRect(500 + 20, TopMargin + 10, 1000, 500));
            QCOMPARE(logo->picture.isNull(), logoFile != "logo.png"); // a name of blanks does not load
        }
        const PlacedItem *second = item(page, "IMG2");
        QCOMPARE(second != nullptr, secondShown);
        if (second) {
            // The second picture follows the same rule with its own settings: left 7000, top 750.
            QCOMPARE(second->rect, QRect(500 + 6500, TopMargin + 30, 1200, 600));
            QVERIFY(!second->picture.isNull());
        }
    }

    // The picture bill replaces the text head lines with one wide picture and takes its left
    // margin from another setting. The patient fields and labels below it keep the names used on
    // the text bill.
    void pictureLetterHead()
    {
        QTemporaryDir folder;
        writePicture(folder, "head.png");
        Settings settings = letterHeadSettings();
        settings.D_LOGO_FL = QStringLiteral("head.png");
        settings.D_LOGO_TOP = 0;
        settings.D_LOGO_LEFT = 100;
        settings.D_LOGO_WD = 9000;
        settings.D_LOGO_HT = 1700;
        // The file name in the settings is relative, and the folder passed to the fill is where it
        // is looked up.
        RenderedReport report = pictureBill(sampleScreen(), settings, folder.path());
        QCOMPARE(report.title, QStringLiteral("BILL"));
        QCOMPARE(report.printArea.left(), 900); // DlFM, not D_BILL_LEFTM
        RenderedPage page = report.pages.front();
        QCOMPARE(item(page, "IMG1")->rect, QRect(900 + 100, TopMargin, 9000, 1700));
        QVERIFY(!item(page, "IMG1")->picture.isNull());
        QCOMPARE(textOn(page, "lblref"), QStringLiteral("7"));
        QCOMPARE(textOn(page, "LBLAGE"), QStringLiteral("AGE : 25 Yrs./M"));
        QCOMPARE(textOn(page, "Label5"), QStringLiteral("sl."));
        QCOMPARE(textOn(page, "LBLHD1"), QStringLiteral("<none>")); // no text letter-head
        // Columns move with the margin: 900 plus the designed 1167 puts the test name at 2067.
        QCOMPARE(page.named("Text1").front()->rect.left(), 900 + 1167);
        // The picture ends at 1700 below the margin and the rule stands at 2000, so the picture's
        // size does not push the labels about.
        QCOMPARE(item(page, "Line1")->rect.top(), TopMargin + 2000); // the labels keep their places

        // A missing file still places the picture; blanks hide it.
        settings.D_LOGO_FL = QStringLiteral("missing.png");
        // Three outcomes have to stay apart: a file that loads, a name that does not load and
        // still keeps its rectangle, and a blank name that places nothing.
        page = pictureBill(sampleScreen(), settings, folder.path()).pages.front();
        QCOMPARE(item(page, "IMG1")->rect, QRect(900 + 100, TopMargin, 9000, 1700));
        QVERIFY(item(page, "IMG1")->picture.isNull());
        settings.D_LOGO_FL = QStringLiteral("  ");
        QCOMPARE(textOn(pictureBill(sampleScreen(), settings, folder.path()).pages.front(), "IMG1"),
                 QStringLiteral("<none>"));
    }

    // Checks page breaks: header and column captions on each page, totals on the last one, and no
    // bill line lost or printed twice.
    void aLongBillRepeatsItsHeaderAndTotalsOnce()
    {
        auto layout = bill_layouts::textLetterHeadBill();
        ReportRows lines = numberedLines(80);
        // Row 4, the fifth line, gets a name that must wrap, so its band grows and the lines after
        // it have to move down.
        lines.setValue(4, "ITEM", "A TEST NAME FAR TOO LONG FOR ITS COLUMN, SO THAT IT HAS TO WRAP ONTO A SECOND LINE");
        layout->bind(lines);
        bill_print_fill::textLetterHead(*layout, sampleScreen(), letterHeadSettings(), Mode::NewBill, QString());
        const RenderedReport report = render(*layout);
        QVERIFY(report.pages.size() >= 2);
        int bands = 0;
        for (size_t p = 0; p < report.pages.size(); ++p) {
            const RenderedPage &page = report.pages[p];
            QCOMPARE(textOn(page, "LBLHD1"), QStringLiteral(" CITY LABORATORY"));
            QCOMPARE(textOn(page, "lbln"), QStringLiteral("RAVI O'BRIEN"));
            QCOMPARE(textOn(page, "Label6"), QStringLiteral("Description"));
            QCOMPARE(textOn(page, "LBLAMT"), p + 1 == report.pages.size() ? QStringLiteral("1005.00") : "<none>");
            // Counting the name field over all pages and comparing with the 80 bound lines catches
            // a line dropped or repeated at a page break.
            bands += int(page.named("Text1").size());
        }
        QCOMPARE(bands, 80);
        const PlacedItem *wrapped = report.pages.front().named("Text1")[4];
        QVERIFY(wrapped->rect.height() > 200);
        // The sixth line must begin below the wrapped one; without the grown band the two would
        // print over each other.
        QVERIFY(report.pages.front().named("Text1")[5]->rect.top() >= wrapped->rect.bottom());
    }

    // The edit mode's PRINT: the bill number as the reference, the
    // letter-head lines and the "For" line, and totals that add up: the
    // discount lines where a discount was given.
    void savedBillPrintedAtOnce()
    {
        auto layout = bill_layouts::textLetterHeadBill();
        layout->bind(numberedLines(2));
        BillScreen screen = sampleScreen();
        // The bill number differs from the sample's reference of 7, so the check on lblref shows
        // which of the two was printed.
        screen.billNumber = QStringLiteral(" 15");
        bill_print_fill::savedBillAtOnce(*layout, screen, letterHeadSettings(), {QDate(2024, 3, 9), QTime(11, 5, 7)});
        const RenderedReport report = render(*layout);
        const RenderedPage &page = report.pages.front();
        // This fill does not apply D_BILL_LEFTM, which is 500 in these settings, so the report
        // keeps its own left margin.
        QCOMPARE(report.printArea.left(), 1440); // no margin from the settings
        QCOMPARE(textOn(page, "LBLHD1"), QStringLiteral(" CITY LABORATORY"));
        QCOMPARE(textOn(page, "LBLHD2"), QStringLiteral("12 PARK STREET"));
        QCOMPARE(textOn(page, "LBLHD3"), QStringLiteral("KOLKATA 700016"));
        QCOMPARE(textOn(page, "LBLHD4"), QStringLiteral("PHONE 033 2222 3333"));
        QCOMPARE(page.named("LBLHD1").front()->font.pointSizeF(), 20.0);
        QCOMPARE(textOn(page, "LBLFOR"), QStringLiteral("For CITY LABORATORY"));
        QCOMPARE(textOn(page, "lblref"), QStringLiteral(" 15")); // the bill number, untrimmed
        QCOMPARE(textOn(page, "lbldt"), QStringLiteral("05/03/2024"));
        QCOMPARE(textOn(page, "lbln"), QStringLiteral("RAVI O'BRIEN"));
        QCOMPARE(textOn(page, "lblinv"), QStringLiteral("Dr. ROY"));
        QCOMPARE(textOn(page, "LBLAMT"), QStringLiteral("1005.00"));
        QCOMPARE(textOn(page, "lbldisamt"), QStringLiteral("100.50"));
        QCOMPARE(textOn(page, "lbldistot"), QStringLiteral("954.00"));
        QCOMPARE(textOn(page, "lblpay"), QStringLiteral("900"));
        QCOMPARE(textOn(page, "lbldr"), QStringLiteral("Amount Due"));
        // The printed figures add up: a total of 954.00 less 900 paid leaves 54.00.
        QCOMPARE(textOn(page, "lbldrm"), QStringLiteral("54.00"));
        QCOMPARE(textOn(page, "Label1"), QStringLiteral("Collection Charge"));
        QCOMPARE(textOn(page, "LBL_COL_CH_AMT"), QStringLiteral("50"));
        // What this print leaves alone prints as designed.
        for (const char *empty : {"LBLAGE", "lblrc", "lblrcm"})
            QCOMPARE(textOn(page, empty), QString());
        QCOMPARE(textOn(page, "IMG1"), QStringLiteral("<none>"));
        screen.billNumber = QStringLiteral("-15");
        // A new layout is made because the first one still holds the captions of the earlier fill,
        // and the reference must come out blank by this fill's own work.
        layout = bill_layouts::textLetterHeadBill();
        bill_print_fill::savedBillAtOnce(*layout, screen, letterHeadSettings());
        QCOMPARE(textOn(render(*layout).pages.front(), "lblref"), QString());
    }

    // The bill edit window's PRINT PREVIEW: the saved bill as PRINT fills
    // it, bill and reference number trimmed and joined, and the discount
    // lines, or none at all; a refund where nothing is due.
    void savedBillShown_data()
    {
        // The two rows cover both uses of the due row, once with the discount lines and once
        // without them.
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("refund");
        QTest::addColumn<QStringList>("footer"); // lbldis, lbldisamt, lbldist, lbldistot, lbldr, lbldrm
        QTest::newRow("a discount and a due")
            << "100.50" << "54.00" << "" << QStringList{"Disc. ", "100.50", "TOTAL", "954.00", "Amount Due", "54.00"};
        // A due of ".00" is not an empty text but counts as nothing due, so the refund takes the
        // row.
        QTest::newRow("no discount, a refund")
            << "" << ".00" << "30.00" << QStringList{"", "", "", "", "Amount to be Refund", "30.00"};
    }
    void savedBillShown()
    {
        QFETCH(QString, discount);
        QFETCH(QString, due);
        QFETCH(QString, refund);
        auto layout = bill_layouts::textLetterHeadBill();
        layout->bind(numberedLines(2));
        BillScreen screen = sampleScreen();
        // Bill number and reference both carry blanks, which must be gone before they are joined
        // as "125/7".
        screen.billNumber = QStringLiteral(" 125");
        screen.reference = QStringLiteral(" 7 ");
        screen.discount = discount;
        screen.due = due;
        screen.refund = refund;
        bill_print_fill::savedBillShown(*layout, screen, letterHeadSettings(), {QDate(2024, 3, 9), QTime(11, 5, 7)});
        const RenderedPage page = render(*layout).pages.front();
        QCOMPARE(textOn(page, "lblref"), QStringLiteral("125/7"));
        QCOMPARE(textOn(page, "lbldt"), QStringLiteral("05/03/2024"));
        QCOMPARE(textOn(page, "lbln"), QStringLiteral("RAVI O'BRIEN"));
        QCOMPARE(textOn(page, "LBLAMT"), QStringLiteral("1005.00"));
        QCOMPARE(textOn(page, "lblpay"), QStringLiteral("900"));
        QStringList footer;
        for (const char *name : {"lbldis", "lbldisamt", "lbldist", "lbldistot", "lbldr", "lbldrm"})
            footer << textOn(page, QString::fromLatin1(name));
        // QTEST compares with the named column of the current data row directly, so the footer
        // column needs no QFETCH.
        QTEST(footer, "footer");
        QCOMPARE(textOn(page, "LBLHD1"), QStringLiteral(" CITY LABORATORY"));
        QCOMPARE(textOn(page, "LBLFOR"), QStringLiteral("For CITY LABORATORY"));
        QCOMPARE(textOn(page, "Label1"), QStringLiteral("Collection Charge"));
        QCOMPARE(textOn(page, "LBL_COL_CH_AMT"), QStringLiteral("50"));

        // Without a charge the caption prints alone, as the bill is laid out.
        layout = bill_layouts::textLetterHeadBill();
        layout->bind(numberedLines(2));
        // The same screen with only the charge changed, so the difference between the two prints
        // comes from the charge alone.
        screen.collectionCharge = QStringLiteral("0");
        bill_print_fill::savedBillShown(*layout, screen, letterHeadSettings(), {QDate(2024, 3, 9), QTime(11, 5, 7)});
        const RenderedPage without = render(*layout).pages.front();
        QCOMPARE(textOn(without, "Label1"), QStringLiteral("Collection Charge"));
        QCOMPARE(textOn(without, "LBL_COL_CH_AMT"), QString());
    }

    // Every print of a bill shows the caption "Collection Charge", with the
    // charge beside it when the bill has one; a dues receipt shows the
    // caption only with its amount.
    void theCollectionChargeCaption_data()
    {
        QTest::addColumn<QString>("print");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QStringList>("printed"); // Label1, LBL_COL_CH_AMT
        // These names also select the fill in the test below and must match its comparisons letter
        // for letter. A name it does not know ends in the last branch and runs as a dues receipt.
        const QStringList prints{"new bill", "edit mode's bill", "picture letter-head", "saved bill at once",
                                 "saved bill shown", "cancelled bill shown", "dues receipt"};
        for (const QString &print : prints) {
            // The receipt is the one print whose caption disappears together with the amount, so
            // its expected caption depends on this flag.
            const bool receipt = print == QLatin1String("dues receipt");
            QTest::addRow("%s, a charge", qPrintable(print)) << print << "50" << QStringList{"Collection Charge", "50"};
            QTest::addRow("%s, none", qPrintable(print))
                << print << "0" << QStringList{receipt ? QString() : QStringLiteral("Collection Charge"), QString()};
        }
    }
    void theCollectionChargeCaption()
    {
        QFETCH(QString, print);
        QFETCH(QString, charge);
        BillScreen screen = sampleScreen();
        screen.collectionCharge = charge;
        const Settings settings = letterHeadSettings();
        // Only the picture letter-head needs a layout of its own; the dues receipt and the
        // cancelled bill are filled into the text layout as well.
        auto layout = print == QLatin1String("picture letter-head") ? bill_layouts::pictureLetterHeadBill()
                                                                     : bill_layouts::textLetterHeadBill();
        layout->bind(numberedLines(2));
        if (print == QLatin1String("new bill"))
            bill_print_fill::textLetterHead(*layout, screen, settings, Mode::NewBill, QString());
        else if (print == QLatin1String("edit mode's bill"))
            bill_print_fill::textLetterHead(*layout, screen, settings, Mode::EditAndCancel, QString());
        else if (print == QLatin1String("picture letter-head"))
            bill_print_fill::pictureLetterHead(*layout, screen, settings, QString());
        else if (print == QLatin1String("saved bill at once"))
            bill_print_fill::savedBillAtOnce(*layout, screen, settings);
        else if (print == QLatin1String("saved bill shown"))
            bill_print_fill::savedBillShown(*layout, screen, settings);
        else if (print == QLatin1String("cancelled bill shown"))
            bill_print_fill::cancelledBillShown(*layout, screen, settings);
        else
            bill_print_fill::duesBill(*layout, screen, settings, QString());
        const RenderedPage page = render(*layout).pages.back();
        // The outer brackets are needed: without them the preprocessor would split the macro's
        // arguments at the comma inside the braces.
        QTEST((QStringList{textOn(page, "Label1"), textOn(page, "LBL_COL_CH_AMT")}), "printed");
    }

    // Dues collected on a saved bill since it was made, and money handed
    // back since, print between the amount paid and the due, each on a row
    // of its own under the one before, the due row and, where they reach it,
    // the signature line moving down: paid, collected, less what went back,
    // and due add up to the net on every print of a saved bill.
    void collectedAndHandedBackPrintBetweenPaidAndDue_data()
    {
        // Every row keeps to the sum paid + collected - handed back + due = 954. In the last one,
        // 500 + 400 - 100 + 154 = 954.
        QTest::addColumn<QString>("print");
        QTest::addColumn<qint64>("paid");
        QTest::addColumn<qint64>("collected");
        QTest::addColumn<qint64>("handedBack");
        QTest::addColumn<qint64>("due");
        for (const char *print : {"at once", "shown", "letter-head", "picture letter-head"}) { // a net of 954
            QTest::addRow("%s, dues collected", print) << print << qint64(500) << qint64(400) << qint64(0) << qint64(54);
            QTest::addRow("%s, money handed back", print)
                << print << qint64(1000) << qint64(0) << qint64(46) << qint64(0);
            QTest::addRow("%s, dues collected and money handed back", print)
                << print << qint64(500) << qint64(800) << qint64(346) << qint64(0);
            QTest::addRow("%s, both, and a due", print)
                << print << qint64(500) << qint64(400) << qint64(100) << qint64(154);
        }
    }
    // Fills one layout for each kind of saved bill print, then checks three things: captions and
    // amounts, the sum on the paper, and the order of the rows down the page.
    void collectedAndHandedBackPrintBetweenPaidAndDue()
    {
        QFETCH(QString, print);
        QFETCH(qint64, paid);
        QFETCH(qint64, collected);
        QFETCH(qint64, handedBack);
        QFETCH(qint64, due);
        BillScreen screen = sampleScreen();
        screen.paid = QString::number(paid);
        screen.collected = collected;
        screen.handedBack = handedBack;
        // A due of 0 is passed as an empty box, which must leave the due row without a caption.
        screen.due = due > 0 ? bill_totals::money(double(due)) : QString();
        // Decides both the layout and the fill, and these have to stay together.
        const bool picture = print == QLatin1String("picture letter-head");
        auto layout = picture ? bill_layouts::pictureLetterHeadBill() : bill_layouts::textLetterHeadBill();
        layout->bind(numberedLines(2));
        if (print == QLatin1String("at once"))
            bill_print_fill::savedBillAtOnce(*layout, screen, letterHeadSettings());
        else if (print == QLatin1String("shown"))
            bill_print_fill::savedBillShown(*layout, screen, letterHeadSettings());
        else if (picture)
            bill_print_fill::pictureLetterHead(*layout, screen, letterHeadSettings(), QString());
        else
            bill_print_fill::textLetterHead(*layout, screen, letterHeadSettings(), Mode::EditAndCancel, QString());
        const RenderedPage page = render(*layout).pages.front();
        // Amounts of zero print as blanks, so the expected text is empty for them; the others
        // print in whole rupees without decimals.
        auto shownOrEmpty = [](qint64 amount) { return amount > 0 ? QString::number(amount) : QString(); };
        QCOMPARE((QStringList{textOn(page, "lblrc"), textOn(page, "lblrcm"), textOn(page, "lblhb"),
                              textOn(page, "lblhbm"), textOn(page, "lbldr")}),
                 (QStringList{collected > 0 ? QStringLiteral("Dues Collected") : QString(), shownOrEmpty(collected),
                              handedBack > 0 ? QStringLiteral("AMOUNT REFUNDED") : QString(),
                              shownOrEmpty(handedBack), due > 0 ? QStringLiteral("Amount Due") : QString()}));
        // The total is read back from the paper instead of being written here as 954. It prints
        // only because the sample bill has a discount.
        const double net = textOn(page, "lbldistot").toDouble();
        QCOMPARE(textOn(page, "lblpay").toDouble() + double(collected) - double(handedBack)
                     + textOn(page, "lbldrm").toDouble(),
                 net);
        // The rows stand one under the other: paid, collected, handed back, due, the signature.
        QList<QRect> rows{page.named("lblpay").front()->rect};
        for (const auto &[name, amount] : {std::pair{"lblrcm", collected}, std::pair{"lblhbm", handedBack}}) {
            if (amount > 0) {
                rows << page.named(name).front()->rect;
                // Dropping the last letter of the amount's name gives its caption's name, lblrcm
                // to lblrc and lblhbm to lblhb. Caption and amount must stand at the same height.
                QCOMPARE(page.named(QString::fromLatin1(name).chopped(1)).front()->rect.top(), rows.last().top());
            }
        }
        if (due > 0) {
            rows << page.named("lbldrm").front()->rect;
            QCOMPARE(page.named("lbldr").front()->rect.top(), rows.last().top());
        }
        rows << page.named("LBLFOR").front()->rect;
        // Each row has to end above the start of the next, so a row that was not moved down fails
        // here; the message gives the index of the lower one.
        for (qsizetype i = 1; i < rows.size(); ++i)
            QVERIFY2(rows.at(i - 1).bottom() < rows.at(i).top(), qPrintable(QString::number(i)));
    }

    // Compares the two slips filled from one screen: the long slip lists the bound test names line
    // by line, the short one prints the joined short names instead.
    void requisitionSlips()
    {
        BillScreen screen = sampleScreen();
        screen.reference = QStringLiteral(" 7 ");
        screen.shortNames = QStringLiteral("CBC,LIPID,");
        // The long slip prints this time, so it is passed in; the clock would give a different
        // text on each run.
        const bill_print_fill::Moment moment{QDate(2024, 3, 9), QTime(11, 5, 7)};

        auto longSlip = bill_layouts::longRequisitionSlip();
        longSlip->bind(numberedLines(3));
        bill_print_fill::longSlip(*longSlip, screen, moment);
        const RenderedPage longPage = render(*longSlip).pages.front();
        // The whole page is compared, not single fields, so anything extra on the slip, such as a
        // rate or an amount, would fail the test.
        QCOMPARE(longPage.texts(), (QStringList{"REF./ID No", "7", "Name", "Mr. RAVI O'BRIEN", "Date", "05/03/2024",
                                                "Time :", "11:05:07", "Test Description", "TEST 1", "TEST 2", "TEST 3"}));
        QCOMPARE(textOn(longPage, "LBL_TEST_D"), QStringLiteral("<none>"));

        auto shortSlip = bill_layouts::shortRequisitionSlip();
        // Lines are bound here too, yet the short slip has no field for them, which the check for
        // an empty Text3 confirms below.
        shortSlip->bind(numberedLines(3));
        screen.title = QString();
        bill_print_fill::shortSlip(*shortSlip, screen, moment);
        const RenderedReport shortReport = render(*shortSlip);
        const RenderedPage &shortPage = shortReport.pages.front();
        QCOMPARE(shortReport.title, QStringLiteral("REQUISITION"));
        // Title and name are joined by a blank that stays when the title is empty, so the name
        // starts with a space.
        QCOMPARE(textOn(shortPage, "lbln"), QStringLiteral(" RAVI O'BRIEN")); // an empty title leaves its blank
        QCOMPARE(textOn(shortPage, "LBL_TEST_D"), QStringLiteral("CBC,LIPID,"));
        QCOMPARE(textOn(shortPage, "Label6"), QStringLiteral("<none>"));
        QVERIFY(shortPage.named("Text3").empty());
    }

    // Short names wider than their line print in smaller type, not below
    // 7 points; too many for the line even there take the lines they need,
    // and the rule below moves down: no test is lost from the slip.
    void shortNamesThatDoNotFitPrintWhole()
    {
        // No lines are bound: the short names come from the screen, and the page prints without
        // any rows.
        auto slip = bill_layouts::shortRequisitionSlip();
        BillScreen screen = sampleScreen();
        screen.shortNames = QString("HAEMOGRAM,").repeated(3);
        bill_print_fill::shortSlip(*slip, screen);
        RenderedPage page = render(*slip).pages.front();
        QCOMPARE(item(page, "LBL_TEST_D")->rect.height(), 225);
        // Thirty characters still go on one line at their designed height of 225, so only the type
        // gets smaller and the rule below keeps its place.
        QCOMPARE(item(page, "LBL_TEST_D")->lines, QStringList{screen.shortNames});
        QVERIFY(item(page, "LBL_TEST_D")->font.pointSizeF() < 9.75);
        QVERIFY(item(page, "LBL_TEST_D")->font.pointSizeF() >= text_fit::SmallestPoints);
        QCOMPARE(item(page, "Line3")->rect.top(), 360 + 1149);

        screen.shortNames = QString("HAEMOGRAM,").repeated(12);
        slip = bill_layouts::shortRequisitionSlip();
        bill_print_fill::shortSlip(*slip, screen);
        page = render(*slip).pages.front();
        const PlacedItem *names = item(page, "LBL_TEST_D");
        // Joining the wrapped lines must give back the whole text, which shows that no character
        // was cut off or added at a break.
        QCOMPARE(names->lines.join(QString()), screen.shortNames);
        QVERIFY(names->lines.size() > 1);
        // The rule moves down by exactly the height gained. Names taking 450 instead of 225 would
        // put it at 1509 + 225 = 1734.
        QCOMPARE(item(page, "Line3")->rect.top(), 360 + 1149 + names->rect.height() - 225);
    }

    // The slip's version of the long bill test: the reference and the column caption repeat on
    // each page, and the line counts of the pages add up to the 60 bound.
    void aLongSlipRepeatsItsHeader()
    {
        auto slip = bill_layouts::longRequisitionSlip();
        slip->bind(numberedLines(60));
        bill_print_fill::longSlip(*slip, sampleScreen());
        const RenderedReport report = render(*slip);
        QVERIFY(report.pages.size() >= 2);
        int lines = 0;
        for (const RenderedPage &page : report.pages) {
            QCOMPARE(textOn(page, "lblkot"), QStringLiteral("7"));
            QCOMPARE(textOn(page, "Label6"), QStringLiteral("Test Description"));
            lines += int(page.named("Text3").size());
        }
        QCOMPARE(lines, 60);
        // On the paper of the printer, the slip keeps its own 80 mm.
        QCOMPARE(report.scale, 1.0);
        // 80 mm is 4535 units at 1440 to the inch. The print area must lie within that width, and
        // the check after it keeps the area from being narrowed too far.
        QVERIFY(QRect(0, 0, 4535, 8391).contains(report.printArea));
        QVERIFY(report.printArea.width() >= 3750);
    }
};

// The class is defined in this source file, so its moc output has to be included after it. Without
// that include the code behind Q_OBJECT, which Qt Test uses to find the slots, would be undefined
// at link time.
PATHLAB_TEST(BillPrintLayoutTest)
#include "bill_print_layout_test.moc"
