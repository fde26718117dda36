#include "reports/range_cases.h"
#include "reports/ranges/normal_range.h"
#include "reports/ranges/range_tokens.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

QString judgedText(const std::optional<bool> &out)
{
    return out ? (*out ? QStringLiteral("out") : QStringLiteral("in")) : QStringLiteral("none");
}

// The kinds of the tokens of a text, in order, for the cases where the cut matters.
QString kinds(const QString &text)
{
    using K = range_tokens::Token::Kind;
    QStringList out;
    for (const range_tokens::Token &token : range_tokens::read(text)) {
        switch (token.kind) {
        case K::Number: out << QString::number(token.value); break;
        case K::Unreadable: out << QStringLiteral("?"); break;
        case K::Word: out << token.word; break;
        case K::Dash: out << QStringLiteral("-"); break;
        case K::To: out << QStringLiteral("to"); break;
        case K::And: out << QStringLiteral("and"); break;
        case K::Between: out << QStringLiteral("between"); break;
        case K::Upper: out << QStringLiteral("<"); break;
        case K::Lower: out << QStringLiteral(">"); break;
        case K::UpperAfter: out << QStringLiteral("or less"); break;
        case K::LowerAfter: out << QStringLiteral("or more"); break;
        case K::Link: out << QStringLiteral(":"); break;
        case K::Separator: out << QStringLiteral(","); break;
        case K::Open: out << QStringLiteral("("); break;
        case K::Close: out << QStringLiteral(")"); break;
        case K::Unit: out << QStringLiteral("unit"); break;
        case K::Other: out << QStringLiteral("other"); break;
        }
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

// Normal-range texts as laboratories write them, read for a man and for a
// woman: bounds from below and from above in signs and in words, labels for
// the sexes before or after their ranges, units with numbers and letters in
// them, and texts that cannot be read with confidence.
class NormalRangeTest : public QObject
{
    Q_OBJECT
private slots:
    void textsAsLaboratoriesWriteThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("female");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("judged");
        for (const range_cases::Case &c : range_cases::cases())
            QTest::addRow("%s | %s | %s", qPrintable(c.text), c.female ? "female" : "male", qPrintable(c.result))
                << c.text << c.female << c.result << c.judged;
    }
    void textsAsLaboratoriesWriteThem()
    {
        QFETCH(QString, text);
        QFETCH(bool, female);
        QFETCH(QString, result);
        QFETCH(QString, judged);
        QCOMPARE(judgedText(normal_range::outOfRange(result, text, female)), judged);
    }

    // A unit is one piece whatever numbers and letters it holds; a phrase
    // that bounds a number is one piece; a number is read as amounts are.
    void piecesOfATextAsItIsCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pieces");
        QTest::newRow("eGFR unit") << "> 90 mL/min/1.73m2" << "> 90 unit";
        QTest::newRow("area after a blank") << ">60 mL/min/1.73 m\u00b2" << "> 60 unit";
        QTest::newRow("square metres") << "> 60 mL/min/1.73 sq.m" << "> 60 unit";
        QTest::newRow("per area") << "60 mL/min per 1.73 m2" << "60 unit";
        QTest::newRow("powers of ten") << "4.0-11.0 x10^3/uL" << "4 - 11 unit";
        QTest::newRow("a count per field") << "0-5/hpf" << "0 - 5 unit";
        QTest::newRow("a volume per hour") << "30-40 cm3/hr" << "30 - 40 unit";
        QTest::newRow("counts per cubic mm") << "1.5-4.5 lakhs/cumm" << "1.5 - 4.5 unit";
        QTest::newRow("a unit with M") << "4.5-5.5 Million/cmm" << "4.5 - 5.5 unit";
        QTest::newRow("degrees") << "97 - 99 \u00b0F" << "97 - 99 unit";
        QTest::newRow("grouped the Indian way") << "1,50,000 - 4,50,000" << "150000 - 450000";
        QTest::newRow("grouped in thousands") << "4,000-11,000" << "4000 - 11000";
        QTest::newRow("a decimal comma") << "13,5" << "?";
        QTest::newRow("signed") << "-2 - +2" << "-2 - 2";
        QTest::newRow("a label's dash") << "Fasting -70-110" << "fasting - 70 - 110";
        QTest::newRow("words bounding") << "Not more than 5, 40 & above" << "< 5 , 40 or more";
        QTest::newRow("or equal to") << "Less than or equal to 5" << "< 5";
        QTest::newRow("signs with equals") << "=< 5 >= 6 \u2264 7 \u2265 8" << "< 5 > 6 < 7 > 8";
        QTest::newRow("labels and brackets") << "Hb (M): 13-17; F: 12-15" << "hb ( m ) : 13 - 17 , f : 12 - 15";
        QTest::newRow("a slash between ranges") << "13-17 / 12-15" << "13 - 17 , 12 - 15";
        QTest::newRow("counts in words") << "1.5 lakh" << "? lakh";
        QTest::newRow("names with digits") << "HbA1c, T3, B12: Hb13-17" << "hba1c , t3 , b12 : hb 13 - 17";
        QTest::newRow("a lone M before digits") << "M13 - 17 F12 - 15" << "m 13 - 17 f 12 - 15";
        QTest::newRow("signs after words that bound") << "Between -2 and +2, below -1" << "between -2 and 2 , < -1";
    }
    void piecesOfATextAsItIsCut()
    {
        QFETCH(QString, text);
        QFETCH(QString, pieces);
        QCOMPARE(kinds(text), pieces);
    }
};

PATHLAB_TEST(NormalRangeTest)
#include "normal_range_test.moc"
