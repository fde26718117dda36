#include "masters/windows/frmfind.h"

#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "masters/forms/code_master_form.h"
#include "masters/forms/simple_combo_box.h"
#include "ui/message_service.h"
#include "ui/window_directory.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

void colour(QWidget *w, QPalette::ColorRole back, const QColor &background, QPalette::ColorRole fore, const QColor &text)
{
    QPalette p = w->palette();
    p.setColor(back, background);
    p.setColor(fore, text);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

const QColor Navy{0, 0, 128};

} // namespace

FRMFIND::FRMFIND(Context &context) : FormBase(context, QStringLiteral("FRMFIND"))
{
    setWindowTitle(QStringLiteral("SEARCH"));
    const int dpi = logicalDpiX();

    Label3 = new QLabel(QStringLiteral("Type in the Keyword to find"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    colour(Label3, QPalette::Window, QColor(128, 255, 255), QPalette::WindowText, Navy);
    QFont labelFont(QStringLiteral("Tahoma"));
    labelFont.setPointSizeF(9.75);
    Label3->setFont(labelFont);
    Label3->move(0, 0);

    CmbFind = new SimpleComboBox(this);
    CmbFind->setObjectName(QStringLiteral("CmbFind"));
    const QColor tip = palette().color(QPalette::ToolTipBase);
    colour(CmbFind->edit(), QPalette::Base, tip, QPalette::Text, Navy);
    colour(CmbFind->list(), QPalette::Base, tip, QPalette::Text, Navy);
    QFont listFont(QStringLiteral("MS Sans Serif"));
    listFont.setPointSizeF(9.75);
    listFont.setBold(true);
    CmbFind->setFont(listFont);
    CmbFind->setGeometry(0, twipsToPixels(240, dpi), twipsToPixels(6465, dpi), twipsToPixels(3540, dpi));

    installConventions();
    connect(CmbFind, &SimpleComboBox::clicked, this, &FRMFIND::pick);
    // However it is hidden, the rows it held are let go.
    connect(this, &FormBase::closed, this, [this] {
        m_entries.clear();
        m_listed = nullptr;
    });
}

void FRMFIND::load()
{
    fill();
}

void FRMFIND::activated()
{
    fill();
}

void FRMFIND::fill()
{
    colour(this, QPalette::Window, QColor(138, 255, 255), QPalette::WindowText, Navy);
    CmbFind->clear();
    const search_list::Caller *caller = search_list::callerFor(context().session.FIND_CALLER);
    if (!caller)
        return;
    m_entries.clear();
    m_listed = nullptr;
    try {
        m_entries = search_list::entries(context().databases.main(), *caller);
    } catch (const DbError &error) {
        context().messages.failure(QStringLiteral("THE LIST COULD NOT BE READ : %1").arg(error.message()),
                                   error.detail());
        return;
    }
    m_listed = caller;
    for (const search_list::Entry &entry : std::as_const(m_entries))
        CmbFind->addItem(entry.text);
    CmbFind->setFocus(Qt::OtherFocusReason);
}

void FRMFIND::pick()
{
    const search_list::Caller *caller = search_list::callerFor(context().session.FIND_CALLER);
    if (!caller || caller != m_listed)
        return;
    const search_list::Entry *entry = search_list::entryWithText(m_entries, CmbFind->edit()->text());
    if (!entry)
        return;
    search_list::handBack(*caller, entry->row, context().session);
    m_entries.clear();
    m_listed = nullptr;
    if (auto *window = qobject_cast<CodeMasterForm *>(context().windows.existing(caller->window)))
        window->FILLFIELDS();
    quitForm();
}

bool FRMFIND::keyPressOn(QWidget *control, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape || (control != CmbFind->edit() && control != CmbFind->list()))
        return false;
    CmbFind->clear();
    quitForm();
    return true;
}
