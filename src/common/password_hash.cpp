/*
 * Hashes and checks passwords with libsodium's crypto_pwhash_str functions, both behind one
 * initialisation of the library.
 */
#include "common/password_hash.h"

#include <sodium.h>

namespace password_hash {

static bool ready()
{
    // sodium_init gives 1 when the library is already initialised, so only a negative result is a
    // failure.
    static const bool initialised = sodium_init() >= 0;
    return initialised;
}

QString hash(const QString &password)
{
    if (!ready())
        return {};
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool verify(const QString &password, const QString &storedHash)
{
    if (!ready() || storedHash.isEmpty())
        return false;
    const QByteArray stored = storedHash.toLatin1();
    // A hash with its closing null fits in STRBYTES, so a longer text cannot be one.
    if (stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

} // namespace password_hash
