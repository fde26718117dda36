#pragma once
#include "masters/forms/code_master_form.h"
#include "ui/hand_back.h"

// The collection centres (SAMPS): code and name. Opened from a bill window's
// patient-type or sample source box, it hands the next centre saved here to
// that box alone; shown by any other way, it hands nothing back.
class frmuna : public CodeMasterForm
{
    Q_OBJECT
public:
    explicit frmuna(Context &context);

    // Opens the window for a patient-type or sample source box; `receiver`
    // gets the next centre stored here, once.
    static void openFor(Context &context, HandBack<QString>::Receiver receiver);

    void FILLFIELDS() override;

protected:
    void load() override;
    qint64 nextCode(Database &db) override;
    bool nameStored(Database &db) override;
    void insertEntry(Database &db) override;
    bool updateEntry(Database &db) override;
    bool removeEntry(Database &db) override;
    void showEntryOfCode(Database &db) override;

private:
    // The code box as a whole number; refused when it holds none.
    qint64 typedCode() const;

    HandBack<QString> m_handBack;
};
