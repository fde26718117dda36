/*
 * A small window that clears old records for a span of days. It opens with today in both boxes;
 * the button then reads the two dates, asks, runs the purge and closes the window. Enter leads
 * from the first box to the second and on to the button. A refused date, a No or a failed purge
 * ends the handler early and leaves the window open.
 */
#include "billing/saved/frmdelrec.h"

#include "billing/saved/record_purge.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/new_typing.h"
#include "ui/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QColor Back(128, 128, 255);

// Day first with hyphens, so 5 March 2024 gives "05-03-2024"; the boxes and the session's range
// texts share this form.
QString dayText(const QDate &day)
{
    return day.toString(QStringLiteral("dd-MM-yyyy"));
}

} // namespace

FRMDELREC::FRMDELREC(Context &context) : FormBase(context, QStringLiteral("FRMDELREC"))
{
    setWindowTitle(QStringLiteral("DELETE RECORDS"));
    paintWindowBack(this, Back);
    Label5 = placed<QLabel>(this, QStringLiteral("Label5"), 480, 600, 855, 255, QStringLiteral("FROM"));
    TXTDT1 = placed<QLineEdit>(this, QStringLiteral("TXTDT1"), 1560, 600, 1455, 375);
    Label1 = placed<QLabel>(this, QStringLiteral("Label1"), 3360, 600, 495, 255, QStringLiteral("TO"));
    txtdt2 = placed<QLineEdit>(this, QStringLiteral("txtdt2"), 4320, 600, 1455, 375);
    Command1 = placed<QPushButton>(this, QStringLiteral("Command1"), 1680, 1920, 1455, 615,
                                   QStringLiteral("DELETE RECORDS"));
    for (QLabel *label : {Label5, Label1})
        label->setFont(fontOf(label, 9.75, true));
    for (QLineEdit *box : {TXTDT1, txtdt2})
        box->setFont(fontOf(box, 12, false));
    date_box::setName(TXTDT1, QStringLiteral("FROM DATE"));
    date_box::setName(txtdt2, QStringLiteral("TO DATE"));
    setTabOrder(TXTDT1, txtdt2);
    setTabOrder(txtdt2, Command1);
    Command1->setAutoDefault(true); // Enter on the button purges

    // The "TO" box keeps its red when it is left: it turns white only on a
    // change or a key in it.
    txtdt2->setProperty("noFocusPaint", true);
    installConventions();
    connect(txtdt2, &QLineEdit::textChanged, txtdt2, [this] { paintBackground(txtdt2, White); });
    setEnterNext(TXTDT1, txtdt2);
    setPlacement({std::nullopt, std::nullopt, 3200, 6300});
    connect(Command1, &QPushButton::clicked, this, &FRMDELREC::Command1_Click);
}

void FRMDELREC::load()
{
    const QString today = dayText(QDate::currentDate());
    TXTDT1->setText(today);
    txtdt2->setText(today);
    TXTDT1->setFocus();
}

bool FRMDELREC::eventFilter(QObject *watched, QEvent *event)
{
    // The red is painted before the base filter runs, and the base's answer alone decides whether
    // the event is swallowed.
    if (watched == txtdt2 && event->type() == QEvent::FocusIn)
        paintBackground(txtdt2, FocusRed);
    return FormBase::eventFilter(watched, event);
}

// Takes only Enter, from either Enter key, in the second box; other keys there turn it white and
// go on with false.
bool FRMDELREC::keyPressOn(QWidget *control, QKeyEvent *event)
{
    if (control != txtdt2)
        return false;
    paintBackground(txtdt2, White);
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    focusByPerson(Command1);
    return true;
}

// The days are read before the question, so that nothing is asked that
// cannot be done; the four deletes then run as one change.
void FRMDELREC::Command1_Click()
{
    Context &c = context();
    const std::optional<QDate> from = date_box::take(c.messages, TXTDT1);
    // The second box is read only when the first gave a date, so one press refuses at most one
    // box.
    const std::optional<QDate> to = from ? date_box::take(c.messages, txtdt2) : std::nullopt;
    if (!from || !to) {
        QLineEdit *refused = from ? txtdt2 : TXTDT1;
        refused->setFocus();
        selectForNewTyping(refused);
        return;
    }
    if (!c.messages.askUnforeseen(QStringLiteral("DELETE OLD RECORDS")))
        return;
    // Stored after the Yes but before the purge, so the session holds this range even when the
    // purge then fails.
    c.session.DATE_FROM = dayText(*from);
    c.session.DATE_TO = dayText(*to);
    if (!guarded(c.messages, [&] { record_purge::purge(c.databases.main(), *from, *to); }))
        return;
    c.messages.inform(QStringLiteral("RECORDS DELETED SUCESSFULLY"));
    quitForm();
}
