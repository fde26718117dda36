#pragma once
#include <QString>

// What a doctor box holds while it is typed in: its search text, which the
// box shows; the part of it the search accepted last; the doctor taken, by
// bare name and percent (the bill lines added afterwards carry the percent);
// and whether the box's text stands settled (taken from the list or handed
// back by the doctor quick-add), so that Enter goes on without a look-up.
// A window keeps its own for each doctor box: no other window's typing, load
// or save reaches what the box shows or what the window stores from it.
struct DoctorTyping
{
    QString CUR_DOCTOR;
    QString CUR_DOCTOR_PREFIX;
    QString CUR_DR_NAME;
    qint16 CUR_DR_CPER = 0;
    bool FROM_MASTER = false;

    // A doctor taken: as the box shows him, with his bare name and percent.
    void takeDoctor(const QString &shown, const QString &name, qint16 percent)
    {
        CUR_DOCTOR = shown;
        CUR_DR_NAME = name;
        CUR_DR_CPER = percent;
    }
};

// The same for every party box of a bill window: besides the doctor, the
// patient type or sample source, the sales person, the test group and the
// grid's test box, each with its search text and the part accepted last.
struct PartyTyping : DoctorTyping
{
    QString TYPE_TEXT;
    QString TYPE_PREFIX;
    QString SP_TEXT;
    QString SP_PREFIX;
    QString GROUP_TEXT;
    QString GROUP_PREFIX;
    QString TEST_TEXT;
    QString TEST_PREFIX;
    QString DLIST_MODE;       // "SALE" while the doctor list serves the sales person box
    bool LIST_PICKED = false; // an empty box's first Enter has opened its list
};
