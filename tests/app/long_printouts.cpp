#include "printouts.h"

#include "data/database.h"
#include "data/settings.h"
#include "output/layouts/layout_registry.h"
#include "reports/descriptive/blood_picture_layout.h"
#include "reports/descriptive/blood_picture_save.h"
#include "reports/descriptive/histopathology_layout.h"
#include "reports/descriptive/histopathology_save.h"
#include "reports/general/general_report_layout.h"
#include "reports/general/general_report_work_table.h"
#include "reports/output/lab_report_print.h"
#include "reports/saved/report_work_tables.h"

namespace printouts {

namespace {

const QString Name = QStringLiteral("SIDDHARTHA VENKATARAMANA O'BRIEN CHATTOPADHYAYA BANDYOPADHYAYA");
const QString Devanagari = QStringLiteral("\u0930\u093E\u092E\u0915\u0943\u0937\u094D\u0923 \u0936\u0930\u094D\u092E\u093E");
const QString Doctor = QStringLiteral("Dr. SUBRAMANIAM RAJAGOPALACHARI VENKATESWARAN (MD, DM NEPHROLOGY)");
const QString LongTestName = QStringLiteral("THYROID STIMULATING HORMONE (TSH) ULTRASENSITIVE");
const QString LongWord = QStringLiteral("PNEUMONOULTRAMICROSCOPICSILICOVOLCANOCONIOSIS").left(40);
const QString LongResult = QStringLiteral("NO ACID FAST BACILLI SEEN IN THE SMEAR EXAMINED");

// Findings of about `length` characters, each sentence naming `tag` so that
// a page of the text is known as a page of results.
QString findings(const QString &tag, int length)
{
    QString text;
    for (int n = 1; text.size() < length; ++n)
        text += QStringLiteral("%1: section %2 shows sheets of atypical cells with scanty cytoplasm and "
                               "hyperchromatic nuclei. ")
                    .arg(tag)
                    .arg(n);
    return text.trimmed();
}

// One row of the print work table by column name; the others Null.
QVariantList workRow(const QVariantHash &values)
{
    QVariantList row;
    for (const QString &column : report_work_tables::columns())
        row << values.value(column);
    return row;
}

// 25 tests of two lines each as the report window saves them, the longest
// of everything among them: a test name of 48 capitals, a result word of 40
// letters and a long descriptive result, methods that do not fit their
// column at the designed type, a long range.
void writeTwentyFiveTests(Database &db)
{
    const char *names[] = {"HAEMOGLOBIN", "TOTAL LEUCOCYTE COUNT", "S.G.P.T. (ALT)", "BLOOD SUGAR FASTING",
                           "S. CREATININE"};
    const char *methods[] = {"CALCULATED", "IMPEDANCE", "CYANMETHAEMOGLOBIN", "SPECTROPHOTOMETRY", "ENZYMATIC"};
    report_work_tables::ensure(db);
    db.run(QStringLiteral("DELETE FROM TEMP_DT_PRINT"));
    int serial = 0;
    for (int test = 1; test <= 25; ++test) {
        const QString tag = QStringLiteral("T%1").arg(test, 2, 10, QLatin1Char('0'));
        const QString name = test % 8 == 3 || test == 25 ? LongTestName : QString::fromLatin1(names[test % 5]);
        for (int line = 1; line <= 2; ++line) {
            QString result = QStringLiteral("%1.5 mg/dl").arg(10 + test);
            if (test % 6 == 5)
                result = line == 1 ? LongWord : LongResult;
            ++serial;
            db.run(QStringLiteral("INSERT INTO TEMP_DT_PRINT (%1) VALUES (%2)")
                       .arg(report_work_tables::columns().join(QStringLiteral(", ")),
                            QStringList(report_work_tables::columns().size(), QStringLiteral("?")).join(", ")),
                   workRow({{"DESCRIPTION", QStringLiteral("%1 %2 %3").arg(tag, name).arg(line)},
                            {"TEST_V", result},
                            {"S_CODE", serial},
                            {"SL", serial},
                            {"n_v", line == 1 ? QStringLiteral("Men: up to 45 U/L Women: up to 34 U/L")
                                              : QStringLiteral("70-110")},
                            {"DMETHOD", QString::fromLatin1(methods[(test + line) % 5])},
                            {"TS_CODE", QString::number(100 + test)},
                            {"D_BL_YN", test % 4 == 0 ? 1 : 0},
                            {"TEST_GROUP_SL", test}}));
        }
    }
}

// The laboratory report of the long patient block, `name` the patient's,
// with a comment of `commentLines` note lines.
std::unique_ptr<ReportLayout> laboratoryLayout(const LabRun &run, const char *test, const QString &name,
                                               const Settings &settings, const ReportRows &rows,
                                               int commentLines = 0)
{
    lab_report_print::Inputs in;
    in.design = *run.design;
    in.testName = QString::fromLatin1(test);
    const char *notes[] = {"the sample was received haemolysed", "values of potassium may read high",
                           "kindly correlate clinically", "a repeat sample after 12 hours of fasting is advised",
                           "for confirmation of these results"};
    for (int n = 1; n <= commentLines && n < int(in.notes.size()); ++n)
        in.notes[size_t(n)] = QStringLiteral("C%1: %2").arg(n).arg(QString::fromLatin1(notes[(n - 1) % 5]));
    in.screen = {"12", "345", "05/03/2024", "10:15:30", "06/03/2024", Doctor, "Mr.", name, "34", "Yrs/M",
                 "SERUM", "U-9", "CBC, LFT, KFT, LIPID PROFILE, THYROID PROFILE, HBA1C, URINE R/E"};
    in.signatures = {"DR. A. MEHTA", "MD (PATH)", "LAB IN CHARGE"};
    in.now = QTime(11, 20, 5);
    return lab_report_print::prepare(in, settings, rows).layout;
}

void laboratoryReports(std::vector<Printout> &out, Database &db, const Settings &settings)
{
    writeTwentyFiveTests(db);
    const ReportRows rows = lab_report_print::workTableRows(db);
    for (const LabRun &run : labRuns())
        for (const char *test : LabKinds) {
            // The general layout of the standard type prints a name in Devanagari.
            const bool indian = run.design == &lab_report_print::standardWithMethod && QLatin1String(test) == "CBC";
            const QString name = indian ? Devanagari : Name;
            std::unique_ptr<ReportLayout> layout = laboratoryLayout(run, test, name, settings, rows);
            // The PDF's text gives no letters back for the conjuncts of the
            // Devanagari name: that it is drawn, the engine tells (undrawable).
            out.push_back({QStringLiteral("%1 %2, 25 tests").arg(layout->name(), QString::fromLatin1(run.size)),
                           indian ? QString() : name, std::move(layout), QStringLiteral("^T\\d\\d$")});
        }
    // Rows without a test code, as many as once left the end line and the
    // signature alone on a sheet.
    for (const auto &[run, count] : {std::pair{labRuns()[0], 26}, std::pair{labRuns()[4], 22}})
        out.push_back(laboratoryReport(run, "CBC", count, false, settings));
    // Tests without a test code and a comment of five lines, as many as once
    // left the comment's heading alone at the foot of the first sheet.
    for (const char *test : {"CULTURE", "BIOCHEM", "URINE"})
        out.push_back(laboratoryReport(labRuns()[0], test, 21, false, settings, 5));
}

// The general report's boxes for the long patient, with the heading and
// the grid lines the test gives.
general_report::Screen generalScreen()
{
    general_report::Screen screen;
    screen.reportDate = "06/03/2024";
    screen.reference = "12";
    screen.title = "Mr.";
    screen.name = Name;
    screen.age = "34";
    screen.ageSex = "Yrs/M";
    screen.specimen = "FNAC";
    screen.receivingDate = "05/03/2024";
    screen.investigation = "FNAC OF THYROID SWELLING";
    screen.doctor = Doctor;
    screen.heading = "FINDINGS:";
    screen.testName = "FNAC";
    return screen;
}

general_report::GridLine gridLine(const QString &description, const QString &value = QString(),
                                  const QString &unit = QString(), const QString &normal = QString())
{
    general_report::GridLine l;
    l[1] = description;
    l[2] = value;
    l[3] = normal;
    l[5] = unit;
    l[6] = "1";
    return l;
}

// The general report of `screen` saved to its work table as PRINT saves it,
// read back and dressed for print.
std::unique_ptr<ReportLayout> savedGeneralReport(Database &db, general_report::Screen screen,
                                                 const Settings &settings)
{
    general_report::Letterhead letterhead;
    letterhead.signatures = {"DR. A. MEHTA", "MD (PATH)", " ", "LAB IN CHARGE"};
    letterhead.endOfReport = 1;
    general_report::SAVE(db, screen, letterhead);
    static LayoutRegistry registry = [] {
        LayoutRegistry r;
        general_report::registerLayouts(r);
        return r;
    }();
    std::unique_ptr<ReportLayout> layout = registry.create(general_report::LayoutName);
    layout->bind(general_report::printRows(general_report::readForPrint(db)));
    general_report::dress(*layout, screen, settings, {"DR. A. MEHTA", "MD (PATH)", "LAB IN CHARGE"}, QString());
    return layout;
}

// The general report of a long test name, a long value and a finding of
// 3,000 characters, saved to its work table and read back.
void generalReport(std::vector<Printout> &out, Database &db, const Settings &settings)
{
    general_report::Screen screen = generalScreen();
    const auto line = [](const QString &description, const QString &value, const QString &unit,
                         const QString &normal) { return gridLine(description, value, unit, normal); };
    screen.lines << line("L01 " + LongTestName, "4.5", "uIU/ml", "0.4-4.0")
                 << line("L02 VOLUME", "2.5", "ml", "2-5")
                 << line("L03 NATURE OF THE ASPIRATE", LongResult, "", "")
                 << line("L04 " + LongWord, "12.5", "g/dl", "13-17")
                 << line(findings("L05", 3000), "", "", "")
                 << line("L06 IMPRESSION", "BENIGN FOLLICULAR NODULE", "", "")
                 << line("END", "", "", "");
    out.push_back({QStringLiteral("RPTGN, long lines"), Name, savedGeneralReport(db, screen, settings),
                   QStringLiteral("^L\\d\\d:?$")});
}

std::unique_ptr<ReportLayout> histopathologyLayout(const ReportRows &rows)
{
    std::unique_ptr<ReportLayout> layout = histopathology_layout::create();
    layout->bind(rows);
    histopathology_layout::dress(*layout, {"12", Doctor, "Mr. " + Name, "34 Yrs/M", "TISSUE", "HISTOPATHOLOGY",
                                           "HISTOPATHOLOGY REPORT", QDate(2024, 3, 6)});
    return layout;
}

// The histopathology report `report`, saved as the window saves it as a
// new report of its own, read back one printed row per paragraph and
// dressed for print.
std::unique_ptr<ReportLayout> savedHistopathology(Database &db, const histopathology_save::Report &report)
{
    static qint64 reference = 0;
    // No bill: the report of its reference and day.
    const histopathology_save::Owner owner{++reference, QDate(2024, 3, 6)};
    const held_reports::Outcome saved =
        histopathology_save::save(db, {std::nullopt, owner, {}}, report, {"ADMIN", "A", QTime(11, 0)});
    if (!saved.stored)
        qFatal("the histopathology report %lld was not saved", owner.reference);
    return histopathologyLayout(histopathology_save::storedRows(db, saved.held.number));
}

histopathology_save::Report histopathologyOf(const QString &heading, const QString &text)
{
    histopathology_save::Report report;
    report.reference = "12";
    report.date = "06/03/2024";
    report.name = Name;
    report.testName = "HISTOPATH";
    report.blocks[0] = {heading, text};
    return report;
}

std::unique_ptr<ReportLayout> bloodPictureLayout(const ReportRows &rows)
{
    std::unique_ptr<ReportLayout> bloodPicture = blood_picture_layout::create();
    bloodPicture->bind(rows);
    blood_picture_layout::Page picture;
    picture.firstSignature = {"DR. A. MEHTA", "MD (PATH)", "CONSULTANT PATHOLOGIST", "REG. NO. 1234"};
    picture.secondSignature = {"DR. S. ROY", "MD (PATH)", "PATHOLOGIST", "REG. NO. 5678"};
    picture.reference = "12";
    picture.received = "05/03/2024";
    picture.doctor = Doctor;
    picture.name = "Mr. " + Name;
    picture.specimen = "BLOOD";
    picture.investigation = "PERIPHERAL SMEAR";
    picture.printed = QDate(2024, 3, 6);
    blood_picture_layout::dress(*bloodPicture, picture);
    return bloodPicture;
}

// A histopathology report of 3,000 characters of findings, saved and read
// back, and the same findings handed to the page as one text; a blood
// picture of one text of 6,000 characters.
void descriptiveReports(std::vector<Printout> &out, Database &db)
{
    const QString text = findings(QStringLiteral("H01"), 3000);
    ReportRows whole(QStringList{"TEST_V"});
    whole.append({QStringLiteral("MICROSCOPY :")});
    whole.append({text});
    out.push_back({QStringLiteral("%1 3,000 characters as saved").arg(histopathology_layout::Name), Name,
                   savedHistopathology(db, histopathologyOf(QStringLiteral("MICROSCOPY :"), text)),
                   QStringLiteral("^H01:?$")});
    out.push_back({QStringLiteral("%1 3,000 characters one text").arg(histopathology_layout::Name), Name,
                   histopathologyLayout(whole), QStringLiteral("^H01:?$")});

    // The blood picture's line is wide: findings of twice the length fill
    // more than its page. A finding of 4,000 characters after four short
    // rows goes on from the first sheet rather than leave it blank.
    ReportRows picturePage(QStringList{"TEST_V"});
    picturePage.append({findings(QStringLiteral("H01"), 6000)});
    ReportRows shortRowsFirst(QStringList{"TEST_V"});
    for (const char *row : {"H01: RBC : Normocytic normochromic.", "H01: WBC : Within normal limits.",
                            "H01: PLATELETS : Adequate.", "H01: PARASITES : Not seen."})
        shortRowsFirst.append({QString::fromLatin1(row)});
    shortRowsFirst.append({findings(QStringLiteral("H01"), 4000)});
    const std::pair<const char *, ReportRows> pictures[] = {{"6,000 characters", picturePage},
                                                            {"four rows and 4,000 characters", shortRowsFirst}};
    for (const auto &[what, rows] : pictures)
        out.push_back({QStringLiteral("%1 %2").arg(blood_picture_layout::Name, QString::fromLatin1(what)), Name,
                       bloodPictureLayout(rows), QStringLiteral("^H01:?$")});
}

// The sections of a finding as a pathologist writes them: each a heading
// and its paragraph, the paragraphs of lengths that add up to about
// `length` characters, each sentence naming "F01".
const char *const SectionHeadings[] = {"GROSS EXAMINATION:-",    "MICROSCOPIC EXAMINATION:-",
                                       "MARGINS AND ORIENTATION:-", "LYMPH NODES:-",
                                       "TUMOUR SIZE AND EXTENT:-", "PERINEURAL INVASION :",
                                       "IMPRESSION:-",           "COMMENT :"};

// A word of the findings' sentences.
const QString FindingsWord = QStringLiteral(
    "^(F01:?|section|\\d+|shows|sheets|of|atypical|cells|with|scanty|cytoplasm|and|hyperchromatic|nuclei\\.?)$");

QList<std::pair<QString, QString>> sections(int length)
{
    // The paragraphs take 4/60 to 11/60 of the length.
    QList<std::pair<QString, QString>> all;
    int share = 4;
    for (const char *heading : SectionHeadings)
        all.append({QString::fromLatin1(heading), findings(QStringLiteral("F01"), length * share++ / 60)});
    return all;
}

} // namespace

Printout findingsReport(Database &db, Findings kind, int length, int blankLines, const Settings &settings)
{
    const QList<std::pair<QString, QString>> parts = sections(length);
    const QString blanks(blankLines, QLatin1Char('\n'));
    std::unique_ptr<ReportLayout> layout;
    QString what;
    switch (kind) {
    case Findings::Histopathology: {
        // Typed in the findings box: each heading on a line, the blank
        // lines, its paragraph, a blank line before the next heading.
        QStringList typed;
        for (const auto &[heading, paragraph] : parts)
            typed << heading + QLatin1Char('\n') + blanks + paragraph;
        layout = savedHistopathology(db, histopathologyOf(QStringLiteral("FINDINGS :"), typed.join(QStringLiteral("\n\n"))));
        what = histopathology_layout::Name;
        break;
    }
    case Findings::General: {
        // A grid line for each heading, each blank line and each paragraph.
        general_report::Screen screen = generalScreen();
        for (const auto &[heading, paragraph] : parts) {
            screen.lines << gridLine(heading);
            for (int n = 0; n < blankLines; ++n)
                screen.lines << gridLine(QString());
            screen.lines << gridLine(paragraph) << gridLine(QString());
        }
        screen.lines << gridLine(QStringLiteral("END"));
        layout = savedGeneralReport(db, screen, settings);
        what = general_report::LayoutName;
        break;
    }
    case Findings::BloodPicture: {
        // A heading line, then a line whose value is the paragraph; the
        // save writes no blank line.
        QList<blood_picture_save::Line> lines;
        for (const auto &[heading, paragraph] : parts)
            lines << blood_picture_save::Line{heading, QString(), QString(), QString(), QStringLiteral("Y")}
                  << blood_picture_save::Line{QStringLiteral("F01"), paragraph, QString(), QString(), QStringLiteral("N")};
        blood_picture_save::write(db, QStringLiteral("BLOOD"), blood_picture_save::rows(lines));
        layout = bloodPictureLayout(blood_picture_save::printRows(db));
        what = blood_picture_layout::Name;
        break;
    }
    }
    return {QStringLiteral("%1 findings of %2 characters, %3 blank lines after a heading")
                .arg(what)
                .arg(length)
                .arg(blankLines),
            Name, std::move(layout), FindingsWord};
}

Printout ruledFindings(Database &db, int length, bool ruled)
{
    const QString rule(130, QLatin1Char('-'));
    const QString signature = QStringLiteral("Reported by: ") + QString(90, QLatin1Char('_'));
    const auto words = [](qsizetype size) { return findings(QStringLiteral("F01"), int(size)).left(size).trimmed(); };
    const qsizetype paragraph = (length - rule.size() - signature.size()) / 2;
    const QString text = QStringList{words(paragraph), ruled ? rule : words(rule.size()), words(paragraph),
                                     ruled ? signature : words(signature.size())}
                             .join(QLatin1Char('\n'));
    return {QStringLiteral("%1 findings of %2 characters, %3")
                .arg(histopathology_layout::Name)
                .arg(text.size())
                .arg(ruled ? QStringLiteral("a rule and a signature line") : QStringLiteral("words only")),
            Name, savedHistopathology(db, histopathologyOf(QStringLiteral("FINDINGS :"), text)), FindingsWord};
}

ReportRows sweptTests(int count, bool coded)
{
    const char *names[] = {"HAEMOGLOBIN", "TOTAL LEUCOCYTE COUNT", "S.G.P.T. (ALT)", "BLOOD SUGAR FASTING",
                           "S. CREATININE", "THYROID STIMULATING HORMONE (TSH) ULTRASENSITIVE", "HBsAg",
                           "PROSTATE SPECIFIC ANTIGEN", "BLOOD GLUCOSE (FASTING)"};
    const char *methods[] = {"PHOTOMETRY", "IMPEDANCE",  "ENZYMATIC",         "CALCULATED",
                             "ELECTRODE",  "MICROSCOPY", "IMMUNOTURBIDIMETRY", "GLUCOSE OXIDASE-PEROXIDASE",
                             "IMMUNOCHROMATOGRAPHY", "CHEMILUMINESCENCE", "FLOWCYTOMETRIC",
                             "HIGH-PERFORMANCE LIQUID CHROMATOGRAPHY", "DERIVED/CALCULATED",
                             "ORTHO-CRESOLPHTHALEIN COMPLEXONE", "IMMUNOASSAY",
                             "CATION-EXCHANGE CHROMATOGRAPHY (HbA2)", "CO-OXIMETRY (MULTIWAVELENGTH)",
                             "p-NITROPHENYLPHOSPHATE (AMP BUFFER)", "GLUCOSE-6-PHOSPHATE DEHYDROGENASE"};
    ReportRows rows(report_work_tables::columns());
    for (int test = 1; test <= count; ++test)
        rows.append(workRow({{"DESCRIPTION", QStringLiteral("T%1 %2").arg(test, 2, 10, QLatin1Char('0'))
                                                 .arg(QString::fromLatin1(names[test % 9]))},
                             {"TEST_V", test % 5 == 3 ? QStringLiteral("NON-REACTIVE") : QStringLiteral("%1.5 mg/dl").arg(test)},
                             {"S_CODE", test},
                             {"SL", test},
                             {"n_v", test % 2 ? QStringLiteral("70-110")
                                              : QStringLiteral("Men: up to 45 U/L Women: up to 34 U/L")},
                             {"DMETHOD", QString::fromLatin1(methods[test % std::size(methods)])},
                             {"TS_CODE", coded ? QVariant(100 + test) : QVariant()},
                             {"D_BL_YN", 0},
                             {"TEST_GROUP_SL", test}}));
    return rows;
}

Printout laboratoryReport(const LabRun &run, const char *test, int count, bool coded, const Settings &settings,
                          int commentLines)
{
    std::unique_ptr<ReportLayout> layout =
        laboratoryLayout(run, test, Name, settings, sweptTests(count, coded), commentLines);
    QString name = QStringLiteral("%1 %2, %3 tests %4")
                       .arg(layout->name(), QString::fromLatin1(run.size))
                       .arg(count)
                       .arg(coded ? "with test codes" : "without a test code");
    if (commentLines > 0)
        name += QStringLiteral(", a comment of %1 lines").arg(commentLines);
    // A sheet that holds lines of the comment holds results too.
    return {name, Name, std::move(layout), QStringLiteral("^(T\\d\\d|C\\d+:)$")};
}

std::vector<Printout> longReports(Database &db, const Settings &settings)
{
    std::vector<Printout> out;
    laboratoryReports(out, db, settings);
    generalReport(out, db, settings);
    descriptiveReports(out, db);
    // Findings of 5,000 characters under headings, typed the ordinary way.
    out.push_back(findingsReport(db, Findings::Histopathology, 5000, 1, settings));
    out.push_back(findingsReport(db, Findings::General, 5000, 1, settings));
    out.push_back(findingsReport(db, Findings::BloodPicture, 5000, 0, settings));
    return out;
}

} // namespace printouts
