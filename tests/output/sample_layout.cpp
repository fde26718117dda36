/*
 * Builds a fixed report layout, rows to fill it and prompt callbacks, so that tests can work out
 * positions and page breaks by hand. Section heights and margins come from the header's constants,
 * and the detail fields are bound to the same two column names that the rows carry. The prompts
 * pass their texts to a scripted message service and take PDF paths from a list the caller owns.
 */
#include "sample_layout.h"

#include "support/scripted_messages.h"

namespace sample {

std::unique_ptr<ReportLayout> makeLayout()
{
    auto layout = std::make_unique<ReportLayout>(QStringLiteral("RPTSAMPLE"));
    layout->setTitle(QStringLiteral("SAMPLE REPORT"));
    layout->setTopMargin(margin);
    layout->setLeftMargin(margin);
    layout->setRightMargin(margin);
    layout->setBottomMargin(margin);
    const QFont times = layoutFont(QStringLiteral("Times New Roman"), 11.25);

    Section &reportHeader = layout->section(SectionKind::ReportHeader);
    reportHeader.setHeight(reportHeaderHeight);
    reportHeader.addLabel(QStringLiteral("TITLE"), QRect(0, 0, 10000, 300), QStringLiteral("INVESTIGATION REPORT"), times)
        .alignment = Alignment::Centre;

    Section &pageHeader = layout->section(SectionKind::PageHeader);
    pageHeader.setHeight(pageHeaderHeight);
    pageHeader.addLabel(QStringLiteral("LBLHD1"), QRect(0, 0, 10000, 450), QStringLiteral("CITY LABORATORY"),
                        layoutFont(QStringLiteral("Times New Roman"), 18, true));
    pageHeader.addLine(QStringLiteral("LINE1"), 0, 500, 10000);

    Section &detail = layout->section(SectionKind::Detail);
    detail.setHeight(detailHeight);
    // The column name must match one in numberedRows, since that is what ties the field to its
    // value.
    detail.addField(QStringLiteral("Text1"), QRect(0, 0, 3000, 240), QStringLiteral("DESCRIPTION"), times).canGrow = true;
    detail.addField(QStringLiteral("Text2"), QRect(4000, 0, 2000, 240), QStringLiteral("TEST_V"), times);
    detail.addLine(QStringLiteral("RowRule"), 0, 290, 10000);

    Section &pageFooter = layout->section(SectionKind::PageFooter);
    pageFooter.setHeight(pageFooterHeight);
    pageFooter.addLabel(QStringLiteral("PageFoot"), QRect(0, 0, 10000, 250), QStringLiteral("CONTINUED"));

    Section &reportFooter = layout->section(SectionKind::ReportFooter);
    reportFooter.setHeight(reportFooterHeight);
    reportFooter.addLabel(QStringLiteral("LBL_END"), QRect(0, 100, 10000, 300), QStringLiteral("END OF REPORT"), times);
    // Built in memory, so the layout depends on no image file.
    QImage stored(40, 20, QImage::Format_RGB32);
    stored.fill(Qt::darkBlue);
    reportFooter.addPicture(QStringLiteral("Image1"), QRect(8000, 0, 2000, 700), stored).visible = false;
    return layout;
}

ReportRows numberedRows(int count)
{
    ReportRows rows({QStringLiteral("DESCRIPTION"), QStringLiteral("TEST_V")});
    // Counting starts at 1: a count of 2 gives ROW 1/R1 and ROW 2/R2, and zero gives the columns
    // without rows.
    for (int i = 1; i <= count; ++i)
        rows.append({QStringLiteral("ROW %1").arg(i), QStringLiteral("R%1").arg(i)});
    return rows;
}

// The callbacks hold references to both arguments, so these must outlive the returned prompts.
// Answering takes the path out of the caller's list: with one path, the first call returns it and
// the second returns an empty string.
OutputPrompts promptsFor(ScriptedMessages &messages, QStringList &pdfPaths)
{
    return OutputPrompts{
        [&messages](const QString &text) { messages.inform(text, QString()); },
        [&messages](const QString &question) { return messages.ask(question, QString()); },
        [&pdfPaths](const QString &) { return pdfPaths.isEmpty() ? QString() : pdfPaths.takeFirst(); },
    };
}

} // namespace sample
