/*
 * Runs the sale register inside a test context, with its neighbouring windows registered and its
 * workbook opening intercepted. The constructor only registers factories and the login; open()
 * makes the directory show the window, and window(), focus() and typeDate() then work on it. The
 * windows point back into this object, so it must outlive them.
 */
#include "register_session.h"

#include "billing/pickers/frmda.h"
#include "support/stand_in_window.h"

#include <QApplication>
#include <QDir>
#include <QTest>

RegisterSession::RegisterSession(const QString &engine) : context(engine)
{
    context.windows.add(QStringLiteral("FRMUT"), WindowDirectory::Kind::TopLevel,
                        [this](Context &c) { return new StandInWindow(c, QStringLiteral("FRMUT"), &menuOpenings); });
    context.windows.add(QStringLiteral("FRMDA"), WindowDirectory::Kind::TopLevel,
                        [](Context &c) { return new FRMDA(c); });
    context.windows.add(QStringLiteral("FRMSLR"), WindowDirectory::Kind::TopLevel, [this](Context &c) {
        auto *w = new FRMSLR(c);
        // `opens` is read at each call, so a test can change the answer while the window is
        // already open.
        w->openWorkbook = [this](const QUrl &file) {
            opened << file;
            return opens;
        };
        return w;
    });
    context.session.LOGIN_USER = QStringLiteral("ADMIN");
    context.session.LOGIN_TYPE = QStringLiteral("SADM");
}

RegisterSession::~RegisterSession()
{
    // The windows go first, while the counter, the list and the context they refer to still exist.
    for (const char *name : {"FRMSLR", "FRMDA", "FRMUT"})
        delete context.windows.existing(QString::fromLatin1(name));
}

FRMSLR &RegisterSession::open()
{
    auto *w = qobject_cast<FRMSLR *>(context.windows.show(QStringLiteral("FRMSLR")));
    Q_ASSERT(w);
    QApplication::setActiveWindow(w);
    // A timeout only warns, and the window is returned all the same.
    if (!QTest::qWaitForWindowActive(w, generous_waits::Milliseconds))
        qWarning("the sale register did not become active");
    return *w;
}

FRMSLR &RegisterSession::window()
{
    // Needs an earlier open(), because it looks the window up and does not create it.
    return *qobject_cast<FRMSLR *>(context.windows.existing(QStringLiteral("FRMSLR")));
}

void RegisterSession::focus(QWidget *control)
{
    if (!control->window()->isActiveWindow()) {
        QApplication::setActiveWindow(control->window()); // back from a preview, as a click on the window does
        QVERIFY(QTest::qWaitForWindowActive(control->window(), generous_waits::Milliseconds));
    }
    // A control in an inactive window does not get the keyboard focus, hence the activation above.
    control->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(control->hasFocus());
}

void RegisterSession::typeDate(QWidget *box, const QString &digits)
{
    focus(box);
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClicks(box, digits);
}

QString RegisterSession::outputFolder() const
{
    return QDir(context.databases->dataFolder()).filePath(QStringLiteral("output"));
}
