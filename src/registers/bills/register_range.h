#pragma once
#include <QDate>
#include <QString>
#include <optional>

struct Context;
class QLineEdit;

// The date range of a register as its two date boxes hold it.
namespace register_range {

struct Range
{
    QString fromText; // the boxes' texts as typed, for the titles
    QString toText;
    QDate from;
    QDate to;
};

// The range of the two boxes, handed on in DATE_FROM and DATE_TO; nothing,
// the person told why, when a box holds no date it takes (date_box::take).
std::optional<Range> take(Context &context, const QLineEdit *fromBox, const QLineEdit *toBox);

// A date as the registers hand it on: "05-Mar-2024", English month names.
QString handedOn(const QDate &date);

} // namespace register_range
