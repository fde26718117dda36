#include "test_definitions.h"

#include "testdefs/test_definition_save.h"

#include <QTest>

void defineTest(Database &db, const QString &name, const QString &code, const QString &heading,
                const QList<QStringList> &lines)
{
    test_definition_save::Definition test;
    test_definition_save::Header &h = test.header;
    h.name = name;
    h.code = code;
    h.type = QStringLiteral("Single");
    h.rateGeneral = QStringLiteral("100");
    h.groupCode = QStringLiteral("1");
    h.printValue = heading;
    for (int i = 0; i < lines.size(); ++i) {
        report_lines::Line line;
        line[report_lines::LineNumber] = QString::number(i + 1);
        line[report_lines::Description] = lines.at(i).at(0);
        line[report_lines::Value] = lines.at(i).at(1);
        line[report_lines::NormalValue] = lines.at(i).at(2);
        line[report_lines::Unit] = lines.at(i).at(3);
        test.lines << line;
    }
    QCOMPARE(test_definition_save::save(db, test, {"ADMIN", "SADM", "09:00:00"}), test_definition_save::Outcome::Saved);
}
