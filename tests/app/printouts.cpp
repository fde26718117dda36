/*
 * Builds a list of filled report layouts from one DataSet and one Settings, ready to be printed by
 * a caller. Each group function takes the output vector, makes rows from the data set, gets a
 * layout, binds the rows, sets the captions and page fields, and moves the layout into a Printout.
 * Bill, register, stock, named and general layouts come from one shared registry by name, while
 * laboratory and descriptive layouts come from their own modules. Binding comes before dressing
 * throughout the code here. ordinary() and hostile() supply the data, and all() runs the groups in
 * a fixed order.
 */
#include "printouts.h"

#include "billing/print/bill_layouts.h"
#include "billing/print/bill_print_fill.h"
#include "data/settings.h"
#include "output/layouts/layout_registry.h"
#include "purchase/bills/purchase_print.h"
#include "purchase/stock/stock_layouts.h"
#include "registers/dues/dues_list_layout.h"
#include "registers/dues/dues_print.h"
#include "registers/sales/slip_layouts.h"
#include "reports/descriptive/blood_picture_layout.h"
#include "reports/general/general_report_layout.h"
#include "reports/descriptive/histopathology_layout.h"
#include "reports/output/lab_report_print.h"
#include "reports/output/named_reports.h"

#include <functional>

namespace printouts {

namespace {

// The date half of the Moment handed to the bill fills. It is the same day as the "05/03/2024"
// texts typed in the rows and screens, so change them together.
const QDate Collected(2024, 3, 5);

// Returns exactly `length` characters: a shorter text is padded on the right with `fill`, and a
// longer one is cut, because the last argument of leftJustified allows truncation. The lengths
// hostile() promises rest on this.
QString sized(const QString &start, int length, QChar fill)
{
    return start.leftJustified(length, fill, true);
}

// The layouts the registers, the stock register and the named reports print on.
LayoutRegistry &registry()
{
    // Built on the first call and shared by the later ones, so the modules register once per run.
    // A layout module that is not registered here cannot be found by bound(), and its names do not
    // show up in the loop of namedReports().
    static LayoutRegistry all = [] {
        LayoutRegistry r;
        bill_layouts::registerLayouts(r);
        slip_layouts::registerLayouts(r);
        stock_layouts::registerLayouts(r);
        dues_list_layout::registerLayout(r);
        general_report::registerLayouts(r);
        named_reports::registerLayouts(r);
        return r;
    }();
    return all;
}

// Makes a fresh layout by its registered name with its rows already bound. The caller owns it and
// sets captions, margins or page fields afterwards.
std::unique_ptr<ReportLayout> bound(const QString &name, const ReportRows &rows)
{
    std::unique_ptr<ReportLayout> layout = registry().create(name);
    // An unregistered name ends the run at once with the name in the message, so a renamed or
    // dropped layout cannot quietly leave a printout out of the list.
    if (!layout)
        qFatal("no layout %s", qPrintable(name));
    layout->bind(rows);
    return layout;
}

// Sets one caption by section number and control name. The callers here use section 2 for the
// heading lines and section 5 for the total.
void caption(ReportLayout &layout, int section, const char *name, const QString &text)
{
    layout.control(section, QString::fromLatin1(name)).setCaption(text);
}

// Patients' names of words of up to fourteen capitals, as the registers list them.
const QStringList RegisterNames{QStringLiteral("Mrs. ANANTHALAKSHMI PADMANABHAN"),
                                QStringLiteral("PATIENT NUMBER 2 GHOSH"),
                                QStringLiteral("Mr. CHATTOPADHYAYA SUBRAMANIAM")};

// Items as a laboratory stocks them, of words of up to fourteen capitals, one
// joined by a hyphen, and one of eighteen letters.
const QStringList LongItems{QStringLiteral("THROMBOPLASTIN REAGENT 10ML"), QStringLiteral("BROMOCRESOL-GREEN ALBUMIN KIT"),
                            QStringLiteral("CYANMETHAEMOGLOBIN"), QStringLiteral("CHROMATOGRAPHY COLUMN 250MM")};

// Only the title is trimmed, and the space is added whatever the title holds, so an empty title
// would give a name with a leading space.
QString fullName(const DataSet &d)
{
    return d.title.trimmed() + QLatin1Char(' ') + d.name;
}

// The two result lines of one short test.
ReportRows resultRows(const DataSet &d)
{
    // The cells of each append follow this column order, so a column added or moved here has to be
    // added or moved in both rows. laboratoryReports() and namedReportRows() both read these rows.
    ReportRows rows(QStringList{"S_CODE", "DESCRIPTION", "TEST_V", "n_v", "DMETHOD", "D_BL_YN"});
    rows.append({1, "HAEMOGLOBIN", "9.5 g/dl", "13-17", d.methods[0], 1});
    // Only this row takes the range of the data set; the first keeps a short fixed one, so a long
    // range stands beside a row with a short range on the same sheet.
    rows.append({2, "S.G.P.T. (ALT)", "28 U/L", d.range, d.methods[1], 0});
    return rows;
}

// The laboratory report of `test` in `design` for the patient of `d`, over
// the result lines `rows`.
std::unique_ptr<ReportLayout> laboratoryLayout(const DataSet &d, const Settings &settings,
                                               const lab_report_print::RunDesign &design, const char *test,
                                               const ReportRows &rows)
{
    // Laboratory layouts do not go through bound(): prepare() is given the rows and the screen's
    // texts and hands back a layout that is already filled.
    lab_report_print::Inputs in;
    in.design = design;
    in.testName = QString::fromLatin1(test);
    // The data set's note goes in at index 1, and the other entries are left as Inputs makes them.
    in.notes[1] = d.note;
    // These texts are matched to the fields by position alone. Swapping two of them still compiles
    // and prints the wrong text in a box, so check the order against the declaration before
    // changing it.
    in.screen = {"12", "345", "05/03/2024", "10:15:30", "06/03/2024", d.doctor, d.title, d.name, d.age,
                 d.ageSex, d.specimen, "U-9", d.investigation};
    in.signatures = {"DR. A. MEHTA", "MD (PATH)", "LAB IN CHARGE"};
    in.now = QTime(11, 20, 5);
    return lab_report_print::prepare(in, settings, rows).layout;
}

// Adds 48 printouts: six runs, four test kinds and two kinds of stationery. The rows are made anew
// for each one.
void laboratoryReports(std::vector<Printout> &out, const DataSet &d, const Settings &settings)
{
    for (const auto &[size, design] : labRuns())
        for (const char *test : LabKinds)
            for (qint16 stationery : {qint16(0), qint16(1)}) {
                // The stationery is set on a copy, because the caller's settings go on to the
                // other groups and must keep their own value.
                Settings s = settings;
                s.D_RPT_TY = stationery;
                std::unique_ptr<ReportLayout> layout = laboratoryLayout(d, s, *design, test, resultRows(d));
                // The name is read from the layout before the pointer is moved. Members of a
                // braced list are initialised left to right, so the title must stay ahead of the
                // layout here.
                out.push_back({QStringLiteral("%1 %2 %3").arg(layout->name(), QString::fromLatin1(size),
                                                             stationery ? "plain paper" : "letter-head"),
                               d.name, std::move(layout)});
            }
}

bill_print_fill::BillScreen billScreen(const DataSet &d)
{
    bill_print_fill::BillScreen s;
    s.billNumber = "15";
    s.reference = "7";
    s.billDate = "05/03/2024";
    s.title = d.title;
    s.name = d.name;
    s.age = d.age;
    s.ageSex = d.ageSex;
    s.doctor = d.doctor;
    // All four boxes get the same text, so each is tried at the full width of the amount. The
    // figures are not meant to add up: in the ordinary set total, net, paid and due are all
    // 300.00.
    s.total = s.net = s.paid = s.due = d.amount;
    s.discount = s.collectionCharge = d.discount;
    s.refund = "0.00";
    s.collected = d.collected;
    s.shortNames = "LFT, KFT, LIPID, CBC, URINE R/E";
    return s;
}

ReportRows billLines(const DataSet &d)
{
    ReportRows rows(QStringList{"SL", "ITEM", "QTY", "RATE", "AMOUNT", "RPT_REM"});
    // One line carries a remark and the next has none, so both forms of a bill line stand on the
    // same bill.
    rows.append({1, "LIPID PROFILE", 1, d.amount, d.amount, "CANCELLED"});
    rows.append({2, "HAEMOGRAM (CBC WITH ESR)", 1, d.amount, d.amount, ""});
    return rows;
}

// Adds ten printouts: nine bill and slip prints from the table below, and the purchase bill. The
// text letter-head layout appears six times, each time with a different fill.
void bills(std::vector<Printout> &out, const DataSet &d, const Settings &settings)
{
    using namespace bill_print_fill;
    const BillScreen screen = billScreen(d);
    // The dues receipt tells what was paid before this payment.
    BillScreen receipt = screen;
    // Zero in the ordinary set and 999999 in the hostile one. It is set on a copy so that the
    // other bills do not carry it.
    receipt.paidBefore = d.collected;
    const Moment moment{Collected, QTime(10, 15, 30)};
    using Fill = std::function<void(ReportLayout &)>;
    // Pairs a layout with a label and the function that fills it. The names are held by reference
    // and the lambdas capture the locals by reference, which is sound because the table is used up
    // before this function returns.
    const std::tuple<const QString &, const char *, Fill> fills[] = {
        {bill_layouts::TextLetterHead, "new bill", [&](ReportLayout &l) { textLetterHead(l, screen, settings, Mode::NewBill, QString(), moment); }},
        {bill_layouts::TextLetterHead, "edit mode", [&](ReportLayout &l) { textLetterHead(l, screen, settings, Mode::EditAndCancel, QString(), moment); }},
        {bill_layouts::TextLetterHead, "saved bill printed", [&](ReportLayout &l) { savedBillAtOnce(l, screen, settings, moment); }},
        {bill_layouts::TextLetterHead, "saved bill shown", [&](ReportLayout &l) { savedBillShown(l, screen, settings, moment); }},
        {bill_layouts::TextLetterHead, "cancelled bill", [&](ReportLayout &l) { cancelledBillShown(l, screen, settings, moment); }},
        {bill_layouts::TextLetterHead, "dues bill", [&](ReportLayout &l) { duesBill(l, receipt, settings, QString(), moment); }},
        {bill_layouts::PictureLetterHead, "picture letter-head", [&](ReportLayout &l) { pictureLetterHead(l, screen, settings, QString(), moment); }},
        {bill_layouts::LongSlip, "requisition slip", [&](ReportLayout &l) { longSlip(l, screen, moment); }},
        {bill_layouts::ShortSlip, "requisition slip", [&](ReportLayout &l) { shortSlip(l, screen, moment); }},
    };
    for (const auto &[name, what, fill] : fills) {
        // Each entry gets a new layout, so captions set by one fill cannot remain on the next
        // print of the same layout.
        std::unique_ptr<ReportLayout> layout = bound(name, billLines(d));
        fill(*layout);
        out.push_back({name + QLatin1Char(' ') + QString::fromLatin1(what), d.name, std::move(layout)});
    }

    ReportRows purchased(QStringList{"SL", "ICODE", "ITEM", "QTY", "RATE", "AMOUNT"});
    // The item code is a null value here, not an empty string or a zero.
    purchased.append({1, QVariant(), "GLUCOSE REAGENT KIT 500 ML", "2", d.amount, d.amount});
    std::unique_ptr<ReportLayout> purchase = bound(purchase_print::Layout, purchased);
    purchase_print::fill(*purchase, {"31", "05-03-2024", "1", "10:15", "CITY SURGICALS", d.amount, "5",
                                     d.groupedAmount, "12", d.groupedAmount, d.amountInWords, d.groupedAmount});
    // The patient name is left empty because a purchase bill shows a supplier and no patient.
    out.push_back({QStringLiteral("RPTSALES purchase bill"), QString(), std::move(purchase)});
}

// The work table's rows of one short test for the named reports: the
// patient block in every row, the two result lines and the end row.
ReportRows namedReportRows(const DataSet &d, const Settings &s)
{
    // The block repeated in every row, taken from the settings and the data set. The settings
    // passed in should be the copy already adjusted for the report, as namedReports() does.
    const QVariantHash every{{"D_HD1", s.D_COMP_NAME}, {"D_HD2", s.D_COMP_AD1}, {"D_HD3", s.D_COMP_AD2},
                             {"D_HD4", s.D_COMP_AD3},  {"D_HD5", s.D_COMP_AD4}, {"D_HD6", s.D_COMP_AD5},
                             {"D_P_NAME", fullName(d)}, {"D_AGE", d.age + ' ' + d.ageSex}, {"D_REF_DR", d.doctor},
                             {"DREF", "12"}, {"D_SPECI", d.specimen}, {"D_COL_DT", "05/03/2024"},
                             {"D_INVESTI", d.investigation}, {"D_RPT_DT", "06/03/2024"}, {"D_SIG1", "DR. A. MEHTA"},
                             {"D_SIG2", "MD (PATH)"}, {"D_SIG3", " "}, {"D_LAB_INCH", "LAB IN CHARGE"},
                             {"D_FT1", s.D_FT_ST1}, {"D_FT2", s.D_FT_ST2}, {"D_FT3", s.D_FT_ST3}};
    ReportRows rows;
    const ReportRows results = resultRows(d);
    // Runs one step past the results on purpose. With two results r is 0, 1 and 2, and the third
    // pass makes the end row, which still carries the patient block.
    for (int r = 0; r <= results.count(); ++r) {
        QVariantHash row = every;
        for (const char *column : {"DESCRIPTION", "TEST_V", "n_v", "DMETHOD", "D_BL_YN"})
            row.insert(QString::fromLatin1(column), results.value(r, QString::fromLatin1(column)));
        // insert() replaces the value already stored under the same key, so this must come after
        // the loop that copies the result columns.
        if (r == results.count())
            row.insert("TEST_V", "------End of Report------");
        rows.appendNamed(row);
    }
    return rows;
}

void namedReports(std::vector<Printout> &out, const DataSet &d, const Settings &settings)
{
    for (const QString &name : registry().names()) {
        // Takes its names from the registry, so a newly registered name beginning with REPORT is
        // printed here without further change, unless it contains "_G". generalReports() names its
        // own layouts instead.
        if (!name.startsWith("REPORT") || name.contains("_G"))
            continue;
        Settings s = settings;
        // The value follows from the name: 1 for names beginning with REPORT6, 0 for the rest. It
        // is set before the rows and the margins are made, since both are given this copy.
        s.D_RPT_TY = name.startsWith("REPORT6") ? 1 : 0;
        std::unique_ptr<ReportLayout> layout = bound(name, namedReportRows(d, s));
        named_reports::applyMargins(*layout, s);
        out.push_back({name, d.name, std::move(layout)});
    }
}

void generalReports(std::vector<Printout> &out, const DataSet &d, const Settings &settings)
{
    // One screen and one set of lines serve all five layouts below; only the layout name and the
    // stationery setting change between them.
    general_report::Screen screen;
    screen.reportDate = "06/03/2024";
    screen.reference = "12";
    screen.title = d.title;
    screen.name = d.name;
    screen.age = d.age;
    screen.ageSex = d.ageSex;
    screen.specimen = d.specimen;
    screen.receivingDate = "05/03/2024";
    screen.investigation = d.investigation;
    screen.doctor = d.doctor;
    screen.heading = "SEMEN ANALYSIS";
    ReportRows lines(QStringList{"TEST_NAME", "TEST_V", "S_TYPE"});
    lines.append({"SEMEN ANALYSIS", " ", " "});
    lines.append({"VOLUME", "2.5 ml", "1"});
    lines.append({"METHOD", d.methods[0], "1"});
    // The note is a line of its own. The ordinary set leaves the note empty, so this line is then
    // blank, while the hostile set gives it 200 characters.
    lines.append({d.note, " ", "1"});
    lines.append({" ", "------End of Report------", " "});
    for (const QString &name : {general_report::LayoutName, general_report::namedReportName(0, 0),
                                general_report::namedReportName(0, 1), general_report::namedReportName(1, 0),
                                general_report::namedReportName(1, 1)}) {
        Settings s = settings;
        s.D_RPT_TY = name.startsWith("REPORT6") ? 1 : 0;
        // The lines pass through printRows() before binding, so the layout gets the report
        // module's form of them and not the three columns typed above.
        std::unique_ptr<ReportLayout> layout = bound(name, general_report::printRows(lines));
        general_report::dress(*layout, screen, s, {"DR. A. MEHTA", "MD (PATH)", "LAB IN CHARGE"}, QString());
        out.push_back({name, d.name, std::move(layout)});
    }
}

// The report lines of a descriptive report: a few findings and the note.
ReportRows descriptiveRows(const DataSet &d)
{
    // A descriptive report has a single text column. The note stands between two findings, so it
    // becomes an empty line for the ordinary data set.
    ReportRows rows(QStringList{"TEST_V"});
    for (const QString &line : {QStringLiteral("GROSS : Received a grey white tissue bit measuring 1 x 1 cm."),
                                QStringLiteral("MICROSCOPY : Sections show chronic non-specific inflammation."),
                                d.note, QStringLiteral("IMPRESSION : No evidence of malignancy.")})
        rows.append({line});
    return rows;
}

// Shared by descriptiveReports() and markedWords(), which differ only in the rows they pass. The
// signatures and dates are fixed, so two blood pictures of one data set differ in their findings
// alone.
std::unique_ptr<ReportLayout> bloodPictureLayout(const DataSet &d, const ReportRows &rows)
{
    std::unique_ptr<ReportLayout> bloodPicture = blood_picture_layout::create();
    bloodPicture->bind(rows);
    blood_picture_layout::Page page;
    page.firstSignature = {"DR. A. MEHTA", "MD (PATH)", "CONSULTANT PATHOLOGIST", "REG. NO. 1234"};
    page.secondSignature = {"DR. S. ROY", "MD (PATH)", "PATHOLOGIST", "REG. NO. 5678"};
    page.reference = "12";
    page.received = "05/03/2024";
    page.doctor = d.doctor;
    page.name = fullName(d);
    page.specimen = d.specimen;
    page.investigation = d.investigation;
    page.printed = QDate(2024, 3, 6);
    blood_picture_layout::dress(*bloodPicture, page);
    return bloodPicture;
}

// Adds two printouts over the same findings, one histopathology report and one blood picture, so
// their handling of the same text can be compared.
void descriptiveReports(std::vector<Printout> &out, const DataSet &d)
{
    std::unique_ptr<ReportLayout> histopathology = histopathology_layout::create();
    histopathology->bind(descriptiveRows(d));
    histopathology_layout::dress(*histopathology, {"12", d.doctor, fullName(d), d.age + ' ' + d.ageSex, d.specimen,
                                                   d.investigation, "HISTOPATHOLOGY REPORT", QDate(2024, 3, 6)});
    out.push_back({histopathology_layout::Name, d.name, std::move(histopathology)});

    out.push_back({blood_picture_layout::Name, d.name, bloodPictureLayout(d, descriptiveRows(d))});
}

// Methods typed with marks at their end ("PHOTOMETRY...") on the
// laboratory report of every type size with the method column, and a blood
// picture's line typed with a leader of dashes and dots between a word and
// its figure: each word with its marks, the word and the figure, whole.
void markedWords(std::vector<Printout> &out, const DataSet &d, const Settings &settings)
{
    // Each pair is a test name and its method. The marks are part of the method's last word with
    // no space before them, so a break at spaces cannot part them.
    const std::pair<const char *, const char *> tests[] = {
        {"BLOOD GLUCOSE (FASTING)", "PHOTOMETRY..."}, {"C-REACTIVE PROTEIN", "TURBIDIMETRY***"},
        {"E.S.R.", "WESTERGREN..."},                 {"WIDAL TEST", "AGGLUTINATION..."},
        {"ANTINUCLEAR ANTIBODY", "IIF (ETHANOL-FIXED)..."}, {"T.S.H.", "CHEMILUMINESCENCE**"}};
    ReportRows rows(QStringList{"S_CODE", "DESCRIPTION", "TEST_V", "n_v", "DMETHOD", "D_BL_YN"});
    for (const auto &[test, method] : tests)
        rows.append({rows.count() + 1, test, "9.5 mg/dl", "13-17", method, 0});
    for (const auto &[size, design] : labRuns()) {
        // A run without the method column would not show the texts this print is for, so it is
        // passed over.
        if (design->layouts.method != lab_report_layouts::MethodColumn::Shown)
            continue;
        std::unique_ptr<ReportLayout> layout = laboratoryLayout(d, settings, *design, "BIOCHEM", rows);
        out.push_back({QStringLiteral("%1 %2, methods ending in marks").arg(layout->name(), QString::fromLatin1(size)),
                       d.name, std::move(layout)});
    }
    ReportRows picture(QStringList{"TEST_V"});
    // One unbroken run of 315 characters with no space in it: 11 letters, 150 pairs of dash and
    // dot, and 4 characters of the figure.
    picture.append({QStringLiteral("HAEMOGLOBIN") + QStringLiteral("-.").repeated(150) + QStringLiteral("13.5")});
    picture.append({QStringLiteral("IMPRESSION : Normocytic normochromic blood picture.")});
    out.push_back({blood_picture_layout::Name + QStringLiteral(", a leader between a word and its figure"), d.name,
                   bloodPictureLayout(d, picture)});
}

void registers(std::vector<Printout> &out, const DataSet &d, const Settings &settings)
{
    // A figure in each of the eight amount columns.
    const QStringList grid = QStringList{"7", "05/03/2024", fullName(d)} + QStringList(8, d.amount);
    // The cells are read through a callback that counts rows and columns from 1, hence column - 1
    // into the list. The grid has 11 cells, three texts and eight amounts. The row count given is
    // 2 for one row of data, one more than the data; other rows answer with an empty string.
    ReportRows dues = dues_print::rows(
        [&](int row, int column) { return row == 1 ? grid.value(column - 1) : QString(); }, 2, int(grid.size()));
    std::unique_ptr<ReportLayout> duesList = bound(dues_list_layout::Name, dues);
    dues_print::dress(*duesList, settings, dues_print::title("01/03/2024", "31/03/2024"));
    out.push_back({dues_list_layout::Name, d.name, std::move(duesList)});

    // Names as a laboratory's patients have them, words of up to fourteen
    // capitals, beside the amounts.
    const QStringList names = RegisterNames;
    ReportRows everyday = dues_print::rows(
        [&](int row, int column) {
            // Row 1 gets bill number 1234 and the third row 1236. The row count passed below is
            // again one more than the names, and the condition gives empty cells for that extra
            // row.
            const QStringList cells = QStringList{QString::number(1233 + row), "05/03/2024", names.value(row - 1)}
                                      + QStringList(8, d.amount);
            return row <= names.size() ? cells.value(column - 1) : QString();
        },
        int(names.size()) + 1, int(grid.size()));
    std::unique_ptr<ReportLayout> everydayList = bound(dues_list_layout::Name, everyday);
    dues_print::dress(*everydayList, settings, dues_print::title("01/03/2024", "31/03/2024"));
    out.push_back({dues_list_layout::Name + ", patients' names", names.front(), std::move(everydayList)});

    // The order slips as the sale register fills them.
    const QString dashes12 = QString(12, '-'), dashes5 = QString(5, '-');
    // One item, a rule of dashes and a total line, all as ordinary rows. With a single item the
    // total equals its amount, so the same text serves for both.
    ReportRows summary(QStringList{"ICODE", "ITEM", "QTY", "RATE", "AMOUNT"});
    summary.append({1, "LIPID PROFILE", d.quantity, d.amount, d.amount});
    summary.append({QVariant(), dashes12, dashes5, QString(4, '-'), dashes5});
    summary.append({QVariant(), "TOTAL", dashes5, QString(4, '-'), d.amount});
    std::unique_ptr<ReportLayout> slip = bound(slip_layouts::ItemReceipt, summary);
    caption(*slip, 2, "LBLHD1", settings.D_COMP_NAME);
    caption(*slip, 2, "LBLHD2", "ITEM WISE SALE DETAILS FROM 01/03/2024 TO  31/03/2024");
    caption(*slip, 5, "LBLTOT", d.amount);
    out.push_back({slip_layouts::ItemReceipt + " order slip", QString(), std::move(slip)});

    ReportRows details(QStringList{"BILL_NO", "BILL_DT", "WT_NAME", "DR_NAME"});
    // The dashes are data cells, one string for each of the four columns. The same row is added
    // before and after the bill to fence it off.
    const QVariantList separator{QString(10, '-'), QString(10, '-'), QString(50, '-'), QString(50, '-')};
    // The item's name stands as a heading in the name column, with the other three cells empty.
    details.append({QString(), QString(), "LIPID PROFILE", QString()});
    details.append(separator);
    details.append({"7", "05. 03. 24", fullName(d), d.doctor});
    details.append(separator);
    std::unique_ptr<ReportLayout> bills = bound(slip_layouts::TestWiseBills, details);
    caption(*bills, 2, "LBLHD1", settings.D_COMP_NAME);
    caption(*bills, 2, "LBLHD2", "ITEM WISE SALE DETAILS FROM 01/03/2024 TO  31/03/2024");
    out.push_back({slip_layouts::TestWiseBills, d.name, std::move(bills)});
}

void stockReports(std::vector<Printout> &out, const DataSet &d, const Settings &settings)
{
    const QString item = QStringLiteral("GLUCOSE REAGENT KIT 500 ML");
    // One print of a stock layout: the cells of its row by column name, and a suffix for the
    // title. An empty suffix also marks the entry for the second round with long item names.
    struct Report
    {
        QString layout;
        QVariantHash values;
        const char *what = ""; // what sets the print apart from another of its layout
    };
    // The stock figures balance: opening plus purchases less sales is q + 80q - 79q = 2q. For a
    // quantity of 12.5 that is 12.5 + 1000 - 987.5 = 25. Keep the factors in step if one of them
    // changes.
    const Report reports[] = {
        {stock_layouts::Stock, {{"ITEM", item}, {"OP", d.quantity}, {"PUR", d.quantity * 80}, {"SALE", d.quantity * 79},
                                {"STOCK", d.quantity * 2}, {"UNIT", "BOTTLE"}, {"STOCK_VALUE", d.amount}}},
        {stock_layouts::Reorder, {{"ITEM", item}, {"STOCK", d.quantity}, {"UNIT", "BOTTLE"}, {"MINST", 10},
                                  {"ODQTY", d.quantity * 3}}},
        {stock_layouts::BillTotals, {{"BILL_NO", "15"}, {"BILL_DT", "05/03/2024"}, {"GROSS", d.amount},
                                     {"DISCOUNT", d.amount}, {"SV_AMT", d.amount}, {"NET_AMOUNT", d.amount}}},
        {stock_layouts::OrderTickets, {{"kot_no", "15"}, {"BILL_DT", "05/03/2024"}, {"wt_name", fullName(d)},
                                       {"item", item}, {"qty", d.quantity}, {"amount", d.amount}}},
        {stock_layouts::OrderTickets,
         {{"kot_no", "16"}, {"BILL_DT", "05/03/2024"}, {"wt_name", RegisterNames.front()},
          {"item", "VACUTAINER-EDTA K2 3ML"}, {"qty", d.quantity}, {"amount", d.amount}},
         ", a patient's name and an item with a hyphen"},
        {stock_layouts::Stock,
         {{"ITEM", "MAGNESIUM-CARBONATE REAGENT"}, {"OP", d.quantity}, {"PUR", d.quantity * 80},
          {"SALE", d.quantity * 79}, {"STOCK", d.quantity * 2}, {"UNIT", "BOTTLE"}, {"STOCK_VALUE", d.amount}},
         ", an item with a hyphen"},
    };
    // Binds, captions and stores one stock print. All the stock layouts get the same three
    // captions, so a layout printed through here needs those controls in sections 2 and 5.
    const auto print = [&](const QString &name, const ReportRows &rows, const char *what) {
        std::unique_ptr<ReportLayout> layout = bound(name, rows);
        caption(*layout, 2, "LBLHD1", settings.D_COMP_NAME);
        caption(*layout, 2, "LBLHD2", "STOCK REGISTER FROM 01/03/2024 TO 31/03/2024");
        caption(*layout, 5, "LBLTOT", d.groupedAmount);
        out.push_back({name + QString::fromLatin1(what), QString(), std::move(layout)});
    };
    for (const Report &report : reports) {
        ReportRows rows;
        rows.appendNamed(report.values);
        print(report.layout, rows, report.what);
    }
    // The stock, the reorder list and the order tickets again, a row for
    // each item of a long name.
    for (const Report &report : reports) {
        // Bill totals have no item column, and entries with a suffix are special cases already
        // printed above. That leaves three layouts, each printed with four rows.
        if (report.layout == stock_layouts::BillTotals || *report.what)
            continue;
        // The order tickets spell the column in lower case and the others in capitals. Hash keys
        // are case-sensitive, so the wrong spelling would add a new column and leave the old item
        // in place.
        const QString column = report.values.contains("item") ? QStringLiteral("item") : QStringLiteral("ITEM");
        ReportRows rows;
        for (const QString &longItem : LongItems) {
            QVariantHash values = report.values;
            values.insert(column, longItem);
            rows.appendNamed(values);
        }
        print(report.layout, rows, ", items of long names");
    }
    // Five rows, with codes 1 to 5: the short item first and then the four long ones. The layout
    // is the one registers() uses for its order slip, so the suffix in the title keeps the two
    // prints apart.
    ReportRows sold(QStringList{"ICODE", "ITEM", "QTY", "RATE", "AMOUNT"});
    sold.append({1, item, d.quantity, d.amount, d.amount});
    for (const QString &longItem : LongItems)
        sold.append({int(sold.count()) + 1, longItem, d.quantity, d.amount, d.amount});
    std::unique_ptr<ReportLayout> receipt = bound(slip_layouts::ItemReceipt, sold);
    caption(*receipt, 2, "LBLHD1", settings.D_COMP_NAME);
    caption(*receipt, 2, "LBLHD2", "ITEM WISE PURCHASE DETAILS FROM 01/03/2024 TO 31/03/2024");
    caption(*receipt, 2, "LBLWT", "WAITER NAME :  " + fullName(d));
    caption(*receipt, 5, "LBLTOT", d.amount);
    out.push_back({slip_layouts::ItemReceipt + " stock register", d.name, std::move(receipt)});
}

} // namespace

// Built once and returned by reference, so callers may keep pointers into it. Each entry points at
// a design owned by the laboratory print module and does not copy it. Each size has its run with
// the method column first.
const std::vector<LabRun> &labRuns()
{
    static const std::vector<LabRun> runs{{"standard", &lab_report_print::standardWithMethod},
                                          {"standard without method", &lab_report_print::standardWithoutMethod},
                                          {"medium", &lab_report_print::mediumWithMethod},
                                          {"medium without method", &lab_report_print::mediumWithoutMethod},
                                          {"big", &lab_report_print::bigWithMethod},
                                          {"big without method", &lab_report_print::bigWithoutMethod}};
    return runs;
}

// The note is left empty and the collected dues zero, so this set also covers prints without
// either. At 300.00 the plain and the grouped amount are the same text.
DataSet ordinary()
{
    DataSet d;
    d.label = "ordinary";
    d.title = "Mrs.";
    d.name = "ASHA DEVI";
    d.age = "34";
    d.ageSex = "Months/F";
    d.doctor = "Dr. ROY";
    d.investigation = "CBC, LFT";
    d.specimen = "SERUM";
    d.methods[0] = "CATION-EXCHANGE CHROMATOGRAPHY (HbA2)";
    d.methods[1] = "SPECTROPHOTOMETRY";
    d.range = "Men: up to 45 U/L Women: up to 34 U/L";
    d.amount = "300.00";
    d.groupedAmount = "300.00";
    d.discount = "0.00";
    d.amountInWords = "THREE HUNDRED";
    d.quantity = 12.5;
    return d;
}

// Starts from ordinary() and overwrites what should be long. Age, specimen and the range therefore
// stay as they are there, and a field added to ordinary() reaches this set too.
DataSet hostile()
{
    DataSet d = ordinary();
    d.label = "hostile";
    d.title = "Mr.";
    // The text is already 60 characters long, so nothing is padded or cut. The call holds the
    // length at 60 if the name is edited.
    d.name = sized("SIDDHARTHA VENKATARAMANA O'BRIEN CHATTOPADHYAYA BANDYOPADHYA", 60, 'Y');
    d.doctor = "Dr. SUBRAMANIAM RAJAGOPALACHARI VENKATESWARAN (MD, DM NEPHROLOGY)";
    d.investigation = "CBC, LFT, KFT, LIPID PROFILE, THYROID PROFILE, HBA1C, URINE R/E, STOOL R/E, ESR";
    d.methods[0] = sized("IMMUNOTURBIDIMETRICASSAYS", 25, 'S');
    d.methods[1] = d.methods[0];
    // The text runs to 213 characters and is cut to 200, so it ends inside a word, after
    // "confirmation of t". The dots would be used only if it were made shorter than 200.
    d.note = sized("Kindly correlate clinically. The sample was received haemolysed and lipaemic; values of "
                   "potassium, LDH and AST may read high. A repeat sample after 12 hours of fasting is advised "
                   "for confirmation of these results.",
                   200, '.');
    // Plain and grouped amounts are separate texts and nothing here derives one from the other.
    // The grouping is by lakh, 9,99,999.99, which is one character longer than a grouping by
    // thousands. Change these and the amount in words together.
    d.amount = d.discount = "999999.99";
    d.groupedAmount = "9,99,999.99";
    d.collected = 999999;
    d.quantity = 1234.5678901234567;
    d.amountInWords = "NINE LAKH NINETY NINE THOUSAND NINE HUNDRED NINETY NINE AND PAISE NINETY NINE";
    return d;
}

// The result follows the order of these calls. The printouts own their layouts, so the list can be
// moved but not copied.
std::vector<Printout> all(const DataSet &data, const Settings &settings)
{
    std::vector<Printout> out;
    laboratoryReports(out, data, settings);
    bills(out, data, settings);
    namedReports(out, data, settings);
    generalReports(out, data, settings);
    descriptiveReports(out, data);
    markedWords(out, data, settings);
    registers(out, data, settings);
    stockReports(out, data, settings);
    return out;
}

} // namespace printouts
