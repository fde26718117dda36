/*
 * Builds test definitions in memory and writes them through test_definition_save::save, so a test
 * starts from a definition that went through that code. The two define functions only fill a
 * header and sparse maps of cells; both end in storeTest, which fills in defaults, numbers the
 * lines and checks the outcome.
 */
#include "test_definitions.h"

#include "testdefs/test_definition_save.h"

#include <QTest>

// Each entry of `lines` needs at least four strings, as at() requires a valid index; an empty
// string still becomes a cell.
void defineTest(Database &db, const QString &name, const QString &code, const QString &heading,
                const QList<QStringList> &lines)
{
    test_definition_save::Header h;
    h.name = name;
    h.code = code;
    h.printValue = heading;
    QList<QMap<int, QString>> cells;
    for (const QStringList &line : lines)
        cells << QMap<int, QString>{{report_lines::Description, line.at(0)},
                                    {report_lines::Value, line.at(1)},
                                    {report_lines::NormalValue, line.at(2)},
                                    {report_lines::Unit, line.at(3)}};
    storeTest(db, h, cells);
}

void storeTest(Database &db, test_definition_save::Header header, const QList<QMap<int, QString>> &lines)
{
    test_definition_save::Definition test;
    if (header.type.isEmpty())
        header.type = QStringLiteral("Single");
    if (header.rateGeneral.isEmpty())
        header.rateGeneral = QStringLiteral("100");
    if (header.groupCode.isEmpty())
        header.groupCode = QStringLiteral("1");
    test.header = header;
    for (int i = 0; i < lines.size(); ++i) {
        report_lines::Line line;
        line[report_lines::LineNumber] = QString::number(i + 1);
        // Copied after the number is set, so a cell keyed LineNumber would replace it.
        for (auto cell = lines.at(i).cbegin(); cell != lines.at(i).cend(); ++cell)
            line[size_t(cell.key())] = cell.value();
        test.lines << line;
    }
    // A mismatch fails the running test but returns only from this function; the caller carries
    // on.
    QCOMPARE(test_definition_save::save(db, test, {"ADMIN", "SADM", "09:00:00"}), test_definition_save::Outcome::Saved);
}

void defineFnac(Database &db)
{
    // The type stays empty here, so storeTest makes it "Single", while the rate of 500 is kept.
    test_definition_save::Header h;
    h.name = QStringLiteral("FNAC");
    h.code = QStringLiteral("201");
    h.rateGeneral = QStringLiteral("500");
    h.reportType = QStringLiteral("Descriptive");
    h.accessKey = QStringLiteral("F");
    h.defaultValue = QStringLiteral("FNAC OF NECK");
    h.printValue = QStringLiteral("CYTOLOGY REPORT");
    QList<QMap<int, QString>> lines;
    for (const auto &[description, code] : {std::pair{"Smears are cellular.", " "}, std::pair{"HbA1c", "GHP"},
                                            std::pair{"Estimated average glucose", "GHA"}, std::pair{"IMPRESSION:", " "}})
        lines << QMap<int, QString>{{report_lines::Description, description}, {report_lines::Scroll, code}};
    storeTest(db, h, lines);
}
