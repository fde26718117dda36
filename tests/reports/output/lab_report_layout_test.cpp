/*
 * Takes laboratory reports from a test name and settings to items placed on pages, and checks the
 * stages on the way. The sample supplies the inputs, lab_report_print::prepare picks a layout and
 * dresses it, and rendering yields pages whose items are looked up by control name. A control that
 * does not print reads as Hidden while one printed blank reads as an empty string, and many cases
 * turn on that difference. Settings start from reportSettings and are then altered for the case. A
 * slot ending in _data supplies the rows for the slot of the same name.
 */
#include "data/settings.h"
#include "reports/output/lab_report_placed.h"
#include "reports/output/lab_report_sample.h"
#include "output/layouts/layout_registry.h"
#include "output/layouts/layout_render.h"
#include "reports/output/lab_report_layouts.h"
#include "reports/output/lab_report_print.h"
#include "reports/output/lab_report_rows.h"
#include "support/captured_log.h"
#include "support/test_registry.h"

#include <QTemporaryDir>
#include <QTest>

using lab_report_layouts::Kind;
using lab_report_layouts::MethodColumn;
using lab_report_layouts::TypeSize;

namespace {

using namespace lab_report_placed;

// Shorthand for cases that vary the method column but not the type size; cases that walk through
// the sizes call the sample with designNamed instead.
lab_report_print::Inputs reportInputs(const QString &testName, MethodColumn method = MethodColumn::Shown)
{
    return lab_report_sample::inputs(testName, method);
}

// Goes by way of the kind, as the name is made from kind, type size and method column: "URINE"
// with the column left out gives RPTUS_WM.
QString layoutName(const QString &testName, MethodColumn method)
{
    return lab_report_layouts::nameOf(lab_report_layouts::kindFor(testName), {TypeSize::Standard, method});
}

} // namespace

// The laboratory report layouts as designed and as one print dresses them:
// the standard type in full, every type size where a case holds for all.
class LabReportLayoutTest : public QObject
{
    Q_OBJECT
private slots:
    void layoutChosenByTestName_data()
    {
        QTest::addColumn<QString>("testName");
        QTest::addColumn<QString>("layout");
        // Blanks around the name are ignored but case is not: " CULTURE " gets RPTCU while
        // "culture" gets RPTID. RPTID is also the fallback for names without a layout of their
        // own, the empty name included.
        QTest::newRow("culture") << "CULTURE" << "RPTCU";
        QTest::newRow("culture with blanks") << " CULTURE " << "RPTCU";
        QTest::newRow("culture in lower case") << "culture" << "RPTID";
        QTest::newRow("biochemistry") << "BIOCHEM" << "RPTBIO";
        QTest::newRow("Biochem") << "Biochem" << "RPTID";
        QTest::newRow("urine with blanks") << " URINE " << "RPTUS";
        QTest::newRow("stool") << "STOOL" << "RPTUS";
        QTest::newRow("lipid profile") << "LIPID PROFILE" << "RPTID";
        QTest::newRow("histopathology") << "HISTOPATH" << "RPTID";
        QTest::newRow("no name") << "" << "RPTID";
    }
    void layoutChosenByTestName()
    {
        QFETCH(QString, testName);
        QFETCH(QString, layout);
        QCOMPARE(layoutName(testName, MethodColumn::Shown), layout);
        QCOMPARE(layoutName(testName, MethodColumn::Left), layout + "_WM");
        const Settings s = reportSettings();
        // Paired by position with designNames, so a design added or moved there needs the same
        // change here. The order is not that of the suffix list in the next test: here _B comes
        // before _M_WM.
        const QStringList printed{layout, layout + "_WM", layout + "_M", layout + "_B", layout + "_M_WM", layout + "_B_WM"};
        for (int design = 0; design < designNames.size(); ++design) {
            const lab_report_print::Inputs in = lab_report_sample::inputs(testName, designNamed(designNames[design]));
            // Goes through prepare as a real print does, so the choice is checked on the finished
            // layout and not just on the name worked out by kindFor and nameOf.
            QCOMPARE(lab_report_print::prepare(in, s, resultRows()).layout->name(), printed[design]);
        }
    }

