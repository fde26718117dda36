#pragma once
#include <QDate>
#include <QString>
#include <memory>

class LayoutRegistry;
class ReportLayout;

// The histopathology report layout RPTHS: the patient block and the report
// title at the top of every page, one line per saved row (its TEST_V, a long
// text growing over several lines), the two signature captions and the
// footnotes after the last line.
namespace histopathology_layout {

inline const QString Name = QStringLiteral("RPTHS");

// A new layout as designed, registered on first use.
std::unique_ptr<ReportLayout> create();

// Registers RPTHS, built afresh for every print.
void registerLayout(LayoutRegistry &registry);

// What the page header shows, from the window's boxes.
struct Page
{
    QString reference; // as typed
    QString doctor;    // a blank one leaves the whole referred-by line empty
    QString name, age, specimen, investigation;
    QString title;
    QDate printed; // the day of the print, not the received date
};

// The report title by the test name: the test's print value for
// "HISTOPATH", a fixed title for "CULTURE" and "GENERAL", else the
// examination of the specimen.
QString titleFor(const QString &testName, const QString &printValue, const QString &specimen);

// Sets the page header's captions.
void dress(ReportLayout &layout, const Page &page);

} // namespace histopathology_layout
