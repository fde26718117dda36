/*
 * Builds the general report's page from fixed positions, reshapes the work table's rows for
 * printing and fills the page's named labels for one print. The registry is given builder
 * functions, and each runs build, which fills the page header, detail and report footer. A print
 * then binds the rows from printRows and calls dress, which reaches the controls by section number
 * and name. Names in the builders, in the dressing and in the row columns therefore have to stay
 * in step.
 */
#include "reports/general/general_report_layout.h"

#include "data/settings.h"
#include "output/layouts/layout_registry.h"
#include "reports/output/lab_report_layouts.h"

namespace general_report {

namespace {

// Section numbers that layout.control takes with a control's name; they stand for the same
// sections that build reaches through SectionKind.
constexpr int PageHeader = 2;
constexpr int ReportFooter = 5;
constexpr int ReportWidth = 11802;

QFont timesRoman(double points, bool bold = false)
{
    return layoutFont(QStringLiteral("Times New Roman"), points, bold);
}

QFont bookmanLight()
{
    QFont font = layoutFont(QStringLiteral("Bookman Old Style"), 9);
    font.setWeight(QFont::Light);
    return font;
}

// Hands back the control it was given, so that a call can go on setting it, as LBLHD1 does with
// canGrow.
Control &centred(Control &control)
{
    control.alignment = Alignment::Centre;
    return control;
}

// The control stays in the layout and is only marked invisible, so it can still be looked up by
// name and shown.
Control &hidden(Control &control)
{
    control.visible = false;
    return control;
}

// The page header: the letter-head lines at the top, the title, the patient
// block and the column headings between two rules.
void addPageHeader(Section &header)
{
    header.setHeight(5100);
    // Has to come before the loop below, which uses what find returns at once: lblref, lbldt and
    // lblrec are not added in this function itself.
    lab_report_layouts::addPatientBlock(header);
    for (const char *value : {"lblref", "lbldt", "lblrec"})
        header.find(QString::fromLatin1(value))->font = layoutFont(QStringLiteral("Calibri"), 11.25);
    header.addLabel(QStringLiteral("Label6"), QRect(1935, 3834, 285, 285), QStringLiteral(":"), timesRoman(11.25));
    // The column headings run from 4454 to 4784, between the rules at 4267 and 4917; moving a rule
    // or a heading means checking all three.
    header.addLabel(QStringLiteral("Label3"), QRect(6100, 4454, 2400, 330), QStringLiteral("Results/ Unit"), timesRoman(12));
    header.addLabel(QStringLiteral("Label12"), QRect(4164, 4454, 990, 330), QStringLiteral("Method"), timesRoman(12));
    hidden(header.addLabel(QStringLiteral("Label14"), QRect(4900, 3434, 690, 270), QStringLiteral("UHID"), timesRoman(11.25)));
    hidden(header.addLabel(QStringLiteral("LBLUHID"), QRect(5700, 3434, 1800, 285), QString(), timesRoman(11.25)));
    centred(header.addLabel(QStringLiteral("Label11"), QRect(0, 2250, 11205, 300),
                            QStringLiteral("LABORATORY INVESTIGATION REPORT"), timesRoman(11.25)));
    // The texts given here to LBLHD1 to LBLHD4 do not outlast the dressing: letterHead replaces
    // each one or hides its label.
    centred(header.addLabel(QStringLiteral("LBLHD3"), QRect(0, 1200, 11200, 300), QStringLiteral("ADDRESS"), timesRoman(11.25)));
    centred(header.addLabel(QStringLiteral("LBLHD1"), QRect(0, 200, 11205, 600), QStringLiteral("LABORATORY"),
                            timesRoman(18, true)))
        .canGrow = true;
    centred(header.addLabel(QStringLiteral("LBLHD2"), QRect(0, 700, 11200, 500), QStringLiteral("(PATHOLOGY)"),
                            timesRoman(14.25, true)));
    centred(header.addLabel(QStringLiteral("LBLHD4"), QRect(0, 1500, 11200, 300), QStringLiteral("PHONE"), timesRoman(11.25)));
    centred(header.addLabel(QStringLiteral("Label20"), QRect(0, 1800, 11200, 300), QString(), timesRoman(11.25)));
    hidden(header.addPicture(QStringLiteral("IMG3"), QRect(0, 0, 1140, 705)));
    hidden(header.addPicture(QStringLiteral("Image2"), QRect(9639, 0, 1140, 705)));
    header.addLine(QStringLiteral("LINE1"), 210, 2700, 11025);
    header.addLine(QStringLiteral("LINE2"), 210, 4267, 11025);
    header.addLine(QStringLiteral("LINE3"), 210, 4917, 11025);
}

// One line per row, each text under its heading: the description under
// "Test Description", the value under "Results/ Unit" and the normal value
// under "Ref Range". A description runs across the line where the row has
// no value; the engine keeps it clear of the value where it has one.
void addDetail(Section &detail)
{
    detail.setHeight(225);
    const QFont calibri = layoutFont(QStringLiteral("Calibri"), 9.75);
    auto field = [&](const char *name, int left, int width, const char *column) {
        detail.addField(QString::fromLatin1(name), QRect(left, 0, width, 225), QString::fromLatin1(column), calibri)
            .canGrow = true;
    };
    field("Text1", 270, 10152, "TEST_NAME");
    // Starts at 6100 like its heading Label3, so the two move together. Its width reaches 11200
    // and so passes the start of Text3 at 8700.
    field("Text2", 6100, 5100, "TEST_V");
    field("Text3", 8700, 2500, "n_v");
}

// The signature band at the right, the in-charge line at the left, the
// footer statements across the foot.
void addReportFooter(Section &footer)
{
    // The right-hand controls are not added in the order they stand in: from the top they are
    // Image1 at 450, lblpn at 1067, lbldgr at 1367 and LBLDG2 at 1751, with LINE4 below at 2067.
    footer.setHeight(3015);
    centred(footer.addLabel(QStringLiteral("lbldgr"), QRect(8133, 1367, 2000, 330), QStringLiteral("MBBS, DCP"), bookmanLight()));
    footer.addLabel(QStringLiteral("LBLDG2"), QRect(8133, 1751, 2000, 285), QString(), layoutFont(QStringLiteral("Arial"), 9))
        .alignment = Alignment::Right;
    footer.addLine(QStringLiteral("LINE4"), 210, 2067, 10452);
    hidden(footer.addPicture(QStringLiteral("Image1"), QRect(8133, 450, 2010, 705)));
    centred(footer.addLabel(QStringLiteral("lblpn"), QRect(8133, 1067, 2000, 330), QStringLiteral("PATHOLOGIST"), bookmanLight()));
    footer.addLabel(QStringLiteral("LBL_LAB_INCH"), QRect(495, 1367, 4044, 285), QString(), layoutFont(QStringLiteral("Arial"), 9));
    hidden(footer.addLabel(QStringLiteral("LBL_FT1"), QRect(270, 2134, 10902, 300), QStringLiteral("1. STATEMENT")));
    hidden(footer.addLabel(QStringLiteral("LBL_FT2"), QRect(270, 2367, 10902, 250), QStringLiteral("2. STATEMENT")));
    hidden(footer.addLabel(QStringLiteral("LBL_FT3"), QRect(270, 2633, 10902, 250), QStringLiteral("3. STATEMENT")));
}

std::unique_ptr<ReportLayout> build(const QString &name, bool framed)
{
    auto layout = std::make_unique<ReportLayout>(name);
    layout->setDefaultFont(layoutFont(QStringLiteral("Arial"), 8.25));
    // The report's lines carry their line type; the heading and end rows none.
    layout->setGroupColumn(QStringLiteral("S_TYPE"));
    Section &header = layout->section(SectionKind::PageHeader);
    // Comes before the frame, which takes its height from the header: addPageHeader sets 5100, so
    // the box is 11802 by 5100 and encloses the header alone.
    addPageHeader(header);
    if (framed)
        header.addBox(QStringLiteral("FRAME"), QRect(0, 0, ReportWidth, header.height()));
    addDetail(layout->section(SectionKind::Detail));
    addReportFooter(layout->section(SectionKind::ReportFooter));
    return layout;
}

void caption(ReportLayout &layout, const char *name, const QString &text)
{
    layout.control(PageHeader, QString::fromLatin1(name)).setCaption(text);
}

void letterHead(ReportLayout &layout, const Settings &s)
{
    const QString texts[] = {s.D_COMP_NAME, s.D_COMP_AD1, s.D_COMP_AD2, s.D_COMP_AD3};
    for (int n = 0; n < 4; ++n) {
        ControlRef line = layout.control(PageHeader, QStringLiteral("LBLHD%1").arg(n + 1));
        if (s.D_RPT_TY >= 1) {
            // From paper type 1 on the label is hidden and its text left alone, so no setting is
            // copied into it.
            line.setVisible(false);
            continue;
        }
        line.setCaption(texts[n]);
        line.setVisible(true);
        if (s.D_HD_ALIN >= 1)
            line.setAlignment(int(Alignment::Centre));
    }
    // Stands outside the loop because the rule below the letter-head shows for either paper type.
    layout.control(PageHeader, QStringLiteral("LINE1")).setVisible(true);
}

void patientBlock(ReportLayout &layout, const Screen &screen)
{
    // A reference of blanks alone empties the label as well as the value, so that no "Ref No."
    // prints with nothing beside it; the doctor below is treated likewise.
    if (screen.reference.trimmed().isEmpty()) {
        caption(layout, "lblr", QString());
        caption(layout, "lblref", QString());
    } else {
        caption(layout, "lblr", QStringLiteral("Ref No."));
        caption(layout, "lblref", screen.reference);
    }
    caption(layout, "lbldt", screen.receivingDate);
    caption(layout, "lblrec", screen.reportDate);
    caption(layout, "LBLTC", QString());
    const bool doctor = !screen.doctor.trimmed().isEmpty();
    caption(layout, "lblto", doctor ? QStringLiteral("Referred by") : QString());
    caption(layout, "lbldr", doctor ? screen.doctor : QString());
    // Titles such as "Mr. " bring their own blank, so the title is trimmed and one blank put back:
    // "Mr. " and "Rao" give "Mr. Rao". An empty title leaves a blank before the name.
    caption(layout, "lbln", screen.title.trimmed() + QLatin1Char(' ') + screen.name);
    caption(layout, "RPTAGE", screen.age + QLatin1Char(' ') + screen.ageSex.trimmed());
    caption(layout, "lblsp", screen.specimen);
    caption(layout, "lblinv", screen.investigation);
}

} // namespace

// Both values are only compared with 1, so any pair leads to one of four names: 0 and 1 give
// "REPORT15_G_BG", 3 and 0 give "REPORT6_G".
QString namedReportName(qint16 reportType, qint16 background)
{
    const QString name = reportType < 1 ? QStringLiteral("REPORT15_G") : QStringLiteral("REPORT6_G");
    return background >= 1 ? name + QStringLiteral("_BG") : name;
}

void registerLayouts(LayoutRegistry &registry)
{
    registry.add(LayoutName, [] {
        auto layout = build(LayoutName, false);
        layout->setTitle(QStringLiteral("DataReport2"));
        return layout;
    });
    for (qint16 reportType : {0, 1})
        for (qint16 background : {0, 1}) {
            const QString name = namedReportName(reportType, background);
            // Captures by value, since the builder may run after the loop's variables are gone.
            registry.add(name, [name, background] { return build(name, background >= 1); });
        }
}

ReportRows printRows(ReportRows workRows)
{
    const QString lineNumber = QStringLiteral("S_CODE");
    // A line's row (not the heading's or the end's) that goes on the line of
    // the row before it.
    auto goesOn = [&](int row) {
        auto lineRow = [&](int r) { return workRows.value(r, QStringLiteral("D_HEAD")).toInt() == 0; };
        const QVariant number = workRows.value(row, lineNumber);
        // Compares neighbours in the work table, so the rows of one line must follow each other; a
        // third part joins through the second. Rows without a number never join, nor does a
        // heading or end row that shares its neighbour's number.
        return row > 0 && !number.isNull() && number == workRows.value(row - 1, lineNumber) && lineRow(row)
               && lineRow(row - 1);
    };
    ReportRows rows(workRows.columns());
    for (int row = 0; row < workRows.count(); ++row) {
        if (goesOn(row)) {
            // Row 0 never goes on, so a row to add to exists by now. Only the two text columns
            // grow; the others keep the values of the line's first row. Rows numbered 3, 3, 4 come
            // out as two.
            const int last = rows.count() - 1;
            for (const QString &column : {QStringLiteral("TEST_NAME"), QStringLiteral("TEST_V")})
                rows.setValue(last, column,
                              rows.value(last, column).toString() + workRows.value(row, column).toString());
            continue;
        }
        QVariantList values;
        for (const QString &column : workRows.columns())
            values << workRows.value(row, column);
        rows.append(values);
    }
    // Added even when there are no work rows, so the result is never empty; a caller has to test
    // for an empty table beforehand, as prepared does.
    rows.appendNamed({});
    return rows;
}

void dress(ReportLayout &layout, const Screen &screen, const Settings &settings,
           const lab_report_dressing::Signatures &signatures, const QString &pictureFolder)
{
    layout.setTopMargin(settings.DTPM);
    layout.setLeftMargin(settings.DlFM);
    layout.setRightMargin(settings.DrTM);
    layout.setBottomMargin(settings.DftM);
    letterHead(layout, settings);
    lab_report_dressing::dressLogo(layout, true, settings, pictureFolder);
    patientBlock(layout, screen);
    lab_report_dressing::dressSignatureBand(layout, signatures, settings, pictureFolder);
    // Set after the signature band is dressed, so the rule stays hidden whatever that step does to
    // the footer.
    layout.control(ReportFooter, QStringLiteral("LINE4")).setVisible(false);
}

} // namespace general_report
