/*
 * Checks the report's layouts in three type sizes, both as drawn and as placed on paper. Most
 * tests take a test name, which decides the layout, and a design name, which decides size and
 * method column; they build inputs from the shared sample, change a setting or a field, render the
 * report and look up placed items by name. Others build a layout directly, stop at the prepared
 * rows, or only ask which run the settings choose. Expected values that differ by size or layout
 * stand in the data tables.
 */
#include "data/settings.h"
#include "reports/output/lab_report_placed.h"
#include "reports/output/lab_report_sample.h"
#include "reports/output/lab_report_layouts.h"
#include "reports/output/lab_report_print.h"
#include "reports/output/lab_report_rows.h"
#include "support/test_registry.h"

#include <QTemporaryDir>
#include <QTest>

using lab_report_layouts::Kind;
using lab_report_layouts::MethodColumn;
using lab_report_layouts::TypeSize;
using namespace lab_report_placed;

// Needed for the size to be a column of the data tables.
Q_DECLARE_METATYPE(TypeSize)

namespace {

// These words are more than labels: designBySize hands them to designNamed through inputsFor, so
// they must stay names of designs that have the method column.
const char *sizeName(TypeSize size)
{
    return size == TypeSize::Standard ? "standard" : size == TypeSize::Medium ? "medium" : "big";
}

// The medium and the big type, with the method column and without it.
const char *const largerDesigns[] = {"medium", "big", "medium without method", "big without method"};
// One test name for each of the four layouts: culture, biochemistry, urine and stool, and the
// general one that takes the rest of the names used here.
const char *const kinds[] = {"CULTURE", "BIOCHEM", "URINE", "CBC"};

// The test name picks the layout and the design name its size and method column, so the two can be
// combined freely.
lab_report_print::Inputs inputsFor(const QString &testName, const char *design)
{
    return lab_report_sample::inputs(testName, designNamed(QString::fromLatin1(design)));
}

// Work-table rows "LINE 1", "LINE 2", ... with results.
ReportRows workRows(int count)
{
    // The result column is filled in each work row, so a blank TEST_V after them can only come
    // from an appended row.
    ReportRows rows(QStringList{"S_CODE", "DESCRIPTION", "TEST_V", "n_v", "DMETHOD"});
    for (int n = 1; n <= count; ++n)
        rows.append({n, QStringLiteral("LINE %1").arg(n), QStringLiteral("%1.0").arg(n), "0-9", "AUTO"});
    return rows;
}

} // namespace

