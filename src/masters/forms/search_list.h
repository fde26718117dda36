#pragma once
#include <QList>
#include <QSqlRecord>
#include <QString>

class Database;
struct Session;

// What the search pick-list lists for each window that asks, and what a pick
// hands back to it.
namespace search_list {

struct Caller
{
    QString id;     // the value of FIND_CALLER
    QString window; // the window the pick fills
    QString table;
    QString entryColumn; // what the list shows; also the order
};

// The caller of that id (exact text); nothing for an id the list does not serve.
const Caller *callerFor(const QString &id);

struct Entry
{
    QString text;
    QSqlRecord row;
};

// Every row of the caller's table in the order of its entries; rows without
// an entry text (Null) are left out.
QList<Entry> entries(Database &db, const Caller &caller);

// The first entry whose text is exactly `text` (letters compared with their case).
const Entry *entryWithText(const QList<Entry> &entries, const QString &text);

// Puts the picked row into the hand-back values the caller reads: code and
// name (ROW_S1, ROW_S2) and for raw materials price, tax (Null as 0), unit and
// minimum stock (ROW_N1, ROW_N2, ROW_S3, ROW_N5). A Null code, unit or minimum
// stock leaves its value as it was.
void handBack(const Caller &caller, const QSqlRecord &row, Session &session);

} // namespace search_list
