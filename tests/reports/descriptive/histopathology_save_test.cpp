#include "common/dates.h"
#include "data/database.h"
#include "data/report_numbers.h"
#include "output/layouts/report_rows.h"
#include "output/print/preview_window.h"
#include "reports/report_entry_session.h"
#include "reports/descriptive/frmhist.h"
#include "reports/descriptive/histopathology_save.h"
#include "data/rows.h"
#include "support/desks.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace save = histopathology_save;
using held_reports::Outcome;
using saved_versions::Version;

namespace {

// The report stored as a new report of the owner's.
Outcome storeNew(Database &db, const save::Owner &owner, const save::Report &report,
                 const save::Stamp &stamp = {"ADMIN", "ADM", QTime(10, 0)})
{
    return save::save(db, {std::nullopt, owner, {}}, report, stamp);
}

save::Report filledReport()
{
    save::Report report;
    report.reference = QStringLiteral("12");
    report.date = QStringLiteral("05/03/2026");
    report.name = QStringLiteral("ASHA D'SOUZA");
    report.specimen = QStringLiteral("SKIN");
    report.testName = QStringLiteral("HISTOPATH");
    report.doctorName = QStringLiteral("AB");
    report.doctor = QStringLiteral("Dr. AB");
    report.age = QStringLiteral("35 Yrs./F");
    report.blocks = {save::Block{"HISTORY", "LUMP"}, save::Block{"GROSS", "GREY"}, save::Block{"MICRO", "BENIGN"}};
    return report;
}

// The rows stored under a reference and day, in place order: place and text.
QStringList stored(Database &db, qint64 reference, const QString &day)
{
    QStringList rows;
    for (const QSqlRecord &row : db.rows("SELECT S_CODE, TEST_V FROM PERH_DT WHERE REF_NO = ? AND REC_DT = ?"
                                         " ORDER BY S_CODE, S_PART",
                                         {reference, day}))
        rows << row.value(0).toString() + QLatin1Char(':') + row.value(1).toString();
    return rows;
}

struct HistSession : EntrySession
{
    // The window as the report list opens it, for reference 12 of ASHA D'SOUZA.
    explicit HistSession(const QString &engine) : EntrySession(engine, QStringLiteral("FRMHIST"))
    {
        s.session().FROM_REPORT_LIST = true;
        s.session().CUR_REF_NO = QStringLiteral("12");
        s.session().CUR_NAME = QStringLiteral("ASHA D'SOUZA");
        s.session().CUR_AGE = QStringLiteral("35 Yrs./F");
        s.session().CUR_DOCTOR = QStringLiteral("Dr. AB");
        open();
        w().doctorTyping().CUR_DR_NAME = QStringLiteral("AB"); // as the doctor list names him
        w().TXTSPECI->setText(QStringLiteral("SKIN"));
    }
    FRMHIST &w() { return static_cast<FRMHIST &>(*window); }
    void write(QPlainTextEdit *block, const QString &text)
    {
        block->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(block->hasFocus());
        QTest::keyClicks(block, text);
    }
    QString today() { return QDate::currentDate().toString(Qt::ISODate); }
};

} // namespace

