#pragma once
#include "ui/form_base.h"

#include <functional>
#include <utility>

// What a master window opened for one box of another window hands back to
// it: the next entry stored there goes to that box, once. The window's load
// forgets the box, so that a window shown again by any other way (the
// utilities list, another box) hands nothing to the box that opened it
// before; opened for a box, the window loads first and then takes the box.
template <typename Entry>
class HandBack
{
public:
    using Receiver = std::function<void(const Entry &entry)>;

    // Opens (and loads) `window` for the box that `receiver` fills.
    void openFor(FormBase &window, Receiver receiver)
    {
        window.open();
        m_receiver = std::move(receiver);
    }
    // For the window's load: no box waits for an entry.
    void forget() { m_receiver = nullptr; }
    // The entry just stored, to the box that opened the window for it, if
    // any; the next entry goes nowhere.
    void hand(const Entry &entry)
    {
        if (Receiver receiver = std::exchange(m_receiver, nullptr))
            receiver(entry);
    }

private:
    Receiver m_receiver;
};
