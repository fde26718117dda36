#pragma once

class QSqlDatabase;

// A row's values as bytes, which SQLite makes in a statement by the SQL
// function ROW_BYTES(value, ...): each value its kind, then an integer's 8
// bytes, a real's 8 bytes, or a text's UTF-8 (a blob's bytes) after its
// length; a Null its kind alone. Two lists of values give the same bytes
// exactly when they hold the same values, and the bytes come to the program
// as they are, where a text would be escaped by SQLite and converted again
// by the driver.
namespace sqlite_row_bytes {

// Adds ROW_BYTES() to an open SQLite connection; false when its driver gives
// no connection to add it to.
bool addTo(const QSqlDatabase &db);

} // namespace sqlite_row_bytes
