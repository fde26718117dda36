#pragma once
#include "masters/forms/code_master_form.h"

// The collection centres (SAMPS): code and name. A centre saved here becomes
// the patient-type text the billing windows show next.
class frmuna : public CodeMasterForm
{
    Q_OBJECT
public:
    explicit frmuna(Context &context);

    void FILLFIELDS() override;

protected:
    qint64 nextCode(Database &db) override;
    bool nameStored(Database &db) override;
    void insertEntry(Database &db) override;
    bool updateEntry(Database &db) override;
    bool removeEntry(Database &db) override;
    void showEntryOfCode(Database &db) override;

private:
    // The code box as a whole number; refused when it holds none.
    qint64 typedCode() const;
};
