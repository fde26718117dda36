/*
 * Follows a blood-picture report from the lines of the grid to the printed page. Under test,
 * rows() picks and numbers the lines, write() puts them into the work table TEMP_DT and
 * printRows() reads them back; the first tests call these with lines made by hand. The later ones
 * fill in a FRMRPBR window, press SAVE (Command2) or PRINT (Command1) and look at both TEMP_DT and
 * the preview. Texts are compared blank by blank, because the parts of a printed line are set
 * apart by runs of 4, 4 and 51 blanks.
 */
#include "data/database.h"
#include "output/print/preview_window.h"
#include "output/layouts/report_rows.h"
#include "reports/report_entry_session.h"
#include "reports/descriptive/blood_picture_save.h"
#include "reports/descriptive/frmrpbr.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace bp = blood_picture_save;

namespace {

// Takes the flag before the unit and the normal range, so that short lines can leave those two
// out.
bp::Line line(const QString &description, const QString &value, const QString &flag,
              const QString &unit = QString(), const QString &normal = QString())
{
    // The order of the fields differs from that of the parameters: normal, unit, flag here, but
    // flag, unit, normal above. All are strings, so a swap would compile without a warning.
    return {description, value, normal, unit, flag};
}

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// TEMP_DT's rows in printing order: specimen, description, printed text and number.
QStringList workRows(Database &db)
{
    QStringList rows;
    // A heading and the line under it share one S_CODE, so SL is needed to keep the heading first.
    for (const QSqlRecord &row : db.rows("SELECT D_SPECI, DESCRIPTION, TEST_V, S_CODE FROM TEMP_DT ORDER BY S_CODE, SL"))
        rows << QStringList{row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                            row.value(3).toString()}
                    .join(QLatin1Char('|'));
    return rows;
}

// An entry session with the blood-picture window already open on sqlite. The tests of the window
// use it; the work table test runs on each engine without a window.
struct BloodSession : EntrySession
{
    BloodSession() : EntrySession(QStringLiteral("sqlite"), QStringLiteral("FRMRPBR")) { open(); }
    // The cast is unchecked and holds only because the constructor asks for FRMRPBR by name.
    FRMRPBR &w() { return static_cast<FRMRPBR &>(*window); }
    // Null when there is no preview and also when there are several, so a test that prints twice
    // has to delete the first one.
    PreviewWindow *onlyPreview()
    {
        const auto shown = window->findChildren<PreviewWindow *>();
        return shown.size() == 1 ? shown.front() : nullptr;
    }
    // Looks on the first page only. A caption missing from the page gives "(none)", which keeps it
    // apart from one that is there but blank; the tests below expect blank ones.
    QString caption(PreviewWindow *preview, const char *name)
    {
        const auto found = preview->report().pages.front().named(QString::fromLatin1(name));
        return found.empty() ? QStringLiteral("(none)") : found.front()->text;
    }
};

} // namespace

// Saving a blood-picture report into the desk's report work table and
// showing it on RPTIB.
class BloodPictureTest : public QObject
{
    Q_OBJECT
private slots:
    void composedLine()
    {
        // Description, result and unit lose the blanks on both sides, but the normal range only
        // those in front: "   13-17 " keeps its last blank.
        QCOMPARE(bp::composedLine(line("  HB ", " 13.5 ", "N", " g/dl ", "   13-17 ")),
                 QStringLiteral("HB") + blanks(4) + "13.5" + blanks(4) + "g/dl" + blanks(51) + "13-17 ");
        // Empty parts do not close up: the 4 blanks before and the 4 after the missing result both
        // stay, then come the 51 before the normal range.
        QCOMPARE(bp::composedLine(line("HB", "", "N")), QStringLiteral("HB") + blanks(8) + blanks(51));
    }