    // Every layout of every type size, with the method column and without
    // it, registered under its name and carrying each control a print sets,
    // found by the name the print uses in the section it addresses.
    void everyLayoutRegisteredWithTheControlsAPrintSets()
    {
        LayoutRegistry registry;
        lab_report_layouts::registerLayouts(registry);
        // Four kinds times six suffixes make 24 names. Both lists are sorted before comparing, so
        // the order of registration is free, but a missing or an extra layout fails.
        QStringList expected;
        for (const char *kind : {"RPTCU", "RPTBIO", "RPTUS", "RPTID"})
            for (const char *suffix : {"", "_WM", "_M", "_M_WM", "_B", "_B_WM"})
                expected << QString::fromLatin1(kind) + QString::fromLatin1(suffix);
        QStringList names = registry.names();
        names.sort();
        expected.sort();
        QCOMPARE(names, expected);
        // Spelled as a print addresses them, in mixed case. Other cases ask for the same controls
        // in another case, such as lblDgr here and lbldgr in sectionsAsDesigned, so the lookup by
        // name must ignore case.
        const QStringList header{"IMG3",   "LINE1",  "LINE2", "LINE3", "LBLHD1", "LBLHD2", "LBLHD3", "LBLHD4",
                                 "LBLHD5", "lblr",   "lblref", "lblrec", "lbldt", "lbltC", "lblto", "lbldr",
                                 "lbln",   "RPTAGE", "lblsp", "lblUHID", "lblinv", "lblREC"};
        const QStringList footer{"LINE4",   "lblpn",   "lblDgr",  "lblDg2",  "image1",      "LBL_FT1",
                                 "LBL_FT2", "LBL_FT3", "lbl_FT1", "lbl_FT3", "LBL_LAB_INCH"};
        for (const QString &name : names) {
            const auto layout = registry.create(name);
            QCOMPARE(layout->name(), name);
            // Sections are addressed by number here: 2 holds the letter-head and patient block, 5
            // the signature band. A control moved to another section would not be found by the
            // print, even if its name stayed the same.
            for (const QString &control : header)
                QVERIFY2(layout->control(2, control).control(), qPrintable(name + " " + control));
            for (const QString &control : footer)
                QVERIFY2(layout->control(5, control).control(), qPrintable(name + " " + control));
            // In a _WM layout the heading and the method box do not exist at all; they are not
            // merely invisible. Code that reaches for them must expect a null pointer from find.
            QCOMPARE(layout->section(SectionKind::PageHeader).find("Label12") != nullptr, !name.endsWith("_WM"));
            QCOMPARE(layout->section(SectionKind::Detail).find("Text4") != nullptr, !name.endsWith("_WM"));
        }
    }

    void methodColumnOnlyWithMethod_data()
    {
        QTest::addColumn<QString>("testName");
        QTest::addColumn<QString>("withMethod");
        // The withMethod column carries the type size, which is itself the name of a design with
        // the method column. Adding " without method" names its partner, so "medium" is compared
        // with "medium without method". Three sizes and four kinds give twelve rows.
        for (const char *size : {"standard", "medium", "big"})
            for (const char *name : {"CULTURE", "BIOCHEM", "URINE", "CBC"})
                QTest::addRow("%s %s", size, name) << name << size;
    }
    // Every type size drawn without the method column: no "Method" heading,
    // no method box, the description in the method's room.
    void methodColumnOnlyWithMethod()
    {
        QFETCH(QString, testName);
        QFETCH(QString, withMethod);
        const Settings s = reportSettings();
        const RenderedReport with = rendered(lab_report_sample::inputs(testName, designNamed(withMethod)), s);
        const RenderedReport without =
            rendered(lab_report_sample::inputs(testName, designNamed(withMethod + " without method")), s);
        QCOMPARE(textOf(with, "Label12"), QStringLiteral("Method"));
        QCOMPARE(textOf(with, "Text4"), QStringLiteral("CYANMETH"));
        QCOMPARE(textOf(without, "Label12"), Hidden);
        QCOMPARE(textOf(without, "Text4"), Hidden);
        // Everything but the method must survive its removal, so both reports go through the same
        // checks. Comparing the address with &with tells which of the two is in hand and therefore
        // whether the method texts are expected.
        for (const RenderedReport *report : {&with, &without}) {
            const QStringList texts = report->pages.front().texts();
            for (const char *shown : {"Test Description", "Results/ Unit", "Ref Range", "HAEMOGLOBIN", "14 g/dl",
                                      "13-17", "RBC"})
                QVERIFY2(texts.contains(QString::fromLatin1(shown)), shown);
            QCOMPARE(texts.contains("Method"), report == &with);
            QCOMPARE(texts.contains("CYANMETH"), report == &with);
            QCOMPARE(textOf(*report, "Label11"), Hidden); // the title never prints
            QVERIFY(!placed(*report, "IMG4"));
        }
        // Without the method the description has the method's room.
        QVERIFY(placed(without, "Text1")->rect.width() >= placed(with, "Text1")->rect.width());
        QCOMPARE(placed(without, "Text1")->font, placed(with, "Text1")->font);
    }

