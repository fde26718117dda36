/*
 * Runs a small entry form over a table of coded entries, leaving the table's own statements to the
 * virtual methods of the deriving class. The constructor builds the boxes and buttons from the
 * Layout, and load empties them and proposes the next code. SAVE, UPDATE and DELETE first pass
 * CHECK_FIELDS, then do their work inside attempt, which supplies the main database and turns a
 * DbError or EntryRefused into a message. Leaving the code box takes the same path through attempt
 * to look the code up.
 */
#include "masters/forms/code_master_form.h"

#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "ui/amount_boxes.h"
#include "ui/message_service.h"
#include "ui/window_directory.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcCodeMaster, "pathlab.masters")

namespace {

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(true); // Enter on a focused button presses it
    return b;
}

// There are 1440 twips to an inch, so 100 pixels at 96 dots per inch give 1500 twips. The callers
// pass the horizontal and vertical resolution separately, since the two may differ.
int pixelsToTwips(int pixels, int dotsPerInch)
{
    return int(qRound64(double(pixels) * 1440.0 / dotsPerInch));
}

} // namespace

CodeMasterForm::CodeMasterForm(Context &context, const Layout &layout)
    : FormBase(context, layout.name), m_layout(layout)
{
    setWindowTitle(layout.caption);
    auto *form = new QFormLayout;
    auto addRow = [&](const QString &name, const QString &label) {
        auto *box = new QLineEdit(this);
        box->setObjectName(name);
        box->setProperty("noFocusPaint", true);
        auto *caption = new QLabel(label, this);
        // The number is taken before the caption joins the list: the code's caption becomes
        // Label1, the name's Label2 and the first further box's Label3.
        caption->setObjectName(QStringLiteral("Label%1").arg(labels.size() + 1));
        labels << caption;
        form->addRow(caption, box);
        return box;
    };
    TXTCODE = addRow(QStringLiteral("TXTCODE"), layout.codeLabel);
    txtname = addRow(QStringLiteral("txtname"), layout.nameLabel);
    for (const Layout::Field &f : layout.fields)
        m_fields << addRow(f.name, f.label);

    Command1 = button(this, QStringLiteral("Command1"), QStringLiteral("SAVE"));
    Command2 = button(this, QStringLiteral("Command2"), QStringLiteral("UPDATE"));
    Command3 = button(this, QStringLiteral("Command3"), QStringLiteral("DELETE"));
    Command4 = button(this, QStringLiteral("Command4"), QStringLiteral("EXIT"));
    Command5 = button(this, QStringLiteral("Command5"), QStringLiteral("FIND"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command1, Command2, Command3, Command4, Command5}) {
        b->setProperty("noFocusPaint", true);
        buttons->addWidget(b);
    }
    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttons);
    column->addStretch();

    installConventions();
    m_amounts = new AmountBoxes(context.messages, this);
    // m_fields was filled from layout.fields in the same order, so one index serves both lists.
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        if (const QString &amount = layout.fields.at(i).amountName; !amount.isEmpty())
            m_amounts->watch(m_fields.at(i), amount);
    // Enter and Tab follow one chain: code, name, the further boxes, then SAVE. Each pass of the
    // loop links a widget to the one before it, which is why it starts at 1.
    QList<QWidget *> enterOrder{TXTCODE, txtname};
    for (QLineEdit *f : std::as_const(m_fields))
        enterOrder << f;
    enterOrder << Command1;
    for (int i = 1; i < enterOrder.size(); ++i) {
        setEnterNext(enterOrder.at(i - 1), enterOrder.at(i));
        setTabOrder(enterOrder.at(i - 1), enterOrder.at(i));
    }
    setQuitButton(Command4, QuitAnswers::Click);
    setPlacement({1, 1, layout.height, layout.width});

    connect(Command1, &QPushButton::clicked, this, &CodeMasterForm::saveClicked);
    connect(Command2, &QPushButton::clicked, this,
            [this] { changeClicked([this](Database &db) { return updateEntry(db); }, QStringLiteral("DATA UPDATED")); });
    connect(Command3, &QPushButton::clicked, this,
            [this] { changeClicked([this](Database &db) { return removeEntry(db); }, QStringLiteral("DATA DELETED")); });
    connect(Command5, &QPushButton::clicked, this, &CodeMasterForm::findClicked);
}

// The order matters: CLEAR_FIELDS also empties the code box, so the proposed code has to be
// written after it.
void CodeMasterForm::load()
{
    CLEAR_FIELDS();
    BILLGEON();
    TXTCODE->setFocus(Qt::OtherFocusReason);
}

