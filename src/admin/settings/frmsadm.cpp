/*
 * Builds a window of captioned boxes from one table, sadmBoxes(), and carries their texts to and
 * from the settings row. The constructor, load() and readBoxes() all walk that table, so a new
 * setting needs an entry there and a place in TabOrder. load() shows the stored value or the
 * entry's initial text. UPDATE first has readBoxes() check the whole window and collect the column
 * values, and saves them in one call; a single refused box means that nothing is written. The
 * running settings are not touched here.
 */
#include "admin/settings/frmsadm.h"

#include "admin/settings/settings_store.h"
#include "data/data_folder.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "ui/guarded.h"
#include "ui/message_service.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <limits>

namespace {

// One box of the window. The label is also quoted when the box is refused, and the name serves as
// object name, as key in m_boxes and as entry in TabOrder, so it must be unique. number sets the
// box's width, what an empty box turns into and whether the text must pass switchValue().
struct SadmBox
{
    const char *label;
    const char *name;
    QStringList columns; // the first is shown; all are saved
    bool number;
    const char *initial;
};

// In screen order: the left column from the top, then the right one.
const std::vector<SadmBox> &sadmBoxes()
{
    // Built on the first call and shared from then on. ORDER SLIP is the one entry with several
    // columns: its single value goes into three, so the 21 boxes yield 23 column values.
    static const std::vector<SadmBox> all{
        {"CROME FILE LOCATION", "TXT_CROM", {"D_CROM_FL"}, false, ""},
        {"PRINT FILE LOCATION", "TXT_PRINT_FL", {"D_PRINT_FL"}, false, ""},
        {"DATA FILE", "TXT_D_FL", {"D_DATA_FL"}, false, ""},
        {"PRINT PREIVEW", "TXT_PP_SHOW", {"D_PP_SHOW"}, true, ""},
        {"ORDER SLIP", "TXT_OD_SLIP", {"D_SLREG_OD_SU", "D_SLREG_OD_D", "D_SLREG_OD_IT"}, true, ""},
        {"BACK GROUND", "TXT_BG", {"D_BG"}, true, "C"},
        {"REQUISITION", "TXT_REQ", {"D_REQ_P"}, true, "C"},
        {"ITEM WISE SALE", "TXT_IT_BL", {"D_IT_BL"}, true, "C"},
        {"BILL NT", "TXT_BL_NT", {"D_BILL_NETWORK"}, true, "C"},
        {"NAME MODIFY", "TXT_NM_ED", {"D_NM_ED"}, true, "C"},
        {"DOCTOR EDIT", "TXT_DR_ED", {"D_DR_ED"}, true, "C"},
        {"NAME CAPITAL", "TXT_NM_CP", {"D_NM_CP"}, true, ""},
        {"EXTRA FIELD", "TXT_EXF", {"D_EXF"}, false, ""},
        {"UHID MRJ", "TXT_UHID_MRJ", {"D_UHID_MRJ"}, true, ""},
        {"DUE ON", "TXT_RPT_DUE", {"D_DUE_RPT"}, true, "C"},
        {"AMT_OUT", "TXT_AMT_O", {"D_RPT_OUT"}, true, "C"},
        {"SENDER", "TXT_SENDER", {"DMSDR"}, false, "C"},
        {"RADIOLOGY", "TXT_RADIO", {"D_RPT_SINGLE"}, true, "C"},
        {"BL_CL", "TXT_BL_CL", {"D_BL_CL"}, true, "C"},
        {"RPT_DES", "TXT_RPT_DES", {"D_RPT_DES"}, true, "C"},
        {"EDFM", "TXTEDFM", {"D_EDFM"}, true, ""},
    };
    return all;
}

// Each name must equal an object name set in the constructor, since the chain is built by looking
// the widgets up by these names.
const char *const TabOrder[] = {"TXT_PRINT_FL", "Command7", "TXT_D_FL", "TXT_PP_SHOW", "TXT_OD_SLIP", "TXT_BG",
                                "TXT_REQ", "TXT_IT_BL", "TXT_BL_NT", "TXT_NM_ED", "TXT_DR_ED", "TXT_AMT_O",
                                "TXT_RPT_DUE", "TXT_SENDER", "TXT_RADIO", "TXT_BL_CL", "TXT_RPT_DES", "TXT_EXF",
                                "TXT_UHID_MRJ", "TXT_NM_CP", "TXTEDFM", "TXT_CROM"};

// A switch as typed: the whole text, blanks around it aside, a whole number
// a 16-bit setting holds.
std::optional<qint16> switchValue(const QString &text)
{
    bool ok = false;
    // " 12 " gives 12, while "1.5", "C" and an empty text fail to convert. 40000 converts as an
    // int but lies above 32767 and is refused by the range test, before the cast could change its
    // value.
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(value);
}

QString storedText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

FRMSADM::FRMSADM(Context &context) : FormBase(context, QStringLiteral("FRMSADM"))
{
    setWindowTitle(QStringLiteral("Form3"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 255));
    setPalette(palette);
    setAutoFillBackground(true);

    auto *grid = new QGridLayout(this);
    const auto &all = sadmBoxes();
    // Rounded up, so the left column takes the odd box: 21 entries give 11, rows 0 to 10 on the
    // left. Entry 11 then starts the right column at row 0, and row 11 is free for the button.
    const int half = int(all.size() + 1) / 2;
    for (int i = 0; i < int(all.size()); ++i) {
        auto *label = new QLabel(QString::fromLatin1(all[i].label), this);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        auto *box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(all[i].name));
        box->setProperty("noFocusPaint", true);
        box->setMinimumWidth(all[i].number ? 80 : 320);
        m_boxes.insert(box->objectName(), box);
        const int column = i < half ? 0 : 2;
        grid->addWidget(label, i % half, column);
        grid->addWidget(box, i % half, column + 1);
    }
    Command7 = new QPushButton(QStringLiteral("UPDATE"), this);
    Command7->setObjectName(QStringLiteral("Command7"));
    Command7->setProperty("noFocusPaint", true);
    grid->addWidget(Command7, half, 1);

