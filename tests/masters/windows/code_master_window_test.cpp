/*
 * Drives the two code masters through their boxes and buttons and checks three things after each
 * step: the messages, the boxes and focus, and the stored rows. Each test makes its own
 * MastersSession, seeds rows straight into SAMPS (centres) or SCHEEMR (materials), then opens the
 * window, so the proposed code already reflects the seed. What both windows share is tested
 * through CodeMasterForm with the window's name as a data column. Refusals and results are read
 * from `shown`, while the quiet line after a SAVE is read from `notes`.
 */
#include "data/database.h"
#include "data/rows.h"
#include "masters/windows/frmrma.h"
#include "masters/windows/frmuna.h"
#include "masters/forms/master_grid.h"
#include "masters/masters_session.h"
#include "support/queued_events.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "support/typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

namespace {

// Turns each record into a line of texts, so numbers are compared as they are written: a stored
// 10.0 is expected as "10". A query that can return several rows needs an ORDER BY, or the
// comparison depends on the order the engine happens to choose.
QList<QStringList> tableRows(Database &db, const QString &sql)
{
    QList<QStringList> all;
    for (const QSqlRecord &row : db.rows(sql))
        all << master_grid::lineOf(row);
    return all;
}

void seedMaterials(Database &db, int count)
{
    // Values go in by column position: code, name, unit, price, tax, minimum stock. Tests that
    // check an untouched material expect exactly these figures, as "10", "5" and "2", so a change
    // here must be carried over to them.
    for (int code = 1; code <= count; ++code)
        rows::insert(db, "SCHEEMR", {QString::number(code), QStringLiteral("MATERIAL %1").arg(code), "KG", 10.0, 5.0, 2.0});
}

// Types into a box and presses Enter there, as the person does.
void typeAndEnter(QLineEdit *box, const QString &text)
{
    // Focus comes first so that Enter later leaves a box that really had it, and the old text is
    // cleared because typed keys would otherwise be added to it.
    focusOn(box);
    box->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

// The collection-centre and raw-material masters: the proposed code, the entry
// check, SAVE, UPDATE, DELETE and the code lookup.
class CodeMasterWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void theNextCodeFollowsTheHighest_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("no centre") << "frmuna" << QStringList{} << "1";
        QTest::newRow("centres 1, 2, 7") << "frmuna" << QStringList{"1", "2", "7"} << "8";
        QTest::newRow("no material") << "FRMRMA" << QStringList{} << "1";
        // The codes are stored as text, where "9" sorts after "12". A highest code found by text
        // order would be 9 and propose 10; by number it is 12 and the proposal is 13.
        QTest::newRow("materials 1 to 12 by number") << "FRMRMA"
                                                     << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
                                                                    "11", "12"}
                                                     << "13";
    }
    void theNextCodeFollowsTheHighest()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, codes);
        QFETCH(QString, proposed);
        MastersSession s;
        for (const QString &code : codes) {
            // A centre's code is inserted as a number and a material's as text, so the two tables
            // need separate inserts.
            if (window == "frmuna")
                rows::insert(s.db(), "SAMPS", {code.toLongLong(), "CENTRE " + code});
            else
                rows::insert(s.db(), "SCHEEMR", {code, "MATERIAL " + code, "KG", 1.0, 0.0, 0.0});
        }
        auto *w = s.open<CodeMasterForm>(window);
        QCOMPARE(w->TXTCODE->text(), proposed);
        QVERIFY(w->txtname->text().isEmpty());
        QVERIFY(w->TXTCODE->hasFocus());
    }

    void enterWalksTheBoxesToSave()
    {
        MastersSession s;
        auto *w = s.open<FRMRMA>("FRMRMA");
        QCOMPARE(w->txttx->text(), QStringLiteral("0"));
        const QList<QWidget *> order{w->TXTCODE, w->txtname, w->txtpr, w->txttx, w->TXTUN, w->TXTOD, w->Command1};
        // Stops one short of the end, since each step checks the box after the one where Enter was
        // pressed; the last step goes from TXTOD to the SAVE button. The name and price are left
        // empty on the way, so Enter must move on from an empty box too.
        for (int i = 0; i + 1 < order.size(); ++i) {
            focusOn(order.at(i));
            QTest::keyClick(order.at(i), Qt::Key_Return);
            QVERIFY2(order.at(i + 1)->hasFocus(), qPrintable(order.at(i + 1)->objectName()));
        }
    }

    void theEntryCheckNamesTheEmptyBox_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("button"); // 1 SAVE, 2 UPDATE, 3 DELETE
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("centre without code") << "frmuna" << 1 << "" << "Waiter Code is Empty";
        QTest::newRow("centre update without name") << "frmuna" << 2 << "4" << "Waiter Name is Empty";
        QTest::newRow("centre delete without name") << "frmuna" << 3 << "4" << "Waiter Name is Empty";
        QTest::newRow("material without code") << "FRMRMA" << 1 << "" << "Product code shound not be empty";
        QTest::newRow("material without name") << "FRMRMA" << 3 << "4" << "Product Name is NOT mentioned";
    }
    void theEntryCheckNamesTheEmptyBox()
    {
        QFETCH(QString, window);
        QFETCH(int, button);
        QFETCH(QString, code);
        QFETCH(QString, message);
        MastersSession s;
        // Centre 4 really exists, so an UPDATE or DELETE that skipped the entry check would find a
        // row to work on. The count of 1 at the end shows that no centre was added or deleted.
        rows::insert(s.db(), "SAMPS", {4, "CITY CENTRE"});
        auto *w = s.open<CodeMasterForm>(window);
        w->TXTCODE->setText(code);
        w->txtname->clear();
        // The null at index 0 lets the button numbers 1 to 3 of the data rows serve as indexes
        // directly.
        QPushButton *buttons[] = {nullptr, w->Command1, w->Command2, w->Command3};
        buttons[button]->click();
        QCOMPARE(s.messages().shown, QStringList{message});
        // In the rows without a code the name is empty as well, yet the message and the focus
        // belong to the code box: the code is checked before the name.
        QVERIFY((code.isEmpty() ? w->TXTCODE : w->txtname)->hasFocus());
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM SAMPS").toInt(), 1);
    }

    // Opened for a bill's sample source box, each centre saved is handed to it.
    void collectionCentresSaveRefuseDuplicatesAndChangeByCode()
    {
        MastersSession s;
        rows::insert(s.db(), "SAMPS", {1, "CITY CENTRE"});
        QStringList handedBack;
        // This way of opening bypasses the session's own open(), so the test has to fetch the
        // window and wait for it to become active itself before it can check focus or type.
        frmuna::openFor(*s.context.context, [&handedBack](const QString &centre) { handedBack << centre; });
        auto *w = qobject_cast<frmuna *>(s.existing("frmuna"));
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w, generous_waits::Milliseconds));
        QCOMPARE(w->TXTCODE->text(), QStringLiteral("2"));
        typeAndEnter(w->txtname, "St. Mary's");
        QVERIFY(w->Command1->hasFocus());
        QTest::keyClick(w->Command1, Qt::Key_Return);
        QVERIFY(s.messages().shown.isEmpty());
        QCOMPARE(s.messages().notes, QStringList{"COLLECTION CENTER St. Mary's SAVED"}); // the status bar's line
        QCOMPARE(handedBack, QStringList{"St. Mary's"});
        QCOMPARE(w->TXTCODE->text(), QStringLiteral("3"));
        QVERIFY(w->txtname->text().isEmpty());
        // After a SAVE the focus is in the name box here, because the code is already proposed;
        // the raw-material window goes back to its code box instead.
        QVERIFY(w->txtname->hasFocus());

        // A name stored already, in other letters, is refused.
        w->txtname->setText("city centre");
        w->Command1->click();
        QCOMPARE(s.messages().shown, QStringList{"UNIT NAME ALREADY EXSIST"});
        QCOMPARE(s.messages().notes.size(), 1); // a refused name is not said to be saved

        // A stored code with a new name adds a second row under it.
        s.messages().shown.clear();
        w->TXTCODE->setText("1");
        w->txtname->setText("NORTH WING");
        w->Command1->click();
        QCOMPARE(tableRows(s.db(), "SELECT UN_NO, UN_NAME FROM SAMPS ORDER BY UN_NO, UN_NAME"),
                 (QList<QStringList>{{"1", "CITY CENTRE"}, {"1", "NORTH WING"}, {"2", "St. Mary's"}}));

        w->TXTCODE->setText("2");
        w->txtname->setText("ST. MARY'S HOSPITAL");
        w->Command2->click();
        QCOMPARE(s.messages().shown, QStringList{"DATA UPDATED"});
        QVERIFY(w->txtname->text().isEmpty());
        QCOMPARE(w->TXTCODE->text(), QStringLiteral("3"));
        QCOMPARE(s.db().scalar("SELECT UN_NAME FROM SAMPS WHERE UN_NO = 2").toString(),
                 QStringLiteral("ST. MARY'S HOSPITAL"));

        // The name only has to be filled to pass the entry check; "x" matches no stored centre.
        // The deletion goes by code alone and takes both rows under code 1, so of the three rows
        // just the one with code 2 remains.
        w->TXTCODE->setText("1");
        w->txtname->setText("x");
        w->Command3->click();
        QCOMPARE(s.messages().shown.last(), QStringLiteral("DATA DELETED"));
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM SAMPS").toInt(), 1);
    }

    void updateOrDeleteOfAnUnknownCodeSaysSo_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("button");
        QTest::newRow("centre update") << "frmuna" << 2;
        QTest::newRow("centre delete") << "frmuna" << 3;
        QTest::newRow("material update") << "FRMRMA" << 2;
        QTest::newRow("material delete") << "FRMRMA" << 3;
    }
    void updateOrDeleteOfAnUnknownCodeSaysSo()
    {
        QFETCH(QString, window);
        QFETCH(int, button);
        MastersSession s;
        rows::insert(s.db(), "SAMPS", {1, "CITY CENTRE"});
        seedMaterials(s.db(), 1);
        auto *w = s.open<CodeMasterForm>(window);
        // Both boxes are filled, so the entry check passes and the missing code is what stops the
        // button. One row is seeded in each table to show that neither a centre nor a material is
        // changed or removed in its place.
        w->TXTCODE->setText("99");
        w->txtname->setText("NOBODY");
        QPushButton *buttons[] = {nullptr, w->Command1, w->Command2, w->Command3};
        buttons[button]->click();
        QCOMPARE(s.messages().shown, QStringList{"CODE NOT FOUND"});
        QCOMPARE(w->txtname->text(), QStringLiteral("NOBODY")); // kept for a correction
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM SAMPS").toInt(), 1);
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM SCHEEMR").toInt(), 1);
        QCOMPARE(s.db().scalar("SELECT SG_NAME FROM SCHEEMR").toString(), QStringLiteral("MATERIAL 1"));
    }

    void aCentreCodeMustBeAWholeNumber()
    {
        MastersSession s;
        QStringList handedBack;
        frmuna::openFor(*s.context.context, [&handedBack](const QString &centre) { handedBack << centre; });
        auto *w = qobject_cast<frmuna *>(s.existing("frmuna"));
        QVERIFY(w);
        // The digit at the front matters: a reading that stopped at the first bad character would
        // accept this as 4. The refusal must also come before the hand-back, so the callback list
        // stays empty.
        w->TXTCODE->setText("4a");
        w->txtname->setText("EAST");
        w->Command1->click();
        QCOMPARE(s.messages().shown, QStringList{"ERROR: THE CODE IS NOT A WHOLE NUMBER"});
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM SAMPS").toInt(), 0);
        QVERIFY(handedBack.isEmpty());
    }

    void leavingTheCodeBoxShowsTheEntryOfTheCode()
    {
        MastersSession s;
        rows::insert(s.db(), "SAMPS", {5, "WEST"});
        rows::insert(s.db(), "SCHEEMR", {"7", "REAGENT", "ML", 12.5, 18.0, 3.0});
        auto *centres = s.open<frmuna>("frmuna");
        typeAndEnter(centres->TXTCODE, "5");
        QCOMPARE(centres->txtname->text(), QStringLiteral("WEST"));
        // Puts a text in the name box first, so that its being empty after the unknown code 6 is
        // the work of the lookup and not a leftover state.
        centres->txtname->setText("typed first");
        typeAndEnter(centres->TXTCODE, "6");
        QVERIFY(centres->txtname->text().isEmpty());
        // An empty code is no error when the box is merely left; it is refused only when a button
        // is pressed.
        typeAndEnter(centres->TXTCODE, "");
        QVERIFY(s.messages().shown.isEmpty());

        auto *materials = s.open<FRMRMA>("FRMRMA");
        typeAndEnter(materials->TXTCODE, "7");
        QCOMPARE(materials->txtname->text(), QStringLiteral("REAGENT"));
        QCOMPARE(materials->txtpr->text(), QStringLiteral("12.5"));
        // Figures are shown without needless decimals: the stored 18.0 appears as "18" and 3.0 as
        // "3", while 12.5 keeps its fraction.
        QCOMPARE(materials->txttx->text(), QStringLiteral("18"));
        QCOMPARE(materials->TXTUN->text(), QStringLiteral("ML"));
        QCOMPARE(materials->TXTOD->text(), QStringLiteral("3"));
        // An unknown material code empties the name only, so unit and price still show what was
        // loaded for code 7.
        typeAndEnter(materials->TXTCODE, "8");
        QVERIFY(materials->txtname->text().isEmpty());
        QCOMPARE(materials->TXTUN->text(), QStringLiteral("ML")); // the other boxes keep their texts
        QCOMPARE(materials->txtpr->text(), QStringLiteral("12.5"));
    }

    void aRawMaterialSavedUnderAStoredCodeReplacesIt()
    {
        MastersSession s;
        seedMaterials(s.db(), 2);
        auto *w = s.open<FRMRMA>("FRMRMA");
        // SAVE under a stored code behaves differently in the two windows: here the row of code 2
        // is overwritten and the table keeps two rows, while the centre window adds a second row
        // under the same code. The emptied price, tax and minimum stock are stored as 0.
        w->TXTCODE->setText("2");
        w->txtname->setText("Children's syrup base");
        w->txtpr->clear();
        w->txttx->clear();
        w->TXTUN->setText("LTR");
        w->TXTOD->clear();
        w->Command1->click();
        QVERIFY(s.messages().shown.isEmpty());
        QCOMPARE(s.messages().notes, QStringList{"RAW MATERIAL Children's syrup base SAVED"});
        QCOMPARE(tableRows(s.db(), "SELECT SG_CODE, SG_NAME, GR_NAME, PRICE, TAX, OD_QTY FROM SCHEEMR ORDER BY SG_CODE"),
                 (QList<QStringList>{{"1", "MATERIAL 1", "KG", "10", "5", "2"},
                                     {"2", "Children's syrup base", "LTR", "0", "0", "0"}}));
        // After the save: code proposed, tax 0, unit and minimum stock kept.
        QCOMPARE(w->TXTCODE->text(), QStringLiteral("3"));
        QVERIFY(w->txtname->text().isEmpty());
        QVERIFY(w->txtpr->text().isEmpty());
        QCOMPARE(w->txttx->text(), QStringLiteral("0"));
        QCOMPARE(w->TXTUN->text(), QStringLiteral("LTR"));
        // The box was emptied before the SAVE, so what it shows now is the 0 the empty text was
        // read as.
        QCOMPARE(w->TXTOD->text(), QStringLiteral("0"));
        QVERIFY(w->TXTCODE->hasFocus());
    }

    // Price, tax and minimum stock read as every money box reads: digits
    // grouped in thousands, the Indian way or not at all.
    void theRawMaterialFiguresReadAsEveryMoneyBox_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QStringList>("typed");  // price, tax, minimum stock
        QTest::addColumn<QStringList>("stored"); // PRICE, TAX, OD_QTY
        // The rows are repeated for each engine, with its name in the tag, because a figure passes
        // through the database before it is compared and each engine has to give back the same
        // text.
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s, grouped in thousands", qPrintable(engine))
                << engine << QStringList{"1,000", "18", "2,500.5"} << QStringList{"1000", "18", "2500.5"};
            // Indian grouping has three digits at the end and pairs before them, so "1,00,000" is
            // 100000. The last figure also shows that blanks around a number are dropped.
            QTest::addRow("%s, grouped the Indian way", qPrintable(engine))
                << engine << QStringList{"1,00,000", "5.25", " 12 "} << QStringList{"100000", "5.25", "12"};
            QTest::addRow("%s, empty boxes", qPrintable(engine))
                << engine << QStringList{"", "", ""} << QStringList{"0", "0", "0"};
        }
    }
    void theRawMaterialFiguresReadAsEveryMoneyBox()
    {
        QFETCH(QString, engine);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, stored);
        MastersSession s(engine);
        auto *w = s.open<FRMRMA>("FRMRMA");
        // Typing starts at the name, leaving the proposed code 1 in place; that is the "1" in the
        // row expected below.
        typeAndEnter(w->txtname, "REAGENT");
        typeAndEnter(w->txtpr, typed.at(0));
        typeAndEnter(w->txttx, typed.at(1));
        typeAndEnter(w->TXTUN, "ML");
        typeAndEnter(w->TXTOD, typed.at(2));
        QVERIFY(w->Command1->hasFocus());
        QTest::keyClick(w->Command1, Qt::Key_Return);
        QVERIFY(s.messages().shown.isEmpty());
        QCOMPARE(tableRows(s.db(), "SELECT SG_CODE, SG_NAME, GR_NAME, PRICE, TAX, OD_QTY FROM SCHEEMR"),
                 (QList<QStringList>{QStringList{"1", "REAGENT", "ML"} + stored}));
    }

    // A price, tax or minimum stock that is no amount ("1e3" included) is
    // refused at its box when it is left and again at SAVE or UPDATE, naming
    // the box: the focus goes back to it, every box keeps what is typed in
    // it, and nothing is stored.
    void aRawMaterialFigureThatIsNoAmountIsRefusedAtItsBox_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("box"); // 0 price, 1 tax, 2 minimum stock
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("button"); // 1 SAVE (a new code), 2 UPDATE (the stored code)
        QTest::addColumn<QString>("refusal");
        const QStringList refusals{"PRICE IS NOT CORRECT", "TAX IS NOT CORRECT", "MINIMUM STOCK IS NOT CORRECT"};
        for (const QString &engine : test_databases::engines()) {
            // The full set of bad texts runs on sqlite alone, which gives 5 texts times 2 buttons
            // plus 2 rows for the other boxes, 12 in all. Any other engine gets just the two "1e3"
            // rows. Among the texts, "5,00" fails because its comma fits neither way of grouping.
            const bool sqlite = engine == QLatin1String("sqlite");
            for (const char *typed : {"1e3", "twelve", "5,00", "-5", "12 kg"})
                if (sqlite || qstrcmp(typed, "1e3") == 0)
                    for (int button : {1, 2})
                        QTest::addRow("%s, price %s, %s", qPrintable(engine), typed, button == 1 ? "SAVE" : "UPDATE")
                            << engine << 0 << QString::fromLatin1(typed) << button << refusals.at(0);
            if (sqlite) {
                QTest::newRow("sqlite, tax 0x10, SAVE") << engine << 1 << "0x10" << 1 << refusals.at(1);
                QTest::newRow("sqlite, minimum stock +5, UPDATE") << engine << 2 << "+5" << 2 << refusals.at(2);
            }
        }
    }
    void aRawMaterialFigureThatIsNoAmountIsRefusedAtItsBox()
    {
        QFETCH(QString, engine);
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(int, button);
        QFETCH(QString, refusal);
        MastersSession s(engine);
        seedMaterials(s.db(), 1);
        auto *w = s.open<FRMRMA>("FRMRMA");
        // For UPDATE, entering the stored code loads its material into the boxes. For SAVE the
        // proposed code 2 is left alone, so the entry would become a new row.
        if (button == 2)
            typeAndEnter(w->TXTCODE, "1");
        QLineEdit *const figures[] = {w->txtpr, w->txttx, w->TXTOD};
        const QStringList good{"12.5", "18", "4"};
        typeAndEnter(w->txtname, "SODIUM CITRATE");
        // The box under test is left out here and typed into last, so the first message can come
        // only from it.
        for (int i = 0; i < 3; ++i)
            if (i != box)
                typeAndEnter(figures[i], good.at(i));
        typeAndEnter(w->TXTUN, "BOX");
        // Taken before the bad text is typed, in the same order as the lambda below; the later
        // comparison relies on both lists having the same positions.
        const QStringList before{w->TXTCODE->text(), w->txtname->text(), w->txtpr->text(),
                                 w->txttx->text(), w->TXTUN->text(), w->TXTOD->text()};
        auto boxes = [w] {
            return QStringList{w->TXTCODE->text(), w->txtname->text(), w->txtpr->text(),
                               w->txttx->text(), w->TXTUN->text(),   w->TXTOD->text()};
        };

        // Refused on Enter, and when the person leaves the box.
        typeAndEnter(figures[box], typed);
        QCOMPARE(s.messages().shown, QStringList{refusal});
        QVERIFY(figures[box]->hasFocus());
        // Tab tries to leave the box a second time, which must bring a second refusal and the
        // focus back. The check retries because the message need not be there as soon as the key
        // event returns.
        QTest::keyClick(figures[box], Qt::Key_Tab);
        QTRY_COMPARE(s.messages().shown, QStringList(2, refusal));
        QVERIFY(figures[box]->hasFocus());

        // Refused at the button; nothing stored, nothing emptied.
        QPushButton *pressed = button == 1 ? w->Command1 : w->Command2;
        // A mouse click, unlike click(), can also take the focus out of the box, so leaving the
        // box and pressing the button might each refuse. Queued events are run before the count is
        // checked again, so a late extra message would be seen: three in total, one for each
        // attempt.
        QTest::mouseClick(pressed, Qt::LeftButton);
        QTRY_COMPARE(s.messages().shown, QStringList(3, refusal));
        runQueuedEvents();
        QCOMPARE(s.messages().shown.size(), 3); // told once for the click
        QVERIFY(figures[box]->hasFocus());
        QStringList kept = before;
        // Positions are code 0, name 1, price 2, tax 3, unit 4, minimum stock 5. Price and tax
        // follow from 2 + box, but the unit lies between tax and minimum stock, so box 2 needs 2 +
        // 3 = 5.
        kept[2 + (box == 2 ? 3 : box)] = typed;
        QCOMPARE(boxes(), kept);
        QCOMPARE(tableRows(s.db(), "SELECT SG_CODE, SG_NAME, GR_NAME, PRICE, TAX, OD_QTY FROM SCHEEMR"),
                 (QList<QStringList>{{"1", "MATERIAL 1", "KG", "10", "5", "2"}}));

        // Put right, the entry is stored as typed.
        typing::typeOver(figures[box], QStringLiteral("1,000"));
        QTest::mouseClick(pressed, Qt::LeftButton);
        // UPDATE adds its "DATA UPDATED" to the three refusals, making 4. SAVE reports through the
        // notes, so the count stays at 3.
        QCOMPARE(s.messages().shown.size(), button == 2 ? 4 : 3); // "DATA UPDATED"
        QStringList stored{"SODIUM CITRATE", "BOX", "12.5", "18", "4"};
        // This list has the unit ahead of the figures, so 2 + box fits all three boxes without the
        // exception needed above.
        stored[2 + box] = QStringLiteral("1000");
        // UPDATE must have changed the seeded material 1, while SAVE must have stored the entry
        // under the proposed code 2.
        QCOMPARE(tableRows(s.db(), QStringLiteral("SELECT SG_NAME, GR_NAME, PRICE, TAX, OD_QTY FROM SCHEEMR "
                                                  "WHERE SG_CODE = '%1'")
                                       .arg(button == 2 ? 1 : 2)),
                 (QList<QStringList>{stored}));
    }

    void aRawMaterialUpdateChangesEverythingButTheCode()
    {
        MastersSession s;
        seedMaterials(s.db(), 1);
        auto *w = s.open<FRMRMA>("FRMRMA");
        w->TXTCODE->setText("1");
        w->txtname->setText("MATERIAL 1");
        // The trailing zero is gone once stored, "12.50" coming back as "12.5", and the empty tax
        // is stored as 0. The name is the stored one, so keeping a material's own name must not
        // hinder the update.
        w->txtpr->setText("12.50");
        w->txttx->setText("");
        w->TXTUN->setText("BOX");
        w->TXTOD->setText("4.5");
        w->Command2->click();
        QCOMPARE(s.messages().shown, QStringList{"DATA UPDATED"});
        QCOMPARE(tableRows(s.db(), "SELECT SG_CODE, SG_NAME, GR_NAME, PRICE, TAX, OD_QTY FROM SCHEEMR"),
                 (QList<QStringList>{{"1", "MATERIAL 1", "BOX", "12.5", "0", "4.5"}}));
        // An update leaves the window ready for a new entry: the next code after 1 is proposed and
        // the tax box is back at 0.
        QVERIFY(w->TXTCODE->text() == "2" && w->txttx->text() == "0");
    }

    void exitClosesTheWindowAndShowsNoOther()
    {
        MastersSession s;
        auto *w = s.open<frmuna>("frmuna");
        w->Command4->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(s.openings("FRMI") + s.openings("FRMUT"), 0);
        // Opened again it starts afresh.
        w->txtname->setText("left over");
        // The window was closed but not deleted, so the text just set in it could survive into the
        // next opening. With no centre stored, the code proposed afresh is 1.
        w = s.open<frmuna>("frmuna");
        QVERIFY(w->txtname->text().isEmpty());
        QCOMPARE(w->TXTCODE->text(), QStringLiteral("1"));
    }
};

PATHLAB_TEST(CodeMasterWindowTest)
#include "code_master_window_test.moc"
