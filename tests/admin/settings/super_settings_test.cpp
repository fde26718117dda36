#include "admin/settings/frmsadm.h"
#include "admin/admin_fixture.h"
#include "data/data_folder.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QPushButton>
#include <QTest>

using admin_fixture::storedSetting;
using admin_fixture::typeOver;

class SuperSettingsTest : public QObject
{
    Q_OBJECT

    static QString programDatabase(TestContext &t) { return data_folder::programDatabase(t.folder.path()); }

private slots:
    void orderSlipSetsItsThreeSwitches_data() { PATHLAB_ENGINE_ROWS() }
    void orderSlipSetsItsThreeSwitches()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        {
            Database other(programDatabase(t), "other desk");
            other.run("UPDATE RPTSS SET D_SLREG_OD_SU = 1, D_SLREG_OD_D = 0, D_SLREG_OD_IT = 2, DMSDR = ?",
                      {QStringLiteral("LABSND")});
        }
        auto *w = qobject_cast<FRMSADM *>(admin_fixture::open(t, "FRMSADM"));
        QCOMPARE(w->box("TXT_OD_SLIP")->text(), QStringLiteral("1"));
        QCOMPARE(w->box("TXT_SENDER")->text(), QStringLiteral("LABSND"));
        typeOver(w->box("TXT_OD_SLIP"), "0 ");
        typeOver(w->box("TXT_EXF"), "");
        QTest::keyClick(w->box("TXT_EXF"), Qt::Key_Backspace);
        const qint16 before = t.settings.D_SLREG_OD_SU;
        w->Command7->click();
        QCOMPARE(t.messages.shown, QStringList{"DATA UPDATED SUCESSFULLY"});
        for (const QString &location : {programDatabase(t), t.main().location()}) {
            for (const char *column : {"D_SLREG_OD_SU", "D_SLREG_OD_D", "D_SLREG_OD_IT"})
                QCOMPARE(storedSetting(location, column).toInt(), 0);
            QCOMPARE(storedSetting(location, "D_EXF").toString(), QStringLiteral(" "));
        }
        QCOMPARE(w->box("TXT_EXF")->text(), QStringLiteral(" "));
        QCOMPARE(t.settings.D_SLREG_OD_SU, before); // takes effect at the next main-screen load
    }

    void refusedBoxesWriteNothing_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("named");
        QTest::newRow("letter in a switch") << "TXT_BG" << "C" << "\"BACK GROUND\"";
        QTest::newRow("comma in a switch") << "TXT_NM_ED" << "1,2" << "\"NAME MODIFY\"";
        QTest::newRow("blanks in a switch") << "TXT_RPT_DUE" << "  " << "\"DUE ON\"";
        QTest::newRow("empty data file") << "TXT_D_FL" << "" << "\"DATA FILE\"";
        QTest::newRow("missing data file") << "TXT_D_FL" << "nowhere/LAB.db" << "\"DATA FILE\"";
        QTest::newRow("password in the address") << "TXT_D_FL" << "postgresql://lab:secret@server/labdb"
                                                 << "\"DATA FILE\"";
    }
    void refusedBoxesWriteNothing()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, named);
        TestContext t;
        auto *w = qobject_cast<FRMSADM *>(admin_fixture::open(t, "FRMSADM"));
        const QString dataFile = storedSetting(programDatabase(t), "D_DATA_FL").toString();
        typeOver(w->box("TXT_SENDER"), "NEWSND");
        typeOver(w->box(box), typed);
        if (typed.isEmpty())
            QTest::keyClick(w->box(box), Qt::Key_Backspace);
        w->Command7->click();
        QCOMPARE(t.messages.shown.size(), 1);
        QVERIFY2(t.messages.shown.at(0).contains(named), qPrintable(t.messages.shown.at(0)));
        QVERIFY(!t.messages.shown.at(0).contains("secret"));
        QCOMPARE(storedSetting(programDatabase(t), "DMSDR").toString(), t.settings.DMSDR);
        QCOMPARE(storedSetting(programDatabase(t), "D_DATA_FL").toString(), dataFile);
    }
};

PATHLAB_TEST(SuperSettingsTest)
#include "super_settings_test.moc"