// Saving a histopathology report into PERH_DT.
class HistopathologySaveTest : public QObject
{
    Q_OBJECT
private slots:
    // The texts a report writes, in printing order, each at its place: the
    // blocks at 1 to 6, grid line i's heading and value at 7 + 2i and 8 + 2i.
    void textsOfAReport_data()
    {
        QTest::addColumn<QList<int>>("blocks"); // which blocks hold text
        QTest::addColumn<QStringList>("lines"); // description|value|flag
        QTest::addColumn<QStringList>("texts"); // place:text
        const QList<int> all{0, 1, 2};
        const QStringList blockTexts{"1:HISTORY", "2:LUMP", "3:GROSS", "4:GREY", "5:MICRO", "6:BENIGN"};
        QTest::newRow("blocks, a line, a heading and the line under it")
            << all << QStringList{"SIZE|2 CM|N", "MICROSCOPY| |Y", "CELLS|FEW|N"}
            << blockTexts + QStringList{"8:2 CM", "11:MICROSCOPY", "12:FEW"};
        QTest::newRow("only the second block") << QList<int>{1} << QStringList{"A|1|N", "HEAD| |Y", "B|2|N"}
                                               << QStringList{"3:GROSS", "4:GREY", "8:1", "11:HEAD", "12:2"};
        QTest::newRow("no block, no line") << QList<int>{} << QStringList{} << QStringList{};
        QTest::newRow("a heading only plain lines follow is not written")
            << QList<int>{} << QStringList{"HEAD| |Y", "PLAIN|TEXT| ", "LAST|MORE|"} << QStringList{"10:TEXT", "12:MORE"};
        QTest::newRow("a blank result writes nothing, the heading waits")
            << QList<int>{} << QStringList{"HEAD| |Y", "A| |N", "B||N", "C|V|n"} << QStringList{"13:HEAD", "14:V"};
        QTest::newRow("the second of two headings") << QList<int>{} << QStringList{"H1| |Y", "H2| |y", "A|V|N"}
                                                    << QStringList{"11:H2", "12:V"};
        QTest::newRow("END ends the report") << QList<int>{} << QStringList{"A|1|N", "B|2|N", "C|3| ", "End|4|N", "D|5|N"}
                                             << QStringList{"8:1", "10:2", "12:3"};
        QTest::newRow("any other flag writes nothing") << QList<int>{} << QStringList{"A|1|X", "B|2| N"}
                                                       << QStringList{"10:2"};
        QTest::newRow("a heading on the last line") << QList<int>{} << QStringList{"A|1|N", "HEAD| |Y"}
                                                    << QStringList{"8:1"};
    }
    void textsOfAReport()
    {
        QFETCH(QList<int>, blocks);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, texts);
        save::Report report = filledReport();
        for (int k = 0; k < 3; ++k)
            if (!blocks.contains(k))
                report.blocks[size_t(k)].text = k == 0 ? QStringLiteral("  \n ") : QString();
        for (const QString &line : lines)
            report.lines << save::Line{line.section('|', 0, 0), line.section('|', 1, 1), line.section('|', 2, 2)};
        QStringList placed;
        for (const save::Placed &text : save::placedTexts(report))
            placed << QString::number(text.place) + QLatin1Char(':') + text.text;
        QCOMPARE(placed, texts);
    }

    // A block of several lines, and a paragraph longer than a field holds,
    // are one text each: stored in parts a field holds under their place, an
    // apostrophe kept; read back whole; put out one row per paragraph.
    void longAndSeveralLineTexts_data() { PATHLAB_ENGINE_ROWS() }
    void longAndSeveralLineTexts()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        save::Report report = filledReport();
        const QString words = QString(30, QLatin1Char('x')) + QStringLiteral(" it's");
        QString longLine;
        while (longLine.size() < 600)
            longLine += words + QLatin1Char(' ');
        longLine = longLine.trimmed();
        report.blocks = {save::Block{"HISTORY", "FIRST LINE\r\nSECOND LINE\n\n"}, save::Block{"GROSS", longLine},
                         save::Block{"MICRO", ""}};
        report.lines = {{"SIZE", longLine, "N"}};
        const Outcome stored = storeNew(*db, {12, QDate(2026, 3, 5)}, report);
        QVERIFY(stored.stored);
        Database other(db->location(), QStringLiteral("other desk"));
        for (const qint64 place : {4, 8}) {
            const QList<QSqlRecord> parts = other.rows(
                "SELECT TEST_V, S_PART FROM PERH_DT WHERE REF_NO = 12 AND S_CODE = ? ORDER BY S_PART", {place});
            QCOMPARE(parts.size(), 3);
            for (int part = 0; part < parts.size(); ++part) {
                QVERIFY(parts.at(part).value(0).toString().size() <= Database::TextLimit);
                QCOMPARE(parts.at(part).value(1).toInt(), part + 1);
            }
        }

        const std::optional<save::Saved> saved = save::load(other, stored.held.number);
        QVERIFY(saved);
        QVERIFY(saved->placed);
        QCOMPARE(saved->blocks[0]->text, QStringLiteral("FIRST LINE\nSECOND LINE"));
        QCOMPARE(saved->blocks[1]->heading, QStringLiteral("GROSS"));
        QCOMPARE(saved->blocks[1]->text, longLine);
        QVERIFY(!saved->blocks[2]);
        QCOMPARE(saved->values.value(0), longLine);

        const ReportRows rows = save::storedRows(other, stored.held.number);
        QStringList printed;
        for (int row = 0; row < rows.count(); ++row)
            printed << rows.value(row, "TEST_V").toString();
        QCOMPARE(printed, (QStringList{"HISTORY", "FIRST LINE", "SECOND LINE", "GROSS", longLine, longLine}));
    }

    // A report saved before its texts had places (no part numbers) comes
    // back with its header only, and is put out row by row as it was stored.
    void aReportSavedBeforeTextsHadPlaces_data() { PATHLAB_ENGINE_ROWS() }
    void aReportSavedBeforeTextsHadPlaces()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        const QStringList texts{"HISTORY", "LUMP", "2 CM"};
        for (int row = 0; row < texts.size(); ++row)
            db->run("INSERT INTO PERH_DT (REF_NO, REC_DT, P_NAME, SPECI, INV, DOCTOR, TEST_V, S_CODE, AGE, DR_NAME, "
                    "REPORT_NO) VALUES (12, '2026-03-05', 'ASHA', 'SKIN', ' ', 'Dr. AB', ?, ?, '35 Yrs./F', 'AB', 7)",
                    {texts.at(row), row + 1});
        const std::optional<save::Saved> saved = save::load(*db, 7);
        QVERIFY(saved);
        QVERIFY(!saved->placed);
        QCOMPARE(QStringList({saved->name, saved->specimen, saved->doctor, saved->age, saved->doctorName}),
                 QStringList({"ASHA", "SKIN", "Dr. AB", "35 Yrs./F", "AB"}));
        QVERIFY(!saved->blocks[0] && !saved->blocks[1] && !saved->blocks[2]);
        QVERIFY(saved->values.isEmpty());
        const ReportRows rows = save::storedRows(*db, 7);
        QStringList printed;
        for (int row = 0; row < rows.count(); ++row)
            printed << rows.value(row, "TEST_V").toString();
        QCOMPARE(printed, texts);
        QVERIFY(!save::load(*db, 8));
    }

    // Text of characters above U+FFFF, longer than a field holds, is stored
    // in whole characters on either engine and read back as written.
    void wideCharactersAreStoredWhole_data() { PATHLAB_ENGINE_ROWS() }
    void wideCharactersAreStoredWhole()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        QString emoji;
        for (int k = 0; k < 2500; ++k)
            emoji += QString::fromUcs4(k % 2 ? U"\U0001F600" : U"\U0001F9EA");
        save::Report report = filledReport();
        report.blocks = {save::Block{"HISTORY", ""}, save::Block{"GROSS", emoji}, save::Block{"MICRO", ""}};
        QVERIFY(storeNew(*db, {12, QDate(2026, 3, 5)}, report).stored);
        Database other(db->location(), QStringLiteral("other desk"));
        QString read;
        const QList<QSqlRecord> rows =
            other.rows("SELECT TEST_V FROM PERH_DT WHERE REF_NO = 12 AND S_CODE = 4 ORDER BY S_PART");
        QVERIFY(rows.size() > 1);
        for (const QSqlRecord &row : rows)
            read += row.value(0).toString();
        QCOMPARE(read.size(), emoji.size());
        QVERIFY(read == emoji);
    }

    void checks_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("specimen");
        QTest::addColumn<QString>("message");
        QTest::newRow("fit to save") << " 12" << "05/03/2026" << "ASHA" << "SKIN" << "";
        QTest::newRow("no reference") << "  " << "05/03/2026" << "ASHA" << "SKIN"
                                      << "REFERENCE NO AND DATE  IS MUST FOR SAVE DATA";
        QTest::newRow("no date") << "12" << "" << "" << "" << "REFERENCE NO AND DATE  IS MUST FOR SAVE DATA";
        QTest::newRow("a reference that is no whole number") << "12A" << "05/03/2026" << "ASHA" << "SKIN"
                                                             << "REFERENCE NO IS NOT A NUMBER";
        QTest::newRow("a negative reference") << "-3" << "05/03/2026" << "ASHA" << "SKIN"
                                              << "REFERENCE NO IS NOT A NUMBER";
        QTest::newRow("no such day") << "12" << "31/02/2026" << "ASHA" << "SKIN" << "DATE IS NOT CORRECT";
        QTest::newRow("no name") << "12" << "05/03/2026" << " " << "SKIN" << "NAME IS NOT MENTIONED ";
        QTest::newRow("no specimen") << "12" << "05/03/2026" << "ASHA" << "" << "SPECIMEN IS NOT MENTIONED ";
    }
    void checks()
    {
        QFETCH(QString, reference);
        QFETCH(QString, date);
        QFETCH(QString, name);
        QFETCH(QString, specimen);
        QFETCH(QString, message);
        save::Report report = filledReport();
        report.reference = reference;
        report.date = date;
        report.name = name;
        report.specimen = specimen;
        QCOMPARE(save::check(report), message);
        QCOMPARE(save::typedIn(reference, date).has_value(), message.isEmpty() || message.startsWith("NAME")
                                                               || message.startsWith("SPECIMEN"));
    }

    // A new report is stored under a number of its own, each text at its
    // place with the header and the user stamp; a save replaces the rows of
    // the report it holds and no other, and only while they say what they
    // said when it read them. A new report where the owner holds one already
    // stores nothing and gives the report found.
    void replacingAReport_data() { PATHLAB_ENGINE_ROWS() }
    void replacingAReport()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        const save::Owner key{12, QDate(2026, 3, 5)};
        const save::Stamp stamp{"ADMIN", "ADM", QTime(10, 15, 30)};
        save::Report report = filledReport();
        report.investigation = QStringLiteral("  ");
        report.lines = {{"SIZE", "2 CM", "N"}};
        const Outcome first = storeNew(*db, key, report, stamp);
        QVERIFY(first.stored);
        QCOMPARE(first.held.version, held_reports::versionOf(*db, save::Table, first.held.number));
        QCOMPARE(first.held.standsOn, qint64(0));
        report.date = QStringLiteral("06/03/2026");
        const Outcome nextDay = storeNew(*db, {12, QDate(2026, 3, 6)}, report, stamp); // the same reference the next day
        report.reference = QStringLiteral("13");
        report.date = QStringLiteral("05/03/2026");
        const Outcome other = storeNew(*db, {13, QDate(2026, 3, 5)}, report, stamp);
        QCOMPARE(QSet<qint64>({first.held.number, nextDay.held.number, other.held.number}).size(), 3);
        QCOMPARE(stored(*db, 12, "2026-03-05"),
                 (QStringList{"1:HISTORY", "2:LUMP", "3:GROSS", "4:GREY", "5:MICRO", "6:BENIGN", "8:2 CM"}));
        const auto row = db->firstRow("SELECT * FROM PERH_DT WHERE REF_NO = 12 AND REC_DT = '2026-03-05' AND S_CODE = 8");
        QVERIFY(row);
        QCOMPARE(row->count(), 19);
        // No bill of the reference that day: the report stands on no bill, and was taken off none.
        const QStringList values{"12", "2026-03-05", "ASHA D'SOUZA", "SKIN", " ", "Dr. AB", "2 CM", "8", "HISTOPATH",
                                 "AB", "35 Yrs./F", "ADMIN", "", "ADM", "10:15:30", "1"};
        QVERIFY(row->isNull(16));
        QCOMPARE(row->value(17).toLongLong(), first.held.number);
        QVERIFY(row->isNull(18));
        for (int column = 0; column < 16; ++column)
            QCOMPARE(row->value(column).toString(), values.at(column));

        report.reference = QStringLiteral("12");
        report.blocks = {};
        report.doctor.clear();
        report.lines = {{"GRADE", "HIGH", "N"}};
        // A new report where one is stored, or the one held once it says
        // something else, writes nothing and tells what is stored.
        held_reports::Held stale = first.held;
        stale.version = other.held.version;
        for (const std::optional<held_reports::Held> &held : {std::optional<held_reports::Held>(), std::optional(stale)}) {
            const Outcome refused = save::save(*db, {held, key, {}}, report, stamp);
            QVERIFY(!refused.stored);
            QCOMPARE(refused.found.size(), 1);
            QCOMPARE(refused.found.first().report.number, first.held.number);
            QCOMPARE(refused.found.first().version, first.held.version);
            QCOMPARE(stored(*db, 12, "2026-03-05").size(), 7);
        }
        const Outcome second = save::save(*db, {first.held, key, {}}, report, stamp);
        QVERIFY(second.stored);
        QCOMPARE(second.held.number, first.held.number);
        QVERIFY(second.held.version != first.held.version);
        QCOMPARE(stored(*db, 12, "2026-03-05"), QStringList{"8:HIGH"});
        QCOMPARE(db->scalar("SELECT DOCTOR FROM PERH_DT WHERE REF_NO = 12 AND REC_DT = '2026-03-05'").toString(),
                 QStringLiteral(" "));
        QCOMPARE(stored(*db, 12, "2026-03-06").size(), 7);
        QCOMPARE(stored(*db, 13, "2026-03-05").size(), 7);
        const ReportRows rows = save::storedRows(*db, first.held.number);
        QCOMPARE(rows.count(), 1);
        QCOMPARE(rows.value(0, "TEST_V").toString(), QStringLiteral("HIGH"));

        report.lines = {};
        QVERIFY(save::save(*db, {second.held, key, {}}, report, stamp).stored); // nothing left to write: no rows
        QVERIFY(held_reports::versionOf(*db, save::Table, first.held.number).isEmpty());
    }

    // SAVE in the window: the header checked first, then the report stored
    // and seen by another connection; the investigation box shows its blank.
    void savingFromTheWindow_data() { PATHLAB_ENGINE_ROWS() }
    void savingFromTheWindow()
    {
        QFETCH(QString, engine);
        HistSession h(engine);
        FRMHIST &w = h.w();
        h.write(w.Block1, "LUMP IN BREAST");
        h.write(w.Block3, "DUCTAL CARCINOMA");
        w.resultGrid().setText(3, 2, QStringLiteral("SEE ABOVE"));
        QVERIFY(w.Command2->isEnabled());
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QVERIFY(h.s.messages().shown.isEmpty());
        QTRY_VERIFY(w.Command3->hasFocus());
        QCOMPARE(w.TXTINV->text(), QStringLiteral(" "));
        Database other(h.data().location(), QStringLiteral("other desk"));
        QCOMPARE(stored(other, 12, h.today()),
                 (QStringList{"1:SHORT HISTORY & CLINICAL FINDINGS", "2:LUMP IN BREAST",
                              "5:MICROSCOPIC APPEARANCE & DIGONOSIS", "6:DUCTAL CARCINOMA", "11:SITE",
                              "12:SEE ABOVE"}));
        QCOMPARE(other.scalar("SELECT DR_NAME FROM PERH_DT WHERE S_CODE = 1").toString(), QStringLiteral("AB"));

        // An empty reference: told, and the stored rows stay.
        w.TXTREF->clear();
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QCOMPARE(h.s.messages().shown, QStringList{"REFERENCE NO AND DATE  IS MUST FOR SAVE DATA"});
        QCOMPARE(stored(other, 12, h.today()).size(), 6);

        // Saved again by this opening: replaced without a question.
        w.TXTREF->setText(QStringLiteral("12"));
        w.Block3->clear();
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QVERIFY(h.s.messages().questions.isEmpty());
        QCOMPARE(stored(other, 12, h.today()).size(), 4);
    }

    // A value typed on a line and left open, no Enter: SAVE and PRINT
    // PREVIEW take it into its line and store it as shown.
    void aValueLeftOpenIsSavedAsShown_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("preview");
        for (const QString &engine : test_databases::engines())
            for (bool preview : {false, true})
                QTest::addRow("%s, %s", qPrintable(engine), preview ? "PRINT PREVIEW" : "SAVE") << engine << preview;
    }
    void aValueLeftOpenIsSavedAsShown()
    {
        QFETCH(QString, engine);
        QFETCH(bool, preview);
        HistSession h(engine);
        FRMHIST &w = h.w();
        h.write(w.Block1, "LUMP IN BREAST");
        w.MF3->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(w.MF3->hasFocus());
        w.resultGrid().editor().setCurrentCell(3, 2);
        QTest::keyClicks(w.MF3, "S");
        QTRY_VERIFY(w.TEXT2->isVisible());
        QTest::keyClicks(w.TEXT2, "EE ABOVE");
        QTest::mouseClick(preview ? w.Command6 : w.Command2, Qt::LeftButton);
        QCOMPARE(h.s.messages().shown, QStringList());
        QVERIFY(!w.TEXT2->isVisible());
        QCOMPARE(w.resultGrid().text(3, 2), QStringLiteral("SEE ABOVE"));
        Database other(h.data().location(), QStringLiteral("other desk"));
        QVERIFY2(stored(other, 12, h.today()).contains("12:SEE ABOVE"), qPrintable(stored(other, 12, h.today()).join('/')));
        for (QWidget *preview : w.findChildren<PreviewWindow *>())
            preview->close();
    }

    // The report is stored under the test the window was opened for,
    // whatever another window puts into PICK_TEXT meanwhile.
    void theReportKeepsTheTestItWasOpenedFor()
    {
        HistSession h(QStringLiteral("sqlite"));
        FRMHIST &w = h.w();
        h.s.session().PICK_TEXT = QStringLiteral("CONFIGURATION"); // as the utilities list leaves it
        h.write(w.Block1, "LUMP");
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QCOMPARE(h.s.messages().shown, QStringList());
        QCOMPARE(h.data().scalar("SELECT COUNT(*) FROM PERH_DT WHERE TEST_NAME <> 'HISTOPATH'").toInt(), 0);
        QCOMPARE(h.data().scalar("SELECT COUNT(*) FROM PERH_DT WHERE TEST_NAME = 'HISTOPATH'").toInt(), 2);
    }

    // A report stored under the key by someone else (another desk, or an
    // earlier opening), also one saved over this opening's own, is replaced
    // only when the person says so.
    void aReportSavedElsewhereIsReplacedOnlyWhenAsked_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("savedHereFirst");
        for (const QString &engine : test_databases::engines()) {
            QTest::newRow(qPrintable(engine + ": saved elsewhere only")) << engine << false;
            QTest::newRow(qPrintable(engine + ": saved over this opening's")) << engine << true;
        }
    }
    void aReportSavedElsewhereIsReplacedOnlyWhenAsked()
    {
        QFETCH(QString, engine);
        QFETCH(bool, savedHereFirst);
        HistSession h(engine);
        FRMHIST &w = h.w();
        h.write(w.Block2, "MINE");
        if (savedHereFirst) {
            QTest::mouseClick(w.Command2, Qt::LeftButton);
            QVERIFY(h.s.messages().questions.isEmpty());
        }
        {
            Database other(h.data().location(), QStringLiteral("other desk"));
            save::Report theirs = filledReport();
            theirs.lines = {{"THEIRS", "KEEP", "N"}};
            theirs.date = dates::toDisplay(QDate::currentDate());
            // Saved over the report there, if any, as a desk that opened it saves it.
            const save::Owner key{12, QDate::currentDate()};
            const QList<report_owner::Report> there = report_owner::reportsOf(other, save::Table, key);
            std::optional<held_reports::Held> over;
            if (!there.isEmpty())
                over = held_reports::held(other, save::Table, there.first(), 0);
            QVERIFY(save::save(other, {over, key, {}}, theirs, {"OTHER", "", QTime(9, 0)}).stored);
        }
        QTest::mouseClick(w.Command2, Qt::LeftButton); // answered No
        QCOMPARE(h.s.messages().questions,
                 QStringList{"A REPORT IS ALREADY SAVED FOR THIS REFERENCE NO AND DATE. REPLACE IT ?"});
        QCOMPARE(stored(h.data(), 12, h.today()).last(), QStringLiteral("8:KEEP"));
        h.s.messages().answer(true);
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QCOMPARE(stored(h.data(), 12, h.today()), (QStringList{"3:GROSS APPEARANCE", "4:MINE"}));
        QTest::mouseClick(w.Command2, Qt::LeftButton); // its own report now: no question
        QCOMPARE(h.s.messages().questions.size(), 2);
    }

    // Two desks saving one reference and date at the same moment: the save
    // that comes second finds the first one's report inside its own saving
    // transaction and asks before it replaces it.
    void savesThatMeetAsk_data() { PATHLAB_ENGINE_ROWS() }
    void savesThatMeetAsk()
    {
        QFETCH(QString, engine);
        HistSession h(engine);
        FRMHIST &w = h.w();
        h.write(w.Block2, "MINE");
        const QString otherDesk = desks::whileAnotherDeskWrites(
            h.data().location(),
            [&](Database &db) {
                rows::insert(db, QStringLiteral("PERH_DT"),
                             {12, h.today(), "THEIR PATIENT", "SKIN", " ", " ", "THEIRS", 1, "HISTOPATH", " ", " ",
                              "OTHER", "", "", "09:00:00", 1, QVariant(), report_numbers::take(db), QVariant()});
            },
            [&] { QTest::mouseClick(w.Command2, Qt::LeftButton); }); // answered No
        QCOMPARE(otherDesk, QString());
        QCOMPARE(h.s.messages().questions,
                 QStringList{"A REPORT IS ALREADY SAVED FOR THIS REFERENCE NO AND DATE. REPLACE IT ?"});
        QCOMPARE(stored(h.data(), 12, h.today()), QStringList{"1:THEIRS"});
        h.s.messages().answer(true);
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QCOMPARE(stored(h.data(), 12, h.today()), (QStringList{"3:GROSS APPEARANCE", "4:MINE"}));
    }

    // NEXT starts the next patient's report: saved under the reference and
    // date the last patient's report was saved under, it replaces that one
    // only when the person says so.
    void theNextPatientReplacesTheLastOnlyWhenAsked_data() { PATHLAB_ENGINE_ROWS() }
    void theNextPatientReplacesTheLastOnlyWhenAsked()
    {
        QFETCH(QString, engine);
        HistSession h(engine);
        FRMHIST &w = h.w();
        h.write(w.Block2, "FIRST PATIENT");
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QVERIFY(h.s.messages().questions.isEmpty());
        const QStringList first = stored(h.data(), 12, h.today());
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QTRY_VERIFY(w.txtname->hasFocus());
        QTest::keyClicks(w.txtname, "RAVI");
        QTest::mouseClick(w.Command2, Qt::LeftButton); // answered No
        QCOMPARE(h.s.messages().questions,
                 QStringList{"A REPORT IS ALREADY SAVED FOR THIS REFERENCE NO AND DATE. REPLACE IT ?"});
        QCOMPARE(stored(h.data(), 12, h.today()), first);
        QCOMPARE(h.data().scalar("SELECT P_NAME FROM PERH_DT WHERE REF_NO = 12").toString(),
                 QStringLiteral("ASHA D'SOUZA"));
        h.s.messages().answer(true);
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QCOMPARE(h.data().scalar("SELECT P_NAME FROM PERH_DT WHERE REF_NO = 12").toString(), QStringLiteral("RAVI"));
    }

    // A row the database refuses undoes the whole save, and the person is told.
    void aFailedSaveKeepsTheStoredReport_data() { PATHLAB_ENGINE_ROWS() }
    void aFailedSaveKeepsTheStoredReport()
    {
        QFETCH(QString, engine);
        HistSession h(engine);
        FRMHIST &w = h.w();
        h.write(w.Block1, "FIRST");
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        const QStringList first = stored(h.data(), 12, h.today());
        QCOMPARE(first, (QStringList{"1:SHORT HISTORY & CLINICAL FINDINGS", "2:FIRST"}));
        w.txtname->setText(QString(300, QLatin1Char('N'))); // longer than a field holds
        h.write(w.Block2, "SECOND");
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QCOMPARE(h.s.messages().shown.size(), 1);
        QVERIFY(h.s.messages().shown.front().contains(QStringLiteral("too long")));
        QCOMPARE(stored(h.data(), 12, h.today()), first);
    }
};

PATHLAB_TEST(HistopathologySaveTest)
#include "histopathology_save_test.moc"
