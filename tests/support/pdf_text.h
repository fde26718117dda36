#pragma once
#include <QString>

// The text of a PDF file as pdftotext lays it out, pages parted by form
// feeds. Stops the test run when pdftotext is missing or fails.
QString pdfText(const QString &pdfPath);
