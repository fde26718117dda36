#pragma once
#include "billing/pickers/doctor_box.h"
#include "billing/pickers/party_typing.h"

#include <functional>

class Database;
class QLineEdit;
class QListWidget;
namespace doctor_lookup { struct Doctor; }

// The doctor box TXTDR of a report-entry window over its list DLIST. The box
// always shows the window's CUR_DOCTOR (its DoctorTyping, which no other
// window reaches), which typing builds: each character typed selects
// the first doctor, from the list's second entry on, whose name begins with
// the text so far (the first entry when none does) and hands the focus to
// the list (or, where the rules say so, only when a doctor matched). Enter in the box takes the text as typed, with the doctor's
// title when it is a doctor's exact name; Enter on the list takes its entry;
// Down opens the list after the last match; Backspace shortens the text.
// Either way the report grid comes next. Where the windows differ (which
// keys blank the doctor and open the doctor quick-add, whether the doctor's
// bare name is kept) is in the rules below.
class ReportDoctorPicker : public DoctorBox
{
    Q_OBJECT
public:
    struct Rules
    {
        // F12 in the box empties the doctor.
        bool f12Blanks = false;
        // Where F3 opens the doctor quick-add: on the list (the new doctor then
        // comes back through the investigation box's next Enter) or in the box.
        enum class QuickAdd { FromList, FromBox } quickAdd = QuickAdd::FromBox;
        // Only an administrator may add a doctor; anybody else is told so.
        bool quickAddForAdministrators = false;
        // The doctor taken from the list, or the entry the list is scrolled
        // to, is kept as the window's CUR_DR_NAME, the name the saved report carries.
        bool keepsDoctorName = false;
        // An entry taken that no doctor has (" SELF") is kept as that name too.
        bool keepsUnlistedName = false;
        // Each character typed searches on itself alone, instead of
        // extending the text typed so far.
        bool oneCharacter = false;
        // A character that begins no doctor's name leaves the focus in the box.
        bool refusedStaysInBox = false;
        // The database the doctors are looked up in.
        std::function<Database &()> database;
        // How the doctor was taken on the way to the grid.
        enum class Arrival { FromBox, FromList };
        // Gives the report grid the focus on its first line.
        std::function<void(Arrival)> toGrid;
    };

    ReportDoctorPicker(FormBase &window, DoctorTyping &typing, QLineEdit *box, QListWidget *list,
                       QLineEdit *investigation, const Rules &rules);

    // The doctor the window shows, for a report or bill it loads (empty: none).
    void show(const QString &doctor);

    // Fills the list: `first` (when not empty), then every doctor's name
    // without its trailing blanks, in name order.
    void fillList(const QString &first);
    // Enter in the investigation box: after the quick-add, the new doctor into
    // the box and on to the grid; otherwise the list, on the doctor chosen
    // last (its first entry when that doctor is not in it).
    void investigationEntered();

protected:
    bool boxKey(QKeyEvent *event) override;
    bool listKey(QKeyEvent *event) override;
    void takeAdded(const FRMDA::AddedDoctor &added) override;

private:
    void enterInBox();
    void takeListed();
    void openListAfterLastMatch();
    // The doctor quick-add, when the person may use it.
    void addDoctor(QWidget *returnTo);
    // The doctor of exactly that name, when the lookup ran; nothing when it failed.
    bool lookUp(const QString &name, std::optional<doctor_lookup::Doctor> &found);
    // CUR_DOCTOR shown in the box, the list hidden, the grid next.
    void showAndGoOn(Rules::Arrival arrival);

    DoctorTyping &m_typing;
    QLineEdit *m_investigation;
    Rules m_rules;
};
