#pragma once
#include <QDate>
#include <QString>

class Database;

// A saved bill to collect dues on: CBC 400 and LIPID PROFILE 600 (total
// 1000), a discount of 100, no collection charge, `paid` paid at the desk;
// patient RAVI O'BRIEN, doctor Dr. ROY. Returns the bill number it took.
qint64 storeDuesBill(Database &db, const QString &number = QStringLiteral("15"),
                     const QString &reference = QStringLiteral("12"), const QDate &date = QDate(2024, 3, 5),
                     int paid = 300);
