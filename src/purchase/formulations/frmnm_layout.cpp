// The formulation window's controls and where they stand, in twips.
#include "purchase/formulations/frmnm.h"

#include "purchase/bills/placed_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

namespace {

// The list's top comes to 840 + 500 = 1340 twips; the product box ends at 840 + 405 = 1245, so 95
// twips stay free between them.
constexpr int ListBelowProductBox = 500; // twips from the product box's top

// The parent given to the QLabel owns it, so callers keep the pointer without ever deleting it.
QLabel *caption(QWidget *parent, const char *name, const QString &text, const QRect &twips, double points, bool bold)
{
    auto *label = placed(new QLabel(text, parent), name, twips);
    label->setFont(fontOf(label, points, bold));
    return label;
}

} // namespace

// Fills the member pointers that setTabOrders() reads, so it has to run before that method.
void FRMNM::buildControls()
{
    setWindowTitle(QStringLiteral("FROMULATION"));

    Label4 = caption(this, "Label4", QStringLiteral("Select Product"), {240, 960, 1575, 255}, 9.75, true);
    txtname = placed(new QLineEdit(this), "txtname", {2040, 840, 3855, 405});
    txtname->setFont(fontOf(txtname, 9.75, false));
    wlist = placed(new QListWidget(this), "wlist", {2040, 840 + ListBelowProductBox, 3855, 2460});
    wlist->setFont(fontOf(wlist, 9.75, false));

    Label5 = caption(this, "Label5", QStringLiteral("QTY."), {6240, 960, 495, 255}, 9.75, false);
    TXTQTY = placed(new QLineEdit(this), "TXTQTY", {6960, 960, 855, 288});
    Label3 = caption(this, "Label3", QStringLiteral("UNIT"), {8040, 960, 615, 375}, 8.25, true);
    TXTUN = placed(new QLineEdit(this), "TXTUN", {8880, 960, 1215, 288});
    List2 = placed(new QListWidget(this), "List2", {8880, 1320, 1215, 1425});

    MF2 = placed(new QTableWidget(this), "MF2", {0, 3960, 11055, 3975});
    MF2->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: rgb(0, 255, 0); }"));
    // Stands over the right part of MF2, from the same top; as a sibling created later it is
    // stacked above the grid.
    List1 = placed(new QListWidget(this), "List1", {8520, 3960, 2415, 3570});
    TEXT2 = placed(new QLineEdit(this), "TEXT2", {11880, 5400, 1452, 372});
    TEXT2->setFont(fontOf(TEXT2, 9.75, false));

    Label1 = caption(this, "Label1", QStringLiteral("TOTAL"), {5880, 8040, 1335, 255}, 9.75, true);
    LBLTOT = caption(this, "LBLTOT", QString(), {8280, 7920, 1215, 375}, 9.75, true);

    // The element type is spelled out because list and line edit pointers have no common type to
    // deduce. An explicit hide() outlasts the showing of the window, so each of these needs its
    // own show().
    for (QWidget *hidden : std::initializer_list<QWidget *>{wlist, List2, List1, TEXT2})
        hidden->hide();
}

void FRMNM::setTabOrders()
{
    const QList<QWidget *> order{txtname, wlist, TXTQTY, TXTUN, MF2, List2, List1, TEXT2};
    // Starts at 1 because each call ties a control to the one before it: eight controls make seven
    // pairs.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}
