#pragma once
#include "purchase/formulations/formulation_dates.h"
#include "ui/form_base.h"

#include <optional>

class ItemGrid;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;
class TypeAheadPicker;
namespace formulations { struct Formulation; }

// The formulation window: for a test (the product) the quantity it is made
// in, with its unit, and the raw materials that quantity consumes, each with
// its quantity, rate, amount and unit. A test is chosen by typing its name or
// from the test list, and its stored formulation comes back for editing; F2
// in the grid stores it in place of the stored one.
class FRMNM : public FormBase
{
    Q_OBJECT
public:
    explicit FRMNM(Context &context);
    ~FRMNM() override;

    // The window's procedures.
    bool SAVE();          // checks and stores the formulation; false when refused or failed (the person has been told)
    void CLEAR_FIELDS();  // the product box to a blank, then CLEAR_FIELDS1
    void CLEAR_FIELDS1(); // quantity "0", unit a blank, every line emptied
    void OBCAL();         // the account named as the product, if any, into the product box

    ItemGrid &items() const { return *m_items; }

    QLabel *Label4, *Label5, *Label3, *Label1, *LBLTOT;
    QLineEdit *txtname, *TXTQTY, *TXTUN, *TEXT2;
    QListWidget *wlist, *List2, *List1;
    QTableWidget *MF2;

    // Window values.
    qint16 I1 = 0;          // the list position any of the window's searches matched last
    QString NM_NAME;        // the product name as typed or chosen
    QString NM_NAME_PREFIX; // its part the product search accepted last
    // The unit the unit box shows: the formulation's, as loaded, typed or
    // picked; a new formulation's starts from the unit of the raw material
    // last taken onto its lines. Nothing another window picks reaches it.
    QString UNIT_TEXT;
    QString UNIT_PREFIX;    // its part the unit search accepted last

protected:
    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void setTabOrders();
    void readLists();
    bool CHECK_FIELDS();
    bool refuse(const QString &message, QWidget *box);
    // The product box and list (Enter in either).
    void productBoxEntered();
    void productListEntered();
    std::optional<formulations::Formulation> lookUp(const QString &product, bool &read);
    void showFormulation(const formulations::Formulation &formulation);
    void startFormulation(const QString &product);
    // The unit box and list.
    void unitBoxEntered();
    void unitListEntered();

    ItemGrid *m_items = nullptr;
    TypeAheadPicker *m_productSearch = nullptr;
    bool m_productListOffered = false; // the first Enter on an empty product box has shown the list
    FormulationDates m_dates; // nothing in the window calls them
};
