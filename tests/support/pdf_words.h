#pragma once
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

// The words of a PDF file where they stand on their pages, as pdftotext
// -bbox reads them: boxes in points from the page's top-left corner; and the
// type each is printed in, as Ghostscript reads the runs of text.
namespace pdf_words {

struct Word
{
    QString text;
    QRectF box;
    double points = 0; // the type size on the sheet; 0 where no run of text was found there
};

struct Page
{
    QSizeF size; // points
    std::vector<Word> words;
};

// Stops the test run when pdftotext or Ghostscript is missing or fails.
std::vector<Page> read(const QString &pdfPath);

// The part of a word's box its letters take: pdftotext gives every word the
// height of its font's whole box, which reaches well below the descenders,
// so the lowest quarter is left out.
QRectF inkOf(const Word &word);

} // namespace pdf_words
