#pragma once
#include "billing_session.h"

#include <QStringList>

class QListWidget;

// The billing window for the picker tests: the doctor quick-add and a
// stand-in collection-centre master (its openings counted under "frmuna")
// are registered, and closed with the session.
struct PickerSession : BillingSession
{
    explicit PickerSession(const QString &engine = QStringLiteral("sqlite"),
                           FRMBILL::Mode mode = FRMBILL::Mode::NewBill);
    ~PickerSession();

    // Opens the window; in the edit mode the focus then leaves the reference
    // box, whose (missing) bill loads, so the tests start on an empty window.
    void open();
};

// Presses keys, each on the control that has the focus at that moment.
// Characters are typed; {Enter}, {Esc}, {BS}, {Down}, {Up}, {Left},
// {Right}, {Tab}, {F2}, {F3} and {F10} press those keys, {CtrlA} Ctrl+A.
void pressKeys(const QString &keys);

// The objectName of the control with the focus; empty when none has it.
QString focusName();
// The text of the list's current entry; empty when none is current.
QString selectedText(const QListWidget *list);
QStringList entriesOf(const QListWidget *list);

// Doctors ANKA (title "Dr.", 12.5 percent), MESH ("Prof.", 7 percent) and
// SHOL (no title, no percent): the doctor list shows " SELF", ANKA, MESH, SHOL.
void seedDoctors(Database &db);

// Groups BIOCHEMISTRY, BLOOD BANK (no tests) and HAEMATOLOGY, and the tests
// ALBUMIN, BLOOD SUGAR FASTING, CBC, LIPID PROFILE, the line marker NO and
// URINE ROUTINE, whose every column but the name is Null. CBC: code "101",
// prices 300 / 99.5 / 250, codes TS3, GS3 and Single, T_CODE 3, DLINE 6,
// heading "HAEMATOLOGY REPORT", group HAEMATOLOGY with code "1", short name
// CBC, place "IN SIDE".
void seedTests(Database &db);

// The fifteen cells of a grid line joined with "|".
QString lineText(FRMBILL &bill, int row);
