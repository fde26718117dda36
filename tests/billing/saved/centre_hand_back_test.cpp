#include "billing/saved/saved_bill_session.h"
#include "data/database.h"
#include "masters/windows/frmuna.h"
#include "support/generous_waits.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using Mode = FRMBILL::Mode;

struct Window
{
    const char *name;
    Mode mode;
};
constexpr Window Windows[]{{"new bill", Mode::NewBill},
                           {"edit and cancel", Mode::EditAndCancel},
                           {"bill edit", Mode::BillEdit}};

// How the centre master, left open after it handed NEW CENTRE back, comes
// to store OTHER CENTRE.
const char *const ReachedAgain[]{"kept open", "from the utilities list", "from another bill window's box"};

void activate(QWidget *window)
{
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window, generous_waits::Milliseconds));
    QCoreApplication::processEvents();
}

// The real centre master in the session's windows, deleted with the fixture.
struct CentreMaster
{
    explicit CentreMaster(EditSession &session) : s(session)
    {
        s.context.windows.add(QStringLiteral("frmuna"), WindowDirectory::Kind::TopLevel,
                              [](Context &c) { return new frmuna(c); });
    }
    ~CentreMaster() { delete s.context.windows.existing(QStringLiteral("frmuna")); }

    frmuna *window() const { return qobject_cast<frmuna *>(s.context.windows.existing(QStringLiteral("frmuna"))); }

    // F3 in `bill`'s patient-type or sample source box: the master opens.
    void openFrom(FRMBILL &bill)
    {
        activate(&bill);
        s.focus(bill.TXTSAMP);
        QTest::keyClick(bill.TXTSAMP, Qt::Key_F3);
        QVERIFY(window() && window()->isVisible());
    }

    // A new centre typed and saved in the master.
    void save(const QString &centre)
    {
        frmuna *master = window();
        QVERIFY(master);
        activate(master);
        s.focus(master->txtname);
        QTest::keyClicks(master->txtname, centre);
        QTest::mouseClick(master->Command1, Qt::LeftButton);
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM SAMPS WHERE UN_NAME = ?", {centre}).toInt(), 1);
    }

    EditSession &s;
};

} // namespace

// The collection-centre master opened by F3 in a bill window's patient-type
// or sample source box hands the next centre saved there to that box alone,
// as a change typed. Left open, its later centres go nowhere else: neither
// when the person saves another there, nor when the utilities list or
// another bill window's box reaches it again (that box then takes its own).
class CentreHandBackTest : public QObject
{
    Q_OBJECT
private slots:
    void aCentreGoesOnlyToTheBoxThatOpenedTheMasterForIt_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("reached");
        for (const QString &engine : test_databases::engines())
            for (const Window &window : Windows)
                for (const char *reached : ReachedAgain)
                    QTest::addRow("%s, %s, %s", qPrintable(engine), window.name, reached)
                        << engine << window.mode << QString::fromLatin1(reached);
    }
    void aCentreGoesOnlyToTheBoxThatOpenedTheMasterForIt()
    {
        QFETCH(QString, engine);
        QFETCH(Mode, mode);
        QFETCH(QString, reached);
        EditSession s(engine, mode);
        CentreMaster master(s);
        s.session().ADM_TYPE = QStringLiteral("ADM");
        s.settings().D_EDFM = 1;
        FRMBILL &b = s.bill();
        const bool newBill = mode == Mode::NewBill;
        if (newBill) {
            s.open();
        } else {
            store(s.db(), StoredBill{});
            s.openOnBill();
            QTRY_COMPARE(b.txtkot->text(), QStringLiteral("15"));
            QCOMPARE(b.TXTSAMP->text(), QStringLiteral("APEX LAB"));
        }
        QVERIFY(!b.holdsUnsavedWork());

        master.openFrom(b);
        master.save(QStringLiteral("NEW CENTRE"));
        QCOMPARE(b.TXTSAMP->text(), QStringLiteral("NEW CENTRE"));
        QCOMPARE(b.party.TYPE_TEXT, QStringLiteral("NEW CENTRE"));
        QVERIFY(b.holdsUnsavedWork()); // as if typed

        std::unique_ptr<FRMBILL> other;
        if (reached == QLatin1String("from the utilities list")) {
            s.context.windows.show(QStringLiteral("frmuna"));
        } else if (reached == QLatin1String("from another bill window's box")) {
            other = std::make_unique<FRMBILL>(*s.context.context, Mode::NewBill);
            other->open();
            master.openFrom(*other);
        }
        master.save(QStringLiteral("OTHER CENTRE"));
        if (other)
            QCOMPARE(other->TXTSAMP->text(), QStringLiteral("OTHER CENTRE"));
        QCOMPARE(b.TXTSAMP->text(), QStringLiteral("NEW CENTRE"));

        // The box, left and got again, shows its own centre.
        activate(&b);
        s.focus(b.txtname);
        QTest::mouseClick(b.TXTSAMP, Qt::LeftButton);
        QTRY_VERIFY(b.TXTSAMP->hasFocus());
        QCOMPARE(b.TXTSAMP->text(), QStringLiteral("NEW CENTRE"));
        if (newBill)
            return;
        s.saveBill();
        QCOMPARE(storedColumn(s.db(), "DSAMP", 15), (QStringList{"NEW CENTRE", "NEW CENTRE"}));
    }
};

PATHLAB_TEST(CentreHandBackTest)
#include "centre_hand_back_test.moc"