    void sectionsAsDesigned_data()
    {
        QTest::addColumn<QString>("testName");
        QTest::addColumn<int>("detailHeight");
        QTest::addColumn<int>("pathologistTop");
        QTest::addColumn<int>("signatureCaptionTop");
        QTest::addColumn<QString>("registration");
        // The numbers are the detail height, the top of the pathologist's name and the top of the
        // signature caption, in the layout's own units. They are fixed design values, so an
        // intended change to a design has to be repeated here.
        QTest::newRow("RPTCU") << "CULTURE" << 225 << 1067 << 1701 << Hidden;
        QTest::newRow("RPTBIO") << "BIOCHEM" << 225 << 1067 << 1751 << Hidden;
        QTest::newRow("RPTUS") << "URINE" << 240 << 1067 << 1751 << "U-9";
        QTest::newRow("RPTID") << "CBC" << 255 << 1634 << 2318 << Hidden;
    }
    void sectionsAsDesigned()
    {
        QFETCH(QString, testName);
        QFETCH(int, detailHeight);
        QFETCH(int, pathologistTop);
        QFETCH(int, signatureCaptionTop);
        QFETCH(QString, registration);
        // Leaving out the method column must not move anything vertically, so both variants are
        // held to the same numbers.
        for (MethodColumn method : {MethodColumn::Shown, MethodColumn::Left}) {
            const auto layout = lab_report_layouts::build(lab_report_layouts::kindFor(testName), {TypeSize::Standard, method});
            QCOMPARE(layout->section(SectionKind::Detail).height(), detailHeight);
            Section &footer = layout->section(SectionKind::ReportFooter);
            QCOMPARE(footer.find("lblpn")->rect.top(), pathologistTop);
            // The band hangs together by fixed distances from the pathologist's name. For CULTURE
            // the name is at 1067, the line under it at 1367 and LINE4 at 2067; for CBC they are
            // at 1634, 1934 and 2634.
            QCOMPARE(footer.find("lbldgr")->rect.top(), pathologistTop + 300);
            QCOMPARE(footer.find("lblDg2")->rect.top(), signatureCaptionTop);
            QCOMPARE(footer.find("lblDg2")->caption, QStringLiteral("Signature"));
            QCOMPARE(footer.find("LINE4")->rect.top(), pathologistTop + 1000);
            // Both pictures are invisible in the design, so a print must switch them on when the
            // settings ask for them. Left visible, they would take up a place on prints that want
            // no picture.
            QVERIFY(!footer.find("Image1")->visible);
            QVERIFY(!layout->section(SectionKind::PageHeader).find("IMG3")->visible);
        }
        const RenderedReport report = rendered(reportInputs(testName), reportSettings());
        // The registration number prints on the urine layout alone among the four, and its caption
        // goes with it, so no "Reg. No." is left standing without a number.
        QCOMPARE(textOf(report, "lblUHID"), registration);
        QCOMPARE(textOf(report, "Label14"), registration == Hidden ? Hidden : QStringLiteral("Reg. No."));
    }

    void patientBlock_data()
    {
        QTest::addColumn<QString>("testName");
        QTest::addColumn<int>("timeShown");
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("reporting");
        // Any switch value above zero shows the times, as 1 and 5 do, while 0 and -1 leave the
        // bare dates. Culture is the exception: its collection time follows the switch, but its
        // reporting date stands alone even when times are on.
        QTest::newRow("general with times") << "CBC" << 1 << "05/03/2024 10:15:00" << "06/03/2024 11:20:05";
        QTest::newRow("biochemistry with times") << "BIOCHEM" << 5 << "05/03/2024 10:15:00" << "06/03/2024 11:20:05";
        QTest::newRow("culture: reporting date alone") << "CULTURE" << 1 << "05/03/2024 10:15:00" << "06/03/2024";
        QTest::newRow("no times") << "URINE" << 0 << "05/03/2024" << "06/03/2024";
        QTest::newRow("negative: no times") << "CBC" << -1 << "05/03/2024" << "06/03/2024";
    }
    void patientBlock()
    {
        QFETCH(QString, testName);
        QFETCH(int, timeShown);
        QFETCH(QString, collection);
        QFETCH(QString, reporting);
        Settings s = reportSettings();
        s.D_TM_SHOW = qint16(timeShown);
        for (MethodColumn method : {MethodColumn::Shown, MethodColumn::Left}) {
            const RenderedReport report = rendered(reportInputs(testName, method), s);
            QCOMPARE(textOf(report, "lblref"), QStringLiteral("12/345"));
            QCOMPARE(textOf(report, "lblr"), QStringLiteral("Ref No.               :"));
            QCOMPARE(textOf(report, "lbln"), QStringLiteral("Mr. A. B."));
            QCOMPARE(textOf(report, "RPTAGE"), QStringLiteral("45 Yrs./M"));
            QCOMPARE(textOf(report, "lbldt"), collection);
            QCOMPARE(textOf(report, "lblrec"), reporting);
            QCOMPARE(textOf(report, "lblsp"), QStringLiteral("SERUM"));
            QCOMPARE(textOf(report, "lblinv"), QStringLiteral("CBC,LFT"));
        }
    }

