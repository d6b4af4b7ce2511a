/*
 * Checks how SettingsService reads, writes and announces settings, against a preferences file in a
 * temporary directory and a secure store held in memory. Each test starts with both stores empty,
 * plants what it needs, and then calls loaded(), because stored values count only from the load
 * on. Writes are checked from both ends: what the service answers and what the stores hold under
 * the "setting." prefix. The changed signal comes through the event loop, so tests wait for it
 * instead of counting at once. The program also has a second mode, in which the test binary starts
 * itself under another locale and prints one word.
 */
#include "core/preferences_store.h"
#include "core/setting_values.h"
#include "core/settings_service.h"
#include "support/fake_clock.h"
#include "support/memory_secure_store.h"
#include "support/test_support.h"

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

using namespace tovik;

namespace {
// The PIN goes by this one name in both stores, so a move between them can be checked with the
// same key.
const QString kPinKey = "setting.parentalPin";
}

class SettingsServiceTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Made anew by init(). The services that use it are locals of a test, so they are gone before
    // it is replaced.
    std::unique_ptr<PreferencesStore> m_store;
    test::MemorySecureStore m_secure;

    // Loads from the stores as they stand at the call, so a test must plant stored values and set
    // failWrites before calling this.
    std::unique_ptr<SettingsService> loaded()
    {
        auto service = std::make_unique<SettingsService>();
        service->loadSettings(*m_store, m_secure);
        return service;
    }

