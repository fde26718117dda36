#pragma once
#include <QMarginsF>
#include <QPageSize>
#include <QRect>

// The sheet a report goes on: its size as the printer names it and the part
// of it the device prints on, in twips from the sheet's top-left corner.
struct Paper
{
    QPageSize size;
    QRect printable;

    QSize sizeInTwips() const;

    // The whole sheet printable, as on a PDF file.
    static Paper whole(const QPageSize &size);
    // A sheet whose edges, `margins` points wide, the device cannot print on.
    static Paper withMargins(const QPageSize &size, const QMarginsF &margins);
};

// The paper of the system's locale: Letter where the locale measures in
// inches, else A4; the whole sheet printable.
Paper localePaper();
