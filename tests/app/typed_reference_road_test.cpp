#include "data/settings.h"
#include "report_window_drivers.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "test_definitions.h"

using namespace report_window_drivers;

namespace {

const QDate Today = QDate::currentDate();
const QDate Yesterday = Today.addDays(-1);
const QString Hers = QStringLiteral("INVASIVE DUCTAL CARCINOMA");
const QString His = QStringLiteral("FIBROADENOMA");

// The general report window opened from the descriptive-report chooser,
// its date box on today: the reference typed and Enter, the patient of the
// bill it names loaded.
FRMGN *generalByReference(TestContext &t, qint64 reference)
{
    FRMGN *w = fromChooser<FRMGN>(t, QStringLiteral("GENERAL"), QStringLiteral("G"));
    if (!w)
        return nullptr;
    w->TXTREF->setFocus(Qt::OtherFocusReason);
    if (!QTest::qWaitFor([&] { return w->TXTREF->hasFocus(); }))
        return nullptr;
    QTest::keyClicks(w->TXTREF, QString::number(reference));
    QTest::keyClick(w->TXTREF, Qt::Key_Return);
    return QTest::qWaitFor([&] { return w->MF3->hasFocus(); }) ? w : nullptr;
}

} // namespace

// ASHA SEN is billed yesterday under reference 1; RAVI KUMAR today, under
// reference 1 again where references start each day, else under reference 2.
// Her report is typed in a report window the chooser opened, by its
// reference, the date box on today. Where the reference names his bill, the
// window shows his name before anything is stored, and her report is stored
// under his bill only after a question that names him: answered No, nothing
// is stored and his report stays. With running references the reference
// names her bill whatever the date box shows: her report is stored under
// it, and her line of the report list opens and prints it.
class TypedReferenceRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void aTypedReferenceNamesItsBill_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("perDay");
        QTest::addColumn<bool>("hisReport");
        for (const QString &engine : test_databases::engines())
            for (const char *kind : {"histopathology", "general"})
                for (bool perDay : {true, false})
                    for (bool hisReport : {false, true})
                        QTest::addRow("%s, %s, %s, %s", qPrintable(engine), kind,
                                      perDay ? "references per day" : "running references",
                                      hisReport ? "his report saved" : "none of his")
                            << engine << kind << perDay << hisReport;
    }
    void aTypedReferenceNamesItsBill()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        QFETCH(bool, perDay);
        QFETCH(bool, hisReport);
        TestContext t(engine);
        startReportDesk(t, perDay);
        std::unique_ptr<ReportWindow> report = reportWindow(t, kind);
        defineTest(t.main(), report->test(), report->code(), report->test() + " REPORT", report->lines());
        storeOneTestBill(t.main(), "1", "1", Yesterday, "ASHA SEN", report->test(), report->code());
        storeOneTestBill(t.main(), "2", perDay ? "1" : "2", Today, "RAVI KUMAR", report->test(), report->code());
        if (hisReport) {
            QVERIFY(report->open(2));
            report->type(His);
            report->save();
            report->quit();
        }
        const QStringList his = report->stored(2);
        t.messages.shown.clear();

        // The reference typed, the date box left on today: the patient of the bill it names.
        const bool histopathology = kind == QLatin1String("histopathology");
        FormBase *w = nullptr;
        if (histopathology) {
            FRMHIST *hist = fromChooser<FRMHIST>(t, QStringLiteral("HISTOPATH"), QStringLiteral("H"));
            QVERIFY(hist);
            typeReferenceAndDay(*hist, 1, Today);
            w = hist;
        } else {
            w = generalByReference(t, 1);
            QVERIFY(w);
        }
        auto *name = w->findChild<QLineEdit *>("txtname");
        QCOMPARE(name->text(), perDay ? QStringLiteral("RAVI KUMAR") : QStringLiteral("ASHA SEN"));
        QCOMPARE(t.messages.shown, QStringList());

        // Her name and her report typed; the save.
        typing::typeOver(name, QStringLiteral("ASHA SEN"));
        report->drive(*w);
        report->type(Hers);
        report->save();
        const QString question = QStringLiteral("REF NO 1 OF %1 IS THE BILL OF RAVI KUMAR. SAVE THIS REPORT OF "
                                                "ASHA SEN UNDER IT ?")
                                     .arg(dates::toDisplay(Today));
        QCOMPARE(t.messages.questions, perDay ? QStringList{question} : QStringList());
        QCOMPARE(report->stored(2), his);
        QCOMPARE(report->stored(1).join('/').contains(Hers), !perDay);
        QCOMPARE(report->storedFor("ASHA SEN").join('/').contains(Hers), !perDay);
        if (perDay)
            t.messages.answer(true); // leaving what was typed and not saved
        QPointer<FormBase> typedOn = w;
        QTest::mouseClick(w->findChild<QPushButton *>("Command4"), Qt::LeftButton);
        QTRY_VERIFY(!typedOn || !typedOn->isVisible());

        // Her line opens her report where it was stored, and prints it; his shows his own.
        QVERIFY(report->open(1));
        QCOMPARE(report->name(), QStringLiteral("ASHA SEN"));
        QCOMPARE(report->finding().contains(Hers), !perDay);
        if (histopathology && !perDay) {
            t.printers.printed.clear();
            QTest::mouseClick(qobject_cast<FRMHIST *>(t.windows.existing("FRMHIST"))->Command1, Qt::LeftButton);
            QCOMPARE(int(t.printers.printed.size()), 1);
            QVERIFY(t.printers.printed.front().report.pages.front().texts().contains(Hers));
        }
        report->quit();
        QVERIFY(report->open(2));
        QCOMPARE(report->name(), QStringLiteral("RAVI KUMAR"));
        QVERIFY(!report->finding().contains(Hers));
        QCOMPARE(report->finding().contains(His), hisReport);
        report->quit();
    }
};

PATHLAB_TEST(TypedReferenceRoadTest)
#include "typed_reference_road_test.moc"
