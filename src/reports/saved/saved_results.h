#pragma once
#include "data/database.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

// The saved laboratory report of a bill as the result loader reads it back:
// its PER_DT lines, and the report's notes in DNOTE_PER by bill number.
namespace saved_results {

// The header boxes a saved report gives back; a Null column gives nothing.
struct Header
{
    std::optional<QDate> reportDate; // REC_DT
    std::optional<QString> specimen; // speci
    std::optional<QString> title;    // s_name
    std::optional<QString> age;      // age
    std::optional<QString> ageSex;   // l_age
    std::optional<QString> card;     // DCARD

    // Takes every value `later` holds over this one's.
    void update(const Header &later);
};

// A saved line; a Null value or method gives nothing, a Null mark 0.
struct Line
{
    std::optional<QString> value;  // TEST_V
    std::optional<QString> method; // DMETHOD
    qint64 mark = 0;               // D_BL_YN
    Header header;                 // REC_DT and DCARD of the row
};

// The columns a saved line is read from, in the order lineAt() takes them.
QString lineColumns();

// The saved line in `row`'s columns from `first` on, as lineColumns() selects them.
Line lineAt(const Database::Row &row, int first = 0);

// The ten saved note lines of a bill, [1]..[10] (a Null line empty); nothing without a saved row.
std::optional<std::array<QString, 11>> notes(Database &db, qint64 billNumber);

} // namespace saved_results
