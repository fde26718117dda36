#pragma once
#include "registers/sales/frmslr.h"
#include "support/test_context.h"

#include <QHash>
#include <QList>
#include <QUrl>

// The sale register on a fresh data folder, opened by the window directory
// for a logged-in administrator: the doctor quick-add beside it, a stand-in
// utilities list counting its openings, and the workbooks it opens recorded
// instead of shown (`opens` says whether a program took them).
struct RegisterSession
{
    explicit RegisterSession(const QString &engine = QStringLiteral("sqlite"));
    ~RegisterSession();

    Database &db() { return context.main(); }
    Settings &settings() { return context.settings; }
    Session &session() { return context.session; }
    ScriptedMessages &messages() { return context.messages; }

    // Opens (and loads) the window and waits until it is active.
    FRMSLR &open();
    FRMSLR &window();
    // Gives a control the focus, its window made active, and waits for it.
    void focus(QWidget *control);
    // Types a date into a date box as a person does: to its start, then the digits over what it held.
    void typeDate(QWidget *box, const QString &digits);
    // The folder the workbooks are saved in.
    QString outputFolder() const;

    TestContext context;
    int menuOpenings = 0;
    QList<QUrl> opened;
    bool opens = true;
};