private slots:
    // Assigning {} to m_secure also clears failWrites, so a test that makes secure writes fail
    // does not affect the next one.
    void init()
    {
        m_store = std::make_unique<PreferencesStore>(m_dir.filePath("prefs.json"));
        m_store->load();
        m_secure = {};
    }
    // The directory lasts as long as the test object, so the file has to go after each test, or
    // the next load() would find its values.
    void cleanup() { QFile::remove(m_dir.filePath("prefs.json")); }

    // The store holds 60, the caller's default is 20, and the answer must be 20: stored values do
    // not show through before the load. A write at this stage is refused, leaves the revision at 0
    // and leaves the 60 alone.
    void beforeLoadEveryReaderAnswersItsDefault()
    {
        m_store->setInt("setting.requestTimeout", 60);
        SettingsService service;
        QSignalSpy spy(&service, &SettingsService::changed);
        QCOMPARE(service.getInt(setting::requestTimeout, 20), 20);
        QVERIFY(!service.setValue(setting::requestTimeout, 30));
        QCOMPARE(service.revision(), 0);
        // The signal is queued, so a count of 0 proves something only after the event loop has had
        // its chance to deliver.
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 0);
        QCOMPARE(m_store->getInt("setting.requestTimeout"), std::optional<qint64>(60));
    }

    void freshInstallationAnswersTheTableDefaults()
    {
        auto service = loaded();
        // The count is fixed here and again below, so adding or removing a key means changing both
        // numbers and giving SettingValues a matching property.
        QCOMPARE(allSettingKeys().size(), 67);
        // The load itself counts as the first revision, which is why a single write later gives 2.
        QCOMPARE(service->revision(), 1);
        QCOMPARE(service->playerBufferBytes(), 32 * 1024 * 1024);
        QCOMPARE(service->requestTimeoutSeconds(), 20);
        QCOMPARE(service->intValue(setting::retryCount), 0);
        QCOMPARE(service->liveStreamFormat(), "m3u8");
        QCOMPARE(service->movieContainerFormat(), "server");
        QCOMPARE(service->cacheFormatKey(), "m3u8/server");
        QCOMPARE(service->intValue(setting::searchLimit), 30000);
        QCOMPARE(service->doubleValue(setting::defaultVolume), 100.0);
        QCOMPARE(service->stringValue(setting::parentalMode), "hide");
        QVERIFY(service->blockedCategoryIds().isEmpty());
        QVERIFY(!service->lastRefreshTime());
        QVERIFY(service->postersEnabled());
        QVERIFY(!service->parentalEnabled());
        // A set drops repeats, so 67 names out of 67 rows means no two rows share a name.
        QSet<QString> names;
        for (const SettingKey &key : allSettingKeys())
            names.insert(key.key);
        QCOMPARE(names.size(), 67);
    }

    // The look-up that every table reader goes through: each row by its own
    // name, with its own default, and nothing for a key the table lacks.
    void everyTableKeyIsFoundByItsName()
    {
        QSet<QString> names;
        for (const SettingKey &row : allSettingKeys()) {
            const SettingKey *found = findSettingKey(row.key);
            // Compares addresses, not contents: the look-up must return the row inside the table.
            // If two rows had one name, at least one of them would fail here. data() is used as a
            // C string, so the key text must end in a null character.
            QVERIFY2(found == &row, row.key.data());
            names.insert(row.key);
        }
        QCOMPARE(names.size(), allSettingKeys().size());
        QVERIFY(!findSettingKey("someKey"));
        // Table names carry no "setting." prefix; that belongs to the name in the store. The
        // look-up does not strip it.
        QVERIFY(!findSettingKey("setting.uiScale"));
        QVERIFY(!settingDefault("someKey").isValid());
        QCOMPARE(settingDefault(setting::requestTimeout).toLongLong(), 20);
    }

    void changesAreSeenAtOnceAndNotifiedLater()
    {
        auto service = loaded();
        QSignalSpy spy(service.get(), &SettingsService::changed);
        QVERIFY(service->setValue(setting::uiScale, 1.1));
        QCOMPARE(service->getDouble(setting::uiScale, 1), 1.1);
        QCOMPARE(spy.count(), 0);  // queued: a page writing during its rebuild is not re-entered
        // wait() runs the event loop until the signal comes or a second has passed, and returns
        // false in the latter case.
        QVERIFY(spy.wait(1000));
        QCOMPARE(service->revision(), 2);
        QCOMPARE(m_store->value("setting.uiScale").typeId(), int(QMetaType::Double));
    }

    // What QML reads: each key of the table but the PIN as a property of its
    // own type, read afresh, that tells of its own changes only.
    void everyKeyButThePinIsATypedPropertyThatTellsOfItsOwnChanges()
    {
        auto service = loaded();
        // Set before the properties are listed, so the PIN has to stay out of them even when there
        // is one to show.
        QVERIFY(service->setValue(setting::parentalPin, QStringLiteral("4821")));
        SettingValues &values = SettingValues::of(*service);
        QCOMPARE(&SettingValues::of(*service), &values);
        const QMetaObject *meta = values.metaObject();
        // propertyOffset() leaves out the properties inherited from base classes, such as
        // objectName. With 67 keys and the PIN left out, 66 must remain.
        QCOMPARE(meta->propertyCount() - meta->propertyOffset(), allSettingKeys().size() - 1);
        for (const SettingKey &key : allSettingKeys()) {
            const int index = meta->indexOfProperty(key.key.data());
            if (key.key == setting::parentalPin) {
                QCOMPARE(index, -1);
                continue;
            }
            QVERIFY2(index >= 0, key.key.data());
            const QMetaProperty property = meta->property(index);
            // A notify signal lets a QML binding update itself; having no setter means that
            // changes go through the service.
            QVERIFY2(property.hasNotifySignal() && !property.isWritable(), key.key.data());
            // The type is compared apart from the value because QVariant treats numbers of
            // different types as equal: an int 100 would pass for a double 100.0.
            QCOMPARE(property.metaType(), key.defaultValue().metaType());
            QCOMPARE(property.read(&values), key.defaultValue());
        }

        QSignalSpy blur(&values, &SettingValues::detailBlurChanged);
        QSignalSpy hover(&values, &SettingValues::hoverAnimationsChanged);
        QVERIFY(service->setValue(setting::detailBlur, 12.0));
        QCOMPARE(values.detailBlur(), 12.0);
        QVERIFY(blur.wait(1000));
        QCOMPARE(blur.count(), 1);
        QCOMPARE(hover.count(), 0);
        QVERIFY(service->setValue(setting::detailBlur, 12.0));  // the same value: nothing to tell
        // This change does double duty: waiting for its signal also gives a wrong second
        // detailBlur signal time to arrive, which the count of 1 below would catch.
        QVERIFY(service->setValue(setting::hoverAnimations, false));
        QVERIFY(hover.wait(1000));
        QCOMPARE(blur.count(), 1);
        QVERIFY(!values.hoverAnimations());
    }

    void valuesAreStoredByTheirOwnType_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("storedType");
        QTest::newRow("bool") << QVariant(true) << int(QMetaType::Bool);
        // An int is widened to 64 bits on its way into the store, so both integer rows expect
        // LongLong.
        QTest::newRow("int") << QVariant(30) << int(QMetaType::LongLong);
        QTest::newRow("int64") << QVariant::fromValue<qint64>(1700000000000) << int(QMetaType::LongLong);
        QTest::newRow("double") << QVariant(0.75) << int(QMetaType::Double);
        QTest::newRow("text") << QVariant(QString("ts")) << int(QMetaType::QString);
    }
    // "someKey" is not in the table, so the write is accepted without a row and the stored type
    // follows from the value alone.
    void valuesAreStoredByTheirOwnType()
    {
        QFETCH(QVariant, value);
        QFETCH(int, storedType);
        auto service = loaded();
        QVERIFY(service->setValue("someKey", value));
        QCOMPARE(m_store->value("setting.someKey").typeId(), storedType);
    }

    // setValue has no stored form for a QVariantList, yet it returns true, raises the revision
    // from 1 to 2 and notifies. A list of texts goes through setBlockedCategories instead.
    void aListValueStoresNothingButNotifies()
    {
        auto service = loaded();
        QSignalSpy spy(service.get(), &SettingsService::changed);
        QVERIFY(service->setValue(setting::blockedCategories, QVariant(QVariantList{1, 2})));
        QCOMPARE(service->revision(), 2);
        QVERIFY(spy.wait(1000));
        QVERIFY(!m_store->contains("setting.blockedCategories"));
    }

    void blockedCategoriesAreATextList()
    {
        auto service = loaded();
        QVERIFY(service->setBlockedCategories({"live_7"}));
        QCOMPARE(service->blockedCategoryIds(), QStringList{"live_7"});
        QCOMPARE(m_store->getStringList("setting.blockedCategories"),
                 std::optional<QStringList>(QStringList{"live_7"}));
    }

    void aFailedWriteHoldsForTheRunNotifiesAndSaysSo()
    {
        QTemporaryDir dir;
        // "blocker" is a plain file, so a path that treats it as a directory cannot be created and
        // each save fails on any platform.
        test::writeFile(dir.filePath("blocker"), "x");
        PreferencesStore broken(dir.filePath("blocker/prefs.json"));
        SettingsService service;
        service.loadSettings(broken, m_secure);
        QSignalSpy changed(&service, &SettingsService::changed);
        QSignalSpy notSaved(&service, &SettingsService::notSaved);
        // False means "not saved", not "not applied": the next line reads 1.25 back from the same
        // service.
        QVERIFY(!service.setValue(setting::uiScale, 1.25));
        QCOMPARE(service.doubleValue(setting::uiScale), 1.25);
        QCOMPARE(notSaved.count(), 1);
        QVERIFY(changed.wait(1000));  // every reader learns the value the run now uses
        QVERIFY(!service.setBlockedCategories({"live_7"}));
        QCOMPARE(service.blockedCategoryIds(), QStringList{"live_7"});
        QCOMPARE(notSaved.count(), 2);
        QVERIFY(service.setValue(setting::uiScale, QVariant(QVariantList{})));  // nothing to write: nothing refused
        QCOMPARE(notSaved.count(), 2);
    }

    void wrongTypeUnderAKeyReadsAsMissing()
    {
        // The text "30" could be converted to a number, but the reader wants a stored integer and
        // falls back to the default of 20.
        m_store->setString("setting.requestTimeout", "30");
        auto service = loaded();
        QCOMPARE(service->requestTimeoutSeconds(), 20);
    }

    void autoRefreshDue_data()
    {
        QTest::addColumn<int>("hours");
        QTest::addColumn<qint64>("agoMs");  // -1: never refreshed
        QTest::addColumn<bool>("due");
        // As a qint64 it makes each product below 64 bits wide, which the agoMs column needs:
        // QTest checks that a row's value has exactly the column's type.
        const qint64 hour = 3600 * 1000;
        QTest::newRow("off, never") << 0 << qint64(-1) << false;
        QTest::newRow("off, long ago") << 0 << 100 * hour << false;
        QTest::newRow("3h, never") << 3 << qint64(-1) << true;
        // One minute short of the interval: 10,740,000 ms against 10,800,000 ms. The next row sits
        // exactly on the limit, which counts as due.
        QTest::newRow("3h, 2h59m ago") << 3 << (3 * hour - 60 * 1000) << false;
        QTest::newRow("3h, exactly 3h ago") << 3 << 3 * hour << true;
    }
    // Hours of 0 are not written, so the "off" rows rely on the default. An agoMs of -1 saves no
    // refresh time, which is due as soon as an interval is set.
    void autoRefreshDue()
    {
        QFETCH(int, hours);
        QFETCH(qint64, agoMs);
        QFETCH(bool, due);
        auto service = loaded();
        test::FakeClock clock;
        if (hours)
            service->setValue(setting::autoRefreshHours, hours);
        if (agoMs >= 0)
            service->saveLastRefresh(clock.now().addMSecs(-agoMs));
        QCOMPARE(service->autoRefreshDue(clock), due);
    }

    void lastRefreshKeepsWholeMilliseconds()
    {
        auto service = loaded();
        // The last three digits, 123, would be lost if the time were kept in whole seconds.
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(1700000000123);
        service->saveLastRefresh(at);
        QCOMPARE(m_store->getInt("setting.lastRefresh"), std::optional<qint64>(1700000000123));
        QCOMPARE(service->lastRefreshTime()->toMSecsSinceEpoch(), 1700000000123);
    }

    void dataSaverTurnsPostersOff()
    {
        auto service = loaded();
        // Posters are asked for explicitly, so the result can only come from dataSaver taking
        // precedence.
        service->setValue(setting::loadPosters, true);
        service->setValue(setting::dataSaver, true);
        QVERIFY(!service->postersEnabled());
    }

    void bufferSizes_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<qint64>("mib");
        QTest::newRow("small") << "small" << qint64(8);
        QTest::newRow("large") << "large" << qint64(64);
        // An unknown size falls back to 32 MiB, the same figure a fresh installation gets.
        QTest::newRow("unknown") << "huge" << qint64(32);
    }
    void bufferSizes()
    {
        QFETCH(QString, size);
        QFETCH(qint64, mib);
        auto service = loaded();
        service->setValue(setting::bufferSize, size);
        QCOMPARE(service->playerBufferBytes(), mib * 1024 * 1024);
    }

    // The move happens during the load. Afterwards the PIN is readable through the service,
    // present in the secure store and gone from the preferences file.
    void pinFoundInPreferencesMovesToTheSecureStore()
    {
        m_store->setString(kPinKey, "1234");
        auto service = loaded();
        QCOMPARE(service->stringValue(setting::parentalPin), "1234");
        QCOMPARE(m_secure.values.value(kPinKey), "1234");
        QVERIFY(!m_store->contains(kPinKey));
        service->setValue(setting::parentalOn, true);
        QVERIFY(service->parentalEnabled());
    }

    // The copy in preferences may be removed only after the secure write has succeeded; otherwise
    // the one remaining PIN would be lost.
    void pinStaysInPreferencesWhenTheSecureWriteFails()
    {
        m_store->setString(kPinKey, "1234");
        m_secure.failWrites = true;
        auto service = loaded();
        QCOMPARE(service->stringValue(setting::parentalPin), "1234");
        QVERIFY(m_store->contains(kPinKey));  // not lost
    }

    void pinIsWrittenToTheSecureStoreOnly()
    {
        auto service = loaded();
        QVERIFY(service->setValue(setting::parentalPin, QString("4321")));
        QCOMPARE(m_secure.values.value(kPinKey), "4321");
        QVERIFY(!m_store->contains(kPinKey));
        QCOMPARE(service->stringValue(setting::parentalPin), "4321");
    }

    void matchesRowFollowsTheSystemCountry_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Turkey") << "tr_TR.UTF-8"
                                << "shown";
        QTest::newRow("Germany") << "de_DE.UTF-8"
                                 << "hidden";
    }
    // The locale comes from the environment of the process, so each row runs in a child process
    // that has its variables from the start. LC_ALL is set as well because it overrides LANG.
    void matchesRowFollowsTheSystemCountry()
    {
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", locale);
        env.insert("LANG", locale);
        child.setProcessEnvironment(env);
        // Starts this same test binary; main() sees the argument and prints the answer instead of
        // running the tests.
        child.start(QCoreApplication::applicationFilePath(), {"--matches-row"});
        QVERIFY(child.waitForFinished(10000));
        // trimmed() removes the line end that puts() adds.
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), expected);
    }
};

// Written out instead of using a QTest main macro, because the child mode must be handled before
// the test arguments are parsed. The printed words must match the expected column of
// matchesRowFollowsTheSystemCountry_data().
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 2 && QByteArray(argv[1]) == "--matches-row") {
        SettingsService service;  // unloaded: the default alone decides
        std::puts(service.matchesRowEnabled() ? "shown" : "hidden");
        return 0;
    }
    SettingsServiceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings_service.moc"
