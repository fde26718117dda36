// The specimen box with its list, the grid's search box, the extra field and
// the collection date; the result grid's own keys of this window.
#include "reports/results/frmrp.h"

#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/type_ahead_picker.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

void FRMRP::setUpSpecimenPicker()
{
    Session &s = context().session;
    TypeAheadPicker::Options specimens;
    specimens.firstSearched = 0;
    specimens.buffer = &TSPXX;
    specimens.accepted = &TSPXXX;
    specimens.refusal = TypeAheadPicker::Options::Refusal::DropLastCharacter;
    specimens.lastMatch = &m_specimenMatch;
    specimens.downEntry = [this] { return m_specimenMatch + 1; };
    specimens.showsBufferOnChange = false; // a specimen the bill's saved report gives stays
    specimens.showsRefusedCharacter = false;
    new TypeAheadPicker(TXTSPECI, List6, s, specimens);
}

bool FRMRP::specimenKey(QWidget *control, QKeyEvent *event)
{
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (control == TXTSPECI) {
        if (enter) {
            specimenEntered();
            return true;
        }
        // Typing and Down use the list; the picker takes the key next.
        if (key == Qt::Key_Down || key == Qt::Key_Backspace || (!event->text().isEmpty() && event->text().at(0).isPrint()))
            m_specimenListUsed = true;
        return false;
    }
    if (control == List6 && enter) {
        const QString name = List6->currentItem() ? List6->currentItem()->text() : QString();
        List6->hide();
        m_specimenListUsed = false;
        takeSpecimen(name);
        return true;
    }
    if (control == txtcdt) {
        if (enter) {
            focusByPerson(TXTINV);
            return true;
        }
        const QString typed = event->text();
        if (key == Qt::Key_Backspace || key == Qt::Key_Escape || (!typed.isEmpty() && typed.at(0).isPrint())) {
            startCollectionDate(key == Qt::Key_Backspace || key == Qt::Key_Escape ? QString() : typed);
            return true;
        }
    }
    return false;
}

// Enter in the specimen box: the first Enter in an empty box offers the
// list; otherwise the specimen picked in the list, when the list was used
// for this entry, or else the box's own text, is taken.
void FRMRP::specimenEntered()
{
    paintBackground(TXTSPECI, White);
    if (TXTSPECI->text().isEmpty() && !m_specimenListUsed) {
        List6->show();
        List6->raise();
        List6->setCurrentRow(0);
        m_specimenListUsed = true;
        return;
    }
    QString name = TXTSPECI->text();
    if (m_specimenListUsed)
        name = List6->currentItem() ? List6->currentItem()->text() : QString();
    m_specimenListUsed = false;
    takeSpecimen(name);
}

// The specimen as the specimen table spells it, when the table has it; then on to the grid.
void FRMRP::takeSpecimen(const QString &name)
{
    Context &c = context();
    TSPXX = name;
    TXTSPECI->setText(name);
    QVariant stored;
    if (!guarded(c.messages, [&] {
            stored = c.databases.main().scalar(QStringLiteral("SELECT DSP_NAME FROM DSPECIMAN WHERE DSP_NAME = ?"), {name});
        }))
        return;
    if (!stored.isNull()) {
        TSPXX = stored.toString();
        TXTSPECI->setText(TSPXX);
        List6->hide();
    }
    focusByPerson(MF3);
}

// A key typed on the collection date opens the date editor in its place.
void FRMRP::startCollectionDate(const QString &typed)
{
    txtcdt->hide();
    TXTRDTW->setGeometry(txtcdt->geometry());
    TXTRDTW->show();
    TXTRDTW->raise();
    TXTRDTW->setText(typed);
    TXTRDTW->setCursorPosition(int(typed.size()));
    TXTRDTW->setFocus(Qt::OtherFocusReason);
}

void FRMRP::setUpGridKeys()
{
    GridCellEditor &grid = m_results.editor();
    grid.setKeyAction(Qt::Key_Escape, [this] { ES_CALL2(); });
    grid.setKeyAction(Qt::Key_F10, [this] { focusByPerson(Command1); });
    grid.setKeyAction(Qt::Key_F11, [this] { focusByPerson(Command6); });
    grid.setKeyAction(Qt::Key_F5, [this] {
        txts->show();
        txts->raise();
        focusByPerson(txts);
    });
}