// The further boxes of the layout are not emptied here; they keep their text unless the member's
// clearOwnFields clears them.
void CodeMasterForm::CLEAR_FIELDS()
{
    TXTCODE->clear();
    txtname->clear();
    clearOwnFields();
}

void CodeMasterForm::CLEAR_FIELDS1()
{
    txtname->clear();
}

// When the code cannot be read, attempt tells the person and the code box keeps what it held,
// which is nothing right after CLEAR_FIELDS.
void CodeMasterForm::BILLGEON()
{
    attempt([this](Database &db) { TXTCODE->setText(QString::number(nextCode(db))); });
}

bool CodeMasterForm::CHECK_FIELDS()
{
    MessageService &messages = context().messages;
    if (TXTCODE->text().isEmpty()) {
        messages.inform(m_layout.emptyCodeMessage);
        TXTCODE->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (txtname->text().isEmpty()) {
        messages.inform(m_layout.emptyNameMessage);
        txtname->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Runs before the amount boxes are judged, so whatever the member fills in here is part of
    // what allTaken sees.
    completeEntry();
    return m_amounts->allTaken();
}

// True means only that work returned without one of the two exceptions below; work that stops
// early, as a save does on a duplicate name, also counts. Other exceptions pass through to the
// caller.
bool CodeMasterForm::attempt(const std::function<void(Database &)> &work)
{
    try {
        work(context().databases.main());
        return true;
    } catch (const DbError &error) {
        context().messages.failure(QStringLiteral("ERROR") + error.message(), error.detail());
    } catch (const EntryRefused &refused) {
        qCWarning(lcCodeMaster).noquote() << objectName() << "entry refused:" << refused.description;
        context().messages.inform(QStringLiteral("ERROR") + refused.description);
    }
    return false;
}

void CodeMasterForm::saveClicked()
{
    if (!CHECK_FIELDS())
        return;
    // A duplicate name or a failed insert leaves the typed entry in the boxes for correction. The
    // notice must come before CLEAR_FIELDS because it reads the name box. BILLGEON has its own
    // attempt, so trouble in finding the next code does not undo or skip anything here. The focus
    // moves afterwards in each of these cases.
    attempt([this](Database &db) {
        if (nameStored(db)) {
            context().messages.inform(m_layout.duplicateMessage);
            return;
        }
        insertEntry(db);
        context().messages.noteSaved(m_layout.saved + QLatin1Char(' ') + txtname->text().trimmed());
        CLEAR_FIELDS();
        BILLGEON();
    });
    (m_layout.nameFocusAfterSave ? txtname : TXTCODE)->setFocus(Qt::OtherFocusReason);
}

// UPDATE and DELETE: the entry under the code changes, or the person is told that there is none.
void CodeMasterForm::changeClicked(const std::function<bool(Database &)> &change, const QString &doneMessage)
{
    if (!CHECK_FIELDS())
        return;
    // Keeps two outcomes apart: attempt returns false when the work failed and was already
    // reported, while changed stays false when the work ran but found no entry under the code.
    bool changed = false;
    if (!attempt([&](Database &db) { changed = change(db); }))
        return;
    if (!changed) {
        context().messages.inform(QStringLiteral("CODE NOT FOUND"));
        return;
    }
    context().messages.inform(doneMessage);
    CLEAR_FIELDS();
    if (m_layout.codeFocusAfterChange)
        TXTCODE->setFocus(Qt::OtherFocusReason);
    BILLGEON();
}

void CodeMasterForm::findClicked()
{
    Context &c = context();
    // Set before the pick-list opens, so that it can tell which window asked for it.
    c.session.FIND_CALLER = m_layout.findCaller;
    FormBase *find = c.windows.get(QStringLiteral("FRMFIND"));
    if (!find) {
        c.windows.show(QStringLiteral("FRMFIND")); // tells the person it is missing
        return;
    }
    const QRect here = frameGeometry();
    const int left = pixelsToTwips(here.left(), logicalDpiX());
    const int top = pixelsToTwips(here.top(), logicalDpiY());
    // The order is top, left, height, width, in twips. With this window at 100 pixels left and 40
    // down, at 96 dots per inch, the pick-list goes to left 1500 + 4000 = 5500 and top 600 + 900 =
    // 1500.
    find->setPlacement({top + 900, left + 4000, 5000, 7000});
    find->open();
}

bool CodeMasterForm::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the code box looks the code up; a switch to another window is not leaving it.
    if (watched == TXTCODE && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            attempt([this](Database &db) { showEntryOfCode(db); });
    }
    // The event goes on to the base class after a lookup too, so the base class handling of focus
    // changes still takes place.
    return FormBase::eventFilter(watched, event);
}
