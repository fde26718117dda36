#pragma once
#include <QString>

// Passwords are kept only as salted, memory-hard hashes.
namespace password_hash {

// A self-describing hash text; empty when hashing failed (out of memory).
QString hash(const QString &password);

// True when the password matches the stored hash. A stored text that is not
// a hash never matches.
bool verify(const QString &password, const QString &storedHash);

} // namespace password_hash
