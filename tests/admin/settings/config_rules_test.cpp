/*
 * Checks the rules that turn box texts into column values and stored values back into box texts,
 * with no window and no database. config_boxes::read takes the texts of all boxes and gives either
 * a reading, with the columns to save, the running copies and the paper type, or the name of the
 * refused box. config_boxes::shownText goes the other way, from a stored row and the running
 * settings to a text. The tests of read start from filledBoxes and change only the boxes they are
 * about, so the outcome depends on those.
 */
#include "admin/settings/config_boxes.h"
#include "support/test_registry.h"

#include <QSet>
#include <QSqlField>
#include <QSqlRecord>
#include <QTest>

// What UPDATE makes of what the configuration boxes hold.
class ConfigRulesTest : public QObject
{
    Q_OBJECT

    // Every box as the opening shows a settings row of zeros and blanks.
    static QHash<QString, QString> filledBoxes()
    {
        QHash<QString, QString> texts;
        // Boxes with the save rule T hold X and the others 1. The read has to accept this whole
        // set, or a test could not tell a refusal of its own box from one of a filler.
        for (const config_boxes::Box &box : config_boxes::boxes())
            texts.insert(QString::fromLatin1(box.name), box.save == config_boxes::Save::T ? QStringLiteral("X")
                                                                                           : QStringLiteral("1"));
        return texts;
    }

    static QVariant savedColumn(const config_boxes::Reading &reading, const QString &column)
    {
        // Column names are compared without regard to case, and the first match is returned.
        for (const auto &[name, value] : reading.columns)
            if (name.compare(column, Qt::CaseInsensitive) == 0)
                return value;
        // The invalid value stands for a column the reading does not hold, which savedValue checks
        // before it compares.
        return QVariant();
    }

private slots:
    void boxesAreThoseOfTheWindow()
    {
        QCOMPARE(config_boxes::boxes().size(), size_t(92));
        QSet<QString> names;
        for (const config_boxes::Box &box : config_boxes::boxes())
            names.insert(QString::fromLatin1(box.name));
        // The set drops repeats, so a name used twice would pass the count above and fail here.
        QCOMPARE(names.size(), 92);
        QVERIFY(names.contains("TXT_SMS_URL") && names.contains("TXT_SMS_KEY"));
    }

