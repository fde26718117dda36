// The report list's controls and where they stand, in twips.
#include "reports/list/frmrpl.h"

#include "ui/twips.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

const QColor Back(128, 128, 255);
const QColor ButtonOrange(255, 192, 128);

void useListFont(QWidget *control)
{
    // Changes a copy of the control's own font, so its other attributes stay. The style hint
    // guides Qt to a similar face when the family is not installed.
    QFont font = control->font();
    font.setStyleHint(QFont::SansSerif);
    font.setFamily(QStringLiteral("Sans Serif"));
    font.setPointSize(12);
    control->setFont(font);
}

QLabel *caption(QWidget *frame, const char *name, const QString &text, int left, int top, int width, int height)
{
    auto *label = placed<QLabel>(frame, QString::fromLatin1(name), left, top, width, height, text);
    QPalette colours = label->palette();
    // The text colour is taken from the application's palette and so follows the desktop's
    // colours, unlike the fixed colours of the boxes and buttons.
    colours.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::ToolTipBase));
    label->setPalette(colours);
    return label;
}

// A box that keeps its own colours: white, the window decides what the focus does to it.
QLineEdit *box(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    // From here on the local name hides the function's, so `box` means the new widget.
    auto *box = placed<QLineEdit>(parent, QString::fromLatin1(name), left, top, width, height);
    useListFont(box);
    box->setProperty("noFocusPaint", true);
    paintBackground(box, FormBase::White);
    return box;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, int left, int top, int width, int height)
{
    auto *button = placed<QPushButton>(parent, QString::fromLatin1(name), left, top, width, height, text);
    // Marked like the boxes, so the button keeps its orange.
    button->setProperty("noFocusPaint", true);
    paintBackground(button, ButtonOrange);
    return button;
}

} // namespace

void FRMRPL::buildControls()
{
    setWindowTitle(QStringLiteral("REPORT LIST"));
    paintWindowBack(this, Back);

    // Created before the captions and boxes, which take it as their parent and are placed from its
    // corner, not the window's.
    Frame1 = placed<QFrame>(this, QStringLiteral("Frame1"), 600, 240, 14055, 1215);
    paintWindowBack(Frame1, Back);
    Label6 = caption(Frame1, "Label6", QStringLiteral("BILL NO"), 240, 480, 735, 375);
    txtkot = box(Frame1, "txtkot", 1080, 360, 1335, 420);
    Label1 = caption(Frame1, "Label1", QStringLiteral("REF NO."), 2640, 480, 735, 375);
    TXTREF = box(Frame1, "TXTREF", 3600, 360, 1215, 420);
    Label2 = caption(Frame1, "Label2", QStringLiteral("NAME"), 5040, 480, 735, 375);
    TXTN = box(Frame1, "TXTN", 5880, 360, 3135, 420);
    Label4 = caption(Frame1, "Label4", QStringLiteral("MOBILE NO"), 9240, 480, 1095, 375);
    txtmob = box(Frame1, "txtmob", 10560, 360, 2655, 420);

    MF3 = placed<QTableWidget>(this, QStringLiteral("MF3"), 120, 1680, 15495, 6015);
    useListFont(MF3);
    Command1 = button(this, "Command1", QStringLiteral("QUIT"), 2520, 8280, 1092, 372);
    Command2 = button(this, "Command2", QStringLiteral("DELETE    DATA"), 3960, 8280, 1935, 372);
    // Stays hidden until load() has looked at the login type.
    Command2->hide();
    // The grid's editor: setUpGrid() gives it to GridCellEditor together with MF3. The position
    // here lies below all the other controls.
    TEXT2 = placed<QLineEdit>(this, QStringLiteral("TEXT2"), 7680, 11040, 1095, 375);
    useListFont(TEXT2);

    // setTabOrder() links two widgets at a time, so the pairs must be made in list order: Command1
    // to Command2, then Command2 to TEXT2, up to TXTREF. A new control needs its place in this
    // list.
    const QList<QWidget *> order{Command1, Command2, TEXT2, MF3, txtkot, txtmob, TXTN, TXTREF};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}