    // Which rows a grid writes, and their numbers: the count of described
    // lines read so far.
    void rowsOfTheGrid_data()
    {
        QTest::addColumn<QList<bp::Line>>("lines");
        QTest::addColumn<QStringList>("rows"); // description|printed text|number
        const QString sep = blanks(4);
        // The numbers expected here run one ahead of the described lines read: WBC is the second,
        // so it gets 3. Its heading is written only when WBC is, and so takes 3 as well.
        QTest::newRow("a heading and the line under it share a number")
            << QList<bp::Line>{line("RBC MORPHOLOGY", "", "Y"), line("WBC", "NORMAL", "N", "CELLS", "  4-11"),
                               line("", "", "")}
            << QStringList{"RBC MORPHOLOGY|RBC MORPHOLOGY|3",
                           "WBC|WBC" + sep + "NORMAL" + sep + "CELLS" + blanks(51) + "4-11|3"};
        // Lines A to D get 2 to 5. The fifth has a result but no description, so it does not move
        // the count on; it repeats 5 and is stored with a single blank as its description.
        QTest::newRow("a line without a description takes the number above")
            << QList<bp::Line>{line("A", "1", " "), line("B", "2", " "), line("C", "3", " "), line("D", "4", " "),
                               line("", "5", " ")}
            << QStringList{"A|A" + sep + "1" + sep + blanks(51) + "|2", "B|B" + sep + "2" + sep + blanks(51) + "|3",
                           "C|C" + sep + "3" + sep + blanks(51) + "|4", "D|D" + sep + "4" + sep + blanks(51) + "|5",
                           " |" + sep + "5" + sep + blanks(51) + "|5"};
        // Line A is not written but still counts: HEAD, A and B are three described lines, so B
        // gets 4, and the waiting heading is written with it. The flags n and y work in small
        // letters too.
        QTest::newRow("a blank result writes nothing, the heading waits")
            << QList<bp::Line>{line("HEAD", "", "Y"), line("A", " ", "N"), line("B", "X", "n")}
            << QStringList{"HEAD|HEAD|4", "B|B" + sep + "X" + sep + blanks(51) + "|4"};
        // Only one heading can wait: H2 takes the place of H1, which is never written though it
        // has been counted.
        QTest::newRow("the second of two headings")
            << QList<bp::Line>{line("H1", "", "Y"), line("H2", "", "y"), line("A", "X", "N")}
            << QStringList{"H2|H2|4", "A|A" + sep + "X" + sep + blanks(51) + "|4"};
        // The word is recognised in small letters and with blanks around it. Its own result, 2, is
        // not written, and neither is line B after it.
        QTest::newRow("END ends the report")
            << QList<bp::Line>{line("A", "1", " "), line(" end ", "2", "N"), line("B", "3", "N")}
            << QStringList{"A|A" + sep + "1" + sep + blanks(51) + "|2"};
        // A heading with no result under it is dropped, and line A keeps the 2 it had before the
        // heading was read.
        QTest::newRow("a heading on the last described line") << QList<bp::Line>{line("A", "1", "N"), line("H", "", "Y")}
                                                              << QStringList{"A|A" + sep + "1" + sep + blanks(51) + "|2"};
        QTest::newRow("an empty grid") << QList<bp::Line>{line("", "", ""), line("", "", "")} << QStringList{};
    }
    void rowsOfTheGrid()
    {
        QFETCH(QList<bp::Line>, lines);
        QFETCH(QStringList, rows);
        QStringList written;
        for (const bp::Row &row : bp::rows(lines))
            written << row.description + QLatin1Char('|') + row.text + QLatin1Char('|') + QString::number(row.number);
        QCOMPARE(written, rows);
    }

