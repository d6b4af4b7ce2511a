// Runs against a real Secret Service (gnome-keyring-daemon in a private D-Bus
// session, started by run_with_keyring.sh), never the plain-text fallback.
#include "core/secure_store.h"

#include <QtTest>

using namespace tovik;

class KeychainIntegrationTest : public QObject {
    Q_OBJECT

private slots:
    void writeReadRemove()
    {
        auto store = makeSystemSecureStore();
        const QString key = "password_test-profile";
        QVERIFY(store->write(key, "pä$$ word+&"));
        const SecureRead read = store->read(key);
        QVERIFY(read.found());
        QCOMPARE(read.value, "pä$$ word+&");
        QVERIFY(store->write(key, "second"));
        QCOMPARE(store->read(key).value, "second");
        QVERIFY(store->remove(key));
        QCOMPARE(store->read(key).status, SecureRead::Status::Missing);
        QVERIFY(store->remove(key));  // removing an absent key is not a failure
    }
};

QTEST_GUILESS_MAIN(KeychainIntegrationTest)
#include "keychain_integration.moc"
