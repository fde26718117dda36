#pragma once
#include "reports/general/general_report_screen.h"

#include <QString>
#include <QStringList>
#include <optional>

// The general report's lines as its saves and its glucose calculation read them.
namespace general_report {

// Whether a description ends the report: "END", "End" or "end", blanks
// around it aside.
bool isEndLine(const QString &description);

// A line's type as it is stored: the line code read as a number; 0 for a
// code that is none ("GHP", "GHA", an empty cell).
float lineType(const QString &code);

// The rows a line's text takes in a table: the parts a field holds
// (text_pieces, its blanks kept), one blank for an empty text.
QStringList lineParts(const QString &text);

// A line's text read back from the rows it took, in order: the parts
// joined, the blanks the rows of a shorter text of the line were filled with
// dropped again (and, for a text saved trimmed, its other blanks at the
// end); one blank for a text of blanks alone.
QString lineText(const QStringList &parts, bool trimmedWhenSaved);

// The estimated average glucose of an HbA1c value: HbA1c times 68, 100,
// 135, 170, 208, 240, 275, 310 or 345 (by its whole part n, 4 to 12),
// divided by n + 1, in single precision; nothing for any other whole part.
std::optional<float> averageGlucose(float hba1c);

// GLCH: every "GHA" line takes the estimated average glucose of the last
// "GHP" line above it in this run, written as "#.##"; with no such line, or
// an HbA1c outside the table, its value is emptied. Codes are compared
// without blanks around them, in capitals.
void GLCH(QList<GridLine> &lines);

} // namespace general_report