    QWidget *previous = nullptr;
    // Runs after all boxes and the button exist, as findChild() can only find widgets already
    // created. Each step links a widget to the one before it.
    for (const char *name : TabOrder) {
        QWidget *next = findChild<QWidget *>(QString::fromLatin1(name));
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
    installConventions();
    setPlacement({100, 2000, 9000, 19500});
    connect(Command7, &QPushButton::clicked, this, &FRMSADM::Command7_Click);
}

void FRMSADM::load()
{
    std::optional<QSqlRecord> row;
    guarded(context().messages, [&] { row = settings_store::row(context().databases); });
    for (const SadmBox &entry : sadmBoxes()) {
        QLineEdit *box = m_boxes.value(QString::fromLatin1(entry.name));
        const QString column = entry.columns.first();
        // A column the table lacks has index -1 and is treated like a null one. After a failed
        // read there is no row, and every box shows its initial text.
        if (row && row->indexOf(column) >= 0 && !row->value(column).isNull())
            box->setText(storedText(row->value(column)));
        else
            box->setText(QString::fromLatin1(entry.initial));
        // Setting a text leaves the cursor at its end; moving it back shows the beginning of a
        // path longer than the box.
        box->setCursorPosition(0);
    }
    m_boxes.value(QStringLiteral("TXT_PRINT_FL"))->setFocus(Qt::OtherFocusReason);
}

std::optional<std::vector<std::pair<QString, QVariant>>> FRMSADM::readBoxes()
{
    MessageService &messages = context().messages;
    // The main database must be named, and a file must be there.
    const QString dataFile = m_boxes.value(QStringLiteral("TXT_D_FL"))->text();
    if (dataFile.trimmed().isEmpty()) {
        messages.inform(QStringLiteral("THE BOX \"DATA FILE\" IS EMPTY: NAME THE MAIN DATABASE. NOTHING IS SAVED."));
        return std::nullopt;
    }
    // The located path serves the checks alone; what gets saved further down is the text as typed.
    // A server address is not looked for on the disk.
    const QString located = data_folder::locate(context().databases.dataFolder(), dataFile);
    if (!Database::isServerUrl(located) && !QFileInfo(located).isFile()) {
        messages.inform(
            QStringLiteral("THE BOX \"DATA FILE\" NAMES NO FILE THAT EXISTS: %1. NOTHING IS SAVED.").arg(located));
        return std::nullopt;
    }
    // The text is stored in the settings row as it stands, and a password inside the address would
    // be stored with it.
    if (Database::isServerUrl(located) && !QUrl(located).password().isEmpty()) {
        messages.inform(QStringLiteral("THE BOX \"DATA FILE\" HOLDS A PASSWORD: A SERVER ADDRESS MUST CARRY NONE "
                                       "(THE PASSWORD FILE GIVES IT). NOTHING IS SAVED."));
        return std::nullopt;
    }
    std::vector<std::pair<QString, QVariant>> columns;
    for (const SadmBox &entry : sadmBoxes()) {
        QLineEdit *box = m_boxes.value(QString::fromLatin1(entry.name));
        // The filler is written into the box itself, so the person sees what is saved: "0" for a
        // number, one space for a text. It stays there even if a later box is refused.
        if (box->text().isEmpty())
            box->setText(entry.number ? QStringLiteral("0") : QStringLiteral(" "));
        QVariant value = box->text();
        if (entry.number) {
            const auto whole = switchValue(box->text());
            if (!whole) {
                messages.inform(QStringLiteral("THE BOX \"%1\" DOES NOT HOLD A WHOLE NUMBER. NOTHING IS SAVED.")
                                    .arg(QString::fromLatin1(entry.label)));
                return std::nullopt;
            }
            // Saved as a number; the text boxes go in untrimmed, as strings.
            value = *whole;
        }
        for (const QString &column : entry.columns)
            columns.emplace_back(column, value);
    }
    return columns;
}

void FRMSADM::Command7_Click()
{
    // readBoxes() has already told the person what was wrong, so a refusal ends the click without
    // another message.
    const auto columns = readBoxes();
    if (!columns)
        return;
    if (guarded(context().messages, [&] { settings_store::save(context().databases, *columns); }))
        context().messages.inform(QStringLiteral("DATA UPDATED SUCESSFULLY"));
}
