#pragma once
#include <QString>
#include <QtGlobal>

class MessageService;

// The date-range entry the formulation window carries and nothing calls. It
// addresses a starting-date box, an ending-date box, a date overlay, a
// further control and an object to show, none of which the window has: a
// step on one of them fails, so each procedure does only what is left.
class FormulationDates
{
public:
    explicit FormulationDates(MessageService &messages) : m_messages(messages) {}

    // The starting date (absent, so empty) is asked for; nothing else happens.
    void DATE_RANGE_SHOW();
    // Put the completed date into its box: there is no box, so false.
    bool START_DATE_FILL() const;
    bool END_DATE_FILL() const;
    // A key on a date box: Enter asks for the date; a digit starts the typed
    // date afresh with it; any other key empties the typed and completed dates.
    void START_DATE_KEY(qint16 key);
    void END_DATE_KEY(qint16 key);
    // Shows the typed date in the overlay: there is none, so false once
    // `L1` holds the typed date's length.
    bool DATE_OVERLAY_SHOW();
    // A key on the overlay: digits, "/" and "-" extend the typed date,
    // Backspace shortens it, any other key takes it as the completed date.
    // Enter cannot complete a date without its box: the person is told, and
    // false.
    bool DATE_OVERLAY_KEY(qint16 key);

    QString XX;  // the date as typed
    QString XXX; // the completed date
    qint16 L1 = 0;

private:
    void dateBoxKey(qint16 key);

    MessageService &m_messages;
};
