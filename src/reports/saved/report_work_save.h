#pragma once
#include <QList>
#include <QString>
#include <QVariantList>
#include <array>

class Database;

// SAVE: the result grid turned into the report work table TEMP_DT, one row
// per line that will print, in print order, each row carrying the patient
// header, the signature lines, the footers and the letter-head. GP_TR then
// stamps the rows with their test group's print name and order.
namespace report_work_save {

// What the rows repeat, read once from the window's boxes and the settings.
struct Header
{
    QString specimen;       // TXTSPECI
    QString title;          // txtmr
    QString name;           // txtname
    QString age;            // txtage
    QString ageUnit;        // txtyfm
    QString card;           // TXTCARD
    QString collectionDate; // TXTRDT as it shows
    QString reference;      // TXTREF
    QString reportingDate;  // txtcdt
    QString investigation;  // TXTINV
    QString doctor;         // TXTDR
    QString mobile;         // txtmob
    std::array<QString, 4> signatures; // DOCTOR1_LINE_1..3, LAB_INCHARGE_LINE
    std::array<QString, 3> footers;    // D_FT_ST1..3
    std::array<QString, 6> letterHead; // D_COMP_NAME, D_COMP_AD1..5
    int valueWithUnit = 0;  // D_VL_UN
    int cardRule = 0;       // D_UHID_MRJ
    int indent = 0;         // DTCU
};

// A grid line's cells [1]..[13] as the grid holds them.
using GridLine = std::array<QString, 14>;

struct Built
{
    QList<QVariantList> rows; // 37 values each, in table order
    QString patientName;      // T_S_NAME: title, a blank, name
    QString patientAge;       // CB_AGE: age, a blank, age unit
    QString reference;        // DREF of every row: the reference, with the card rule applied
    bool endMet = false;      // the closing line was reached
};

// The reference the rows carry: the trimmed reference, "/" and the trimmed
// card when the card rule is on and a card is given; else the box's text.
QString referenceOf(const Header &header);

// The rows of `lines` (grid lines 1.. in order). A sub-heading waits for the
// first result line with a value under it; nothing is pending at the start.
Built build(const Header &header, const QList<GridLine> &lines);

// Replaces what TEMP_DT holds with `built`. Throws DbError.
void write(Database &db, const Built &built);

// GP_TR: every TEMP_DT row of a group in TMGP takes its print name and print
// order. Throws DbError.
void applyGroups(Database &db);

} // namespace report_work_save