    void blankBoxes()
    {
        lab_report_print::Inputs in = reportInputs("CBC");
        // Three blanks count as no reference, and the caption "Ref No." is blanked with it. Both
        // controls are still placed, so they read as empty text and not as Hidden.
        in.screen.reference = "   ";
        in.screen.title = "";
        in.screen.ageSex = "";
        in.screen.billTime = "";
        const RenderedReport report = rendered(in, reportSettings());
        QCOMPARE(textOf(report, "lblr"), QString());
        QCOMPARE(textOf(report, "lblref"), QString());
        // The blank that joins two boxes stays when one of them is empty: no title gives " A. B.",
        // no age unit gives "45 " and no bill time gives "05/03/2024 ". Trimming these texts would
        // fail here.
        QCOMPARE(textOf(report, "lbln"), QStringLiteral(" A. B."));
        QCOMPARE(textOf(report, "RPTAGE"), QStringLiteral("45 "));
        QCOMPARE(textOf(report, "lbldt"), QStringLiteral("05/03/2024 "));
    }

    void doctorLine_data()
    {
        QTest::addColumn<QString>("testName");
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QString>("nameColon");
        QTest::addColumn<QString>("caption");
        // The doctor's name decides the whole line: a name of blanks counts as none, and then
        // caption, name and colon are blanked together. Culture has no colon in LBLTC even with a
        // doctor named.
        QTest::newRow("general, doctor named") << "CBC" << " Dr. ROY" << ":" << "Referred by";
        QTest::newRow("urine, doctor named") << "URINE" << "Dr. ROY" << ":" << "Referred by";
        QTest::newRow("culture, doctor named") << "CULTURE" << " Dr. ROY" << "" << "Referred by";
        QTest::newRow("general, no doctor") << "CBC" << "  " << "" << "";
        QTest::newRow("biochemistry, no doctor") << "BIOCHEM" << "  " << "" << "";
        QTest::newRow("culture, no doctor") << "CULTURE" << "" << "" << "";
    }
    void doctorLine()
    {
        QFETCH(QString, testName);
        QFETCH(QString, doctor);
        QFETCH(QString, nameColon);
        QFETCH(QString, caption);
        for (const QString &design : designNames) {
            lab_report_print::Inputs in = lab_report_sample::inputs(testName, designNamed(design));
            in.screen.doctor = doctor;
            const RenderedReport report = rendered(in, reportSettings());
            QCOMPARE(textOf(report, "LBLTC"), nameColon);
            QCOMPARE(textOf(report, "lblto"), caption);
            // The name prints exactly as typed, so the leading blank in " Dr. ROY" is expected on
            // the page too.
            QCOMPARE(textOf(report, "lbldr"), caption.isEmpty() ? QString() : doctor);
            // This colon is not part of the blanking and prints with or without a doctor.
            QCOMPARE(textOf(report, "Label4"), QStringLiteral(":"));
        }
    }

