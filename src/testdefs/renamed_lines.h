#pragma once
#include "testdefs/description_match.h"

#include <QList>
#include <QString>
#include <QVariantList>

class Database;

// The lines of a test that the test editor renamed (RENAMED_LINES). Only a
// save of the test's lines knows every line of the test before it and after
// it, and so which line took a new description in the place of its old one
// (description_match::renamedLines): it records the description each such
// line had and the one it was given. A saved report or a bill knows only
// some of the lines, so a line of another description standing where one of
// theirs stood may be another line moved there: they take it for theirs only
// where such a rename is recorded.
namespace renamed_lines {

// A line of the test as a save stores it.
struct Line
{
    QString description;
    qint64 lineCode = 0;   // T_CODE
    bool heading = false;  // S_TYPE "Y": a sub-heading
    QString normalRange;   // NORMAL_R
    QString unit;          // F_TYPE
};

// The stored lines of the test whose lines are under any of `testCodes`, in
// line-code order. Throws DbError.
QList<Line> stored(Database &db, const QVariantList &testCodes);

// Records under `testCode` the lines a save of `after` in the place of
// `before` renamed. Throws DbError.
void record(Database &db, const QString &testCode, const QList<Line> &before, const QList<Line> &after);

// The renames recorded for the test of `testCode`, as the keys of the
// descriptions (description_match::keyOf). Throws DbError.
description_match::Renames of(Database &db, const QString &testCode);

} // namespace renamed_lines
