#include "road_steps.h"

#include "app/frmlogin.h"
#include "app/frmut.h"
#include "output/layout_render.h"
#include "program_run.h"
#include "support/test_context.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

bill_save::Bill todaysBill(const QString &number, const QString &name, const QString &doctor)
{
    bill_save::Bill bill;
    bill_save::Header &h = bill.header;
    h.billNumber = h.reference = number;
    h.billDate = h.medicalDate = QDate::currentDate();
    h.name = name;
    h.doctor = doctor;
    return bill;
}

void storeBill(Database &db, bill_save::Bill bill, const QString &user, const QTime &time)
{
    while (bill.lines.size() < bill_lines::Lines)
        bill.lines << bill_lines::Line{};
    const auto outcome = bill_save::save(db, bill, {user, "SADM", time}, {});
    QVERIFY(!outcome.refusal);
}

void storeTodaysBill(Database &db, const QString &user, const QString &number, const QString &name,
                     const QString &doctor, const QList<std::tuple<QString, QString, QString>> &tests,
                     const QString &paid)
{
    bill_save::Bill bill = todaysBill(number, name, doctor);
    bill_save::Header &h = bill.header;
    double total = 0;
    for (const auto &[test, amount, place] : tests) {
        bill_lines::Line line;
        line[bill_lines::TestName] = test;
        line[bill_lines::Qty] = QStringLiteral("1");
        line[bill_lines::Rate] = line[bill_lines::Amount] = amount;
        line[bill_lines::TestPlace] = place;
        bill.lines << line;
        total += amount.toDouble();
    }
    h.total = h.net = QString::number(total);
    h.paid = paid;
    h.due = QString::number(total - paid.toDouble());
    storeBill(db, bill, user);
}

FormBase *openFromUtilities(TestContext &t, const QString &entry, const QString &window)
{
    auto *menu = qobject_cast<FRMUT *>(t.windows.show("FRMUT"));
    const auto found = menu->List1->findItems(entry, Qt::MatchExactly);
    if (found.isEmpty())
        return nullptr;
    menu->List1->setCurrentItem(found.first());
    QTest::keyClick(menu->List1, Qt::Key_Return);
    FormBase *opened = t.windows.existing(window);
    if (opened) {
        QApplication::setActiveWindow(opened);
        if (!QTest::qWaitForWindowActive(opened))
            return nullptr;
    }
    return opened;
}

bool activated(QWidget *window)
{
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

void logIn(TestContext &t, const QString &user, const QString &password)
{
    frmlogin login(*t.context);
    login.open();
    QVERIFY(activated(&login));
    typeAndEnter(login.TXTUSER, user);
    typeAndEnter(login.TXTPASS, password);
    QTRY_VERIFY(login.Command1->hasFocus());
    QTest::keyClick(login.Command1, Qt::Key_Return);
}

QStringList textsOn(const RenderedPage &page, const QString &name)
{
    QStringList texts;
    for (const auto *item : page.named(name))
        texts << item->text;
    return texts;
}