    void savedValue_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("saved");
        // A margin takes the number at the start and drops what follows, so 12abc gives 12, and
        // abc, with no number, gives 0.
        QTest::newRow("12abc in a margin") << "TXT_TP_M" << "12abc" << "DTPM" << QVariant(12);
        QTest::newRow("abc in a margin") << "TXT_TP_M" << "abc" << "DTPM" << QVariant(0);
        // Halves go to the even neighbour, 2.5 down to 2 and 3.5 up to 4; rounding halves up would
        // give 3 in the first case.
        QTest::newRow("2.5 goes to 2") << "TXT_BT_M" << "2.5" << "DftM" << QVariant(2);
        QTest::newRow("3.5 goes to 4") << "TXT_BT_M" << "3.5" << "DftM" << QVariant(4);
        QTest::newRow("-5 in a margin") << "TXT_TP_M" << "-5" << "DTPM" << QVariant(-5);
        // A logo place cannot be negative and becomes 0, while a margin keeps its -5.
        QTest::newRow("-5 in a logo place") << "TXT_LOGO_TOP" << "-5" << "D_LOGO_TOP" << QVariant(0);
        // An empty company name is saved as one blank, but blanks typed around a name are kept,
        // unlike those of the footer, which are trimmed.
        QTest::newRow("empty company name") << "TXT_COMP_NAME" << "" << "D_COMP_NAME" << QVariant(" ");
        QTest::newRow("company name keeps its blanks") << "TXT_COMP_NAME" << " CITY LAB " << "D_COMP_NAME"
                                                       << QVariant(" CITY LAB ");
        QTest::newRow("footer loses its blanks") << "TXT_FT_ST2" << "  THANK YOU  " << "D_FT_ST2" << QVariant("THANK YOU");
        // This switch is saved as text: empty turns into "0", and a 2 is kept as typed.
        QTest::newRow("empty data clear switch") << "TXT_FRM_CL" << "" << "D_FRM_CL_SHOW" << QVariant("0");
        QTest::newRow("2 in data clear switch") << "TXT_FRM_CL" << "2" << "D_FRM_CL_SHOW" << QVariant("2");
        // Blanks count as 0 here, whereas the same blanks in TXT_EGFR are refused, as
        // refusedBoxIsNamed shows.
        QTest::newRow("blanks in end of report") << "TXT_E_RPT" << "   " << "D_END_RPT" << QVariant(0);
        QTest::newRow("abc in haemoglobin percent") << "TXT_HB_P" << "abc" << "D_HB_P" << QVariant(0.0);
        // The same 1.5 is rounded to the even 2 in one box and kept as text in the next, so the
        // rule belongs to the box and not to what is typed.
        QTest::newRow("1.5 in eGFR") << "TXT_EGFR" << "1.5" << "D_EGFR" << QVariant(2);
        QTest::newRow("1.5 in login") << "TXT_FRM_LOGIN" << "1.5" << "D_FRM_LOGIN" << QVariant("1.5");
        QTest::newRow("lines per page") << "TXT_LN_PG" << "25" << "DBDL" << QVariant(25);
        QTest::newRow("no lines per page") << "TXT_LN_PG" << "" << "DBDL" << QVariant(0);
        // Both boxes are given three blanks, yet one saves an empty text and the other a single
        // blank.
        QTest::newRow("blank logo file") << "TXT_LOGO_FL" << "   " << "D_LOGO_FL" << QVariant("");
        QTest::newRow("blank print mode") << "TXT_PRINT_MOD" << "   " << "D_PRINT_MOD" << QVariant(" ");
        QTest::newRow("test group in bill") << "TXT_GP" << "0" << "D_TEST_GP" << QVariant(0);
        // 70000 is beyond 16 bits, whose top is 32767, and is still taken here; a margin of 40000
        // is refused.
        QTest::newRow("wide choose-window left") << "TXT_LEFT_CHW" << "70000" << "D_LEFT_CHW" << QVariant(70000);
    }
    void savedValue()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        QFETCH(QVariant, saved);
        QHash<QString, QString> texts = filledBoxes();
        texts.insert(box, typed);
        QString failed;
        const auto reading = config_boxes::read(texts, Settings{}, &failed);
        QVERIFY2(reading, qPrintable(failed));
        const QVariant value = savedColumn(*reading, column);
        QVERIFY2(value.isValid(), qPrintable(column));
        // The expected value's type picks the comparison. Texts are compared exactly, so an empty
        // text and a blank differ; numbers are compared as doubles, so the integer type a column
        // is saved with does not matter.
        if (saved.typeId() == QMetaType::QString)
            QCOMPARE(value.toString(), saved.toString());
        else
            QCOMPARE(value.toDouble(), saved.toDouble());
    }

    void copiesFollowTheBoxes()
    {
        QHash<QString, QString> texts = filledBoxes();
        texts.insert("TXT_TP_M", "12abc");
        texts.insert("TXT_COMP_NAME", "");
        texts.insert("TXT_HB_CNVF", "14.8");
        texts.insert("TXT_LN_PG", "40");
        // The name of a refused box is not wanted here, so a null pointer is passed for it.
        const auto reading = config_boxes::read(texts, Settings{}, nullptr);
        QVERIFY(reading);
        // The running copy follows the same rule as the saved column, 12abc giving 12 in both.
        QCOMPARE(reading->copies.DTPM, qint16(12));
        QCOMPARE(reading->copies.D_COMP_NAME, QStringLiteral(" "));
        // The copy is a float, so the expected literal is one too, and QCOMPARE allows floats a
        // small relative difference.
        QCOMPARE(reading->copies.D_HB_CNVF, 14.8f);
        QCOMPARE(reading->copies.DBDL, qint16(40));
    }

    void reportTypeBoxWinsOverLetterHead()
    {
        QHash<QString, QString> texts = filledBoxes();
        // The two boxes disagree on purpose, as equal values would not show which one counts. The
        // 0 of TXT_RPT must then come out in the paper type, in the running copy and in the saved
        // column.
        texts.insert("TXT_PRINT_PLAIN", "1");
        texts.insert("TXT_RPT", "0");
        const auto reading = config_boxes::read(texts, Settings{}, nullptr);
        QVERIFY(reading);
        QCOMPARE(reading->paperType, 0);
        QCOMPARE(reading->copies.D_RPT_TY, qint16(0));
        QCOMPARE(savedColumn(*reading, "D_RPT_TY").toInt(), 0);
    }

    // A box that holds what its setting cannot take is named and nothing is
    // given to save, where the program once wrote the old value back in silence.
    void refusedBoxIsNamed_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("named");
        // 40000 does not fit a signed 16-bit value and is refused, not cut down or wrapped round.
        QTest::newRow("margin beyond 16 bits") << "TXT_TP_M" << "40000" << "TOP MARGINE";
        QTest::newRow("letters in end of report") << "TXT_E_RPT" << "yes" << "END OF REPORT";
        QTest::newRow("blanks in eGFR") << "TXT_EGFR" << "  " << "EGFR ON";
        // Letters are refused in this box, while in TXT_HB_P they are saved as 0.
        QTest::newRow("letters in haemoglobin divisor") << "TXT_HB_CNVF" << "abc" << "HB CNV";
        QTest::newRow("lines per page beyond 16 bits") << "TXT_LN_PG" << "99999" << "LINES PER PAGE";
        // Whole lines only: 25.5 was once stored as 26, and a word after the number was dropped.
        QTest::newRow("lines per page with decimals") << "TXT_LN_PG" << "25.5" << "LINES PER PAGE";
        QTest::newRow("lines per page with a word") << "TXT_LN_PG" << "25 lines" << "LINES PER PAGE";
    }
    void refusedBoxIsNamed()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, named);
        QHash<QString, QString> texts = filledBoxes();
        texts.insert(box, typed);
        QString failed;
        // A refusal gives no reading at all, so no part of it can be saved. The name handed back
        // is the caption and not the box name: TXT_TP_M comes back as TOP MARGINE, spelled just
        // so.
        QVERIFY(!config_boxes::read(texts, Settings{}, &failed));
        QCOMPARE(failed, named);
    }

    void openingShowsTheRowByItsRules()
    {
        QSqlRecord row;
        auto add = [&row](const QString &name, const QVariant &value) {
            // The field takes its type from the value, so a null added with a type stays a null of
            // that type.
            QSqlField field(name, value.metaType());
            field.setValue(value);
            row.append(field);
        };
        add("DTPM", 2.5);
        add("DrTM", 3.5);
        add("DftM", 40000);
        // A QVariant made from a type alone is null and stands for a NULL in the stored row.
        add("D_COMP_AD2", QVariant(QMetaType::fromType<QString>()));
        add("D_COMP_NAME", QVariant(QMetaType::fromType<QString>()));
        add("DBDL", QVariant(QMetaType::fromType<int>()));
        Settings running;
        // The running settings differ from the row, so each text below shows which of the two it
        // was taken from.
        running.DftM = 1440;
        running.D_COMP_NAME = "OLD NAME";
        running.D_RPT_TY = 1;
        // This is a copy of the row, so columns have to be added before this point to be seen by
        // shownText.
        const std::optional<QSqlRecord> stored = row;
        auto shown = [&](const char *box, std::optional<QVariant> paper = std::nullopt) {
            // The result of find is used without a check, so the name must be that of an existing
            // box.
            return config_boxes::shownText(*config_boxes::find(box), stored, paper, running);
        };
        // Stored halves are rounded to even when shown as well, 2.5 to 2 and 3.5 to 4.
        QCOMPARE(shown("TXT_TP_M"), QStringLiteral("2"));
        QCOMPARE(shown("TXT_RT_M"), QStringLiteral("4"));
        // The stored 40000 does not fit 16 bits, so the running 1440 is shown in its place.
        QCOMPARE(shown("TXT_BT_M"), QStringLiteral("1440"));
        // Two null texts are treated differently: this one shows a blank, the company name falls
        // back to the running name.
        QCOMPARE(shown("TXT_COMP_AD2"), QStringLiteral(" "));
        QCOMPARE(shown("TXT_COMP_NAME"), QStringLiteral("OLD NAME"));
        QCOMPARE(shown("TXT_LN_PG"), QString());
        QCOMPARE(shown("TXT_SL"), QString());
        // The paper value passed in goes before the running D_RPT_TY, which is 1.
        QCOMPARE(shown("TXT_RPT", QVariant(0)), QStringLiteral("0"));
        QCOMPARE(shown("TXT_PRINT_PLAIN"), QStringLiteral("1"));
    }
};

PATHLAB_TEST(ConfigRulesTest)
#include "config_rules_test.moc"
