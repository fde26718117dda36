#pragma once
#include <QSizeF>
#include <QString>
#include <QStringList>

// The text of a PDF file as pdftotext lays it out, pages parted by form
// feeds. Stops the test run when pdftotext is missing or fails.
QString pdfText(const QString &pdfPath);

// The size of a PDF file's first page in points, as pdfinfo reads it; empty
// when it gives none. Stops the test run when pdfinfo is missing or fails.
QSizeF pdfPageSize(const QString &pdfPath);

// The first of `pieces` that `text` does not hold after the pieces before
// it, with the text, for a failing check; empty when all stand in order.
QString missingInOrder(const QString &text, const QStringList &pieces);
