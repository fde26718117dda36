#pragma once
#include <QObject>
#include <optional>

class FRMBILL;

// The sales person box TXT_SALES_PER over the doctor list DLIST, which then
// serves it (DLIST_MODE "SALE"): a sales person is any doctor-table row, or
// " SELF". The box always shows SP_TEXT; a new bill starts without one.
// Typing selects the first entry holding the typed text; Enter on an empty
// box takes " SELF". In new bills typing into a box that shows a sales person
// starts a new search, Enter after typing takes the selected entry when it
// holds what was typed (else nothing), and Enter on a sales person shown
// keeps that one; in edit mode Enter takes the text as it stands. Taking a
// sales person hands the bill on to its payment (handOff).
class SalesPersonPicker : public QObject
{
    Q_OBJECT
public:
    explicit SalesPersonPicker(FRMBILL &bill);

    // Enter on the doctor list while it serves this box.
    void takeFromList(const QString &entry);
    // On to the discount box; or, with D_P_P set, on to PRINT PREVIEW, a new
    // bill with no discount, no collection charge and nothing paid.
    void handOff();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enterInBox();
    void take(const QString &salesPerson);
    // The sales person a list entry names: " SELF" as it stands, a doctor as
    // title, blank and name; nothing for a name the doctor table lacks.
    // Throws DbError.
    std::optional<QString> salesPersonOf(const QString &entry);

    // Whether the box shows letters typed (the search's accepted text), not a
    // sales person taken or loaded.
    bool showsTypedLetters() const;

    FRMBILL &m_bill;
    const bool m_newBill;
};
