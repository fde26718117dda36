#pragma once
#include <QHash>
#include <QString>
#include <QtGlobal>

class Database;

// A whole-rupee amount in words, grouped into lakhs, thousands and hundreds,
// with the words for 1 to 99 taken from the table NUM.
namespace amount_in_words {

using NumberWords = QHash<qint64, QString>; // num1 -> num2

// The words of NUM by number. Throws DbError.
NumberWords read(Database &db);

// 123456 gives "One lakh Twenty Three Thousand Four Hundred Fifty Six",
// 45 gives " Forty Five" (a two-digit amount begins with a blank). A part
// whose number has no words adds nothing; amounts of one digit, of eight
// digits or more, and negative amounts give an empty text.
QString words(qint64 amount, const NumberWords &numberWords);

} // namespace amount_in_words
