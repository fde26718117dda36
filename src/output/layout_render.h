#pragma once
#include "output/report_layout.h"

#include <vector>

// One control placed on a page: what tests look at and painters draw.
// The rectangle is in twips from the paper's top-left corner, grown when
// the control grew with its text.
struct PlacedItem
{
    ControlKind kind = ControlKind::Label;
    QString name;
    SectionKind section = SectionKind::Detail;
    QString text;
    QRect rect;
    QFont font;
    Alignment alignment = Alignment::Left;
    QColor colour = Qt::black;
    QImage picture;
};

struct RenderedPage
{
    std::vector<PlacedItem> items;

    // Items of that name (letter case not considered), in page order.
    std::vector<const PlacedItem *> named(const QString &name) const;
    // Texts of the labels and fields, top to bottom.
    QStringList texts() const;
};

struct RenderedReport
{
    QString title;
    QSize pageSize;   // twips
    QRect printArea;  // the page inside its margins, twips
    std::vector<RenderedPage> pages;
};

// Lays the layout out on pages: the report header once on the first page,
// the page header at the top and the page footer at the bottom of every
// page, a detail band for every bound row (a new page when the next band
// does not fit) and the report footer once after the last row.
RenderedReport render(const ReportLayout &layout);
