#include "support/bare_context.h"
#include "support/test_registry.h"
#include "ui/form_base.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window whose load fills its first box and puts the focus there, as a
// date box holding today's date or a box holding a proposed number.
class OpeningForm : public FormBase
{
public:
    OpeningForm(Context &context, const QString &mask, const QString &text)
        : FormBase(context, "OPENING"), m_text(text)
    {
        auto *layout = new QVBoxLayout(this);
        first = new QLineEdit(this);
        first->setInputMask(mask);
        second = new QLineEdit(this);
        layout->addWidget(first);
        layout->addWidget(second);
        installConventions();
        setEnterNext(first, second);
    }
    void load() override
    {
        first->setText(m_text);
        first->setFocus(Qt::OtherFocusReason);
    }

    QLineEdit *first, *second;

private:
    QString m_text;
};

bool madeActive(QWidget *window)
{
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window, generous_waits::Milliseconds);
}

} // namespace

// What a person types into the box a window opens on replaces the box's
// text, however late the window becomes active after its load; once the
// person has typed there or moved on, the box is as Qt keeps it.
class OpeningBoxTest : public QObject
{
    Q_OBJECT

    BareContext bare;
    std::unique_ptr<QMainWindow> frame; // the main frame with its document area
    std::unique_ptr<OpeningForm> form;

    // Opens the form while another window is the active one: a top-level
    // window of its own, or a window of the main frame's document area.
    void openBehindAnother(bool child, const QString &mask, const QString &text)
    {
        frame = std::make_unique<QMainWindow>();
        auto *area = new QMdiArea(frame.get());
        frame->setCentralWidget(area);
        area->addSubWindow(new QLineEdit)->show();
        frame->show();
        QVERIFY(madeActive(frame.get()));
        form = std::make_unique<OpeningForm>(bare.context, mask, text);
        if (child)
            area->addSubWindow(form.get());
        form->open();
        QTRY_VERIFY(form->isActiveWindow() && form->first->hasFocus());
    }

private slots:
    void cleanup()
    {
        form.reset();
        frame.reset();
    }

    void typedAtOnceReplacesTheText_data()
    {
        QTest::addColumn<bool>("child");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // A full masked box takes no typing at its end.
        QTest::newRow("date, own window") << false << "00/00/0000; " << "18/05/2025" << "05032024" << "05/03/2024";
        QTest::newRow("number, own window") << false << "" << "17" << "7" << "7";
        QTest::newRow("date, main frame's window") << true << "00/00/0000; " << "18/05/2025" << "05032024"
                                                   << "05/03/2024";
        QTest::newRow("number, main frame's window") << true << "" << "17" << "7" << "7";
    }
    void typedAtOnceReplacesTheText()
    {
        QFETCH(bool, child);
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        openBehindAnother(child, mask, text);
        QTest::keyClicks(form->first, typed);
        QCOMPARE(form->first->text(), shown);
    }

    // Opened again while it is the active window, its load moves the focus back at once.
    void anActiveWindowOpenedAgain()
    {
        openBehindAnother(false, "", "17");
        QTest::keyClick(form->first, Qt::Key_Return);
        QTRY_VERIFY(form->second->hasFocus());
        form->open();
        QVERIFY(form->first->hasFocus());
        QTest::keyClicks(form->first, "7");
        QCOMPARE(form->first->text(), QStringLiteral("7"));
    }

    // The person moved on, or typed: coming back to the box, or to the
    // window, selects nothing.
    void onlyUntilThePersonMovesOnOrTypes()
    {
        openBehindAnother(false, "", "17");
        QTest::keyClick(form->first, Qt::Key_Return);
        QTRY_VERIFY(form->second->hasFocus());
        form->first->setFocus(Qt::OtherFocusReason);
        QVERIFY(form->first->hasFocus());
        QVERIFY(!form->first->hasSelectedText());

        form->open();
        QTest::keyClicks(form->first, "7");
        QCOMPARE(form->first->text(), QStringLiteral("7"));
        QVERIFY(madeActive(frame.get()));
        QVERIFY(madeActive(form.get()));
        QTRY_VERIFY(form->first->hasFocus());
        QTest::keyClicks(form->first, "5");
        QCOMPARE(form->first->text(), QStringLiteral("75"));
    }
};

PATHLAB_TEST(OpeningBoxTest)
#include "opening_box_test.moc"
