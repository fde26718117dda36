#pragma once
#include "reports/results/frmrp.h"
#include "support/test_context.h"

#include <QHash>
#include <memory>

class Database;

// The laboratory report window on a fresh data folder, with the notes and
// doctor quick-add windows, and stand-ins that count their openings for the
// main screen, the utilities list and the report list.
struct ReportSession
{
    explicit ReportSession(const QString &engine = QStringLiteral("sqlite"));
    ~ReportSession();

    Database &db() { return context.main(); }
    FRMRP &report() { return *window; }
    Session &session() { return context.session; }
    ScriptedMessages &messages() { return context.messages; }

    // Opens the window and waits until it is the active window.
    void open();
    // Seeds the reports of `day` (seedReports) and opens the window.
    void seedAndOpen(const QDate &day = QDate(2026, 3, 5));
    // Loads the bill of `reference` on 5 March 2026 by the date and reference boxes.
    void loadBill(const QString &reference = QStringLiteral("7"));
    // Gives a control the focus and waits for it.
    void focus(QWidget *control);
    // Types `text` into the box that has the focus and presses Enter there.
    void typeAndEnter(QWidget *box, const QString &text);
    // Types a date over the date box from its start, as a person does, and leaves it with Enter.
    void enterDate(const QString &digits);
    // Names a bill in the reference box and leaves it with Enter.
    void enterReference(const QString &reference);
    // The grid's cells 1..13 of a row, "|" between them.
    QString row(int row);

    TestContext context;
    QHash<QString, int> opened;
    std::unique_ptr<FRMRP> window;
};

// Doctors ARORA (Dr.), BOSE (no title), SEN (Prof.); specimens BLOOD, SERUM,
// URINE; the first pathologist's lines with a Null third line; tests CBC
// (code 101: HAEMOGLOBIN and RBC, heading HAEMATOLOGY) and ESR (code 102);
// on `day`, bill 15 (reference 7: CBC and ESR for ASHA D'SOUZA, dues
// 150.5), bill 16 (reference 8, cancelled) and bill 17 (reference 9: ESR for
// RAVI KUMAR).
void seedReports(Database &db, const QDate &day);
