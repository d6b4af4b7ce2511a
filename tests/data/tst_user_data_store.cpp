/*
 * Checks what UserDataStore keeps, where it keeps it and what survives a failure, using a real
 * preferences file in a temporary folder and credentials held in memory. A typical test changes
 * data through m_store and then looks at the result from outside: at raw preference keys, at the
 * credential map, or through a second store on a freshly loaded copy of the file, which stands for
 * a restart. The fixture is rebuilt before each test and data row, so no account or setting
 * carries over. Several tests first plant raw text under a preference key to see how damaged data
 * is read.
 */
#include "core/errors.h"
#include "core/preferences_store.h"
#include "core/settings_service.h"
#include "data/uri_component.h"
#include "data/user_data_store.h"
#include "support/memory_secure_store.h"
#include "support/test_support.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace tovik;

namespace {

// A credential store in which single keys can be made unreadable.
class PartlyReadableStore : public test::MemorySecureStore {
public:
    // A listed key answers Failed, which is not the same as a key that was never stored. The value
    // itself stays in the base store, so taking the key off the list makes it readable again.
    SecureRead read(const QString &key) override
    {
        if (unreadable.contains(key))
            return {SecureRead::Status::Failed, {}};
        return MemorySecureStore::read(key);
    }
    // Affects reads only; a write to a listed key still goes through the base class.
    QSet<QString> unreadable;
};

// The password is empty by default, which on a save means "keep the stored one".
Profile xtream(const QString &id, const QString &name, const QString &password = QString())
{
    return Profile{id, name, ProfileKind::xtream, "http://host:8080", "user", password, "", "", std::nullopt};
}

// Holds a plus sign and an ampersand, so that its raw and its encoded spellings differ and a
// search for one would miss the other.
const QString kPlaylistPassword = QStringLiteral("Zq9!uniq+pw&x");

QString playlistAddress()
{
    // The password has to be encoded here: a raw ampersand would end the query parameter in the
    // middle of it.
    return "http://127.0.0.1:8080/get.php?username=viewer&password=" + encodeUriComponent(kPlaylistPassword)
        + "&type=m3u_plus";
}

// Server, user and password stay empty, so the address is the one place where this account carries
// a credential.
Profile m3uAccount(const QString &id)
{
    return Profile{id, "Playlist", ProfileKind::m3uUrl, "", "", "", playlistAddress(), "", std::nullopt};
}

// The password as typed, percent-encoded and form-encoded.
QList<QByteArray> passwordForms()
{
    const QByteArray raw = kPlaylistPassword.toUtf8();
    // toPercentEncoding turns the plus sign into %2B and the ampersand into %26.
    return {raw, encodeUriComponent(kPlaylistPassword).toUtf8(), raw.toPercentEncoding().replace("%20", "+")};
}

// Every file under `folder` that holds one of the password's forms.
QStringList filesHoldingThePassword(const QString &folder)
{
    QStringList holding;
    // Hidden files are asked for as well, because QDir::Files alone would pass over them.
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QByteArray bytes = test::readFile(path).toUtf8();
        for (const QByteArray &form : passwordForms()) {
            if (bytes.contains(form))
                holding << path + " holds " + form;
        }
    }
    // Each entry names the file and the form found, so a failed comparison with an empty list
    // prints where the password leaked.
    return holding;
}

// The address as the profile text holds it.
QString maskedAddressIn(const QString &profileText)
{
    // Text that is not a JSON object gives an empty string rather than an error, as each step of
    // the Qt chain falls back to an empty value.
    return QJsonDocument::fromJson(profileText.toUtf8()).object().value("m3uUrl").toString();
}

// Keeps the order of the list, so the comparisons below also check the position of each account.
QStringList namesOf(const QList<Profile> &profiles)
{
    QStringList names;
    for (const Profile &p : profiles)
        names << p.name;
    return names;
}

}  // namespace

// Members are destroyed in reverse order of declaration, so the store goes before the settings,
// credentials and preferences it was built from. The temporary folder lives as long as the test
// object and is shared by all tests.
class UserDataStoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<PreferencesStore> m_prefs;
    PartlyReadableStore m_secure;
    std::unique_ptr<SettingsService> m_settings;
    std::unique_ptr<UserDataStore> m_store;

    QString prefsPath() const { return m_dir.filePath("prefs.json"); }

    // Reads the file anew, so the result shows what reached the disk and not merely what m_prefs
    // would answer.
    std::unique_ptr<PreferencesStore> reopened() const
    {
        auto prefs = std::make_unique<PreferencesStore>(prefsPath());
        prefs->load();
        return prefs;
    }

