#pragma once
#include <QObject>

class BillWindow;
class QSqlRecord;
#include <functional>
#include <optional>
#include <QString>
class TypeAheadPicker;

// The patient type box TXTSAMP over its list SAMPLIST ("GENERAL", "CGS",
// "LAB" in the billing window, the collection centres in the dues window).
// Typing selects the entry that begins with the typed text, Enter takes the
// selected entry (on an empty box the first one) and moves on to the title,
// Down moves into the list, F3 opens the collection-centre master for an
// administrator; in new bills Escape asks whether to leave the window.
class PatientTypePicker : public QObject
{
    Q_OBJECT
public:
    struct Rules
    {
        bool newBill = false;          // Escape asks to leave; an empty box always offers the list
        int firstSearched = 0;         // the first list entry typing may select
        bool emptyEnterOffersOnly = false; // Enter on an empty box offers the list and stays in the box
        bool escapeReverts = true;     // Escape reopens the list on the last match
        // Looks the entry up where the list came from: the name to take, or
        // nothing to leave the box as it is. None: the entry is taken as it stands.
        std::function<std::optional<QString>(const QString &entry)> lookUp;
    };

    PatientTypePicker(BillWindow &bill, const Rules &rules);

    // The box naming a collection centre: the blank entry is never matched by
    // typing, Enter on an empty box offers the list and stays, and Enter
    // takes the selected centre as the centre table spells it (nothing when
    // the table lacks it).
    static Rules collectionCentres(BillWindow &bill);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enterInBox();
    void escapeInBox();
    void takeSelected();
    void openCentres();

    BillWindow &m_bill;
    const Rules m_rules;
};
