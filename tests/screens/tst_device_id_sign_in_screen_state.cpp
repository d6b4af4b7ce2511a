/*
 * Checks the text of the identifier badge, first with an identifier passed in and then with the
 * one read from the shared secure store, which must be asked only once.
 */
#include "core/preferences_store.h"
#include "core/shared_stores.h"
#include "screens/device_id_sign_in_screen_state.h"
#include "support/memory_secure_store.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tovik;

class DeviceIdSignInScreenStateTest : public QObject {
    Q_OBJECT

private slots:
    void theBadgeShowsTheIdentifier()
    {
        QCOMPARE(DeviceIdSignInScreenState("0123456789abcdef0123456789abcdef").deviceIdText(),
                 "ID - 0123456789abcdef0123456789abcdef");
        // Without an identifier the whole badge text is empty, not a lone "ID - ".
        QCOMPARE(DeviceIdSignInScreenState(QString()).deviceIdText(), QString());
    }

    void thePageShowsTheIdentifierHeldSinceStartUp()
    {
        QTemporaryDir dir;
        PreferencesStore prefs(dir.filePath("prefs.json"));
        test::MemorySecureStore secure;
        secure.values.insert("device_id", "fedcba9876543210fedcba9876543210");
        SharedStores::install(&prefs, &secure);
        QCOMPARE(DeviceIdSignInScreenState().deviceIdText(), "ID - fedcba9876543210fedcba9876543210");
        // Held for the run: the store is not asked again.
        const int reads = secure.reads;
        QCOMPARE(DeviceIdSignInScreenState().deviceIdText(), "ID - fedcba9876543210fedcba9876543210");
        QCOMPARE(secure.reads, reads);
        // Both stores are locals of this test, so the shared pointers are cleared before they go
        // out of scope.
        SharedStores::install(nullptr, nullptr);
    }
};

QTEST_MAIN(DeviceIdSignInScreenStateTest)
#include "tst_device_id_sign_in_screen_state.moc"
