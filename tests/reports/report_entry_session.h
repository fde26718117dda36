#pragma once
#include "report_session.h"
#include "reports/descriptive/report_entry_window.h"

#include <QStringList>
#include <memory>

class Database;
class QListWidget;
class WindowDirectory;

// A report-entry window (FRMHIST or FRMRPBR) beside the report session's
// windows, with the value pick list, on a data folder whose database of the
// window (the main one, or the program's own for FRMRPBR) holds the test
// HISTOPATH (title "HISTOPATHOLOGY REPORT", no investigation) and its three
// lines: SITE (a heading, value LEFT), GRADE (a list line, key GRADE) and
// NOTE (a remark line), and the pick-list values of GRADE.
struct EntrySession
{
    EntrySession(const QString &engine, const QString &windowName);
    ~EntrySession();

    // The database the window reads its test and doctors from.
    Database &data();
    // Opens the window and waits until it is active.
    void open();
    // Sets the doctor table to these doctors, each "NAME" or "NAME|TITLE"
    // (an empty title stored as such; none stored as Null).
    void setDoctors(const QStringList &doctors);
    // Types into the box that has the focus and presses Enter there.
    void typeAndEnter(QWidget *box, const QString &text);

    ReportSession s;
    std::unique_ptr<ReportEntryWindow> window;
};

// In the doctor quick-add the directory shows (opened by F3 on a doctor
// list): the doctor `name` typed, the title "Dr." picked and Enter, which
// stores the doctor and closes the window.
void addDoctorThroughQuickAdd(WindowDirectory &windows, const QString &name);

// The entries of a list, in order.
QStringList entries(const QListWidget *list);
// The text of a list's selected entry; empty when none.
QString selected(const QListWidget *list);
