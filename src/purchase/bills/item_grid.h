#pragma once
#include "purchase/bills/purchase_lines.h"
#include "purchase/bills/taken_materials.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <optional>

class FormBase;
class GridCellEditor;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QWidget;
class TypeAheadPicker;
namespace raw_materials { struct Material; }

// A grid of raw-material lines (name, quantity, rate, amount, unit) worked
// from the keyboard through the floating cell box:
// - in the name column a line may only be typed on when the line above holds
//   a name (else "INVALID SL.NO" and the cursor goes up one line); typing
//   searches the whole raw-material list by the first letters; Enter fills
//   the line from the raw-material master (quantity 1, its price, the amount,
//   its unit) with the raw material typed, never with another one, and goes
//   on to the quantity; a name that is no raw material's stays in the box;
// - Enter walks a line from column to column and then on to the next line,
//   working the total out; a quantity or rate typed works the line's amount
//   out again; a quantity, rate or amount that is no amount as the money
//   boxes read them, negative or beyond the amounts' range is refused with
//   a message and stays in the box;
// - F7 deletes the current line, the lines below moving up; F2 is the window's.
// A raw material taken into a line leaves its unit in Session::UNIT_TEXT.
// The windows that share it differ by the options.
class ItemGrid : public QObject
{
    Q_OBJECT
public:
    struct Controls
    {
        QTableWidget *grid;
        QLineEdit *editor;
        QListWidget *list;
        QLabel *total;
    };

    using AmountRule = std::function<QString(float qty, float rate)>;

    struct Options
    {
        QString nameHeading = QStringLiteral("DESCRIPTION");
        AmountRule typedAmount = purchase_lines::typedAmount;   // after a quantity or rate
        AmountRule enteredAmount = purchase_lines::pickedAmount; // Enter on a name in the box
        AmountRule listedAmount = purchase_lines::pickedAmount;  // Enter in the list
        std::function<void()> f2;                                // F2 on the grid
        // The list position of the last match, where the window shares one
        // among its searches; nothing: the grid's own.
        qint16 *lastMatch = nullptr;
        // The window's lists that the grid's taking the focus hides.
        QList<QWidget *> hiddenOnFocus;
        // A raw material taken onto a line, with its unit.
        std::function<void(const QString &unit)> unitTaken;
    };

    ItemGrid(FormBase &window, const Controls &controls, const Options &options);

    GridCellEditor &cells() const { return *m_cells; }

    // The grid's lines, line 1 first, each with the code of the raw material
    // it was taken as (from the master, or with lines shown), so that a save
    // keeps each line's material through renames made meanwhile.
    QList<purchase_lines::Line> lines() const;
    // Shows `lines` from line 1 on, every other line empty; the grid grows
    // beyond its 104 lines to hold them all, and shrinks back to 104. Their
    // raw materials are taken as the master has them now.
    void setLines(const QList<purchase_lines::Line> &lines);
    // A save refused over a raw material the master no longer has: the
    // person is told, and the cursor goes to that line.
    void refuseMaterial(const taken_materials::Unknown &unknown);
    // Empties every line.
    void clear();
    // The window's opening: every line empty in its first colour, the next
    // focus placing the cursor on line 1.
    void startOver();

    // The total of the amounts into the total label; the cursor ends on the
    // amount of the line after the last one counted.
    void TOTCAL();
    // The total of the amounts into the total label, the cursor left where it is.
    void sum();
    const purchase_lines::GridTotal &total() const { return m_total; }
    // In the name column: true when the line above holds a name; else the
    // cursor moves up one line and the person is told.
    bool ROWCH();
    // Deletes the current line: the lines below it, down to the first without
    // a name, move up one; the total is worked out again.
    void ROWDEL();

    // "Barcode": a character typed on a name starts the box with that
    // character alone, without the list and its search.
    void setBarcodeSelection(bool barcode) { m_barcode = barcode; }

    // The name search: the accepted text and the last match's list position.
    QString searchText() const { return m_search; }
    void clearSearch();
    qint16 lastMatch() const { return *m_lastMatch; }

signals:
    void totalled(const purchase_lines::GridTotal &total);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    purchase_lines::Line lineAt(int row) const;
    void numberLines(int from);
    bool keyAllowed(const QKeyEvent &event);
    void gridEnter();
    void leaveByF2();
    void boxOpened(const QString &typed);
    void openNameBox();
    void shortenSearch();
    void commitBox();
    std::optional<raw_materials::Material> named(const QString &text);
    bool enterName();
    void pickFromList();
    void fillLine(int row, const raw_materials::Material &material, const QString &name, const AmountRule &amount);
    void workOutAmount(int row);
    void moveOn();
    void backToGrid();

    FormBase &m_window;
    Controls m_controls;
    Options m_options;
    GridCellEditor *m_cells;
    TypeAheadPicker *m_picker;
    purchase_lines::GridTotal m_total;
    QString m_search;         // the typed name so far
    QString m_searchAccepted; // its part that matched an entry
    qint16 m_ownMatch = 0;
    qint16 *m_lastMatch;
    bool m_barcode = false;
    QHash<int, QString> m_codes; // by row: the code of the raw material the line was taken as
};
