#pragma once
#include <QString>
#include <array>
#include <functional>

class FormBase;

// The ten note lines a window owns, [1]..[10]: a test's in the test editor,
// a patient's report's in the report window. The notes window shows and
// changes them only while this window opened it; what another window loads
// or types there never reaches them.
class OwnNotes
{
public:
    using Lines = std::array<QString, 11>;

    explicit OwnNotes(FormBase &owner) : m_owner(owner) {}

    const Lines &lines() const { return m_lines; }
    // The lines loaded; the notes window shows them where it shows this
    // window's lines.
    void set(const Lines &lines);
    // Opens the notes window on these lines; Enter in its tenth box closes
    // it and calls `backToOpener`.
    void open(std::function<void()> backToOpener);

private:
    FormBase &m_owner;
    Lines m_lines;
};
