/*
 * Puts a descriptive report window on a seeded test database and drives it with real key events.
 * The constructor builds the window first and seeds afterwards, because data() tells the database
 * from the window's object name. A test then calls open() and types through the embedded
 * ReportSession, whose context and window directory this window shares. The free functions at the
 * end work the doctor quick-add and read list widgets back as plain text.
 */
#include "report_entry_session.h"

#include "billing/pickers/frmda.h"
#include "data/database.h"
#include "data/rows.h"
#include "report_rows_fixture.h"
#include "reports/descriptive/frmhist.h"
#include "reports/descriptive/frmrpbr.h"
#include "reports/shared/frmwi.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

void seedHistopathology(Database &db)
{
    using report_fixture::addLine;
    rows::insert(db, QStringLiteral("TNMK"),
                 {"HISTOPATH", 30, "", QVariant(), "HISTOPATHOLOGY REPORT", "Single", 0, "ADMIN", "", "SADM",
                  "10:00:00", "GROUP", "1", ""});
    // The lines go in as 3, 1, 2, so a window showing them as SITE, GRADE, NOTE cannot owe that to
    // the order of insertion.
    addLine(db, "HISTOPATH", "300", 3, {"NOTE", "", "", "ESC", "", "N"});
    addLine(db, "HISTOPATH", "300", 1, {"SITE", "LEFT", "-", " ", "  cm", "Y"});
    // Only four cells are given, so addLine stores Null for this line's unit and row code, where
    // NOTE has an empty string and "N".
    addLine(db, "HISTOPATH", "300", 2, {"GRADE", QString(), QString(), "GRADE"});
    // A line of another test under code 301, there to show up if a reader fails to filter by test.
    addLine(db, "OTHER", "301", 1, {"NOT MINE", "X", "", " ", "", "N"});
    for (const char *grade : {"HIGH GRADE", "LOW GRADE", "MODERATE"})
        rows::insert(db, QStringLiteral("MWI"), {"GRADE", grade});
}

} // namespace

EntrySession::EntrySession(const QString &engine, const QString &windowName) : s(engine)
{
    s.context.windows.add("FRMWI", WindowDirectory::Kind::TopLevel, [](Context &c) { return new FRMWI(c); });
    Context &c = *s.context.context;
    if (windowName == QLatin1String("FRMRPBR"))
        window.reset(new FRMRPBR(c));
    else
        window.reset(new FRMHIST(c));
    // Needs the window in place, since data() dereferences it; for FRMRPBR the rows go to the
    // program's own database instead of the main one.
    seedReports(data(), QDate(2026, 3, 5));
    seedHistopathology(data());
    s.session().PICK_TEXT = QStringLiteral("HISTOPATH");
}

EntrySession::~EntrySession()
{
    // The window goes before the pick list it may have opened, and both go while s still lives, as
    // the directory asked here belongs to s.
    window.reset();
    delete s.context.windows.existing(QStringLiteral("FRMWI"));
}

Database &EntrySession::data()
{
    return window->objectName() == QLatin1String("FRMRPBR") ? s.context.program() : s.db();
}

void EntrySession::open()
{
    window->open();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get(), generous_waits::Milliseconds));
}

void EntrySession::setDoctors(const QStringList &doctors)
{
    // Clears the doctors seedReports put in, so that the list holds exactly those passed.
    data().exec(QStringLiteral("DELETE FROM DNMK"));
    for (const QString &doctor : doctors) {
        // "SEN|Prof." gives "Prof.", while "SEN" and "SEN|" both give an empty text here. The test
        // for the bar below tells these two apart: Null for the first, an empty string for the
        // second.
        const QString stored = doctor.section(QLatin1Char('|'), 1);
        const QVariant title = !doctor.contains(QLatin1Char('|')) ? QVariant()
                               : stored.isEmpty()                  ? QVariant(QStringLiteral(""))
                                                                   : QVariant(stored);
        rows::insert(data(), QStringLiteral("DNMK"),
                     {doctor.section(QLatin1Char('|'), 0, 0), title, "ADMIN", "", "SADM", "09:00:00", 0.0});
    }
}

void EntrySession::typeAndEnter(QWidget *box, const QString &text)
{
    s.typeAndEnter(box, text);
}

void addDoctorThroughQuickAdd(WindowDirectory &windows, const QString &name)
{
    auto *quickAdd = qobject_cast<FRMDA *>(windows.existing(QStringLiteral("FRMDA")));
    // A failed QVERIFY returns from this helper only, before the pointer is used; the calling test
    // runs on.
    QVERIFY(quickAdd && quickAdd->isVisible());
    QApplication::setActiveWindow(quickAdd);
    QTRY_VERIFY(quickAdd->TXTD->hasFocus());
    QTest::keyClicks(quickAdd->TXTD, name);
    QTest::keyClick(quickAdd->TXTD, Qt::Key_Return);
    QTest::keyClick(quickAdd->List1, Qt::Key_Down);
    QTest::keyClick(quickAdd->List1, Qt::Key_Return);
    QTest::keyClick(quickAdd->txtsn, Qt::Key_Return);
    QVERIFY(!quickAdd->isVisible());
}

QStringList entries(const QListWidget *list)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->item(i)->text();
    return all;
}

QString selected(const QListWidget *list)
{
    // Goes by the list's current item, which is null in a list without one, hence the check before
    // its text is read.
    return list->currentItem() ? list->currentItem()->text() : QString();
}
