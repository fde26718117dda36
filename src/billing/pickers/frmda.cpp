/*
 * Takes a new doctor's name and title, stores them and hands the result to the receiver given in
 * openFor(). Enter leads from the name to the title list, from there to the title box, and there
 * it saves. The list only fills the title box, whose text is what gets stored, so a title can also
 * be typed freely. After a successful save the window closes first and the receiver runs last.
 */
#include "billing/pickers/frmda.h"

#include "billing/pickers/doctor_lookup.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/named.h"
#include "ui/twips.h"
#include "ui/window_directory.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

const QColor WindowBlue(128, 128, 255);

// Returns the control it has named and placed, so that the constructor can create, place and
// assign each one in a single statement.
template <typename T>
T *placed(T *control, const char *name, int left, int top, int width, int height)
{
    placeTwips(named(control, QString::fromLatin1(name)), left, top, width, height);
    return control;
}

void pointSize(QWidget *control, int points, bool bold = false)
{
    QFont font = control->font();
    font.setPointSize(points);
    font.setBold(bold);
    control->setFont(font);
}

} // namespace

FRMDA::FRMDA(Context &context) : FormBase(context, QStringLiteral("FRMDA"))
{
    setWindowTitle(QStringLiteral("DOCTOR MASTER"));
    paintWindowBack(this, WindowBlue);
    Label1 = placed(new QLabel(QStringLiteral("DOCTOR NAME"), this), "Label1", 240, 360, 1812, 372);
    TXTD = placed(new QLineEdit(this), "TXTD", 2400, 360, 3852, 372);
    txtsn = placed(new QLineEdit(this), "txtsn", 6600, 360, 1815, 375);
    List1 = placed(new QListWidget(this), "List1", 6600, 840, 1815, 1560);
    Label2 = placed(new QLabel(QStringLiteral("PRESS F10 TO QUIT WITHOUT SAVE"), this), "Label2", 960, 1440, 4935,
                    375);
    for (QWidget *control : std::initializer_list<QWidget *>{TXTD, txtsn, List1})
        pointSize(control, 12);
    for (QLabel *label : {Label1, Label2})
        pointSize(label, label->font().pointSize(), true);
    setTabOrder(TXTD, txtsn);
    setTabOrder(txtsn, List1);
    List1->setProperty("noFocusPaint", true); // the title chosen stays selected
    installConventions();
    // The row is -1 when the list has no current entry, as after a clear; item(-1) would be null,
    // and the title box then keeps its text.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            txtsn->setText(List1->item(row)->text());
    });
    setPlacement({1, 1, 4000, 10000});
}

void FRMDA::openFor(Context &context, HandBack<AddedDoctor>::Receiver receiver)
{
    if (auto *window = context.windows.getAs<FRMDA>(QStringLiteral("FRMDA")))
        window->m_handBack.openFor(*window, std::move(receiver));
}

void FRMDA::load()
{
    m_handBack.forget();
    List1->clear();
    List1->addItems({QStringLiteral("  "), QStringLiteral("Dr."), QStringLiteral("Prof."), QStringLiteral("Dr.(Mrs.)"),
                     QStringLiteral("Prof.(Mrs.)"), QStringLiteral("Dr.(Ms.)"), QStringLiteral("M.O.")});
    TXTD->clear();
    // Cleared after the list is refilled, so no title written by a row change during the refill
    // stays behind.
    txtsn->clear();
    TXTD->setFocus(Qt::OtherFocusReason);
}

bool FRMDA::keyPressOn(QWidget *control, QKeyEvent *event)
{
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if ((control == TXTD || control == txtsn) && key == Qt::Key_F10) {
        quitForm();
        return true;
    }
    if (control == TXTD && enter) {
        firstTitle();
        return true;
    }
    if (control == List1 && enter) {
        focusByPerson(txtsn);
        return true;
    }
    if (control == txtsn && key == Qt::Key_Down) {
        firstTitle();
        return true;
    }
    if (control == txtsn && enter) {
        save();
        return true;
    }
    return false;
}

void FRMDA::firstTitle()
{
    // Qt emits currentRowChanged only when the row really changes. With row 0 already current and
    // another title typed over it, this call alone would leave the typed title in place.
    List1->setCurrentRow(0);
    txtsn->setText(List1->item(0)->text()); // also when the first title was selected already
    focusByPerson(List1);
}

// The name is stored, and checked against the stored names, without its
// trailing blanks. An empty name stores nothing and leaves the window open.
void FRMDA::save()
{
    Context &c = context();
    Session &s = c.session;
    const QString name = TXTD->text();
    if (doctor_lookup::storedName(name).isEmpty())
        return;
    bool added = false;
    const doctor_lookup::Stamp stamp{s.ADM_USER, s.ADM_TYPE, QTime::currentTime()};
    // Two failures are kept apart: a failed database call returns here, while added stays false
    // for a name already stored. Either way the window stays open with its text.
    if (!guarded(c.messages, [&] { added = doctor_lookup::addIfNew(c.databases.main(), name, txtsn->text(), stamp); }))
        return;
    if (!added) {
        c.messages.inform(QStringLiteral("DOCTOR ALREADY EXSIST"));
        return;
    }
    // Built from the boxes before the window closes. The name X typed with two trailing blanks
    // keeps them in shown and loses them in name; with the blank first title, shown begins with
    // the single joining blank.
    const AddedDoctor doctor{doctor_lookup::addedDoctorText(txtsn->text(), name), doctor_lookup::storedName(name)};
    quitForm();
    m_handBack.hand(doctor);
}
