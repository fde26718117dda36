#pragma once
#include <QObject>

class FRMBILL;
class TypeAheadPicker;

// The patient type box TXTSAMP over its list SAMPLIST ("GENERAL", "CGS",
// "LAB"): the type chooses the price column of every test added afterwards.
// Typing selects the entry that begins with the typed text, Enter takes the
// selected entry (on an empty box the first one) and moves on to the title,
// Down moves into the list, F3 opens the collection-centre master for an
// administrator; in new bills Escape asks whether to leave the window.
class PatientTypePicker : public QObject
{
    Q_OBJECT
public:
    explicit PatientTypePicker(FRMBILL &bill);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enterInBox();
    void escapeInBox();
    void takeSelected();
    void openCentres();

    FRMBILL &m_bill;
};
