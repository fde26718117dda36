#pragma once
#include <QDate>
#include <QString>
#include <QtGlobal>
#include <array>

// Program-wide values that windows hand to one another, under their names.
struct Session
{
    // Login identity, filled at login.
    QString LOGIN_USER;
    QString LOGIN_PASS; // never holds a password: kept empty
    QString LOGIN_TYPE;

    // Administrator identity, filled by the user master's check.
    QString ADM_USER;
    QString ADM_PASS; // never holds a password: kept empty
    QString ADM_TYPE;

    // -1 once the main frame has loaded; read by the report window.
    qint16 SESSION_START = 0;

    // Patient carriers.
    QString CUR_REF_NO;
    QString CUR_NAME;
    QString CUR_AGE;
    QString CUR_AGE_SEX;
    QString CUR_TITLE;
    QString CUR_DOCTOR;

    // The hand-over of the menus and test choosers: the name picked, for the
    // window opened next. A picker's typing is its own (ui/type_ahead_picker.h).
    QString PICK_TEXT;
    qint16 TA_LEN = 0; // the length of the search text typed last, trailing blanks left out

    // Hand-over flags.
    bool FROM_REPORT_LIST = false;
    // The report list's line handed over: its test name and its user-name
    // column, and the bill it belongs to, by its date and number (an invalid
    // date and 0 for a line of no bill).
    QString LIST_ROW_TYPE;
    QString LIST_ROW_COL6;
    QDate LIST_ROW_BILL_DT;
    qint64 LIST_ROW_BILL_NO = 0;
    // The saved report a line of a report kept on no bill shows, by its number; 0 for any other line.
    qint64 LIST_ROW_REPORT_NO = 0;
    QString FIND_CALLER;
    // The row the search pick-list hands back: code, name, unit, price, tax
    // and minimum stock.
    QString ROW_S1;
    QString ROW_S2;
    QString ROW_S3;
    float ROW_N1 = 0.0f;
    float ROW_N2 = 0.0f;
    float ROW_N5 = 0.0f;
    qint16 PREVIEW_FLAG = 0; // -1 show on screen, 0 print

    // Grid windows' shared values.
    qint16 GRID_ENTERED = 0;
    qint32 GRID_ROW = 0;
    qint32 GRID_COL = 0;
    std::array<QString, 16> GRID_TEXT; // positions 0..15, headings from 1
    qint32 TEJE_NUM = 0;

    // Billing window: the bill being entered and its pickers' shared values.
    qint16 BILL_PRINTED = 0;   // -1 once the bill on screen has been printed
    QString BILL_DPASS;        // the bill-number unlock password as stored (a hash, or empty)
    float LINE_AMOUNT = 0.0f;
    qint16 ROW_FOUND = 0;      // the bill grid's row check: -1 the line may be typed on
    qint16 TA_PREV_LEN = 0;
    qint16 FILL_ROW = 0;
    bool SP_PICKED = false;
    bool OVERTYPE = false;     // typing replaces the character at the cursor

    // Report windows: the default blood-picture remarks and the signature
    // lines, set when a report window opens ([1]..[4], [0] unused).
    std::array<QString, 5> BP_REMARK;
    std::array<QString, 5> DOCTOR1_LINE;
    std::array<QString, 5> DOCTOR2_LINE;
    QString LAB_INCHARGE_LINE;

    // The date range of the last register run ("05-Mar-2024") or record purge ("05-03-2024").
    QString DATE_FROM;
    QString DATE_TO;
    // The sale register's test box: its typed text, its last accepted text,
    // and whether Enter on the empty box has opened the test list.
    QString SLR_TEST_TEXT;
    QString SLR_TEST_PREFIX;
    bool SLR_TEST_PICKED = false;

    // Value pick-list protocol: the typed character handed to the list; a
    // value handed back in GRID_TEXT[3] (WI_PICKED, and LIST_PICKED when
    // picked from the list); the report grid's F8 mode (WI_FROM_GRID).
    QString WI_TEXT;
    bool WI_PICKED = false;
    bool LIST_PICKED = false;
    bool WI_FROM_GRID = false;
};