    void letterHead_data()
    {
        QTest::addColumn<QString>("testName");
        QTest::addColumn<QString>("design");
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("placedAlignment");
        QTest::addColumn<bool>("nameBold");
        const int centre = int(Alignment::Centre), right = int(Alignment::Right);
        const QString without = "standard without method";
        // After the design come the paper and alignment settings. Paper above zero means printed
        // stationery and drops the five lines, while zero or less prints them. Alignment above
        // zero centres, as 1 and 5 do; zero or less, as 0 and -1, sets them to the right.
        QTest::newRow("plain paper centred") << "CBC" << "standard" << 0 << 1 << true << centre << true;
        QTest::newRow("plain paper right") << "CULTURE" << "standard" << 0 << 0 << true << right << true;
        QTest::newRow("negative alignment right") << "URINE" << without << -1 << -1 << true << right << true;
        QTest::newRow("alignment 5 centred") << "BIOCHEM" << without << 0 << 5 << true << centre << true;
        QTest::newRow("general without method: name regular") << "CBC" << without << 0 << 1 << true << centre << false;
        QTest::newRow("stationery") << "CBC" << "standard" << 1 << 1 << false << 0 << true;
        QTest::newRow("stationery 2") << "CULTURE" << without << 2 << 0 << false << 0 << true;
        for (const char *design : {"medium", "big", "medium without method", "big without method"}) {
            // The laboratory's name is regular on the general layout in these designs except
            // "medium"; the other three kinds print it bold throughout. QByteArray makes the
            // comparison go by text, since comparing two char pointers would compare addresses.
            const bool generalNameRegular = QByteArray(design) != "medium";
            for (const char *testName : {"CULTURE", "BIOCHEM", "URINE", "CBC"}) {
                const bool nameBold = !(generalNameRegular && QByteArray(testName) == "CBC");
                QTest::addRow("%s %s right", design, testName)
                    << testName << design << 0 << 0 << true << right << nameBold;
                QTest::addRow("%s %s centred", design, testName)
                    << testName << design << 0 << 1 << true << centre << nameBold;
                // With no letter-head placed there is nothing to measure, so the alignment and
                // bold values in these rows are fillers that the test does not read.
                QTest::addRow("%s %s stationery", design, testName)
                    << testName << design << 1 << 0 << false << 0 << true;
            }
        }
    }
    void letterHead()
    {
        QFETCH(QString, testName);
        QFETCH(QString, design);
        QFETCH(int, paper);
        QFETCH(int, alignment);
        QFETCH(bool, shown);
        QFETCH(int, placedAlignment);
        QFETCH(bool, nameBold);
        Settings s = reportSettings();
        s.D_RPT_TY = qint16(paper);
        s.D_HD_ALIN = qint16(alignment);
        const RenderedReport report = rendered(lab_report_sample::inputs(testName, designNamed(design)), s);
        const QStringList expected{"CITY LABORATORY", "12 PARK STREET", "KOLKATA 700016", "PHONE 033 2222 3333",
                                   "OPEN 7 AM TO 9 PM"};
        // On stationery each line must be absent, and the null pointer is skipped after that
        // check. On plain paper the five lines must appear in the order of the settings, all with
        // the same alignment.
        for (int n = 0; n < 5; ++n) {
            const PlacedItem *line = placed(report, QStringLiteral("LBLHD%1").arg(n + 1));
            QCOMPARE(line != nullptr, shown);
            if (!line)
                continue;
            QCOMPARE(line->text, expected[n]);
            QCOMPARE(int(line->alignment), placedAlignment);
        }
        if (shown)
            QCOMPARE(placed(report, "LBLHD1")->font.bold(), nameBold);
        QVERIFY(!report.pages.front().texts().contains("NEVER PRINTED"));
    }

    void logo_data()
    {
        QTest::addColumn<QString>("testName");
        QTest::addColumn<int>("logoSwitch");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("placedBySettings");
        // The two flags separate showing the logo from where it sits. With a file name the
        // settings place it; with none, culture shows it at its designed place and the general
        // layout hides it. A single blank counts as a name, so the frame is placed by the settings
        // although no picture loads.
        QTest::newRow("switch off") << "CULTURE" << 0 << "logo.png" << false << false;
        QTest::newRow("switch off, general") << "CBC" << -3 << "logo.png" << false << false;
        QTest::newRow("on with file") << "BIOCHEM" << 1 << "logo.png" << true << true;
        QTest::newRow("on with file, culture") << "CULTURE" << 2 << "logo.png" << true << true;
        QTest::newRow("on, no file name: culture keeps its design") << "CULTURE" << 1 << "" << true << false;
        QTest::newRow("on, no file name: general shows none") << "CBC" << 1 << "" << false << false;
        QTest::newRow("on, a blank name") << "URINE" << 1 << " " << true << true;
    }
    void logo()
    {
        QFETCH(QString, testName);
        QFETCH(int, logoSwitch);
        QFETCH(QString, fileName);
        QFETCH(bool, shown);
        QFETCH(bool, placedBySettings);
        QTemporaryDir folder;
        QVERIFY(savePicture(folder, "logo.png", QSize(20, 10)));
        Settings s = reportSettings();
        s.D_LOGO_PRINT = qint16(logoSwitch);
        s.D_LOGO_FL = fileName;
        // Four different numbers, so a swap of top and left or of width and height cannot pass
        // unnoticed. Note that QRect takes the left edge first: top 50 and left 60 become
        // QRect(60, 50, 1000, 500).
        s.D_LOGO_TOP = 50;
        s.D_LOGO_LEFT = 60;
        s.D_LOGO_WD = 1000;
        s.D_LOGO_HT = 500;
        for (MethodColumn method : {MethodColumn::Shown, MethodColumn::Left}) {
            lab_report_print::Inputs in = reportInputs(testName, method);
            in.pictureFolder = folder.path();
            const RenderedReport report = rendered(in, s);
            const PlacedItem *logo = placed(report, "IMG3");
            QCOMPARE(logo != nullptr, shown);
            if (!logo)
                continue;
            // Positions in the settings count from inside the page margins, while placed items
            // count from the page's edge, so the left and top margins are added to the expected
            // rectangle.
            const QPoint pageCorner(s.DlFM, s.DTPM);
            const QRect expected = placedBySettings ? QRect(60, 50, 1000, 500) : QRect(0, 0, 1140, 705);
            QCOMPARE(logo->rect, expected.translated(pageCorner));
            // The frame is placed whether or not a picture could be loaded, and just the existing
            // logo.png fills it. The empty and the blank name must both give a null picture.
            QCOMPARE(logo->picture.isNull(), fileName != "logo.png");
        }
    }

