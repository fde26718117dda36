#pragma once
#include "masters/forms/code_master_form.h"
#include "masters/lists/raw_materials.h"

// The raw materials (SCHEEMR): code, name, price, tax, unit and minimum stock.
// Saving under a stored code replaces the material under it. A material
// renamed, by saving or updating under its code, keeps its stock: its
// records follow it, or the name is refused (raw_materials::Change).
class FRMRMA : public CodeMasterForm
{
    Q_OBJECT
public:
    explicit FRMRMA(Context &context);

    QLineEdit *txtpr; // price
    QLineEdit *txttx; // tax
    QLineEdit *TXTUN; // unit
    QLineEdit *TXTOD; // minimum stock

    void FILLFIELDS() override;

protected:
    qint64 nextCode(Database &db) override;
    bool nameStored(Database &db) override;
    void insertEntry(Database &db) override;
    bool updateEntry(Database &db) override;
    bool removeEntry(Database &db) override;
    void showEntryOfCode(Database &db) override;
    void clearOwnFields() override;
    void completeEntry() override;

private:
    // The boxes as a material: price, tax and minimum stock as their money
    // boxes read them (the entry check has refused any other text).
    raw_materials::Material typedMaterial() const;
};
