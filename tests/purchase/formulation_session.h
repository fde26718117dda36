#pragma once
#include "grid_window_session.h"
#include "purchase/formulations/frmnm.h"

// The formulation window on a fresh data folder with
// - the raw materials ACID (8.5, LTR), ALUM (12.5, KG), BORAX (no price, no
//   unit), REAGENT (0.333, ML) and SODA (0.125, GM), codes 1 to 5;
// - the units BOX, KG, ML and NOS;
// - the tests BLOOD SUGAR, CBC, HB, LIPID PROFILE and URINE R/E.
struct FormulationSession : GridWindowSession<FRMNM>
{
    explicit FormulationSession(const QString &engine = QStringLiteral("sqlite"));

    // Types over what a box shows, as a person does: to its end, each
    // character rubbed out, then `text`.
    void retype(QLineEdit *box, const QString &text);
    // Stores a formulation of `lines` (columns 1 to 5) for `product`.
    void store(const QString &product, double qty, const QString &unit, const QList<QStringList> &lines);
    // The product's stored lines, columns rm_name to rm_unIT, as text.
    QList<QStringList> stored(const QString &product);
    // Closes the window and opens it again.
    void reopen();
};
