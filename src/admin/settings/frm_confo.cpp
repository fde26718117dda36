/*
 * Shows the settings as a window of text boxes and saves them together. The boxes, their places,
 * Enter steps and tab order come from the table in config_boxes, so build() must run before
 * anything looks a box up in m_boxes. load() fills the boxes and remembers their texts in
 * m_asStored; Escape compares the present texts with that record to learn whether anything is
 * unsaved. The UPDATE button has the texts read by config_boxes::read(), saves the result, and
 * only then replaces the running settings and the remembered texts.
 */
#include "admin/settings/frm_confo.h"

#include "admin/settings/config_boxes.h"
#include "admin/settings/settings_store.h"
#include "data/log.h"
#include "ui/guarded.h"
#include "ui/message_service.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QColor WindowBlue{128, 128, 255};

// Boxes whose Escape asks to quit: the Enter walk, less REPORT TYPE and
// LOGO, and the SL6 box; the footer statements answer Enter only.
bool escapeAsks(const config_boxes::Box &box)
{
    const QString name = QString::fromLatin1(box.name);
    // Tested first because this box has no Enter step and the next test would turn it away.
    if (name == QLatin1String("TXT_SL"))
        return true;
    if (!box.enterTo || name.startsWith(QLatin1String("TXT_FT_ST")))
        return false;
    return name != QLatin1String("TXT_RPT") && name != QLatin1String("TXT_LOGO");
}

// Boxes that turn red with the focus and white when they lose it.
bool paintsFocus(const config_boxes::Box &box)
{
    const QString name = QString::fromLatin1(box.name);
    if (!box.enterTo || name.startsWith(QLatin1String("TXT_FT_ST")))
        return false;
    return name != QLatin1String("TXT_COMP_AD4") && name != QLatin1String("TXT_RPT_GN_LN");
}

QLabel *caption(const QString &text, QWidget *parent, bool white)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, white ? Qt::white : palette.color(QPalette::ToolTipText));
    label->setPalette(palette);
    return label;
}

} // namespace

