/*
 * Keeps collection centres by code and name, with the form flow left to CodeMasterForm and the
 * database work to collection_centres. The overrides carry the two boxes between them, and a
 * whole-number check stands before each insert, rename and removal. When openFor has set a
 * receiver, insertEntry hands it the stored name; load drops a receiver left from before.
 */
#include "masters/windows/frmuna.h"

#include "data/session.h"
#include "masters/lists/collection_centres.h"
#include "ui/context.h"
#include "ui/window_directory.h"

#include <QLineEdit>

frmuna::frmuna(Context &context)
    : CodeMasterForm(context, [] {
          Layout l;
          l.name = QStringLiteral("frmuna");
          l.caption = QStringLiteral("COLLECTION CENTER MASTER");
          l.saved = QStringLiteral("COLLECTION CENTER");
          l.codeLabel = QStringLiteral("CODE");
          l.nameLabel = QStringLiteral("COLLECTION CENTER");
          l.emptyCodeMessage = QStringLiteral("Waiter Code is Empty");
          l.emptyNameMessage = QStringLiteral("Waiter Name is Empty");
          l.duplicateMessage = QStringLiteral("UNIT NAME ALREADY EXSIST");
          l.findCaller = QStringLiteral("FRMSAMPS");
          l.width = 6000;
          l.height = 4000;
          l.nameFocusAfterSave = true;
          return l;
      }())
{
}

// Blanks around the number are allowed: " 12 " gives 12, while "12a", an empty text or a number
// too large for qint64 gives no value.
static std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

void frmuna::openFor(Context &context, HandBack<QString>::Receiver receiver)
{
    if (auto *window = context.windows.getAs<frmuna>(QStringLiteral("frmuna")))
        window->m_handBack.openFor(*window, std::move(receiver));
}

void frmuna::load()
{
    // The receiver is dropped on each load, so a window later shown without openFor does not
    // answer an old request.
    m_handBack.forget();
    CodeMasterForm::load();
}

qint64 frmuna::typedCode() const
{
    if (const auto code = wholeNumber(TXTCODE->text()))
        return *code;
    throw EntryRefused{QStringLiteral(": THE CODE IS NOT A WHOLE NUMBER")};
}

void frmuna::FILLFIELDS()
{
    const Session &s = context().session;
    TXTCODE->setText(s.ROW_S1);
    txtname->setText(s.ROW_S2);
}

qint64 frmuna::nextCode(Database &db)
{
    return collection_centres::nextCode(db);
}

bool frmuna::nameStored(Database &db)
{
    return collection_centres::nameStored(db, txtname->text());
}

void frmuna::insertEntry(Database &db)
{
    // typedCode throws before anything is stored, and the name is handed over after insert
    // returns, so an insert that throws hands nothing back.
    const qint64 code = typedCode();
    collection_centres::insert(db, code, txtname->text());
    m_handBack.hand(txtname->text());
}

bool frmuna::updateEntry(Database &db)
{
    return collection_centres::rename(db, typedCode(), txtname->text());
}

bool frmuna::removeEntry(Database &db)
{
    return collection_centres::remove(db, typedCode());
}

void frmuna::showEntryOfCode(Database &db)
{
    // A text that is no whole number is not refused here; it leads to CLEAR_FIELDS1 just as an
    // unknown code does.
    const auto code = wholeNumber(TXTCODE->text());
    const auto name = code ? collection_centres::nameOf(db, *code) : std::nullopt;
    if (name)
        txtname->setText(*name);
    else
        CLEAR_FIELDS1();
}
