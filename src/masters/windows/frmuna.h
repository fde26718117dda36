#pragma once
#include "masters/forms/code_master_form.h"

#include <functional>

// The collection centres (SAMPS): code and name. Opened from a bill window's
// sample source box, it hands each centre saved here to that box alone.
class frmuna : public CodeMasterForm
{
    Q_OBJECT
public:
    explicit frmuna(Context &context);

    using HandBack = std::function<void(const QString &centre)>;
    // Opens the window for a sample source box; `handBack` gets each centre
    // stored while this window stays open.
    static void openFor(Context &context, HandBack handBack);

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

    HandBack m_handBack;
};
