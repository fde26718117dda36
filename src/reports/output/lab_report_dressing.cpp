/*
 * Puts the texts, pictures and visibility of one print into a report layout that is already built.
 * The page header and the signature band are handled by separate steps, and the logo and the band
 * can also be dressed alone by other reports. Controls are found by section number and name, so
 * the names used here must exist in the layout's design. The settings' switches are numbers
 * compared with 0 or 1, read afresh on each call, and nothing is kept between calls.
 */
#include "reports/output/lab_report_dressing.h"

#include "common/blanks.h"
#include "data/settings.h"
#include "output/layouts/report_layout.h"

namespace lab_report_dressing {

namespace {

constexpr int PageHeader = 2;
constexpr int ReportFooter = 5;

// The settings' file name joined to the picture folder as it stands.
QString picturePath(const QString &folder, const QString &fileName)
{
    return folder + QLatin1Char('/') + fileName;
}

// The settings override the place and size the design gave the picture; the numbers are handed
// over unconverted.
void placePicture(ControlRef picture, qint16 top, qint16 left, qint16 width, qint16 height, const QString &path)
{
    picture.setVisible(true);
    picture.setTop(top);
    picture.setLeft(left);
    picture.setWidth(width);
    picture.setHeight(height);
    picture.setPicture(path);
}

void ruleLines(ReportLayout &layout, const Settings &s)
{
    layout.control(PageHeader, QStringLiteral("LINE1")).setVisible(s.D_LN1_SHOW > 0);
    layout.control(PageHeader, QStringLiteral("LINE2")).setVisible(s.D_LN2_SHOW > 0);
    layout.control(PageHeader, QStringLiteral("LINE3")).setVisible(s.D_LN3_SHOW > 0);
    layout.control(ReportFooter, QStringLiteral("LINE4")).setVisible(s.D_LN4_SHOW > 0);
}

// Hidden on printed stationery; else the name and four address lines,
// centred or right-aligned.
void letterHead(ReportLayout &layout, const Quirks &quirks, const Settings &s)
{
    const QString texts[] = {s.D_COMP_NAME, s.D_COMP_AD1, s.D_COMP_AD2, s.D_COMP_AD3, s.D_COMP_AD4};
    for (int n = 0; n < 5; ++n) {
        ControlRef line = layout.control(PageHeader, QStringLiteral("LBLHD%1").arg(n + 1));
        // A hidden line keeps its design caption, which does no harm as it does not print. On
        // plain paper the caption is always replaced, even by an empty text.
        if (s.D_RPT_TY > 0) {
            line.setVisible(false);
            continue;
        }
        line.setCaption(texts[n]);
        line.setVisible(true);
        line.setAlignment(s.D_HD_ALIN > 0 ? 2 : 1);
        if (n == 0 && quirks.letterHeadNameRegular)
            line.setBold(false);
    }
}

void patientLabels(ReportLayout &layout, const Quirks &quirks, const Screen &screen, const Settings &s,
                   const QTime &now)
{
    auto caption = [&](const char *name, const QString &text) {
        layout.control(PageHeader, QString::fromLatin1(name)).setCaption(text);
    };
    // Without a reference the heading is emptied along with the value, so no lone "Ref No."
    // prints. Otherwise reference "120 " and bill "45" give "120/45".
    if (screen.reference.trimmed().isEmpty()) {
        caption("lblr", QString());
        caption("lblref", QString());
    } else {
        caption("lblref", blanks::withoutTrailing(screen.reference) + QLatin1Char('/') + blanks::withoutTrailing(screen.billNumber));
    }
    // The quirk takes the time off the reporting date only; the collection date below still
    // follows the switch alone.
    const bool times = s.D_TM_SHOW > 0 && !quirks.reportingDateWithoutTime;
    caption("lblrec", times ? screen.reportingDate + QLatin1Char(' ') + blanks::withoutTrailing(timeText(now)) : screen.reportingDate);
    caption("lbldt", s.D_TM_SHOW > 0 ? screen.billDate + QLatin1Char(' ') + blanks::withoutTrailing(screen.billTime) : screen.billDate);
    if (screen.doctor.trimmed().isEmpty()) {
        caption("LBLTC", QString());
        caption("lblto", QString());
        caption("lbldr", QString());
    } else {
        if (quirks.colonBlankedWithDoctor)
            caption("LBLTC", QString());
        // Replaces the design's shorter "Ref. by", which therefore does not reach paper.
        caption("lblto", QStringLiteral("Referred by"));
        caption("lbldr", screen.doctor);
    }
    caption("lbln", screen.title.trimmed() + QLatin1Char(' ') + screen.name);
    // Age "45" with " Y/M " prints as "45 Y/M".
    caption("RPTAGE", screen.age + QLatin1Char(' ') + screen.ageSex.trimmed());
    caption("lblsp", screen.specimen);
    caption("LBLUHID", screen.card);
    caption("lblinv", screen.investigation);
}

void pathologist(ReportLayout &layout, const Signatures &signatures, const Settings &s)
{
    ControlRef name = layout.control(ReportFooter, QStringLiteral("lblpn"));
    ControlRef degree = layout.control(ReportFooter, QStringLiteral("lbldgr"));
    name.setCaption(signatures.pathologist);
    degree.setCaption(signatures.designation);
    const bool shown = s.D_PATH_DET >= 1;
    name.setVisible(shown);
    degree.setVisible(shown);
    // The "Signature" caption stands in for the pathologist's lines, so it goes when they show.
    // Nothing here shows it again; with the switch off it stays as the design has it.
    if (shown)
        layout.control(ReportFooter, QStringLiteral("LBLDG2")).setVisible(false);
}

void signaturePicture(ReportLayout &layout, const Settings &s, const QString &folder)
{
    ControlRef img = layout.control(ReportFooter, QStringLiteral("Image1"));
    if (s.D_DIGT_SIG >= 1)
        placePicture(img, s.D_DG_TOP, s.D_DG_LEFT, s.D_DG_WD, s.D_DG_HT, picturePath(folder, s.D_DIGIT_SIG_FL));
    else
        img.setVisible(false);
}

void footers(ReportLayout &layout, const Settings &s)
{
    const QString texts[] = {s.D_FT_ST1, s.D_FT_ST2, s.D_FT_ST3};
    for (int n = 0; n < 3; ++n) {
        ControlRef statement = layout.control(ReportFooter, QStringLiteral("LBL_FT%1").arg(n + 1));
        // The design's own statements are placeholders: a statement is given its text from the
        // settings whenever it is made visible.
        statement.setVisible(s.D_FOOTER_PRINT >= 1);
        if (s.D_FOOTER_PRINT >= 1)
            statement.setCaption(texts[n]);
    }
}

} // namespace

void dressLogo(ReportLayout &layout, bool bySwitchAlone, const Settings &s, const QString &folder)
{
    ControlRef img = layout.control(PageHeader, QStringLiteral("IMG3"));
    if (!s.D_LOGO_FL.isEmpty() && s.D_LOGO_PRINT >= 1)
        placePicture(img, s.D_LOGO_TOP, s.D_LOGO_LEFT, s.D_LOGO_WD, s.D_LOGO_HT, picturePath(folder, s.D_LOGO_FL));
    else
        img.setVisible(false);
    // This changes one case only: switch on and no file named. The picture was just hidden for
    // want of a file and is shown again, at its design place. With the switch off both rules hide
    // it.
    if (bySwitchAlone)
        img.setVisible(s.D_LOGO_PRINT >= 1);
}

void dressSignatureBand(ReportLayout &layout, const Signatures &signatures, const Settings &settings,
                        const QString &pictureFolder)
{
    pathologist(layout, signatures, settings);
    signaturePicture(layout, settings, pictureFolder);
    footers(layout, settings);
    layout.control(ReportFooter, QStringLiteral("LBL_LAB_INCH")).setCaption(signatures.inCharge);
}

QString timeText(const QTime &time)
{
    // Without an AM/PM mark in the format the hours run from 00 to 23, as in 14:05:09. An invalid
    // time gives an empty text.
    return time.toString(QStringLiteral("hh:mm:ss"));
}

void dress(ReportLayout &layout, const Quirks &quirks, const Screen &screen, const Settings &settings,
           const Signatures &signatures, const QString &pictureFolder, const QTime &now)
{
    // The five parts touch different controls, so their order is free. The layout must be fresh,
    // though: emptied headings, a cleared bold and the hidden "Signature" caption are not put back
    // for a second print.
    dressLogo(layout, quirks.logoBySwitchAlone, settings, pictureFolder);
    ruleLines(layout, settings);
    letterHead(layout, quirks, settings);
    patientLabels(layout, quirks, screen, settings, now);
    dressSignatureBand(layout, signatures, settings, pictureFolder);
}

} // namespace lab_report_dressing
