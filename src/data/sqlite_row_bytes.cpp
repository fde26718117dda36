#include "data/sqlite_row_bytes.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <cstring>
#include <sqlite3.h>

namespace sqlite_row_bytes {

namespace {

// The kinds leading each value.
constexpr char NullKind = 'N', IntegerKind = 'I', RealKind = 'R', TextKind = 'T', BlobKind = 'B';
constexpr size_t NumberSize = sizeof(qint64);
static_assert(sizeof(double) == NumberSize);

// Hands `sink` a value's bytes in parts: its kind; then an integer's or a
// real's 8 bytes, or a text's (as UTF-8) or a blob's length in 8 bytes and
// its bytes. False when SQLite could not give a text (out of memory).
template <typename Sink>
bool valueParts(sqlite3_value *value, Sink &&sink)
{
    const auto sized = [&](const char *kind, const void *bytes, int size) {
        const qint64 length = size;
        sink(kind, 1);
        sink(&length, NumberSize);
        sink(bytes, size_t(size));
    };
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: {
        const qint64 number = sqlite3_value_int64(value);
        sink(&IntegerKind, 1);
        sink(&number, NumberSize);
        return true;
    }
    case SQLITE_FLOAT: {
        const double number = sqlite3_value_double(value);
        sink(&RealKind, 1);
        sink(&number, NumberSize);
        return true;
    }
    case SQLITE_TEXT: {
        // The text before its length, as SQLite asks.
        const unsigned char *text = sqlite3_value_text(value);
        if (!text)
            return false;
        sized(&TextKind, text, sqlite3_value_bytes(value));
        return true;
    }
    case SQLITE_BLOB: {
        const void *blob = sqlite3_value_blob(value);
        sized(&BlobKind, blob, sqlite3_value_bytes(value));
        return true;
    }
    default: sink(&NullKind, 1); return true;
    }
}

// ROW_BYTES(value, ...): the values' bytes in one blob. A row of the
// usual size is written in one pass on the stack and copied by SQLite; a
// longer one, counted by that pass, is written again into memory SQLite keeps.
void rowBytes(sqlite3_context *context, int count, sqlite3_value **values)
{
    char usual[2048];
    size_t size = 0;
    for (int i = 0; i < count; ++i)
        if (!valueParts(values[i], [&](const void *part, size_t partSize) {
                if (partSize > 0 && size + partSize <= sizeof usual)
                    std::memcpy(usual + size, part, partSize);
                size += partSize;
            })) {
            sqlite3_result_error_nomem(context);
            return;
        }
    if (size <= sizeof usual) {
        sqlite3_result_blob64(context, usual, size, SQLITE_TRANSIENT);
        return;
    }
    char *bytes = static_cast<char *>(sqlite3_malloc64(size));
    if (!bytes) {
        sqlite3_result_error_nomem(context);
        return;
    }
    // The texts are had already, by the first pass.
    char *at = bytes;
    for (int i = 0; i < count; ++i)
        valueParts(values[i], [&](const void *part, size_t partSize) {
            if (partSize > 0)
                std::memcpy(at, part, partSize);
            at += partSize;
        });
    sqlite3_result_blob64(context, bytes, size, sqlite3_free);
}

} // namespace

bool addTo(const QSqlDatabase &db)
{
    // The SQL module's SQLite driver is built on the system's SQLite library,
    // the one linked here, and gives its connection as "sqlite3*".
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    return connection
           && sqlite3_create_function_v2(connection, "ROW_BYTES", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                         rowBytes, nullptr, nullptr, nullptr)
                  == SQLITE_OK;
}

} // namespace sqlite_row_bytes
