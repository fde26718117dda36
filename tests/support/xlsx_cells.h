#pragma once
#include <QHash>
#include <QString>

// The cells of the first sheet of an .xlsx file by reference ("B4"), shared
// strings resolved, numbers as their stored text.
QHash<QString, QString> firstSheetCells(const QString &xlsx);

// One part of the file, such as "xl/styles.xml".
QByteArray xlsxPart(const QString &xlsx, const QString &part);
