#include "common/patient_names.h"
#include "support/test_registry.h"

#include <QTest>

// A name typed with other blanks, another letter case or a title in front is
// the same patient's; a different name, or a title-like start of a name that
// is part of it, is not; nothing names nobody.
class PatientNamesTest : public QObject
{
    Q_OBJECT
private slots:
    void same_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("as typed") << "ASHA SEN" << "ASHA SEN" << true;
        QTest::newRow("letter case") << "asha sen" << "ASHA SEN" << true;
        QTest::newRow("blanks") << "  ASHA   SEN " << "ASHASEN" << true;
        QTest::newRow("title with a dot") << "Mrs. ASHA SEN" << "ASHA SEN" << true;
        QTest::newRow("title without a dot") << "MRS ASHA SEN" << "asha sen" << true;
        QTest::newRow("title against title") << "Baby RIYA" << "Miss RIYA" << true;
        QTest::newRow("title joined by its dot") << "Mr.RAVI KUMAR" << "RAVI KUMAR" << true;
        QTest::newRow("another patient") << "ASHA SEN" << "RAVI KUMAR" << false;
        QTest::newRow("a name that begins like a title") << "MRINAL DAS" << "INAL DAS" << false;
        QTest::newRow("a title alone is a name") << "BABY" << "" << false;
        QTest::newRow("initials and blanks") << "A. K. SINHA" << "A.K. SINHA" << true;
        QTest::newRow("two empty names") << "" << "  " << false;
    }
    void same()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(patient_names::same(a, b), same);
        QCOMPARE(patient_names::same(b, a), same);
    }
};

PATHLAB_TEST(PatientNamesTest)
#include "patient_names_test.moc"