// The boxes and the button must exist before the conventions are installed and the button is
// connected, so build() comes first.
FRM_CONFO::FRM_CONFO(Context &context) : FormBase(context, QStringLiteral("FRM_CONFO"))
{
    setWindowTitle(QStringLiteral("CONFIGURATION"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, WindowBlue);
    setPalette(palette);
    setAutoFillBackground(true);
    build();
    installConventions();
    setPlacement({100, 600, 11000, 19500});
    connect(Command7, &QPushButton::clicked, this, &FRM_CONFO::Command7_Click);
}

// Goes over the table three times: to create the boxes, to link their Enter steps, and to set the
// tab order.
void FRM_CONFO::build()
{
    Command7 = new QPushButton(QStringLiteral("UPDATE"), this);
    Command7->setObjectName(QStringLiteral("Command7"));
    paintBackground(Command7, QColor(255, 255, 192));
    Command7->setProperty("noFocusPaint", true);

    auto *Frame1 = new QGroupBox(QStringLiteral("logo1 alignment"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *Frame2 = new QGroupBox(QStringLiteral("logo2 alignment"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *frame1Layout = new QVBoxLayout(Frame1);
    auto *frame2Layout = new QVBoxLayout(Frame2);

    auto *grid = new QGridLayout(this);
    grid->setVerticalSpacing(2);
    auto *areaA = new QVBoxLayout;
    areaA->addWidget(Command7);
    areaA->addWidget(Frame1);
    areaA->addWidget(Frame2);
    areaA->addStretch();
    // The first column spans 40 grid rows, so the stacked frames of area A do not stretch single
    // rows of the areas beside it.
    grid->addLayout(areaA, 0, 0, 40, 1);
    // The next free grid row of each area; a letter not met before starts at 0.
    QHash<char, int> rows;

    for (const config_boxes::Box &entry : config_boxes::boxes()) {
        const QString name = QString::fromLatin1(entry.name);
        // Within area A, columns beginning with D_DG go to the second frame and the rest to the
        // first, TXT_BILL_IMG included.
        QWidget *parent = entry.area != 'A' ? static_cast<QWidget *>(this)
                          : QString::fromLatin1(entry.column).startsWith(QLatin1String("D_DG")) ? Frame2 : Frame1;
        auto *box = new QLineEdit(parent);
        box->setObjectName(name);
        m_boxes.insert(name, box);
        if (!paintsFocus(entry))
            box->setProperty("noFocusPaint", true);
        const QString words = QString::fromLatin1(entry.caption);
        if (entry.area == 'A') {
            QLabel *label = caption(words, parent, true);
            auto *target = parent == Frame2 ? frame2Layout : frame1Layout;
            target->addWidget(label);
            target->addWidget(box);
            continue;
        }
        // Each area from B on takes two grid columns, caption then box: B uses 1 and 2, C uses 3
        // and 4, E uses 7 and 8. Column 0 belongs to area A.
        const int column = 1 + 2 * (entry.area - 'B');
        const int row = rows[entry.area]++;
        if (!words.isEmpty()) {
            const bool white = name == QLatin1String("TXT_RPT_SINGLE") || name == QLatin1String("TXT_HD_ALIN");
            grid->addWidget(caption(words, this, white), row, column);
        }
        // The load rule decides the width: boxes for text, and those that show nothing, get 220
        // and numbers 60.
        const bool wide = entry.load == config_boxes::Load::Text || entry.load == config_boxes::Load::TextBlank
                          || entry.load == config_boxes::Load::Empty;
        box->setMinimumWidth(wide ? 220 : 60);
        if (name == QLatin1String("TXT_SMS_KEY"))
            box->setEchoMode(QLineEdit::PasswordEchoOnEdit); // a key is not left on the screen
        grid->addWidget(box, row, column + 1);
    }

    // Needs a pass of its own, because an Enter step may lead to a box further down the table:
    // TXT_MED_DT in area B leads to TXT_GP in area C.
    for (const config_boxes::Box &entry : config_boxes::boxes())
        if (entry.enterTo) {
            const QString target = QString::fromLatin1(entry.enterTo);
            setEnterNext(m_boxes.value(QString::fromLatin1(entry.name)),
                         target == QLatin1String("Command7") ? static_cast<QWidget *>(Command7) : m_boxes.value(target));
        }

    // The tab order by each box's place, UPDATE fifth.
    std::vector<std::pair<int, QWidget *>> order;
    for (const config_boxes::Box &entry : config_boxes::boxes())
        order.emplace_back(entry.tab, m_boxes.value(QString::fromLatin1(entry.name)));
    order.emplace_back(5, Command7);
    std::sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // Qt's setTabOrder links one pair at a time, so the chain is made by joining each widget to
    // the one before it in sorted order.
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1].second, order[i].second);
}

void FRM_CONFO::load()
{
    std::optional<QSqlRecord> row;
    std::optional<QVariant> paper;
    // If reading fails, `row` or `paper` stays empty and the boxes are still filled, by the rules
    // shownText() has for missing values.
    guarded(context().messages, [&] {
        row = settings_store::row(context().databases);
        paper = settings_store::paperType(context().databases);
    });
    for (const config_boxes::Box &entry : config_boxes::boxes()) {
        QLineEdit *box = m_boxes.value(QString::fromLatin1(entry.name));
        box->setText(config_boxes::shownText(entry, row, paper, context().settings));
        box->setCursorPosition(0);
        paintBackground(box, White);
    }
    // Taken from the boxes after filling, not from the database, so that the comparison on
    // quitting is text against text as shown.
    m_asStored = texts();
    m_boxes.value(QStringLiteral("TXT_LINE_4"))->setFocus(Qt::OtherFocusReason);
}

QHash<QString, QString> FRM_CONFO::texts() const
{
    QHash<QString, QString> texts;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        texts.insert(it.key(), it.value()->text());
    return texts;
}

bool FRM_CONFO::keyPressOn(QWidget *control, QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (control == Command7 && enter) {
        Command7->click();
        return true;
    }
    // Escape returns true on whichever control it is pressed, even where no question is asked;
    // other keys are left to their usual handling.
    if (event->key() != Qt::Key_Escape)
        return false;
    // Gives nullptr for a control that is not in the table, such as the UPDATE button, where
    // Escape then does nothing.
    const config_boxes::Box *entry = config_boxes::find(control->objectName());
    if (entry && escapeAsks(*entry))
        ES_CALL2();
    return true;
}

// Settings typed and not saved: Enter alone answers No.
void FRM_CONFO::ES_CALL2()
{
    if (context().messages.askToQuit(texts() != m_asStored))
        quitForm();
}

void FRM_CONFO::Command7_Click()
{
    // Read once and kept, so that the texts recorded as stored at the end are the very ones that
    // were saved.
    const QHash<QString, QString> typed = texts();
    QString failedBox;
    const auto reading = config_boxes::read(typed, context().settings, &failedBox);
    if (!reading) {
        context().messages.inform(
            QStringLiteral("THE BOX \"%1\" DOES NOT HOLD A VALUE IT CAN TAKE. NOTHING IS SAVED.").arg(failedBox));
        return;
    }
    const bool saved = guarded(context().messages, [&] {
        settings_store::save(context().databases, reading->columns, reading->paperType);
    });
    // After a failed save the running settings and m_asStored stay as they were, so the typed
    // texts still count as unsaved.
    if (!saved)
        return;
    // Only after the save has succeeded, so that the program does not run on settings the database
    // did not take.
    context().settings = reading->copies;
    m_asStored = typed;
    qCInfo(lcDb) << "configuration saved";
    context().messages.inform(QStringLiteral("DATA UPDATED SUCESSFULLY"));
}