private slots:
    void init()
    {
        // The old file has to go before reopened() loads, or the accounts of the previous test
        // would come back.
        QFile::remove(prefsPath());
        m_prefs = reopened();
        // Assigning a fresh object clears the stored values, the failWrites switch and the
        // unreadable keys in one step.
        m_secure = {};
        m_settings = std::make_unique<SettingsService>();
        // With no preferences file the settings take their defaults; the test of the default limit
        // of thirty relies on that.
        m_settings->loadSettings(*m_prefs, m_secure);
        m_store = std::make_unique<UserDataStore>(*m_prefs, m_secure, *m_settings);
    }

    void accountsAreInsertedOrReplacedInPlace()
    {
        m_store->saveAccount(xtream("1", "First", "p1"));
        m_store->saveAccount(xtream("2", "Second", "p2"));
        // Uses id 1 again, so this is a replacement: the new name must appear in the first place,
        // not after Second.
        m_store->saveAccount(xtream("1", "Renamed", ""));

        auto prefs = reopened();
        // The restarted store gets the same m_secure, because passwords live outside the
        // preferences file and would otherwise be missing.
        UserDataStore restarted(*prefs, m_secure, *m_settings);
        const QList<Profile> accounts = restarted.loadAccounts();
        QCOMPARE(namesOf(accounts), QStringList({"Renamed", "Second"}));
        // An empty password leaves the stored one alone.
        QCOMPARE(accounts[0].password, "p1");
        QCOMPARE(accounts[1].password, "p2");
        QCOMPARE(m_secure.values.value("password_2"), "p2");
        // Looks at the raw profile texts, since loadAccounts puts the passwords back in and could
        // not show whether they were written to the file.
        const QStringList profiles = prefs->getStringList("profiles").value();
        for (const QString &text : profiles)
            QVERIFY(!text.contains("p1") && !text.contains("p2"));
    }

    void activeAccountFollowsTheStoredId()
    {
        // With no id stored there is no active account, and asking for it is no error.
        QVERIFY(!m_store->activeAccount());
        m_store->saveAccount(xtream("1", "First", "p1"));
        const Profile second = m_store->saveAndActivate(xtream("2", "Second", "p2"));
        QCOMPARE(second.id, "2");
        QCOMPARE(m_store->activeAccountId(), std::optional<QString>("2"));
        QCOMPARE(m_store->activeAccount()->name, "Second");

        // An id that belongs to no account is accepted; the look-up then finds nothing and again
        // gives no account.
        m_store->setActiveAccountId("missing");
        QVERIFY(!m_store->activeAccount());
    }

    void deletingTheActiveAccountForgetsItsIdAndPassword()
    {
        m_store->saveAccount(xtream("1", "First", "p1"));
        m_store->saveAndActivate(xtream("2", "Second", "p2"));
        // Gives the account a favourite, so that the deletion has something to leave behind.
        m_store->toggleFavorite("2", "live_5");

        m_store->deleteAccount("2");
        QCOMPARE(namesOf(m_store->loadAccounts()), QStringList({"First"}));
        QVERIFY(!m_prefs->contains("activeProfileId"));
        QVERIFY(!m_store->activeAccount());
        QVERIFY(!m_secure.values.contains("password_2"));
        // Favourites outlive the account they belong to: deletion removes the profile, its
        // password and the active id, but not this list.
        QCOMPARE(m_store->favoriteIds("2"), QSet<QString>({"live_5"}));

        // Now another account is active and id 2 no longer exists. Deleting it must not clear the
        // active id, which is dropped only when it names the deleted account.
        m_store->setActiveAccountId("1");
        m_store->deleteAccount("2");
        QCOMPARE(m_store->activeAccountId(), std::optional<QString>("1"));
    }

    void anUnreadableAccountSurvivesASaveOfAnother_data()
    {
        QTest::addColumn<QString>("storedText");
        QTest::addColumn<bool>("passwordUnreadable");
        QTest::newRow("bad JSON") << "{\"id\": \"9\", \"name\"" << false;
        QTest::newRow("not an object") << "[\"9\"]" << false;
        // Valid JSON, but a number stands where the name should be; the whole profile then counts
        // as unreadable.
        QTest::newRow("text field of another type") << "{\"id\":\"9\",\"name\":7}" << false;
        // The text itself is sound here; the account drops out only because its credential cannot
        // be read.
        QTest::newRow("password read fails") << QString::fromUtf8(xtream("9", "Kept").toJson()) << true;
    }
    void anUnreadableAccountSurvivesASaveOfAnother()
    {
        QFETCH(QString, storedText);
        QFETCH(bool, passwordUnreadable);
        m_store->saveAccount(xtream("1", "First", "p1"));
        // Appends the text behind the back of the store, since saveAccount could not produce such
        // an entry. The list is now First, then the planted text.
        m_prefs->setStringList("profiles", m_prefs->getStringList("profiles").value() << storedText);
        if (passwordUnreadable)
            m_secure.unreadable.insert("password_9");

        QCOMPARE(namesOf(m_store->loadAccounts()), QStringList({"First"}));
        m_store->saveAccount(xtream("2", "Second", "p2"));
        // Both ways of rewriting the list are tried: the save makes it First, planted text,
        // Second, and the deletion leaves planted text, Second.
        m_store->deleteAccount("1");
        QCOMPARE(namesOf(m_store->loadAccounts()), QStringList({"Second"}));
        // Must match character for character, so the entry is carried along as it was and not
        // parsed and written again.
        QCOMPARE(reopened()->getStringList("profiles").value().first(), storedText);

        // Readable again in a later run: nothing was lost.
        m_secure.unreadable.clear();
        // The other rows stay unreadable whatever the store does. Here no password_9 was ever
        // saved, which shows that a missing password, unlike a failed read, does not keep an
        // account out.
        if (passwordUnreadable)
            QCOMPARE(namesOf(m_store->loadAccounts()), QStringList({"Kept", "Second"}));
    }

    // A refused credential must leave neither a profile nor an active id, or a later start would
    // list an account without its password.
    void aRefusedPasswordSavesNothing()
    {
        m_secure.failWrites = true;
        QVERIFY_THROWS_EXCEPTION(SecureStoreError, m_store->saveAndActivate(xtream("1", "First", "p1")));
        QVERIFY(!m_prefs->contains("profiles"));
        QVERIFY(!m_prefs->contains("activeProfileId"));

        // The same call now succeeds, so the failed attempt left nothing that stands in the way of
        // a second try.
        m_secure.failWrites = false;
        m_store->saveAndActivate(xtream("1", "First", "p1"));
        QCOMPARE(m_store->loadAccounts().size(), 1);
        QCOMPARE(m_store->activeAccount()->password, "p1");
    }

    void aFailedPreferencesWriteReachesTheCaller()
    {
        // A plain file takes the place of the folder, so the path below it cannot be created on
        // any platform or with any rights.
        test::writeFile(m_dir.filePath("file"), "x");
        PreferencesStore unwritable(m_dir.filePath("file/prefs.json"));
        UserDataStore store(unwritable, m_secure, *m_settings);
        QVERIFY_THROWS_EXCEPTION(FileSystemError, store.toggleFavorite("1", "live_1"));
        // The empty password keeps the credential store out of it, so the error can come only from
        // the preferences.
        QVERIFY_THROWS_EXCEPTION(FileSystemError, store.saveAccount(xtream("1", "First", "")));
        // Position 60 with an unknown duration is one that is kept, so a write is really needed;
        // position 0 would have nothing to write.
        QVERIFY_THROWS_EXCEPTION(FileSystemError, store.saveWatchProgress("1", "movie_1", 60, 0));
    }

    // Searches the whole folder and not just the preferences file, so a copy left beside it would
    // be found too.
    void noProfileFileHoldsThePlaylistPassword()
    {
        m_store->saveAndActivate(m3uAccount("7"));
        QCOMPARE(filesHoldingThePassword(m_dir.path()), QStringList());

        auto prefs = reopened();
        UserDataStore restarted(*prefs, m_secure, *m_settings);
        // The profile text holds a masked address; the full one has to come back from the
        // credential store.
        QCOMPARE(restarted.activeAccount()->m3uUrl, playlistAddress());
        QCOMPARE(m_secure.values.value(playlistAddressKey("7")), playlistAddress());

        // Deletes through the restarted store, so the removal cannot depend on anything remembered
        // from the save.
        restarted.deleteAccount("7");
        QVERIFY(!m_secure.values.contains(playlistAddressKey("7")));
    }

    // The same rule as for a refused password: the credential is written or the account is not
    // saved at all.
    void aRefusedPlaylistAddressSavesNothing()
    {
        m_secure.failWrites = true;
        QVERIFY_THROWS_EXCEPTION(SecureStoreError, m_store->saveAndActivate(m3uAccount("7")));
        QVERIFY(!m_prefs->contains("profiles"));
    }

    // An account of an earlier version kept the whole address in the profile.
    void anAddressSavedInTheClearMovesToTheSecureStore_data()
    {
        QTest::addColumn<bool>("secureWriteFails");
        QTest::newRow("moved") << false;
        QTest::newRow("secure store refuses") << true;
    }
    void anAddressSavedInTheClearMovesToTheSecureStore()
    {
        QFETCH(bool, secureWriteFails);
        QString clearText = QString::fromUtf8(m3uAccount("7").toJson());
        // toJson masks the address, so the masked part is swapped for the full one to get the
        // older form of the text.
        clearText.replace(maskedAddressIn(clearText), playlistAddress());
        // Guards the setup: had the masked address not occurred literally in the JSON, nothing
        // would have been replaced and the test would start from a masked profile.
        QVERIFY(clearText.contains(playlistAddress()));
        m_prefs->setStringList("profiles", {clearText});
        m_secure.failWrites = secureWriteFails;

        // Loading is what triggers the move. The caller gets the full address whether or not the
        // move succeeds.
        const QList<Profile> accounts = m_store->loadAccounts();
        QCOMPARE(accounts.size(), 1);
        QCOMPARE(accounts[0].m3uUrl, playlistAddress());
        if (secureWriteFails) {
            // Nothing is lost: the clear copy stays until the secure one is safe.
            QCOMPARE(reopened()->getStringList("profiles").value(), QStringList{clearText});
            m_secure.failWrites = false;
            // The move is tried again on the next load, without any other call being needed.
            QCOMPARE(m_store->loadAccounts().first().m3uUrl, playlistAddress());
        }
        QCOMPARE(m_secure.values.value(playlistAddressKey("7")), playlistAddress());
        QCOMPARE(filesHoldingThePassword(m_dir.path()), QStringList());
        // Loads once more, this time from the masked text and the secure copy together.
        QCOMPARE(m_store->loadAccounts().first().m3uUrl, playlistAddress());
    }

    // The account is left out rather than shown with its masked address, which could not be played
    // and might be saved over the real one.
    void anUnreadablePlaylistAddressLeavesTheAccountOut()
    {
        m_store->saveAccount(m3uAccount("7"));
        m_secure.unreadable.insert(playlistAddressKey("7"));
        QVERIFY(m_store->loadAccounts().isEmpty());
        m_secure.unreadable.clear();
        QCOMPARE(m_store->loadAccounts().first().m3uUrl, playlistAddress());
    }

    void aOneElementFavouritesListSurvivesARestart()
    {
        QCOMPARE(m_store->toggleFavorite("1", "movie_7"), QSet<QString>({"movie_7"}));
        auto prefs = reopened();
        // Checks that a list of one comes back as a list and not as a single string.
        QCOMPARE(prefs->getStringList("favorites_1"), std::optional<QStringList>(QStringList{"movie_7"}));
        QCOMPARE(UserDataStore(*prefs, m_secure, *m_settings).favoriteIds("1"), QSet<QString>({"movie_7"}));
    }

    void togglingTwiceRestoresTheFavourites()
    {
        m_store->toggleFavorite("1", "live_1");
        m_store->toggleFavorite("1", "live_2");
        m_store->toggleFavorite("1", "live_3");
        m_store->toggleFavorite("1", "live_3");
        // The stored list keeps the order of adding, which the returned set cannot show. Adding
        // live_3 and toggling it again leaves live_1, live_2.
        QCOMPARE(m_prefs->getStringList("favorites_1"), std::optional<QStringList>(QStringList{"live_1", "live_2"}));
        QCOMPARE(m_store->toggleFavorite("1", "live_1"), QSet<QString>({"live_2"}));
    }

    void aFullFavouritesListTakesNoNewId()
    {
        QStringList full;
        for (int i = 0; i < UserDataStore::kMaxFavorites; ++i)
            full << QStringLiteral("movie_%1").arg(i);
        // Writes the full list directly instead of toggling every id in turn.
        m_prefs->setStringList("favorites_1", full);

        // The literal 2000 pins the limit: changing kMaxFavorites alone makes this line fail.
        QCOMPARE(m_store->toggleFavorite("1", "movie_new").size(), 2000);
        QCOMPARE(m_prefs->getStringList("favorites_1"), std::optional<QStringList>(full));
        // Removing one still works, and then there is room again.
        QVERIFY(!m_store->toggleFavorite("1", "movie_0").contains("movie_0"));
        QVERIFY(m_store->toggleFavorite("1", "movie_new").contains("movie_new"));
    }

    void keepWatchingHonoursTheLimit()
    {
        QVERIFY(m_settings->setValue(setting::continueLimit, 10));
        for (int i = 1; i <= 10; ++i)
            m_store->addToContinueWatching("1", QStringLiteral("movie_%1").arg(i));
        // The list is newest first, so the eleventh id goes to the front and movie_1, the oldest,
        // falls off the end.
        const QStringList eleven = m_store->addToContinueWatching("1", "movie_11");
        QCOMPARE(eleven.size(), 10);
        QCOMPARE(eleven.first(), "movie_11");
        QVERIFY(!eleven.contains("movie_1"));

        // This id is already listed, so it moves and nothing drops out: 11, 10, 9 … 2 becomes 5,
        // 11, 10 … 6, 4, 3, 2.
        const QStringList moved = m_store->addToContinueWatching("1", "movie_5");
        QCOMPARE(moved.size(), 10);
        QCOMPARE(moved.first(), "movie_5");
        QCOMPARE(moved.count("movie_5"), 1);
        QCOMPARE(m_store->continueWatchingIds("1"), moved);
    }

    void keepWatchingDefaultLimitIsThirty()
    {
        for (int i = 1; i <= 31; ++i)
            m_store->addToContinueWatching("1", QStringLiteral("movie_%1").arg(i));
        QCOMPARE(m_store->continueWatchingIds("1").size(), 30);
    }

    void keepWatchingRemovals()
    {
        // Stored newest first, the list now reads movie_2, series_1, episode_1, movie_1, live_1.
        for (const char *id : {"live_1", "movie_1", "episode_1", "series_1", "movie_2"})
            m_store->addToContinueWatching("1", id);
        // The id live_9 is not in the list and is passed over; the others keep their order.
        QCOMPARE(m_store->removeFromContinueWatching("1", {"movie_2", "live_9"}),
                 QStringList({"series_1", "episode_1", "movie_1", "live_1"}));
        QCOMPARE(m_store->clearContinueWatchingByPrefix("1", {"movie_", "series_"}),
                 QStringList({"episode_1", "live_1"}));
        QCOMPARE(m_store->continueWatchingIds("1"), QStringList({"episode_1", "live_1"}));
    }

    // A string and a number stand where string lists are expected; both must read as an empty list
    // without an error.
    void badListDataReadsAsEmpty()
    {
        m_prefs->setString("favorites_1", "movie_1");
        m_prefs->setInt("continueWatching_1", 4);
        QVERIFY(m_store->favoriteIds("1").isEmpty());
        QVERIFY(m_store->continueWatchingIds("1").isEmpty());
    }

    // A position is dropped at zero or below, and with a known duration also from one second
    // before the end: of 5400 seconds, 5399 is dropped and 5398 kept. A duration of 0 means
    // unknown, so the end rule does not apply.
    void watchPositionRemovalRules_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<bool>("kept");
        QTest::newRow("start") << qint64(0) << qint64(5400) << false;
        QTest::newRow("negative") << qint64(-3) << qint64(0) << false;
        QTest::newRow("last second") << qint64(5399) << qint64(5400) << false;
        QTest::newRow("past the end") << qint64(6000) << qint64(5400) << false;
        QTest::newRow("two seconds left") << qint64(5398) << qint64(5400) << true;
        QTest::newRow("unknown duration") << qint64(120) << qint64(0) << true;
        QTest::newRow("one second in") << qint64(1) << qint64(5400) << true;
    }
    void watchPositionRemovalRules()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(bool, kept);
        // Stores a position first, so that a dropped one has to remove an existing entry and not
        // merely fail to add it. The second id shows that the neighbours stay.
        m_store->saveWatchProgress("1", "movie_1", 60, 5400);
        m_store->saveWatchProgress("1", "movie_2", 30, 0);

        m_store->saveWatchProgress("1", "movie_1", position, duration);
        const WatchProgressMap map = m_store->watchProgressMap("1");
        QCOMPARE(map.contains("movie_1"), kept);
        if (kept)
            QCOMPARE(map.value("movie_1"), (WatchProgress{position, duration}));
        QCOMPARE(map.value("movie_2"), (WatchProgress{30, 0}));
    }

    void watchPositionsAreStoredAsOneObject()
    {
        m_store->saveWatchProgress("1", "movie_1", 120, 0);
        m_store->saveWatchProgress("1", "episode_4", 61, 1300);
        // Reads the raw text from the disk: one object per account, with p for the position and d
        // for the duration. An unknown duration is written as 0, not left out.
        const QJsonObject stored =
            QJsonDocument::fromJson(reopened()->getString("watchProgress_1").value().toUtf8()).object();
        QCOMPARE(stored,
                 (QJsonObject{{"movie_1", QJsonObject{{"p", 120}, {"d", 0}}},
                              {"episode_4", QJsonObject{{"p", 61}, {"d", 1300}}}}));
    }

    void removingAMissingPositionWritesNothing()
    {
        // Position 0 asks for a removal, but nothing is stored, so not even the key may appear.
        m_store->saveWatchProgress("1", "movie_1", 0, 5400);
        QVERIFY(!m_prefs->contains("watchProgress_1"));
    }

    void badWatchPositionsReadAsEmpty_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("entries");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("not JSON") << "{\"movie_1\":" << 0;
        QTest::newRow("a list") << "[{\"p\":1}]" << 0;
        // One position of the wrong type voids the whole map, so the sound movie_1 is lost along
        // with movie_2.
        QTest::newRow("position as text") << "{\"movie_1\":{\"p\":60},\"movie_2\":{\"p\":\"60\"}}" << 0;
        QTest::newRow("null position") << "{\"movie_1\":{\"p\":null}}" << 0;
        // A value that is no object is skipped alone. The fraction is cut off, 61.9 giving 61, and
        // the absent duration reads as 0.
        QTest::newRow("values that are no object are skipped") << "{\"movie_1\":5,\"movie_2\":{\"p\":61.9}}" << 1;
    }
    void badWatchPositionsReadAsEmpty()
    {
        QFETCH(QString, stored);
        QFETCH(int, entries);
        m_prefs->setString("watchProgress_1", stored);
        const WatchProgressMap map = m_store->watchProgressMap("1");
        QCOMPARE(map.size(), entries);
        if (entries == 1)
            QCOMPARE(map.value("movie_2"), (WatchProgress{61, 0}));

        // The next save starts over from what could be read.
        m_store->saveWatchProgress("1", "live_3", 10, 0);
        // The save replaces the bad text: the row with one readable entry ends with two, the
        // others with one.
        QCOMPARE(m_store->watchProgressMap("1").size(), entries + 1);
    }

    void clearingPositionsByPrefix()
    {
        for (const char *id : {"movie_1", "movie_2", "episode_1", "live_1"})
            m_store->saveWatchProgress("1", id, 100, 0);
        m_store->clearProgressByPrefix("1", {"movie_"});
        QCOMPARE(m_store->watchProgressMap("1").keys(), QStringList({"episode_1", "live_1"}));
        // A prefix that matches nothing must leave the map as it is.
        m_store->clearProgressByPrefix("1", {"nothing_"});
        QCOMPARE(m_store->watchProgressMap("1").size(), 2);
    }
};

// No window system is needed. The moc include after it is required because the Q_OBJECT class is
// defined in a source file.
QTEST_GUILESS_MAIN(UserDataStoreTest)
#include "tst_user_data_store.moc"