    void signatureBand_data()
    {
        QTest::addColumn<int>("pathologistLines");
        QTest::addColumn<int>("footerSwitch");
        QTest::addColumn<int>("signatureSwitch");
        QTest::addColumn<QStringList>("texts");
        // The texts follow the order of the control names read in the test: two pathologist lines,
        // the line for the person in charge, then three footer lines. The second footer line is a
        // single blank that does print, which is why it is " " and becomes Hidden only when the
        // footer is off.
        QTest::newRow("all on") << 1 << 1 << 1
                                << QStringList{"DR. A. MEHTA", "MD", "LAB IN CHARGE", "Results checked twice", " ",
                                               "Not for medico-legal use"};
        QTest::newRow("pathologist off") << 0 << 1 << 0
                                         << QStringList{Hidden, Hidden, "LAB IN CHARGE", "Results checked twice", " ",
                                                        "Not for medico-legal use"};
        QTest::newRow("footer off") << 1 << 0 << 0
                                    << QStringList{"DR. A. MEHTA", "MD", "LAB IN CHARGE", Hidden, Hidden, Hidden};
    }
    void signatureBand()
    {
        QFETCH(int, pathologistLines);
        QFETCH(int, footerSwitch);
        QFETCH(int, signatureSwitch);
        QFETCH(QStringList, texts);
        QTemporaryDir folder;
        QVERIFY(savePicture(folder, "sign.png", QSize(30, 10)));
        Settings s = reportSettings();
        s.D_PATH_DET = qint16(pathologistLines);
        s.D_FOOTER_PRINT = qint16(footerSwitch);
        s.D_DIGT_SIG = qint16(signatureSwitch);
        s.D_DIGIT_SIG_FL = "sign.png";
        s.D_DG_TOP = 100;
        s.D_DG_LEFT = 8000;
        s.D_DG_WD = 1500;
        s.D_DG_HT = 600;
        for (const char *testName : {"CULTURE", "BIOCHEM", "URINE", "CBC"}) {
            lab_report_print::Inputs in = reportInputs(testName);
            in.pictureFolder = folder.path();
            const RenderedReport report = rendered(in, s);
            QStringList got;
            for (const char *name : {"lblpn", "lblDgr", "LBL_LAB_INCH", "lbl_FT1", "LBL_FT2", "lbl_ft3"})
                got << textOf(report, name);
            QCOMPARE(got, texts);
            // The printed "Signature" caption and the pathologist's lines exclude each other:
            // switching the lines on hides the caption, and switching them off brings it back.
            QCOMPARE(textOf(report, "lblDg2"), pathologistLines >= 1 ? Hidden : QStringLiteral("Signature"));
            const PlacedItem *signature = placed(report, "image1");
            QCOMPARE(signature != nullptr, signatureSwitch >= 1);
            if (signature) {
                QCOMPARE(signature->rect.size(), QSize(1500, 600));
                QCOMPARE(signature->picture.size(), QSize(30, 10));
                // The left edge is exact, margin plus 8000. The top is checked only against the
                // first result line, because the band follows the results and its height on the
                // page depends on how many there are.
                QCOMPARE(signature->rect.left(), s.DlFM + 8000);
                QVERIFY(signature->rect.top() > placed(report, "Text1")->rect.top()); // after the last line
            }
        }
    }

