#pragma once
#include "reports/general/general_report_screen.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

class Database;
class ReportRows;

// SAVE: the general report copied into its print work table TEMPG_DT before
// it is printed: a heading row, a row for each grid line down to the end
// marker, and, when the settings ask for it, an end-of-report row. Every row
// repeats the patient header, the signature lines and the letter-head.
// TEMPG_DT, like the saved reports' day copy temp_PERG_DT, is a temporary
// table of the desk's own connection.
namespace general_report {

inline const QString EndOfReportText = QStringLiteral("------End of Report------");

// The 33 columns of TEMPG_DT, in order.
const QStringList &workTableColumns();

// Creates TEMPG_DT and temp_PERG_DT on `db` when this connection has not got
// them yet. Throws DbError.
void ensureWorkTables(Database &db);

// What every row repeats besides the report's boxes.
struct Letterhead
{
    std::array<QString, 4> signatures; // DOCTOR1_LINE_1..3, LAB_INCHARGE_LINE
    std::array<QString, 3> footers;    // D_FT_ST1..3
    std::array<QString, 6> company;    // D_COMP_NAME, D_COMP_AD1..5
    int endOfReport = 0;               // D_END_RPT: above 0 adds the end-of-report row
};

// The blanks SAVE puts into empty boxes, which the window then shows: an
// empty title and age unit become one blank, an empty receiving date two.
void fillWorkTableBlanks(Screen &screen);

// The rows of the report in table order, 33 values each. Line rows carry
// their line type as a number (0 for a line whose code is none); once the
// end marker is met they are marked (D_BL_YN 1). SL numbers the rows in the
// order they are written: a line whose description or value is longer than
// a field holds goes on in rows of its S_CODE under it, in parts that
// readForPrint() joins again.
QList<QVariantList> workTableRows(const Screen &screen, const Letterhead &letterhead);

// Replaces what TEMPG_DT holds with `rows`, in one transaction. Throws
// DbError; then the table is as it was.
void writeWorkTable(Database &db, const QList<QVariantList> &rows);

// SAVE: the blanks put into the boxes, then TEMPG_DT replaced with the
// report's rows. Throws DbError; then the table is as it was.
void SAVE(Database &db, Screen &screen, const Letterhead &letterhead);

// The statement that reads TEMPG_DT in print order.
QString workTableInPrintOrder();

// TEMPG_DT in print order for the layouts: one row per line, the parts of
// a long line's description and value joined. Throws DbError.
ReportRows readForPrint(Database &db);

} // namespace general_report
