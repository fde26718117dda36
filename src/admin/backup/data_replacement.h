#pragma once
#include <QString>

class Database;

// A live database taking the data of another file of this program, table by
// table, so that its connections, locks and journal stay its own.
namespace data_replacement {

// A file attached to a live connection while the object lives, as the
// database the data is copied from. A failure to detach it is logged: the
// connection lets it go when it closes.
class Attachment
{
public:
    // Throws DbError.
    Attachment(Database &live, const QString &file);
    ~Attachment();
    Attachment(const Attachment &) = delete;
    Attachment &operator=(const Attachment &) = delete;

private:
    Database &m_live;
};

// Replaces every table's rows in `live` with those of the file attached to
// it, in the transaction the caller holds.
void copyTables(Database &live);

// Replaces the data of `live` with that of the database file `from`, in one
// writing transaction of its own. Throws DbError; `live` is then as it was.
void replaceWith(Database &live, const QString &from);

} // namespace data_replacement
