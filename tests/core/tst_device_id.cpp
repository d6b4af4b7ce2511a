#include "core/device_id.h"
#include "core/preferences_store.h"
#include "support/memory_secure_store.h"

#include <QRegularExpression>
#include <QtTest>

using namespace tovik;

class DeviceIdTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString prefsPath() const { return m_dir.filePath("prefs.json"); }

private slots:
    void cleanup() { QFile::remove(prefsPath()); }

    void firstRunWritesANewIdToBothStores()
    {
        PreferencesStore prefs(prefsPath());
        test::MemorySecureStore secure;
        DeviceIdentity identity(prefs, secure);
        const QString id = identity.load();
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(id).hasMatch());
        QCOMPARE(secure.values.value("device_id"), id);
        QCOMPARE(prefs.getString("device_id"), std::optional<QString>(id));
        // Held for the run: no store is asked again.
        const int reads = secure.reads;
        QCOMPARE(identity.load(), id);
        QCOMPARE(secure.reads, reads);
        // A later run reads the same value.
        PreferencesStore again(prefsPath());
        again.load();
        QCOMPARE(DeviceIdentity(again, secure).load(), id);
    }

    void anIdOnlyInPreferencesIsCopiedToTheSecureStore()
    {
        PreferencesStore prefs(prefsPath());
        prefs.setString("device_id", "0123456789abcdef0123456789abcdef");
        test::MemorySecureStore secure;
        QCOMPARE(DeviceIdentity(prefs, secure).load(), "0123456789abcdef0123456789abcdef");
        QCOMPARE(secure.values.value("device_id"), "0123456789abcdef0123456789abcdef");
    }

    void theSecureStoreWinsWhenBothDiffer()
    {
        PreferencesStore prefs(prefsPath());
        prefs.setString("device_id", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
        test::MemorySecureStore secure;
        secure.values.insert("device_id", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
        QCOMPARE(DeviceIdentity(prefs, secure).load(), "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
        QCOMPARE(prefs.getString("device_id"), std::optional<QString>("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"));
    }

    void aFailingSecureStoreStillGivesAStableId()
    {
        test::MemorySecureStore secure;
        secure.failing = true;
        QString first;
        {
            PreferencesStore prefs(prefsPath());
            first = DeviceIdentity(prefs, secure).load();
        }
        PreferencesStore prefs(prefsPath());
        prefs.load();
        QCOMPARE(DeviceIdentity(prefs, secure).load(), first);
    }
};

QTEST_GUILESS_MAIN(DeviceIdTest)
#include "tst_device_id.moc"
