#pragma once
#include <QDate>
#include <QString>
#include <array>
#include <memory>

class LayoutRegistry;
class ReportLayout;

// The blood-picture report layout RPTIB: the two pathologists' signature
// blocks, the patient block and the report title at the top of every page
// (under a band left free for the laboratory's letter-head), one line per
// print row (its TEST_V, a long text growing over several lines), and the
// two signature captions after the last line.
namespace blood_picture_layout {

inline const QString Name = QStringLiteral("RPTIB");

// A new layout as designed, registered on first use.
std::unique_ptr<ReportLayout> create();

// Registers RPTIB, built afresh for every print.
void registerLayout(LayoutRegistry &registry);

// What the page header shows, from the window's boxes and the signature lines.
struct Page
{
    std::array<QString, 4> firstSignature, secondSignature; // lines 1 to 4
    QString reference; // empty: no reference line
    QString received;  // empty: no received-on line
    QString doctor, name, specimen, investigation;
    QDate printed; // the day of the print, not the received date
};

// Sets the page header's captions.
void dress(ReportLayout &layout, const Page &page);

} // namespace blood_picture_layout
