/*
 * Drives the signature window by key and by click, and compares what its boxes hold with the rows
 * of DOCTOR1 and DOCTOR2. Each test makes its own MastersSession and so starts from that session's
 * database. Text goes in through the boxes that boxesOf() lists, Command1 stores it, and blocks()
 * reads the tables back without going through the window. Leaving is seen by the window
 * disappearing and by FRMI being opened once.
 */
#include "data/database.h"
#include "data/rows.h"
#include "masters/windows/frmdr.h"
#include "masters/forms/master_grid.h"
#include "masters/masters_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

namespace {

// The query sets no order, so comparing several rows is sound only where their order cannot
// matter: the one test with two rows expects them to be equal.
QList<QStringList> blocks(Database &db, const QString &table)
{
    QList<QStringList> all;
    for (const QSqlRecord &row : db.rows("SELECT FIELD1, FIELD2, FIELD3, FIELD4 FROM " + table))
        all << master_grid::lineOf(row, {"<null>", "<null>", "<null>", "<null>"});
    return all;
}

// The order is the path of the focus and also the split between the tables: boxes 0 to 3 belong to
// DOCTOR1, boxes 4 to 7 to DOCTOR2.
QList<QLineEdit *> boxesOf(FRMDR *w)
{
    return {w->TXTDR1, w->DES1, w->DES2, w->DES3, w->TXTDR2, w->DES11, w->DES22, w->DES33};
}

} // namespace

// The pathologists' signature blocks: load, the key table, UPDATE and QUIT.
class SignatureWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void aNewDatabaseHasOneEmptyRowInEachBlock()
    {
        MastersSession s;
        QCOMPARE(blocks(s.db(), "DOCTOR1"), (QList<QStringList>{{"", "", "", ""}}));
        QCOMPARE(blocks(s.db(), "DOCTOR2"), (QList<QStringList>{{"", "", "", ""}}));
    }

    void enterAndTheArrowsWalkTheBoxes()
    {
        MastersSession s;
        auto *w = s.open<FRMDR>("FRMDR");
        QCOMPARE(w->windowTitle(), QStringLiteral("PATHOLOGIST DETAILS"));
        const QList<QLineEdit *> boxes = boxesOf(w);
        QVERIFY(w->TXTDR1->hasFocus());
        for (int i = 0; i < boxes.size(); ++i) {
            // Even boxes get Return and odd ones Down, so one pass covers both keys; box 7 has to
            // lead on to Command1.
            QTest::keyClick(boxes.at(i), i % 2 ? Qt::Key_Down : Qt::Key_Return);
            QWidget *next = i + 1 < boxes.size() ? static_cast<QWidget *>(boxes.at(i + 1)) : w->Command1;
            QVERIFY2(next->hasFocus(), qPrintable(next->objectName()));
        }
        // The pass down ended on Command1, so the focus goes back to the last box before the way
        // up.
        focusOn(w->DES33);
        for (int i = boxes.size() - 1; i > 0; --i) {
            QTest::keyClick(boxes.at(i), Qt::Key_Up);
            QVERIFY(boxes.at(i - 1)->hasFocus());
        }
        QTest::keyClick(w->TXTDR1, Qt::Key_Up);
        QVERIFY(w->TXTDR1->hasFocus());
    }

    void updateStoresBothBlocksAndQuitGoesHome_data() { PATHLAB_ENGINE_ROWS(); }
    void updateStoresBothBlocksAndQuitGoesHome()
    {
        QFETCH(QString, engine);
        MastersSession s(engine);
        auto *w = s.open<FRMDR>("FRMDR");
        const QStringList lines{"Dr. A. D'Cruz", "MD (Path)", "Consultant", "", "Dr. B. Sen", "DCP", "", "Lab in-charge"};
        const QList<QLineEdit *> boxes = boxesOf(w);
        for (int i = 0; i < boxes.size(); ++i) {
            QTest::keyClicks(boxes.at(i), lines.at(i));
            QTest::keyClick(boxes.at(i), Qt::Key_Return);
        }
        QVERIFY(w->Command1->hasFocus());
        QTest::keyClick(w->Command1, Qt::Key_Return);
        QVERIFY(s.messages().shown.isEmpty());
        QCOMPARE(blocks(s.db(), "DOCTOR1"), (QList<QStringList>{lines.mid(0, 4)}));
        QCOMPARE(blocks(s.db(), "DOCTOR2"), (QList<QStringList>{lines.mid(4, 4)}));
        QVERIFY(w->isVisible());

        QTest::keyClicks(w->Command1, "Q");
        // Polled rather than checked at once, because the window may close only after the event
        // loop has run.
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(s.openings("FRMI"), 1);

        w = s.open<FRMDR>("FRMDR");
        for (int i = 0; i < boxes.size(); ++i)
            QCOMPARE(boxes.at(i)->text(), lines.at(i));
    }

    void everyRowIsOverwrittenAndAMissingRowIsMade()
    {
        MastersSession s;
        // With two rows in DOCTOR1 and none in DOCTOR2, one click has to overwrite both rows of
        // the first and insert one into the second; x, y and z give way to the empty boxes.
        rows::insert(s.db(), "DOCTOR1", {"SECOND", "x", "y", "z"});
        s.db().exec("DELETE FROM DOCTOR2");
        auto *w = s.open<FRMDR>("FRMDR");
        QVERIFY(w->TXTDR2->text().isEmpty());
        w->TXTDR1->setText("ONE");
        w->TXTDR2->setText("TWO");
        w->Command1->click();
        QCOMPARE(blocks(s.db(), "DOCTOR1"), (QList<QStringList>{{"ONE", "", "", ""}, {"ONE", "", "", ""}}));
        QCOMPARE(blocks(s.db(), "DOCTOR2"), (QList<QStringList>{{"TWO", "", "", ""}}));
    }

    void tabOntoQuitLeavesWithoutStoring()
    {
        MastersSession s;
        auto *w = s.open<FRMDR>("FRMDR");
        // The text differs from the stored empty row, so a store on the way out would show in the
        // last comparison.
        w->TXTDR1->setText("NOT STORED");
        focusOn(w->Command1);
        QTest::keyClick(w->Command1, Qt::Key_Tab);
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(s.openings("FRMI"), 1);
        QCOMPARE(blocks(s.db(), "DOCTOR1"), (QList<QStringList>{{"", "", "", ""}}));
    }
};

PATHLAB_TEST(SignatureWindowTest)
#include "signature_window_test.moc"
