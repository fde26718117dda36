#include "every_window.h"
#include "support/test_registry.h"
#include "ui/form_base.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

namespace {

// Where Qt would take a single "&" of `caption` as a shortcut mark that
// underlines no letter or figure (a blank, a sign, the end): the position,
// or -1 when every "&" shows as written ("&&") or marks a letter or figure.
qsizetype strayShortcutMark(const QString &caption)
{
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.mid(i + 1, 1) == QLatin1String("&")) {
            ++i;
            continue;
        }
        if (i + 1 == caption.size() || !caption.at(i + 1).isLetterOrNumber())
            return i;
    }
    return -1;
}

} // namespace

// Every window's buttons, frames and the labels that name a box show their
// captions as written: an "&" meant as a character is written "&&".
class CaptionsTest : public QObject
{
    Q_OBJECT
private slots:
    void strayShortcutMarks_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<qsizetype>("stray");
        QTest::newRow("an ampersand between words") << "PROFIT &    LOSS" << qsizetype(7);
        QTest::newRow("an ampersand written twice") << "BILL && ITEM IN  EXCEL" << qsizetype(-1);
        QTest::newRow("a shortcut on a letter") << "&QUIT" << qsizetype(-1);
        QTest::newRow("an ampersand at the end") << "DEP &" << qsizetype(4);
        QTest::newRow("three ampersands") << "A &&& B" << qsizetype(4);
    }
    void strayShortcutMarks()
    {
        QFETCH(QString, caption);
        QFETCH(qsizetype, stray);
        QCOMPARE(strayShortcutMark(caption), stray);
    }

    void everyCaptionShowsItsAmpersands_data() { every_window::addRows(); }
    void everyCaptionShowsItsAmpersands()
    {
        QFETCH(QString, name);
        every_window::Opened opened(name);
        FormBase *window = opened.window;
        QVERIFY(window);
        QList<std::pair<QString, QString>> captions; // control, caption
        for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
            captions.append({button->objectName(), button->text()});
        for (const QGroupBox *frame : window->findChildren<QGroupBox *>())
            captions.append({frame->objectName(), frame->title()});
        for (const QLabel *label : window->findChildren<QLabel *>())
            if (label->buddy())
                captions.append({label->objectName(), label->text()});
        for (const auto &[control, caption] : captions)
            QVERIFY2(strayShortcutMark(caption) < 0, qPrintable(control + QStringLiteral(": ") + caption));
    }
};

PATHLAB_TEST(CaptionsTest)
#include "captions_test.moc"
