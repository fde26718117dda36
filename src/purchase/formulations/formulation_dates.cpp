/*
 * Collects a date key by key in XX and copies it to XXX once completed, answering with messages or
 * a bool. The date boxes restart the typed text at each digit, while the overlay extends it, and
 * both work on the same two strings.
 */
#include "purchase/formulations/formulation_dates.h"

#include "ui/message_service.h"

namespace {

constexpr qint16 Enter = 13;
constexpr qint16 Backspace = 8;

bool isDigit(qint16 key)
{
    return key >= '0' && key <= '9';
}

} // namespace

void FormulationDates::DATE_RANGE_SHOW()
{
    m_messages.inform(QStringLiteral("STARTING DATE IS EMPTY"));
}

bool FormulationDates::START_DATE_FILL() const
{
    return false;
}

bool FormulationDates::END_DATE_FILL() const
{
    return false;
}

void FormulationDates::START_DATE_KEY(qint16 key)
{
    dateBoxKey(key);
}

void FormulationDates::END_DATE_KEY(qint16 key)
{
    dateBoxKey(key);
}

// The two date boxes answer alike once neither exists: the comparison of the
// ending date with the starting one is never reached.
void FormulationDates::dateBoxKey(qint16 key)
{
    // Enter leaves before the clearing below, so it keeps both dates.
    if (key == Enter) {
        m_messages.inform(QStringLiteral("DATE FIELD IS EMPTY"));
        return;
    }
    // Cleared before the key is judged, so "12" followed by 5 becomes "5"; a digit leaves XXX
    // alone.
    XX.clear();
    if (!isDigit(key)) {
        XXX.clear();
        return;
    }
    XX += QChar(key);
}

bool FormulationDates::DATE_OVERLAY_SHOW()
{
    L1 = qint16(XX.size());
    return false;
}

bool FormulationDates::DATE_OVERLAY_KEY(qint16 key)
{
    if (key == Enter) {
        m_messages.inform(QStringLiteral("DATE IS NOT CORRECT"));
        return false;
    }
    if (key == '/' || key == '-' || isDigit(key)) {
        XX += QChar(key);
    } else if (key == Backspace) {
        // L1 takes the length before the cut: "12/" sets it to 3 and leaves "12".
        L1 = qint16(XX.size());
        if (L1 > 0)
            XX.chop(1);
    } else {
        L1 = qint16(XX.size());
        XXX = XX;
    }
    return true;
}
