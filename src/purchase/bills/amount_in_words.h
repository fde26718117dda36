#pragma once
#include <QHash>
#include <QString>
#include <QtGlobal>

class Database;

// A whole-rupee amount in words, the Indian way: crores, lakhs, thousands,
// hundreds and the rest. The words of a number from 1 to 99 are the
// laboratory's own from the table NUM where it holds that number, else the
// English ones, so that every amount is written whole.
namespace amount_in_words {

using NumberWords = QHash<qint64, QString>; // num1 -> num2

// The words of NUM by number. Throws DbError.
NumberWords read(Database &db);

// The parts joined by one blank: 123456 gives "One lakh Twenty Three
// Thousand Four Hundred Fifty Six", 7 "Seven", 45 "Forty Five", 0 "Zero",
// 10000000 "One crore", 1234567890 "One Hundred Twenty Three crore Forty
// Five lakh Sixty Seven Thousand Eight Hundred Ninety"; a negative amount
// "Minus" and the words of its size.
QString words(qint64 amount, const NumberWords &numberWords);

} // namespace amount_in_words
