#pragma once
#include <QObject>
#include <functional>
#include <optional>

class FRMSLR;
class QKeyEvent;
class QWidget;
class TypeAheadPicker;
namespace doctor_lookup { struct Doctor; }

// The sale register's doctor (or company) box TXTINV and sales person (or
// party) box TXT_SALES_PER over the one list DLIST of doctor-table names.
// Typing selects the first entry holding the typed text, as in the billing
// window; Enter takes the doctor of the selected entry, or else of the typed
// text, writes title and name into the box and moves on: from the doctor to
// the sales person, from the sales person to DOCTOr/COMPANY. Taking a doctor
// loads the doctor's percent (the window's CUR_DR_CPER). Enter on the
// list takes its entry for the box whose Down opened it; F3 on the list adds
// a doctor.
class PartyPickers : public QObject
{
    Q_OBJECT
public:
    explicit PartyPickers(FRMSLR &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool doctorKey(QKeyEvent *event);
    bool salesPersonKey(QKeyEvent *event);
    bool listKey(QKeyEvent *event);
    void doctorEnter();
    void salesPersonEnter();
    void listEnter();

    // Takes the doctor-table row the list's selected entry names (the list
    // then goes), or else the row of `typed`, and moves on to `next`; takes
    // nothing when neither names one.
    void takeNamed(const QString &typed, const std::function<void(const doctor_lookup::Doctor &)> &take, QWidget *next);
    std::optional<doctor_lookup::Doctor> named(const QString &name);
    QString selectedEntry() const;
    void takeDoctor(const doctor_lookup::Doctor &doctor);
    void takeSalesPerson(const QString &text);

    FRMSLR &m_window;
    TypeAheadPicker *m_doctorSearch;
    TypeAheadPicker *m_salesPersonSearch;
};
