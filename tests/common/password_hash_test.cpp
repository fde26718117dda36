/*
 * Checks that a stored hash accepts only the password it was made from. Hashing one password twice
 * gives different strings, so a password has to be checked with verify, not by comparing hashes.
 */
#include "common/password_hash.h"
#include "support/test_registry.h"

#include <QTest>

class PasswordHashTest : public QObject
{
    Q_OBJECT
private slots:
    void verifiesOnlyTheSamePassword()
    {
        const QString stored = password_hash::hash(QStringLiteral("Secret'1 µ"));
        QVERIFY(!stored.isEmpty());
        QVERIFY(!stored.contains(QStringLiteral("Secret")));
        QVERIFY(password_hash::verify(QStringLiteral("Secret'1 µ"), stored));
        QVERIFY(!password_hash::verify(QStringLiteral("secret'1 µ"), stored)); // letter case counts
        QVERIFY(!password_hash::verify(QString(), stored));
    }
    void plainTextIsNeverAHash()
    {
        // A stored text that is not a hash is refused even when it equals the password given.
        QVERIFY(!password_hash::verify(QStringLiteral("ADMIN"), QStringLiteral("ADMIN")));
        QVERIFY(!password_hash::verify(QString(), QString()));
    }
    void saltedEachTime()
    {
        QVERIFY(password_hash::hash(QStringLiteral("x")) != password_hash::hash(QStringLiteral("x")));
    }
};

PATHLAB_TEST(PasswordHashTest)
#include "password_hash_test.moc"
