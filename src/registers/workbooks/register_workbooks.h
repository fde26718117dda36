#pragma once
#include "output/workbooks/workbook.h"
#include "registers/workbooks/business_sheet.h"
#include "registers/bills/register_range.h"
#include "registers/bills/sale_bills.h"

#include <functional>
#include <optional>

class Database;
struct Settings;

// The sale register's workbooks read from the database: nothing when the
// filter takes no bill. `progress` hears after every bill read. Each throws DbError.
namespace register_workbooks {

using Progress = std::function<void()>;

// A box left empty, or holding blanks only, chooses nothing; otherwise its
// text chooses as it stands.
std::optional<QString> chosen(const QString &box);

// The bills of the range, of the user in `userBox` when one is typed.
std::optional<Workbook> billWise(Database &db, const Settings &settings, const register_range::Range &range,
                                 const QString &userBox, const Progress &progress = {});

// The bills of the range with their tests, of the doctor and the sales person
// in the boxes when they are given.
std::optional<Workbook> billAndItem(Database &db, const Settings &settings, const register_range::Range &range,
                                    const QString &doctorBox, const QString &salesPersonBox,
                                    const Progress &progress = {});

// The bills of the doctor and the sales person in the boxes (the company and
// the party in the business mode). The doctor-wise sheet takes whichever of
// the two boxes is filled, and closes with the cut of the party it is made
// for: the doctor's when the doctor box is filled, else the sales person's,
// at the percent the doctor table holds for the name the box shows (0 for a
// name it lacks). The company-wise sheet takes always the company, and the
// party when one is given.
std::optional<Workbook> business(Database &db, BusinessSheet::Kind kind, const Settings &settings,
                                 const register_range::Range &range, const QString &doctorBox,
                                 const QString &salesPersonBox, const Progress &progress = {});

} // namespace register_workbooks