// The laboratory report in the medium and the big type size: the same run
// and dressing as the standard type on layouts drawn from the standard
// design with the differences of their size.
class LabReportSizesTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the full set of values for one layout in one size. STOOL and URINE share a
    // layout, as do CBC, LIPID PROFILE and HISTOPATH, so different names are used across the sizes
    // to check that mapping as well.
    void designBySize_data()
    {
        QTest::addColumn<TypeSize>("size");
        QTest::addColumn<QString>("testName");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("detailPoints");
        QTest::addColumn<int>("detailHeight");
        QTest::addColumn<int>("footerHeight");
        QTest::addColumn<QRect>("signature");
        QTest::addColumn<double>("namePoints");
        QTest::addColumn<QString>("addressFont");
        // The four numbers in braces become the signature box as left, top, width and height. The
        // row's label joins size and layout, for example "medium RPTCU_M".
        const auto row = [](TypeSize size, const char *test, const char *layout, const char *title, double points,
                            int detail, int footer, QRect signature, double name, const char *address) {
            QTest::addRow("%s %s", sizeName(size), layout)
                << size << test << layout << title << points << detail << footer << signature << name << address;
        };
        // The four standard layouts share this title; the larger ones have a title of their own.
        const char *report = "LABORATORY REPORT";
        row(TypeSize::Standard, "CULTURE", "RPTCU", report, 9.75, 225, 2985, {8300, 450, 2010, 700}, 18,
            "Times New Roman 11.25");
        row(TypeSize::Standard, "BIOCHEM", "RPTBIO", report, 9.75, 225, 3255, {7937, 450, 2000, 705}, 18,
            "Times New Roman 11.25");
        row(TypeSize::Standard, "STOOL", "RPTUS", report, 9.75, 240, 2955, {8300, 450, 2010, 700}, 18,
            "Times New Roman 11.25");
        row(TypeSize::Standard, "CBC", "RPTID", report, 9.75, 255, 3450, {8300, 1000, 2010, 700}, 18,
            "Times New Roman 11.25");
        // The title of the larger culture layouts is the word CULTURE, while the other larger
        // layouts carry their layout name without the size ending.
        row(TypeSize::Medium, "CULTURE", "RPTCU_M", "CULTURE", 11.25, 285, 3015, {8504, 450, 2000, 705}, 24,
            "Times New Roman 12");
        // Biochemistry is the one layout with its address lines in Arial Narrow, and only in the
        // larger sizes.
        row(TypeSize::Medium, "BIOCHEM", "RPTBIO_M", "RPTBIO", 11.25, 285, 3015, {8504, 450, 2000, 705}, 24,
            "Arial Narrow 12");
        row(TypeSize::Medium, "URINE", "RPTUS_M", "RPTUS", 11.25, 300, 2955, {8300, 450, 2010, 700}, 24,
            "Times New Roman 12");
        row(TypeSize::Medium, "LIPID PROFILE", "RPTID_M", "RPTID", 11.25, 300, 3450, {7937, 1017, 2000, 705}, 24,
            "Times New Roman 12");
        row(TypeSize::Big, "CULTURE", "RPTCU_B", "CULTURE", 12, 285, 3045, {8504, 450, 2000, 705}, 24,
            "Times New Roman 12");
        row(TypeSize::Big, "BIOCHEM", "RPTBIO_B", "RPTBIO", 12, 300, 3015, {7937, 450, 2000, 705}, 24,
            "Arial Narrow 12");
        row(TypeSize::Big, "STOOL", "RPTUS_B", "RPTUS", 12, 300, 3045, {8300, 450, 2010, 700}, 24,
            "Times New Roman 12");
        // A bigger type does not mean taller lines here: the general layout's detail is 285 high
        // in the big size and 300 in the medium.
        row(TypeSize::Big, "HISTOPATH", "RPTID_B", "RPTID", 12, 285, 3450, {8300, 1000, 2010, 700}, 24,
            "Times New Roman 12");
    }
    // The design as drawn, and the detail lines as they are placed on paper.
    void designBySize()
    {
        QFETCH(TypeSize, size);
        QFETCH(QString, testName);
        QFETCH(QString, layout);
        QFETCH(QString, title);
        QFETCH(double, detailPoints);
        QFETCH(int, detailHeight);
        QFETCH(int, footerHeight);
        QFETCH(QRect, signature);
        QFETCH(double, namePoints);
        QFETCH(QString, addressFont);
        // Without the method column the layout is the same but for the column.
        for (MethodColumn method : {MethodColumn::Left, MethodColumn::Shown}) {
            // Built without rendering, so these checks see the design before any setting or input
            // has changed it.
            const auto drawn = lab_report_layouts::build(lab_report_layouts::kindFor(testName), {size, method});
            // The layout without the method column is named after the other with "_WM" added, as
            // RPTCU_M and RPTCU_M_WM; title, heights and signature box must not differ between the
            // two.
            QCOMPARE(drawn->name(), method == MethodColumn::Shown ? layout : layout + "_WM");
            QCOMPARE(drawn->title(), title);
            QCOMPARE(drawn->section(SectionKind::Detail).height(), detailHeight);
            QCOMPARE(drawn->section(SectionKind::ReportFooter).height(), footerHeight);
            QCOMPARE(drawn->section(SectionKind::ReportFooter).find("image1")->rect, signature);
            QCOMPARE(drawn->section(SectionKind::ReportFooter).find("lblDg2")->caption, QStringLiteral("Signature"));
            // The registration number exists on each of these layouts and is only made visible on
            // urine and stool, so the flag is tested and not its presence.
            QCOMPARE(drawn->section(SectionKind::PageHeader).find("lblUHID")->visible,
                     testName == "URINE" || testName == "STOOL");
            // The method column is different: without it the box is left out of the design, not
            // hidden.
            QCOMPARE(drawn->section(SectionKind::Detail).find("Text4") != nullptr, method == MethodColumn::Shown);
        }
        const auto design = lab_report_layouts::build(lab_report_layouts::kindFor(testName), {size, MethodColumn::Shown});

        // From here on the report is rendered, so fonts and texts are those of the placed items,
        // after fitting and dressing.
        const RenderedReport report = rendered(inputsFor(testName, sizeName(size)), reportSettings());
        QCOMPARE(textOf(report, "Text1"), QStringLiteral("HAEMOGLOBIN"));
        QCOMPARE(textOf(report, "Text4"), QStringLiteral("CYANMETH"));
        for (const char *field : {"Text1", "Text2", "Text3"})
            QCOMPARE(placed(report, field)->font.pointSizeF(), detailPoints);
        // The method stands whole on its line, a step smaller where its
        // column is narrower than the word at the detail size.
        QCOMPARE(placed(report, "Text4")->lines, QStringList{"CYANMETH"});
        // Only an upper limit, because the size the word is reduced to depends on the width of the
        // column.
        QVERIFY(placed(report, "Text4")->font.pointSizeF() <= detailPoints);
        QCOMPARE(placed(report, "Text2")->font.family(),
                 testName == "BIOCHEM" ? QStringLiteral("Calibri") : QStringLiteral("Times New Roman"));
        // Read from the design, unlike the address lines below, which are read from the paper.
        const QFont name = *design->section(SectionKind::PageHeader).find("LBLHD1")->font;
        QCOMPARE(name.pointSizeF(), namePoints);
        QVERIFY(name.bold());
        for (const char *line : {"LBLHD3", "LBLHD4"}) {
            const QFont font = placed(report, line)->font;
            // Family and size are joined to match the table's form; a whole size comes out without
            // decimals, as in "Times New Roman 12".
            QCOMPARE(QStringLiteral("%1 %2").arg(font.family()).arg(font.pointSizeF()), addressFont);
        }
        // This line of the letter-head keeps one size while the name above it grows from 18 to 24
        // points.
        QCOMPARE(placed(report, "LBLHD2")->font.pointSizeF(), 14.25);
    }

    // The general layout's wide boxes and the urine layout's registration
    // number are the same in every size.
    void sharedDesign_data()
    {
        QTest::addColumn<QString>("testName");
        QTest::addColumn<int>("descriptionWidth");
        QTest::addColumn<int>("resultLeft");
        QTest::addColumn<int>("pathologistTop");
        for (TypeSize size : {TypeSize::Standard, TypeSize::Medium, TypeSize::Big}) {
            QTest::addRow("%s culture", sizeName(size)) << "CULTURE" << 3495 << 6100 << 1067;
            // The general layout's description box is 10871 wide although the result starts at
            // 5669, so the two boxes overlap. Narrowing it to the column, as on the culture
            // layout, would change the design.
            QTest::addRow("%s general", sizeName(size)) << "CBC" << 10871 << 5669 << 1634;
        }
    }
    void sharedDesign()
    {
        QFETCH(QString, testName);
        QFETCH(int, descriptionWidth);
        QFETCH(int, resultLeft);
        QFETCH(int, pathologistTop);
        for (TypeSize size : {TypeSize::Standard, TypeSize::Medium, TypeSize::Big}) {
            const auto design = lab_report_layouts::build(lab_report_layouts::kindFor(testName), {size, MethodColumn::Shown});
            QCOMPARE(design->section(SectionKind::Detail).find("Text1")->rect.width(), descriptionWidth);
            QCOMPARE(design->section(SectionKind::Detail).find("Text2")->rect.left(), resultLeft);
            // This page-header label has to start where the result box starts, or it would no
            // longer stand over its column.
            QCOMPARE(design->section(SectionKind::PageHeader).find("Label3")->rect.left(), resultLeft);
            QCOMPARE(design->section(SectionKind::ReportFooter).find("lblpn")->rect.top(), pathologistTop);
        }
    }

    void rowsForThePage_data()
    {
        QTest::addColumn<QString>("testName");
        QTest::addColumn<int>("workRows");
        QTest::addColumn<int>("fillRows");
        // The blanks follow lines - count + 1 with count = rows + 3: for 5 rows that is 30 - 8 + 1
        // = 23.
        QTest::newRow("culture of 5 rows to 30 lines: 23 blanks") << "CULTURE" << 5 << 23;
        // The lipid profile counts ten lines more and fills to 21: 7 + 3 + 10 = 20, so two blanks.
        // One row more reaches 21 and needs none.
        QTest::newRow("lipid profile of 7 rows adds 2") << "LIPID PROFILE" << 7 << 2;
        QTest::newRow("lipid profile of 8 rows adds none") << "LIPID PROFILE" << 8 << 0;
        // The blank at the end of the name makes it an ordinary test, which gives the same 23
        // blanks as the culture.
        QTest::newRow("lipid profile with a blank fills to 30 lines") << "LIPID PROFILE " << 5 << 23;
        // 26 + 3 = 29 is one below the page and gets 30 - 29 + 1 = 2 blanks, while 27 + 3 = 30
        // gets none.
        QTest::newRow("26 rows: one below the page, two blanks") << "URINE" << 26 << 2;
        QTest::newRow("27 rows reach the page: none") << "BIOCHEM" << 27 << 0;
    }
    // Five rows, no notes: the five, a blank, the end row, a blank and the fill.
    void rowsForThePage()
    {
        QFETCH(QString, testName);
        QFETCH(int, workRows);
        QFETCH(int, fillRows);
        Settings s = reportSettings();
        // The lines per page that the fill works towards; the lipid profile ignores it.
        s.DBDL = 30;
        for (const char *design : largerDesigns) {
            lab_report_print::Inputs in = inputsFor(testName, design);
            in.notes = {};
            // Preparing completes the rows and hands them to the layout without placing anything
            // on paper, so they can be counted directly.
            const lab_report_print::Prepared prepared = lab_report_print::prepare(in, s, ::workRows(workRows));
            const ReportRows &rows = prepared.layout->rows();
            // The 3 are the blank, the end row and the blank after it. Counting from zero, the end
            // row is therefore at workRows + 1, which the checks below rely on.
            QCOMPARE(rows.count(), workRows + 3 + fillRows);
            QCOMPARE(rows.value(workRows - 1, "DESCRIPTION").toString(), QStringLiteral("LINE %1").arg(workRows));
            QCOMPARE(rows.value(workRows + 1, "TEST_V").toString(), lab_report_rows::EndOfReport);
            for (int row = workRows; row < rows.count(); ++row)
                if (row != workRows + 1)
                    QVERIFY(rows.value(row, "TEST_V").toString().isEmpty()
                            && rows.value(row, "DESCRIPTION").toString().isEmpty());
        }
    }

    void reference_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("value");
        QTest::newRow("reference and bill") << "25" << "Ref No.               :" << "25/143";
        // Trailing blanks are dropped before the parts are joined; otherwise this would print as
        // "25  /143".
        QTest::newRow("trailing blanks dropped") << "25  " << "Ref No.               :" << "25/143";
        // A reference of blanks counts as none: the bill number is not printed alone, and the
        // caption goes as well.
        QTest::newRow("blank reference blanks its caption") << "   " << "" << "";
    }
    void reference()
    {
        QFETCH(QString, reference);
        QFETCH(QString, caption);
        QFETCH(QString, value);
        for (const char *design : largerDesigns)
            for (const char *testName : kinds) {
                lab_report_print::Inputs in = inputsFor(testName, design);
                in.screen.reference = reference;
                // The blank after the bill number must vanish too, as the expected "25/143" ends
                // with the 3.
                in.screen.billNumber = "143 ";
                const RenderedReport report = rendered(in, reportSettings());
                QCOMPARE(textOf(report, "lblr"), caption);
                QCOMPARE(textOf(report, "lblref"), value);
            }
    }

    void datesWithTimes_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("testName");
        QTest::addColumn<QString>("reporting");
        // The date comes from the sample's screen and the time from its fixed clock.
        const QString withTime = "06/03/2024 11:20:05";
        // In the medium type with the method column all four layouts print the time, culture
        // included.
        for (const char *testName : kinds)
            QTest::addRow("medium %s", testName) << "medium" << testName << withTime;
        // The big type and both sizes without the method column: culture
        // prints the reporting date alone.
        for (const char *design : {"big", "medium without method", "big without method"}) {
            QTest::addRow("%s CULTURE: the date alone", design) << design << "CULTURE" << "06/03/2024";
            for (const char *testName : {"BIOCHEM", "STOOL", "CBC"})
                QTest::addRow("%s %s", design, testName) << design << testName << withTime;
        }
    }
    void datesWithTimes()
    {
        QFETCH(QString, design);
        QFETCH(QString, testName);
        QFETCH(QString, reporting);
        Settings s = reportSettings();
        s.D_TM_SHOW = 1;
        // The text behind qPrintable lives until the end of this statement, which is long enough
        // because inputsFor copies it into a string of its own.
        const RenderedReport report = rendered(inputsFor(testName, qPrintable(design)), s);
        QCOMPARE(textOf(report, "lblrec"), reporting);
        // The collection date keeps its time in each design, also where culture prints the
        // reporting date alone.
        QCOMPARE(textOf(report, "lbldt"), QStringLiteral("05/03/2024 10:15:00"));
        // Switching the times off shortens both dates, so the culture rows expect the same
        // reporting date from both renderings.
        s.D_TM_SHOW = 0;
        const RenderedReport withoutTimes = rendered(inputsFor(testName, qPrintable(design)), s);
        QCOMPARE(textOf(withoutTimes, "lblrec"), QStringLiteral("06/03/2024"));
        QCOMPARE(textOf(withoutTimes, "lbldt"), QStringLiteral("05/03/2024"));
    }

    void logoWithoutAFile_data()
    {
        QTest::addColumn<QString>("testName");
        QTest::addColumn<bool>("shown");
        QTest::newRow("culture shows its box") << "CULTURE" << true;
        QTest::newRow("biochemistry none") << "BIOCHEM" << false;
        QTest::newRow("urine none") << "URINE" << false;
        QTest::newRow("general none") << "CBC" << false;
    }
    void logoWithoutAFile()
    {
        QFETCH(QString, testName);
        QFETCH(bool, shown);
        Settings s = reportSettings();
        // The logo is asked for but no file is named, the one case in which the layouts behave
        // differently.
        s.D_LOGO_PRINT = 1;
        s.D_LOGO_FL = "";
        for (const char *design : largerDesigns) {
            const RenderedReport report = rendered(inputsFor(testName, design), s);
            // A null item means that nothing was placed, which is not the same as a box without a
            // picture.
            const PlacedItem *logo = placed(report, "IMG3");
            QCOMPARE(logo != nullptr, shown);
            if (logo) {
                QCOMPARE(logo->rect.size(), QSize(1140, 705));
                QVERIFY(logo->picture.isNull()); // a neutral empty box
            }
        }
    }

    void logoFromItsFile()
    {
        // The folder is deleted when this goes out of scope, so it has to outlive the renderings
        // that read the picture.
        QTemporaryDir folder;
        QVERIFY(savePicture(folder, "logo.png", QSize(20, 10)));
        Settings s = reportSettings();
        s.D_LOGO_PRINT = 1;
        s.D_LOGO_FL = "logo.png";
        // The box takes its size from these two settings and not from the picture: 1000 by 500 on
        // paper for an image of 20 by 10 pixels.
        s.D_LOGO_WD = 1000;
        s.D_LOGO_HT = 500;
        for (const char *design : largerDesigns)
            for (const char *testName : kinds) {
                lab_report_print::Inputs in = inputsFor(testName, design);
                // The setting holds only the file's name, so the folder has to be given with the
                // inputs.
                in.pictureFolder = folder.path();
                const RenderedReport report = rendered(in, s);
                const PlacedItem *logo = placed(report, "IMG3");
                // With a file to show, all four layouts place the logo, also the three that place
                // nothing without one.
                QVERIFY2(logo, testName);
                QCOMPARE(logo->rect.size(), QSize(1000, 500));
                QCOMPARE(logo->picture.size(), QSize(20, 10));
            }
    }

    void registrationAndSignature_data()
    {
        QTest::addColumn<QString>("testName");
        QTest::addColumn<bool>("registration");
        QTest::newRow("culture") << "CULTURE" << false;
        QTest::newRow("biochemistry") << "BIOCHEM" << false;
        QTest::newRow("urine") << "URINE" << true;
        QTest::newRow("stool") << "STOOL" << true;
        QTest::newRow("general") << "CBC" << false;
    }
    // "Reg. No." only on the urine and stool layouts; "Signature" in place of
    // the pathologist's lines when they are switched off.
    void registrationAndSignature()
    {
        QFETCH(QString, testName);
        QFETCH(bool, registration);
        Settings s = reportSettings();
        for (const char *design : largerDesigns)
            for (qint16 pathologist : {qint16(0), qint16(1)}) {
                // Runs each layout with the pathologist's lines off and on, to see one replace the
                // other on the same design.
                s.D_PATH_DET = pathologist;
                const RenderedReport report = rendered(inputsFor(testName, design), s);
                // Hidden stands for an item that is not on the paper. A caption that is merely
                // blanked is still placed and gives an empty text, so the two must not be mixed
                // up.
                QCOMPARE(textOf(report, "Label14"), registration ? QStringLiteral("Reg. No.") : Hidden);
                QCOMPARE(textOf(report, "lblUHID"), registration ? QStringLiteral("U-9") : Hidden);
                // "Signature" and the pathologist's name exclude each other; the in-charge's name
                // is printed either way.
                QCOMPARE(textOf(report, "lblDg2"), pathologist ? Hidden : QStringLiteral("Signature"));
                QCOMPARE(textOf(report, "lblpn"), pathologist ? QStringLiteral("DR. A. MEHTA") : Hidden);
                QCOMPARE(textOf(report, "LBL_LAB_INCH"), QStringLiteral("LAB IN CHARGE"));
            }
    }

    // What one print blanked or hid is back on the next.
    void theNextPrintStartsFromTheDesign()
    {
        for (const char *design : largerDesigns)
            for (const char *testName : kinds) {
                Settings first = reportSettings();
                first.D_PATH_DET = 1;
                // The first report changes as much as it can: an empty reference and an empty
                // doctor blank two captions, and the pathologist's lines hide "Signature".
                lab_report_print::Inputs blank = inputsFor(testName, design);
                blank.screen.reference = "";
                blank.screen.doctor = "";
                const RenderedReport one = rendered(blank, first);
                QCOMPARE(textOf(one, "lblr"), QString());
                QCOMPARE(textOf(one, "LBLTC"), QString());
                QCOMPARE(textOf(one, "lblDg2"), Hidden);

                Settings second = reportSettings();
                second.D_PATH_DET = 0;
                // Uses untouched inputs on the same design, so a caption still blank or hidden
                // here could only be left over from the first report.
                const RenderedReport two = rendered(inputsFor(testName, design), second);
                QCOMPARE(textOf(two, "lblr"), QStringLiteral("Ref No.               :"));
                // The culture layout leaves this text empty even when a doctor is given. The name
                // is wrapped because comparing two plain character pointers would compare
                // addresses, not letters.
                QCOMPARE(textOf(two, "LBLTC"), QByteArray(testName) == "CULTURE" ? QString() : ":");
                QCOMPARE(textOf(two, "lblDg2"), QStringLiteral("Signature"));
            }
    }

    void runChosenBySettings_data()
    {
        QTest::addColumn<QString>("printMode");
        QTest::addColumn<int>("methodSwitch");
        QTest::addColumn<int>("typeSize");
        QTest::addColumn<QString>("run");
        // The choice has three parts. The mode must be exactly "D", a switch above 0 keeps the
        // method column, and the size gives standard for 10, big for 12 and medium for any other
        // number.
        QTest::newRow("11 medium") << "D" << 1 << 11 << "PRT_M";
        QTest::newRow("12 big") << "D" << 1 << 12 << "PRT_B";
        QTest::newRow("12 big, switch 3") << "D" << 3 << 12 << "PRT_B";
        QTest::newRow("10 standard") << "D" << 1 << 10 << "PRT1";
        QTest::newRow("13 medium") << "D" << 1 << 13 << "PRT_M";
        QTest::newRow("9 medium") << "D" << 1 << 9 << "PRT_M";
        QTest::newRow("0 medium") << "D" << 1 << 0 << "PRT_M";
        // The sign counts: -12 is not 12, so it falls to medium like the other sizes without a
        // type of their own.
        QTest::newRow("negative medium") << "D" << 1 << -12 << "PRT_M";
        QTest::newRow("method off, 12 big") << "D" << 0 << 12 << "PRT_B_WM";
        // A negative switch works like 0, and not like the 3 above, which works like 1.
        QTest::newRow("method negative, 11 medium") << "D" << -1 << 11 << "PRT_M_WM";
        QTest::newRow("method off, 9 medium") << "D" << 0 << 9 << "PRT_M_WM";
        QTest::newRow("method off, 0 medium") << "D" << 0 << 0 << "PRT_M_WM";
        QTest::newRow("method off, 13 medium") << "D" << 0 << 13 << "PRT_M_WM";
        QTest::newRow("method off, 10 standard") << "D" << 0 << 10 << "PRT_WM";
        // Case and blanks matter in the mode. No run is chosen then, whatever the switch and the
        // size say.
        QTest::newRow("lower-case mode") << "d" << 1 << 11 << "none";
        QTest::newRow("lower-case mode, method off") << "d" << 0 << 11 << "none";
        QTest::newRow("mode with a blank") << "D " << 1 << 12 << "none";
        QTest::newRow("no mode") << "" << 0 << 11 << "none";
    }
    void runChosenBySettings()
    {
        QFETCH(QString, printMode);
        QFETCH(int, methodSwitch);
        QFETCH(int, typeSize);
        QFETCH(QString, run);
        using namespace lab_report_print;
        // Gives each run function a name, so that a failing row shows which run was chosen and not
        // just a pointer.
        const std::pair<QString, Run> runs[] = {{"PRT1", PRT1}, {"PRT_WM", PRT_WM}, {"PRT_M", PRT_M},
                                                {"PRT_M_WM", PRT_M_WM}, {"PRT_B", PRT_B}, {"PRT_B_WM", PRT_B_WM}};
        const auto set = runFor(printMode, qint16(methodSwitch), qint16(typeSize));
        // Stays "none" when the settings choose no run, and also when the chosen function is not
        // in the list.
        QString chosen = QStringLiteral("none");
        if (set)
            for (const auto &[name, function] : runs)
                if (runOf(*set) == function)
                    chosen = name;
        QCOMPARE(chosen, run);
    }
};

PATHLAB_TEST(LabReportSizesTest)
#include "lab_report_sizes_test.moc"