    void ruleLines_data()
    {
        QTest::addColumn<QList<int>>("switches");
        QTest::newRow("all on") << QList<int>{1, 1, 1, 1};
        QTest::newRow("second off") << QList<int>{1, 0, 1, 1};
        // A negative switch counts as off, like zero; only values above zero draw a line.
        QTest::newRow("all off") << QList<int>{0, -1, 0, 0};
    }
    void ruleLines()
    {
        QFETCH(QList<int>, switches);
        Settings s = reportSettings();
        s.D_LN1_SHOW = qint16(switches[0]);
        s.D_LN2_SHOW = qint16(switches[1]);
        s.D_LN3_SHOW = qint16(switches[2]);
        s.D_LN4_SHOW = qint16(switches[3]);
        const RenderedReport report = rendered(reportInputs("CBC", MethodColumn::Left), s);
        // Each switch must govern its own line and no other, which the row with just the second
        // one off brings out. LINE1 to LINE3 belong to the page header and LINE4 to the report
        // footer.
        for (int n = 0; n < 4; ++n)
            QCOMPARE(placed(report, QStringLiteral("LINE%1").arg(n + 1)) != nullptr, switches[n] > 0);
    }

    // Whatever one print blanked or hid, the next prints from the design.
    void nothingBlankedStaysBlanked()
    {
        QTemporaryDir folder;
        QVERIFY(savePicture(folder, "logo.png", QSize(20, 10)));
        for (const char *testName : {"CULTURE", "CBC"}) {
            // The first print removes as much as it can: stationery drops the letter-head, the
            // pathologist's lines drop the signature caption, the footer is off, and reference and
            // doctor are empty. It also shows a logo, so that something switched on can be seen to
            // go off again.
            Settings first = reportSettings();
            first.D_RPT_TY = 1;
            first.D_PATH_DET = 1;
            first.D_FOOTER_PRINT = 0;
            first.D_LOGO_PRINT = 1;
            first.D_LOGO_FL = "logo.png";
            lab_report_print::Inputs blank = reportInputs(testName);
            blank.screen.reference = "";
            blank.screen.doctor = "";
            blank.pictureFolder = folder.path();
            const RenderedReport one = rendered(blank, first);
            QCOMPARE(textOf(one, "lblr"), QString());
            QCOMPARE(textOf(one, "LBLTC"), QString());
            QCOMPARE(textOf(one, "lblDg2"), Hidden);
            QVERIFY(placed(one, "IMG3"));

            // The second print reverses those settings but still names no doctor. Its blank LBLTC
            // therefore comes from its own input, and cannot tell whether the first print's blank
            // was carried over; the third print settles that.
            Settings second = reportSettings();
            second.D_PATH_DET = 0;
            second.D_LOGO_FL = "logo.png";
            lab_report_print::Inputs full = reportInputs(testName);
            full.screen.doctor = "";
            full.pictureFolder = folder.path();
            const RenderedReport two = rendered(full, second);
            QCOMPARE(textOf(two, "lblr"), QStringLiteral("Ref No.               :"));
            QCOMPARE(textOf(two, "LBLTC"), QString()); // blanked again: no doctor
            QCOMPARE(textOf(two, "lblDg2"), QStringLiteral("Signature"));
            QCOMPARE(textOf(two, "LBLHD1"), QStringLiteral("CITY LABORATORY"));
            QCOMPARE(textOf(two, "LBL_FT1"), QStringLiteral("Results checked twice"));
            QVERIFY(!placed(two, "IMG3"));

            const RenderedReport three = rendered(reportInputs(testName), reportSettings());
            // With a doctor named the colon must be back, except on culture, which does not print
            // it in any case.
            QCOMPARE(textOf(three, "LBLTC"), QString::fromLatin1(testName) == "CULTURE" ? QString() : ":");
        }
    }

    void missingPictureLeavesItsPlaceEmptyAndIsLoggedOnce()
    {
        QTemporaryDir folder;
        QVERIFY(savePicture(folder, "sign.png", QSize(30, 10)));
        Settings s = reportSettings();
        s.D_LOGO_PRINT = 1;
        s.D_LOGO_FL = "gone.jpg";
        s.D_LOGO_WD = 900;
        s.D_LOGO_HT = 400;
        s.D_DIGT_SIG = 1;
        s.D_DIGIT_SIG_FL = "sign.png";
        s.D_DG_WD = 1500;
        s.D_DG_HT = 600;
        // Has to exist before the first print, since the one message about the missing file is
        // expected from the first design in the loop.
        CapturedLog log;
        for (const QString &design : designNames) {
            lab_report_print::Inputs in = lab_report_sample::inputs("BIOCHEM", designNamed(design));
            in.pictureFolder = folder.path();
            const RenderedReport report = rendered(in, s);
            // A missing file leaves an empty frame and nothing else changes: the signature picture
            // still loads and the results still print. The logo item must be placed with a null
            // picture, not dropped.
            QVERIFY(placed(report, "IMG3"));
            QVERIFY(placed(report, "IMG3")->picture.isNull());
            QVERIFY(!placed(report, "Image1")->picture.isNull());
            QCOMPARE(textOf(report, "Text1"), QStringLiteral("HAEMOGLOBIN"));
        }
        // The same missing file is met once per design, yet one message is expected for the whole
        // loop. What has been reported must therefore be remembered beyond a single print.
        QCOMPARE(log.text().count("gone.jpg"), 1);
        QVERIFY(!log.text().contains("sign.png"));
    }

