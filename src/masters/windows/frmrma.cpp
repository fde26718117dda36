#include "masters/windows/frmrma.h"

#include "common/numbers.h"
#include "data/session.h"

#include <QLineEdit>

FRMRMA::FRMRMA(Context &context)
    : CodeMasterForm(context, [] {
          Layout l;
          l.name = QStringLiteral("FRMRMA");
          l.caption = QStringLiteral("RAW MATERIAL MASTER");
          l.saved = QStringLiteral("RAW MATERIAL");
          l.codeLabel = QStringLiteral("RAW MATERIAL CODE ");
          l.nameLabel = QStringLiteral("RAW MATERIAL NAME");
          l.fields = {{QStringLiteral("txtpr"), QStringLiteral("PRICE"), QStringLiteral("PRICE")},
                      {QStringLiteral("txttx"), QStringLiteral("TAX"), QStringLiteral("TAX")},
                      {QStringLiteral("TXTUN"), QStringLiteral("UNIT")},
                      {QStringLiteral("TXTOD"), QStringLiteral("MINIUM STOCK"), QStringLiteral("MINIMUM STOCK")}};
          l.emptyCodeMessage = QStringLiteral("Product code shound not be empty");
          l.emptyNameMessage = QStringLiteral("Product Name is NOT mentioned");
          l.duplicateMessage = QStringLiteral("RAW MATERIAL NAME ALREADY EXSIST");
          l.findCaller = QStringLiteral("FRMRMA");
          l.width = 7000;
          l.height = 6000;
          l.codeFocusAfterChange = true;
          return l;
      }()),
      txtpr(field(0)), txttx(field(1)), TXTUN(field(2)), TXTOD(field(3))
{
}

// Price and tax are single-precision figures: stored as such a number's value.
static double single(double value)
{
    return numbers::singleValue(float(value));
}

// A stored figure as its box shows it: plain digits, as the box reads them back.
static QString boxText(double value)
{
    return numbers::numberText(single(value));
}

raw_materials::Material FRMRMA::typedMaterial() const
{
    raw_materials::Material m;
    m.code = TXTCODE->text();
    m.name = txtname->text();
    m.unit = TXTUN->text();
    m.price = single(numbers::amountOf(txtpr->text()));
    m.tax = single(numbers::amountOf(txttx->text()));
    m.minimumStock = numbers::amountOf(TXTOD->text());
    return m;
}

void FRMRMA::FILLFIELDS()
{
    const Session &s = context().session;
    TXTCODE->setText(s.ROW_S1);
    txtname->setText(s.ROW_S2);
    txtpr->setText(boxText(s.ROW_N1));
    txttx->setText(boxText(s.ROW_N2));
    TXTUN->setText(s.ROW_S3);
    TXTOD->setText(boxText(s.ROW_N5));
}

qint64 FRMRMA::nextCode(Database &db)
{
    return raw_materials::nextCode(db);
}

bool FRMRMA::nameStored(Database &db)
{
    return raw_materials::nameStored(db, txtname->text());
}

// A change the master refused is told as the window's entry check tells one.
static raw_materials::Change taken(raw_materials::Change change, const QString &name)
{
    using raw_materials::Change;
    if (change == Change::NameOfAnother)
        throw CodeMasterForm::EntryRefused{QStringLiteral(": RAW MATERIAL NAME ALREADY EXSIST")};
    if (change == Change::NameOfOtherRecords)
        throw CodeMasterForm::EntryRefused{
            QStringLiteral(": PURCHASES, ISSUES OR FORMULATIONS OF ANOTHER RAW MATERIAL ARE RECORDED UNDER THE NAME %1: "
                           "THE NAME IS NOT CHANGED")
                .arg(name)};
    return change;
}

void FRMRMA::insertEntry(Database &db)
{
    taken(raw_materials::replace(db, typedMaterial()), txtname->text());
}

bool FRMRMA::updateEntry(Database &db)
{
    return taken(raw_materials::update(db, typedMaterial()), txtname->text()) != raw_materials::Change::NoSuchCode;
}

bool FRMRMA::removeEntry(Database &db)
{
    return raw_materials::remove(db, TXTCODE->text());
}

void FRMRMA::showEntryOfCode(Database &db)
{
    const auto m = raw_materials::find(db, TXTCODE->text());
    if (!m) {
        CLEAR_FIELDS1();
        return;
    }
    txtname->setText(m->name);
    TXTUN->setText(m->unit);
    txtpr->setText(boxText(m->price));
    txttx->setText(boxText(m->tax));
    TXTOD->setText(boxText(m->minimumStock));
}

void FRMRMA::clearOwnFields()
{
    txtpr->clear();
    txttx->setText(QStringLiteral("0"));
}

void FRMRMA::completeEntry()
{
    for (QLineEdit *box : {txtpr, txttx, TXTOD})
        if (box->text().isEmpty())
            box->setText(QStringLiteral("0"));
}
