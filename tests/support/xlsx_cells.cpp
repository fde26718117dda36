/*
 * Reads an .xlsx file as the zip archive it is, letting the unzip program print one part to its
 * output. The cell reader first loads the shared strings into a list, then walks the sheet and
 * looks up cells that refer to it, so the strings must be read first.
 */
#include "support/xlsx_cells.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QXmlStreamReader>

QByteArray xlsxPart(const QString &xlsx, const QString &part)
{
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty())
        qFatal("unzip is missing (scripts/install-deps.sh installs it)");
    QProcess process;
    process.start(unzip, {QStringLiteral("-p"), xlsx, part});
    // qFatal ends the whole test program, so callers never see a failed read as empty data.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        qFatal("unzip could not read %s from %s", qPrintable(part), qPrintable(xlsx));
    return process.readAllStandardOutput();
}

QHash<QString, QString> firstSheetCells(const QString &xlsx)
{
    QStringList shared;
    QXmlStreamReader strings(xlsxPart(xlsx, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd()) {
        strings.readNext();
        if (strings.isStartElement() && strings.name() == QLatin1String("t"))
            shared << strings.readElementText();
    }
    QHash<QString, QString> cells;
    QXmlStreamReader sheet(xlsxPart(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString reference, type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == QLatin1String("c")) {
            reference = sheet.attributes().value("r").toString();
            type = sheet.attributes().value("t").toString();
            // Entered empty first, so a cell without a value is still in the result.
            cells.insert(reference, QString());
        } else if (sheet.name() == QLatin1String("v")) {
            const QString v = sheet.readElementText();
            // For type "s" the value is an index from 0: "2" gives the third shared string, and an
            // index out of range an empty one.
            cells.insert(reference, type == QLatin1String("s") ? shared.value(v.toInt()) : v);
        }
    }
    return cells;
}