    // A report longer than a page: the letter-head and the patient block on
    // every page, the signature band once, after the last line.
    void aLongReportRepeatsItsHeaderOnEveryPage()
    {
        // Carries three columns only, so preparing and printing must cope with rows that lack the
        // others, such as the method or the out-of-range mark.
        ReportRows rows(QStringList{"S_CODE", "DESCRIPTION", "TEST_V"});
        for (int n = 1; n <= 70; ++n)
            rows.append({n, QStringLiteral("LINE %1").arg(n), QStringLiteral("%1.0").arg(n)});
        const lab_report_print::Prepared prepared =
            lab_report_print::prepare(reportInputs("CBC", MethodColumn::Left), reportSettings(), rows);
        // The 70 results plus three lines that prepare adds. A report already longer than a page
        // gets no blank filler lines on top of these.
        QCOMPARE(prepared.lineCount, 73); // no fill past a page
        const RenderedReport report = render(*prepared.layout);
        QVERIFY(report.pages.size() >= 2);
        int lines = 0;
        // The name of the patient and the letter-head must appear exactly once on each page, while
        // the band's line is expected on the last page alone: with two pages, none on the first
        // and one on the second.
        for (size_t page = 0; page < report.pages.size(); ++page) {
            const RenderedPage &p = report.pages[page];
            QCOMPARE(p.named("lbln").size(), size_t(1));
            QCOMPARE(p.named("lbln").front()->text, QStringLiteral("Mr. A. B."));
            QCOMPARE(p.named("LBLHD1").size(), size_t(1));
            QCOMPARE(p.named("LBL_LAB_INCH").size(), size_t(page + 1 == report.pages.size() ? 1 : 0));
            lines += int(p.named("Text1").size());
        }
        // Summed over the pages, so a line lost or printed twice at a page break shows up here.
        QCOMPARE(lines, 70 + 3);
        const PlacedItem *end = nullptr;
        // The end-of-report text stands in the result column, so it is searched for among the
        // Text2 items of the last page. The signature band has to start below it, even where the
        // break leaves few lines on that page.
        for (const PlacedItem *field : report.pages.back().named("Text2"))
            if (field->text == lab_report_rows::EndOfReport)
                end = field;
        QVERIFY(end);
        QVERIFY(report.pages.back().named("lblpn").front()->rect.top() > end->rect.top());
    }

    void noRowsGiveNoLayout()
    {
        // Empty rows give a null layout and not an empty page, so a caller must test the pointer
        // before rendering.
        const auto prepared = lab_report_print::prepare(reportInputs("CBC"), reportSettings(), ReportRows());
        QVERIFY(!prepared.layout);
    }

    // A result the report window marked out of range (D_BL_YN 1) prints
    // bold on every layout, and red when the print is in colour.
    void markedResultsStandOut()
    {
        // One marked and one unmarked row side by side show that the emphasis belongs to the row
        // and does not spill over to the next line printed by the same control.
        ReportRows rows = resultRows();
        rows.setValue(0, "D_BL_YN", 1);
        rows.setValue(1, "D_BL_YN", 0);
        for (const QString &design : designNames)
            for (const char *test : {"CULTURE", "BIOCHEM", "URINE", "CBC"})
                for (bool colour : {false, true}) {
                    lab_report_print::Inputs in = lab_report_sample::inputs(test, designNamed(design));
                    in.colour = colour;
                    const RenderedReport report = rendered(in, reportSettings(), rows);
                    // Items of one name come in the order of the rows, so index 0 is the marked
                    // result and index 1 the unmarked one.
                    const auto results = report.pages.front().named("Text2");
                    QCOMPARE(results[0]->text, QStringLiteral("14 g/dl"));
                    QVERIFY(results[0]->font.bold());
                    // Bold does not depend on colour, so a marked result still stands out on a
                    // black and white print. Colour only adds the red, and the unmarked result
                    // stays black either way.
                    QCOMPARE(results[0]->colour, colour ? QColor(192, 0, 0) : QColor(Qt::black));
                    QVERIFY(!results[1]->font.bold());
                    QCOMPARE(results[1]->colour, QColor(Qt::black));
                }
    }
};

// The class is declared with Q_OBJECT in a source file, so the generated .moc has to be included
// here, after the class it describes.
PATHLAB_TEST(LabReportLayoutTest)
#include "lab_report_layout_test.moc"