    // TEMP_DT holds the rows of the last save alone, a heading before its line.
    void theWorkTable_data() { PATHLAB_ENGINE_ROWS() }
    void theWorkTable()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        const QList<bp::Line> lines{line("RBC MORPHOLOGY", "", "Y"), line("WBC", "NORMAL", "N", "CELLS", "4-11"),
                                    line("", "", "")};
        // A first save with another specimen: its row must be gone after the next one.
        bp::write(*db, QStringLiteral("OLD"), bp::rows({line("X", "1", " ")}));
        bp::write(*db, QStringLiteral("BLOOD"), bp::rows(lines));
        const QString composed = "WBC" + blanks(4) + "NORMAL" + blanks(4) + "CELLS" + blanks(51) + "4-11";
        QCOMPARE(workRows(*db), (QStringList{"BLOOD|RBC MORPHOLOGY|RBC MORPHOLOGY|3", "BLOOD|WBC|" + composed + "|3"}));
        const ReportRows printed = bp::printRows(*db);
        QCOMPARE(printed.count(), 2);
        QCOMPARE(printed.value(0, "TEST_V").toString(), QStringLiteral("RBC MORPHOLOGY"));
        QCOMPARE(printed.value(1, "TEST_V").toString(), composed);
        // Opened while the first connection still has its two rows, so the count of 0 cannot come
        // from an emptied table.
        Database other(db->location(), QStringLiteral("other desk"));
        QCOMPARE(bp::printRows(other).count(), 0); // each desk has its own work table
        // Saving no rows still clears the table, so an empty report does not leave the previous
        // one to be printed.
        bp::write(*db, QStringLiteral("BLOOD"), {});
        QCOMPARE(workRows(*db), QStringList{});
    }

    // SAVE in the window writes the grid; PRINT saves and always shows the
    // report, dressed from the window and the signature lines.
    void printShowsTheSavedReport_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("received");
        QTest::newRow("reference and received date") << "7" << "05/03/2026";
        QTest::newRow("neither") << "" << "";
    }
    void printShowsTheSavedReport()
    {
        QFETCH(QString, reference);
        QFETCH(QString, received);
        BloodSession b;
        FRMRPBR &w = b.w();
        b.s.session().PREVIEW_FLAG = 0; // printing is chosen in the preview
        w.TXTREF->setText(reference);
        w.TXTRDT->setText(received);
        w.TXTSPECI->setText(QStringLiteral("BLOOD"));
        w.txtname->setText(QStringLiteral("RAVI KUMAR"));
        w.TXTINV->setText(QStringLiteral("PERIPHERAL SMEAR"));
        w.doctorPicker().show(QStringLiteral("Dr. AB"));
        // Only the remark is typed into the grid. The words SITE and NOTE expected on the page are
        // there when the window opens.
        w.resultGrid().setText(3, 2, QStringLiteral("SEE SMEAR"));
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QCOMPARE(workRows(b.data()).size(), 2);
        // Changed after SAVE and not saved again: the page can show CHANGED only if PRINT saves
        // the grid first.
        w.resultGrid().setText(3, 2, QStringLiteral("CHANGED"));
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QVERIFY(b.s.messages().shown.isEmpty());
        // PRINT opens the preview and sends nothing to a printer.
        QCOMPARE(b.s.context.printers.printed.size(), size_t(0));
        PreviewWindow *preview = b.onlyPreview();
        QVERIFY(preview);
        const QStringList texts = preview->report().pages.front().texts();
        QVERIFY(texts.contains(QStringLiteral("SITE")));
        // The remark has no unit, so the runs of 4 and 51 blanks meet after it.
        QVERIFY(texts.contains("NOTE" + blanks(4) + "CHANGED" + blanks(4) + blanks(51)));
        QCOMPARE(b.caption(preview, "lblrp"), QStringLiteral("REPORT ON EXAMINATION OF BLOOD"));
        QCOMPARE(b.caption(preview, "lbldt"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(b.caption(preview, "lbldr"), QStringLiteral("Dr. AB"));
        QCOMPARE(b.caption(preview, "lbln"), QStringLiteral("RAVI KUMAR"));
        QCOMPARE(b.caption(preview, "lblinv"), QStringLiteral("PERIPHERAL SMEAR"));
        // The test sets none of these three signature texts, unlike the name, doctor and
        // investigation above.
        QCOMPARE(b.caption(preview, "lbldr1"), QStringLiteral("DR. A. MEHTA"));
        QCOMPARE(b.caption(preview, "lbldrd3"), QStringLiteral("PATHOLOGIST"));
        QCOMPARE(b.caption(preview, "lbldr2"), QStringLiteral("LAB IN CHARGE"));
        QCOMPARE(b.caption(preview, "lblref"), reference);
        // Without a reference its label and colon are blanked as well, so no "Ref No. :" stands
        // alone on the page; the received date does the same with its label.
        QCOMPARE(b.caption(preview, "lblr"), reference.isEmpty() ? QString() : QStringLiteral("Ref No."));
        QCOMPARE(b.caption(preview, "lblrefc"), reference.isEmpty() ? QString() : QStringLiteral(":"));
        QCOMPARE(b.caption(preview, "lblrec"), received);
        QCOMPARE(b.caption(preview, "lblrc"), received.isEmpty() ? QString() : QStringLiteral("Recd. on"));
        QTRY_VERIFY(w.Command2->hasFocus());

        // The next PRINT starts from the layout as designed.
        delete preview;
        // In the row without reference and date the first PRINT blanked the labels. They must be
        // back now that both boxes are filled, so the blanking may not stick to the layout.
        w.TXTREF->setText(QStringLiteral("9"));
        w.TXTRDT->setText(QStringLiteral("01/03/2026"));
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        PreviewWindow *next = b.onlyPreview();
        QVERIFY(next);
        QCOMPARE(b.caption(next, "lblr"), QStringLiteral("Ref No."));
        QCOMPARE(b.caption(next, "lblrefc"), QStringLiteral(":"));
        QCOMPARE(b.caption(next, "lblref"), QStringLiteral("9"));
        QCOMPARE(b.caption(next, "lblrc"), QStringLiteral("Recd. on"));
    }

    // A remark typed and left open, no Enter: SAVE and PRINT take it into
    // its line and save it; PRINT shows it.
    void aRemarkLeftOpenIsSavedAsShown_data()
    {
        QTest::addColumn<bool>("print");
        QTest::newRow("SAVE") << false;
        QTest::newRow("PRINT") << true;
    }
    void aRemarkLeftOpenIsSavedAsShown()
    {
        QFETCH(bool, print);
        BloodSession b;
        FRMRPBR &w = b.w();
        b.s.session().PREVIEW_FLAG = 0;
        b.s.focus(w.MF3);
        w.resultGrid().editor().setCurrentCell(3, 2);
        // The first key goes to the grid and opens the editor over the cell; the rest go to the
        // editor, once it is visible. The S must not be lost on the way: the cell has to read SEE
        // SMEAR.
        QTest::keyClicks(w.MF3, "S");
        QTRY_VERIFY(w.TEXT2->isVisible());
        QTest::keyClicks(w.TEXT2, "EE SMEAR");
        // No Enter comes before the click, so the button itself has to close the editor and take
        // its text into the cell before saving.
        QTest::mouseClick(print ? w.Command1 : w.Command2, Qt::LeftButton);
        QVERIFY(b.s.messages().shown.isEmpty());
        QVERIFY(!w.TEXT2->isVisible());
        QCOMPARE(w.resultGrid().text(3, 2), QStringLiteral("SEE SMEAR"));
        QVERIFY2(workRows(b.data()).join('/').contains("SEE SMEAR"), qPrintable(workRows(b.data()).join('/')));
        PreviewWindow *preview = b.onlyPreview();
        // SAVE must leave no preview open and PRINT exactly one.
        QCOMPARE(preview != nullptr, print);
        if (preview)
            QVERIFY(preview->report().pages.front().texts().join('/').contains("SEE SMEAR"));
    }

    // A remark longer than a print row holds, typed on the remark line, is
    // saved and shown whole: it goes on in the rows after it.
    void aLongRemarkIsSavedAndShownWhole()
    {
        BloodSession b;
        FRMRPBR &w = b.w();
        QString remark;
        // The sentence has 54 characters with its last blank, so four copies are added, 216 in
        // all, and 215 are left after trimming.
        while (remark.size() < 190)
            remark += QStringLiteral("Few target cells and occasional tear drop cells seen. ");
        remark = remark.trimmed();
        w.MF3->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(w.MF3->hasFocus());
        w.resultGrid().editor().setCurrentCell(3, 2);
        QTest::keyClicks(w.MF3, remark.left(1));
        QTRY_VERIFY(w.TEXT2->isVisible());
        QTest::keyClicks(w.TEXT2, remark.mid(1));
        QTest::keyClick(w.TEXT2, Qt::Key_Return);
        QCOMPARE(w.resultGrid().text(3, 2), remark);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(b.s.messages().shown, QStringList());
        const QStringList rows = workRows(b.data());
        // One row comes before the remark, and the remark itself fills two.
        QCOMPARE(rows.size(), 3);
        QString printed;
        for (const QString &row : rows.mid(1)) {
            QVERIFY(row.section('|', 2, 2).size() <= Database::TextLimit);
            // The third field is the printed text. Joining the rows with one blank must give back
            // the remark unbroken, so a word cut in two or a character lost at the break would
            // fail.
            printed += row.section('|', 2, 2) + QLatin1Char(' ');
        }
        QVERIFY2(printed.contains(remark), qPrintable(printed));
        PreviewWindow *preview = b.onlyPreview();
        QVERIFY(preview);
        QVERIFY(preview->report().pages.front().texts().join(QLatin1Char(' ')).contains(remark));
    }

    // Nothing to print: nothing shown, no message, the focus on SAVE.
    void anEmptyReportShowsNothing()
    {
        BloodSession b;
        FRMRPBR &w = b.w();
        // With only a remark typed, a new window writes two rows, so it does not start out empty.
        // Column 2 of rows 1 to 3 and column 6 of row 1 are blanked to leave nothing to write.
        for (int row = 1; row <= 3; ++row)
            w.resultGrid().setText(row, 2, QString());
        w.resultGrid().setText(1, 6, QString());
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QVERIFY(!b.onlyPreview());
        QVERIFY(b.s.messages().shown.isEmpty());
        QTRY_VERIFY(w.Command2->hasFocus());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it.
PATHLAB_TEST(BloodPictureTest)
#include "blood_picture_test.moc"
