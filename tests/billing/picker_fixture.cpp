/*
 * Adds the picker windows to a billing session and gives the picker tests their keyboard, their
 * reading helpers and their rows. A test builds the session, seeds the tables, opens the window,
 * gives a box the focus and sends keys as one string. Each key goes to the control that has the
 * focus when its turn comes, so one string can lead through several controls and windows. The
 * reading helpers then turn focus, lists and grid lines into plain strings to compare.
 */
#include "picker_fixture.h"

#include "billing/pickers/frmda.h"
#include "data/rows.h"
#include "support/stand_in_window.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QListWidget>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

PickerSession::PickerSession(const QString &engine, FRMBILL::Mode mode) : BillingSession(engine, mode)
{
    opened[QStringLiteral("frmuna")] = 0;
    context.windows.add(QStringLiteral("frmuna"), WindowDirectory::Kind::TopLevel, [this](Context &c) {
        return new StandInWindow(c, QStringLiteral("frmuna"), &opened[QStringLiteral("frmuna")]);
    });
    context.windows.add(QStringLiteral("FRMDA"), WindowDirectory::Kind::TopLevel,
                        [](Context &c) { return new FRMDA(c); });
}

PickerSession::~PickerSession()
{
    // This body runs before the base class is torn down, so the windows go while the context and
    // the counter they were given still exist. Deleting a null pointer does nothing.
    for (const char *name : {"frmuna", "FRMDA"})
        delete context.windows.existing(QString::fromLatin1(name));
}

void PickerSession::open()
{
    BillingSession::open();
    if (window->mode() != FRMBILL::Mode::EditAndCancel)
        return;
    focus(window->MF2);
    QCoreApplication::processEvents(); // the load queued by leaving the reference box
    // A failed QVERIFY returns from this function only; the calling test is marked as failed but
    // runs on.
    QVERIFY(window->MF2->hasFocus());
}

void pressKeys(const QString &keys)
{
    static const QHash<QString, Qt::Key> named{
        {"Enter", Qt::Key_Return}, {"Esc", Qt::Key_Escape}, {"BS", Qt::Key_Backspace}, {"Down", Qt::Key_Down},
        {"Up", Qt::Key_Up},        {"Tab", Qt::Key_Tab},     {"F2", Qt::Key_F2},        {"F3", Qt::Key_F3},
        {"F7", Qt::Key_F7},        {"F10", Qt::Key_F10},     {"Left", Qt::Key_Left},    {"Right", Qt::Key_Right}};
    static const QHash<QString, Qt::Key> withControl{{"CtrlA", Qt::Key_A}};
    // The braced form is tried first, so "an{Down}" gives the three tokens a, n and {Down}. For a
    // plain character the first group stays empty.
    static const QRegularExpression token(QStringLiteral("\\{(\\w+)\\}|."));
    for (const QRegularExpressionMatch &m : token.globalMatch(keys)) {
        // Looked up again for each token, because the key before may have moved the focus.
        QWidget *target = QApplication::focusWidget();
        QVERIFY2(target, qPrintable(QStringLiteral("no control has the focus for %1").arg(m.captured(0))));
        if (m.captured(1).isEmpty()) {
            QTest::keyClicks(target, m.captured(0));
        } else if (withControl.contains(m.captured(1))) {
            QTest::keyClick(target, withControl.value(m.captured(1)), Qt::ControlModifier);
        } else {
            // An unknown name stops here; value() would otherwise return a default key for it.
            QVERIFY2(named.contains(m.captured(1)), qPrintable(m.captured(0)));
            QTest::keyClick(target, named.value(m.captured(1)));
        }
        // Queued work, such as a focus change, has to run before the next token looks for its
        // target.
        QCoreApplication::processEvents();
    }
}

QString focusName()
{
    const QWidget *focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

QString selectedText(const QListWidget *list)
{
    const QListWidgetItem *current = list->currentItem();
    return current ? current->text() : QString();
}

QStringList entriesOf(const QListWidget *list)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->item(i)->text();
    return all;
}

void seedDoctors(Database &db)
{
    const QVariantList stamp{"ADMIN", "", "SADM", "09:00:00"};
    rows::insert(db, "DNMK", QVariantList{"ANKA", "Dr."} + stamp + QVariantList{12.5});
    rows::insert(db, "DNMK", QVariantList{"MESH", "Prof."} + stamp + QVariantList{7.0});
    // The empty QVariants are stored as Null, for the cases of a doctor without title and percent.
    rows::insert(db, "DNMK", QVariantList{"SHOL", QVariant()} + stamp + QVariantList{QVariant()});
}

void seedTests(Database &db)
{
    for (const char *group : {"BIOCHEMISTRY", "BLOOD BANK", "HAEMATOLOGY"})
        rows::insert(db, "TMGP", {group, 1, 1, group});
    const QVariantList stamp{"ADMIN", "", "SADM", "09:00:00"};
    // Name, T_CODE, code, price, type, TS_CODE, GS_CODE; DLINE, heading, group,
    // group code, short name, CGS and LAB prices, report type, place.
    auto test = [&](const QVariantList &head, const QVariantList &tail) {
        // Seven values, the four of the stamp and nine more make a row of twenty, in the order of
        // the table's columns.
        rows::insert(db, "BNMK", head + stamp + tail);
    };
    test({"ALBUMIN", 1, "ALB", 150, "Single", "TS1", "GS1"},
         {2, "BIOCHEMISTRY REPORT", "BIOCHEMISTRY", "2", "ALB", 140, 130, "Value Based", "IN SIDE"});
    test({"BLOOD SUGAR FASTING", 2, "BSF", 80, "Single", "TS2", "GS2"},
         {3, "BIOCHEMISTRY REPORT", "BIOCHEMISTRY", "2", "FBS", 70, 60, "Value Based", "IN SIDE"});
    test({"CBC", 3, "101", 300, "Single", "TS3", "GS3"},
         {6, "HAEMATOLOGY REPORT", "HAEMATOLOGY", "1", "CBC", 99.5, 250, "Value Based", "IN SIDE"});
    test({"LIPID PROFILE", 4, "LP", 705, "Multi", "TS4", "GS4"},
         {9, "BIOCHEMISTRY REPORT", "BIOCHEMISTRY", "2", "LIPID", 600, 12.5, "Value Based", "OUTSIDE"});
    test({"NO", 5, "NO", 0, "Single", "TS5", "GS5"}, {0, " ", " ", "0", " ", 0, 0, "Value Based", " "});
    const QVariant null;
    test({"URINE ROUTINE", null, null, null, null, null, null},
         {null, null, null, null, null, null, null, null, null});
}

QString lineText(FRMBILL &bill, int row)
{
    QStringList cells;
    // Column 0 is left out. Empty cells keep their bar, so column 9 always stands after the eighth
    // bar.
    for (int column = 1; column <= 15; ++column)
        cells << bill.grid().text(row, column);
    return cells.join(QLatin1Char('|'));
}
