#pragma once
#include <QDate>
#include <QString>
#include <optional>

struct Context;

// The date range of a register as its two date boxes hold it.
namespace register_range {

struct Range
{
    QString fromText; // the boxes' texts as typed, for the titles
    QString toText;
    QDate from;
    QDate to;
};

// The message for a box that holds no date.
inline const QString NotADate = QStringLiteral("DATE IS NOT CORRECT");

// Both boxes read day/month/year; nothing when either holds no date.
std::optional<Range> read(const QString &fromBox, const QString &toBox);

// The range of the two boxes, handed on in DATE_FROM and DATE_TO; nothing,
// the person told NotADate, when a box holds no date.
std::optional<Range> take(Context &context, const QString &fromBox, const QString &toBox);

// A date as the registers hand it on: "05-Mar-2024", English month names.
QString handedOn(const QDate &date);

} // namespace register_range
