#include "core/preferences_store.h"
#include "core/settings_service.h"
#include "data/catalog_disk_cache.h"
#include "support/fake_clock.h"
#include "support/memory_secure_store.h"
#include "support/test_support.h"

#include <QDir>
#include <QtTest>

using namespace tovik;

Q_DECLARE_METATYPE(tovik::Profile)

namespace {

Profile account(const QString &id, const QString &username = "user", const QString &password = "pass")
{
    Profile profile;
    profile.id = id;
    profile.name = "Account";
    profile.server = "http://h:8080";
    profile.username = username;
    profile.password = password;
    return profile;
}

CatalogItemPtr item(const QString &id, const QString &url, CatalogType type = CatalogType::live,
                    CatalogMode mode = CatalogMode::live)
{
    CatalogItemFields value;
    value.id = id;
    value.name = "Name " + id;
    value.url = url;
    value.type = type;
    value.mode = mode;
    value.categoryId = "1";
    return makeItem(value);
}

CatalogItemPtr fullEpisode()
{
    CatalogItemFields value;
    value.id = "episode_7";
    value.name = "Bölüm \"1\"\n";
    value.url = "http://h:8080/series/user/pass/7.mkv";
    value.type = CatalogType::episode;
    value.mode = CatalogMode::series;
    value.number = 3;
    value.logo = "http://h/l.png";
    value.categoryId = "9";
    value.categoryName = "Diziler";
    value.streamId = "7";
    value.epgChannelId = "e.tv";
    value.seriesId = "70";
    value.rating = "7.5";
    value.added = 1700000000;
    value.season = 2;
    value.episodeNum = 4;
    value.details = {"Plot", "Cast", "Director", "Genre", "2020-01-02", "01:02:03", "http://h/b.jpg"};
    return makeItem(value);
}

void compareItems(const CatalogItem &read, const CatalogItem &written)
{
    QCOMPARE(read.id(), written.id());
    QCOMPARE(read.name(), written.name());
    QCOMPARE(read.url(), written.url());
    QCOMPARE(read.type(), written.type());
    QCOMPARE(read.mode(), written.mode());
    QCOMPARE(read.number(), written.number());
    QCOMPARE(read.logo(), written.logo());
    QCOMPARE(read.categoryId(), written.categoryId());
    QCOMPARE(read.categoryName(), written.categoryName());
    QCOMPARE(read.streamId(), written.streamId());
    QCOMPARE(read.epgChannelId(), written.epgChannelId());
    QCOMPARE(read.seriesId(), written.seriesId());
    QCOMPARE(read.rating(), written.rating());
    QCOMPARE(read.added(), written.added());
    QCOMPARE(read.season(), written.season());
    QCOMPARE(read.episodeNum(), written.episodeNum());
    QCOMPARE(read.plot(), written.plot());
    QCOMPARE(read.cast(), written.cast());
    QCOMPARE(read.director(), written.director());
    QCOMPARE(read.genre(), written.genre());
    QCOMPARE(read.releaseDate(), written.releaseDate());
    QCOMPARE(read.duration(), written.duration());
    QCOMPARE(read.backdrop(), written.backdrop());
}

QByteArray fileText(const QString &formatKey, const QByteArray &rest)
{
    return "{\"version\":1,\"format\":\"" + formatKey.toUtf8() + "\"," + rest + "}";
}

}  // namespace

class CatalogDiskCacheTest : public QObject {
    Q_OBJECT

    test::TestHome m_home;  // before any use of the cache folder
    std::unique_ptr<PreferencesStore> m_store;
    test::MemorySecureStore m_secure;
    SettingsService m_settings;
    test::FakeClock m_clock;
    const CatalogDiskCache m_cache{m_settings, m_clock};

    std::optional<CachedSection> read(const Profile &profile, CatalogMode mode = CatalogMode::live)
    {
        return test::await(m_cache.readSection(profile, mode));
    }

    void save(const Profile &profile, const CatalogSection &section, CatalogMode mode = CatalogMode::live)
    {
        test::await(m_cache.saveSection(profile, mode, section));
    }

    QStringList cacheFileNames() const { return QDir(catalogCacheDirectory()).entryList(QDir::Files, QDir::Name); }

private slots:
    void initTestCase()
    {
        m_store = std::make_unique<PreferencesStore>(m_home.filePath("prefs.json"));
        m_store->load();
        m_settings.loadSettings(*m_store, m_secure);
    }

    void init()
    {
        m_settings.setValue(setting::liveFormat, "m3u8");
        m_settings.setValue(setting::movieContainer, "server");
        for (const QString &name : cacheFileNames())
            QFile::remove(QDir(catalogCacheDirectory()).filePath(name));
    }

    void pathsAndFolder()
    {
        QVERIFY(catalogCacheDirectory().startsWith(m_home.path() + "/"));
        QVERIFY(catalogCacheDirectory().endsWith("/catalog"));
        QVERIFY(QFileInfo(catalogCacheDirectory()).isDir());
        QCOMPARE(cacheFilePath("a.b/c", CatalogMode::movies), catalogCacheDirectory() + "/a_b_c.movies.json");
        QCOMPARE(fileSafeId("x-y_Z9"), "x-y_Z9");
        QCOMPARE(fileSafeId("é 1."), "__1_");
    }

    void roundTripKeepsEveryField()
    {
        CatalogSection section;
        section.categories = {{"9", "Diziler", 1}, {"10", "Boş", 0}};
        section.items = {
            fullEpisode(),
            item("episode_8", "http://h:8080/series/user/pass/8.mp4", CatalogType::episode, CatalogMode::series)};
        save(account("1"), section, CatalogMode::series);
        QCOMPARE(cacheFileNames(), QStringList{"1.series.json"});

        const std::optional<CachedSection> cached = read(account("1"), CatalogMode::series);
        QVERIFY(cached);
        QCOMPARE(cached->savedAt, m_clock.now());
        QCOMPARE(cached->section.categories, section.categories);
        QCOMPARE(cached->section.items.size(), 2);
        compareItems(*cached->section.items[0], *section.items[0]);
        compareItems(*cached->section.items[1], *section.items[1]);
    }

    void keysFollowTheFileFormat()
    {
        CatalogItemFields zeroSeason = item("episode_1", "u", CatalogType::episode, CatalogMode::series)->fields();
        zeroSeason.season = 0;
        zeroSeason.episodeNum = 0;
        save(account("1"), CatalogSection{{{"1", "One", 1}}, {makeItem(zeroSeason)}});
        const QString text = test::readFile(cacheFilePath("1", CatalogMode::live));
        const QString savedAt = QString::number(m_clock.now().toMSecsSinceEpoch());
        QCOMPARE(text,
                 "{\"version\":1,\"format\":\"m3u8/server\",\"savedAt\":" + savedAt
                     + ",\"categories\":[{\"id\":\"1\",\"name\":\"One\",\"count\":1}],\"items\":[{\"id\":"
                       "\"episode_1\",\"name\":\"Name episode_1\",\"url\":\"u\",\"type\":\"episode\",\"mode\":"
                       "\"series\",\"categoryId\":\"1\"}]}");
        const std::optional<CachedSection> cached = read(account("1"));
        QVERIFY(cached);
        QVERIFY(!cached->section.items[0]->season());
        QVERIFY(!cached->section.items[0]->episodeNum());
    }

    void secondSaveReplacesTheFirst()
    {
        const Profile profile = account("1");
        save(profile, CatalogSection{{}, {item("live_1", "a"), item("live_2", "b")}});
        m_clock.advanceMs(60'000);
        save(profile, CatalogSection{{}, {item("live_3", "c")}});

        QCOMPARE(cacheFileNames(), QStringList{"1.live.json"});
        const std::optional<CachedSection> cached = read(profile);
        QVERIFY(cached);
        QCOMPARE(cached->section.items.size(), 1);
        QCOMPARE(cached->section.items[0]->id(), "live_3");
        QCOMPARE(cached->savedAt, m_clock.now());
    }

    void largeSectionsRoundTripInChunks()
    {
        const Profile profile = account("1");
        QList<CatalogItemPtr> items;
        for (int i = 0; i < 20'000; ++i)
            items << item(QStringLiteral("live_%1").arg(i), QStringLiteral("http://h/live/user/pass/%1.ts").arg(i));
        save(profile, CatalogSection{{}, items});
        QVERIFY(QFileInfo(cacheFilePath("1", CatalogMode::live)).size() > 2 << 20);
        const std::optional<CachedSection> cached = read(profile);
        QVERIFY(cached);
        QCOMPARE(cached->section.items.size(), items.size());
        QCOMPARE(cached->section.items.last()->url(), items.last()->url());
    }

    void aWriteThatCannotBePutInPlaceLeavesNoPart()
    {
        // A folder where the file should go: the finished ".part" cannot replace it.
        const QString path = cacheFilePath("1", CatalogMode::live);
        QVERIFY(QDir().mkpath(path + "/inside"));
        save(account("1"), CatalogSection{{}, {item("live_1", "a")}});
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(!QFile::exists(path + ".part"));
        QVERIFY(QDir(path).removeRecursively());
    }

    void sectionWithoutItemsWritesNothing()
    {
        save(account("1"), CatalogSection{{{"1", "One", 0}}, {}});
        QVERIFY(cacheFileNames().isEmpty());
        QVERIFY(!read(account("1")));
    }

    void freshnessFollowsTheAge_data()
    {
        QTest::addColumn<qint64>("ageMinutes");
        QTest::addColumn<bool>("fresh");
        QTest::newRow("just saved") << qint64(0) << true;
        QTest::newRow("3 hours") << qint64(180) << true;
        QTest::newRow("one minute short of 4 hours") << qint64(239) << true;
        QTest::newRow("4 hours") << qint64(240) << false;
        QTest::newRow("5 hours") << qint64(300) << false;
        QTest::newRow("saved in the future") << qint64(-60) << false;
    }
    void freshnessFollowsTheAge()
    {
        QFETCH(qint64, ageMinutes);
        QFETCH(bool, fresh);
        const Profile profile = account("1");
        save(profile, CatalogSection{{}, {item("live_1", "a")}});
        m_clock.advanceMs(ageMinutes * 60'000);
        const std::optional<CachedSection> cached = read(profile);
        QVERIFY(cached);
        QCOMPARE(cached->isFresh(m_clock.now()), fresh);
    }

    void masksTheCredentials()
    {
        const Profile profile = account("1", "a b", "p/w");
        const QString address = "http://h:8080/movie/a%20b/p%2Fw/12.mp4";
        save(profile, CatalogSection{{}, {item("movie_12", address, CatalogType::movie, CatalogMode::movies)}},
             CatalogMode::movies);

        const QString text = test::readFile(cacheFilePath("1", CatalogMode::movies));
        QVERIFY(text.contains("\"url\":\"http://h:8080/movie/~account~/~secret~/12.mp4\""));
        for (const char *secret : {"a%20b", "p%2Fw", "a b", "p/w"})
            QVERIFY2(!text.contains(QLatin1String(secret)), secret);

        const std::optional<CachedSection> cached = read(profile, CatalogMode::movies);
        QVERIFY(cached);
        QCOMPARE(cached->section.items[0]->url(), address);
    }

    void masksExactlyTheAccountsSecrets_data()
    {
        QTest::addColumn<Profile>("profile");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("secrets");

        const Profile xtream = account("1", "a b", "Zq9!uniq+pw&x");
        const QStringList typed = {"a b", "a%20b", "a+b", "uniq"};
        QTest::newRow("as typed, in the query")
            << xtream << "http://h/get.php?username=a b&password=Zq9!uniq+pw&x&type=m3u" << typed;
        QTest::newRow("percent-encoded") << xtream << "http://h/get.php?username=a%20b&password=Zq9%21uniq%2Bpw%26x"
                                         << typed;
        QTest::newRow("lower-case escapes")
            << xtream << "http://h/get.php?username=a%20b&password=Zq9%21uniq%2bpw%26x" << typed;
        QTest::newRow("form-encoded") << xtream << "http://h/get.php?username=a+b&password=Zq9%21uniq%2Bpw%26x"
                                      << typed;
        QTest::newRow("as a component") << xtream << "http://h/get.php?u=a%20b&p=Zq9!uniq%2Bpw%26x" << typed;
        QTest::newRow("user information") << xtream << "http://a%20b:Zq9%21uniq%2Bpw%26x@h/x.ts" << typed;
        QTest::newRow("timeshift segments")
            << xtream << "http://h/timeshift/a%20b/Zq9!uniq+pw&x/60/2024-01-01:10-00/5.ts" << typed;
        QTest::newRow("capital word") << xtream << "http://h/LIVE/a b/Zq9!uniq+pw&x/5.ts" << typed;

        const Profile plain = account("1", "user1", "secret99");
        const QStringList plainSecrets = {"user1", "secret99"};
        QTest::newRow("a word before the credentials")
            << plain << "http://h/live/hls/user1/secret99/1.m3u8" << plainSecrets;
        QTest::newRow("film under a word") << plain << "http://h/movie/hls/user1/secret99/7.mp4" << plainSecrets;
        QTest::newRow("short form") << plain << "http://h:8080/user1/secret99/1234" << plainSecrets;
        QTest::newRow("every occurrence")
            << plain << "http://h/live/user1/secret99/1.ts?u=user1&p=secret99" << plainSecrets;
        QTest::newRow("CDN path under /live/")
            << plain << "https://x.akamaihd.net/hls/live/624111/sima/index.m3u8" << plainSecrets;
        QTest::newRow("CDN path under /hls/")
            << plain << "https://cdn.example.net/hls/ch-7/2000/master.m3u8?token=abc" << plainSecrets;
        QTest::newRow("a secret inside a longer word stays")
            << plain << "http://h/live/user12/secret999/1.ts" << QStringList();
        QTest::newRow("a user name that is a word of the path")
            << account("1", "live", "pw1") << "http://h/live/live/pw1/3.ts" << QStringList{"pw1", "live/live"};
        QTest::newRow("empty password") << account("1", "viewer", "") << "http://h:8080/live/viewer//12.ts"
                                        << QStringList{"viewer"};
        QTest::newRow("letters beyond ASCII")
            << account("1", "kullanıcı", "şifre") << "http://h/live/kullan%C4%B1c%C4%B1/%C5%9Fifre/1.ts?n=kullanıcı"
            << QStringList{"kullan", "%C5%9Fifre"};

        Profile file;
        file.id = "2";
        file.kind = ProfileKind::m3uFile;
        file.m3uPath = "/home/viewer/panel.m3u";
        QTest::newRow("exported panel playlist")
            << file << "http://panel.example:8080/live/alice/Zq9pw/1234.ts" << QStringList();

        Profile playlist = file;
        playlist.kind = ProfileKind::m3uUrl;
        playlist.m3uUrl = "http://h:8080/get.php?username=viewer&password=s3cr%40t&type=m3u_plus";
        QTest::newRow("playlist credentials in the path")
            << playlist << "http://h:8080/live/viewer/s3cr%40t/77.ts" << QStringList{"viewer", "s3cr"};
        QTest::newRow("playlist credentials in the query")
            << playlist << "http://h:8080/play.php?username=viewer&password=s3cr@t&id=77"
            << QStringList{"viewer", "s3cr"};
        playlist.m3uUrl = "http://viewer:s3cret@lists.example/tv.m3u";
        QTest::newRow("playlist user information")
            << playlist << "http://viewer:s3cret@lists.example/live/1.ts" << QStringList{"viewer", "s3cret"};
        playlist.m3uUrl = "https://iptv.example/index.m3u";
        QTest::newRow("playlist address without credentials")
            << playlist << "https://x.akamaihd.net/hls/live/624111/sima/index.m3u8" << QStringList();
    }
    void masksExactlyTheAccountsSecrets()
    {
        QFETCH(Profile, profile);
        QFETCH(QString, address);
        QFETCH(QStringList, secrets);
        save(profile, CatalogSection{{}, {item("live_1", address)}});
        const QString text = test::readFile(cacheFilePath(profile.id, CatalogMode::live));
        for (const QString &secret : secrets)
            QVERIFY2(!text.contains(secret), qPrintable(text));
        QVERIFY2(!text.contains("~hidden~"), qPrintable(text));
        const std::optional<CachedSection> cached = read(profile);
        QVERIFY(cached);
        QVERIFY(cached->isFresh(m_clock.now()));
        QCOMPARE(cached->section.items[0]->url(), address);
    }

    void aFileWithGuessedMarksIsStaleButServes()
    {
        // Written while segments that were nobody's secret were hidden.
        test::writeFile(
            cacheFilePath("1", CatalogMode::live),
            fileText("m3u8/server",
                     "\"savedAt\":" + QByteArray::number(m_clock.now().toMSecsSinceEpoch())
                         + ",\"categories\":[],\"items\":["
                           "{\"id\":\"live_1\",\"url\":\"http://h/live/~account~/~secret~/1.ts\"},"
                           "{\"id\":\"live_2\",\"url\":\"https://x.cdn/hls/live/~hidden~/~hidden~/i.m3u8\"}]"));
        const std::optional<CachedSection> cached = read(account("1"));
        QVERIFY(cached);
        QVERIFY(cached->guessedMarks);
        QVERIFY(!cached->isFresh(m_clock.now()));
        QCOMPARE(cached->section.items[0]->url(), QString("http://h/live/user/pass/1.ts"));
        QCOMPARE(cached->section.items.size(), 2);

        save(account("1"), CatalogSection{{}, {item("live_2", "https://x.cdn/hls/live/624111/sima/i.m3u8")}});
        QVERIFY(read(account("1"))->isFresh(m_clock.now()));
    }

    void anotherFormatKeyMakesTheFileUnusable()
    {
        const Profile profile = account("1");
        save(profile, CatalogSection{{}, {item("live_1", "http://h/live/user/pass/1.m3u8")}});
        QVERIFY(read(profile));
        m_settings.setValue(setting::liveFormat, "ts");
        QVERIFY(!read(profile));
        m_settings.setValue(setting::liveFormat, "m3u8");
        m_settings.setValue(setting::movieContainer, "mp4");
        QVERIFY(!read(profile));
    }

    void rejectsFilesOfAnotherShape_data()
    {
        QTest::addColumn<QByteArray>("text");
        const QByteArray items = "\"categories\":[],\"items\":[{\"id\":\"live_1\"}]";
        QTest::newRow("version 2") << "{\"version\":2,\"format\":\"m3u8/server\",\"savedAt\":1," + items + "}";
        QTest::newRow("version as text") << "{\"version\":\"1\",\"format\":\"m3u8/server\",\"savedAt\":1," + items
                + "}";
        QTest::newRow("no savedAt") << fileText("m3u8/server", items);
        QTest::newRow("savedAt as text") << fileText("m3u8/server", "\"savedAt\":\"1\"," + items);
        QTest::newRow("savedAt real") << fileText("m3u8/server", "\"savedAt\":1.5," + items);
        QTest::newRow("other format") << fileText("ts/server", "\"savedAt\":1," + items);
        QTest::newRow("items not a list") << fileText("m3u8/server", "\"savedAt\":1,\"categories\":[],\"items\":{}");
        QTest::newRow("no categories") << fileText("m3u8/server", "\"savedAt\":1,\"items\":[]");
        QTest::newRow("unknown type") << fileText("m3u8/server",
                                                  "\"savedAt\":1,\"categories\":[],"
                                                  "\"items\":[{\"id\":\"a\",\"type\":\"radio\"}]");
        QTest::newRow("number as text") << fileText("m3u8/server",
                                                    "\"savedAt\":1,\"categories\":[],"
                                                    "\"items\":[{\"id\":\"a\",\"number\":\"3\"}]");
        QTest::newRow("season real") << fileText("m3u8/server",
                                                 "\"savedAt\":1,\"categories\":[],"
                                                 "\"items\":[{\"id\":\"a\",\"season\":1.5}]");
        QTest::newRow("cut off") << fileText("m3u8/server", "\"savedAt\":1," + items).chopped(3);
        QTest::newRow("list root") << QByteArray("[]");
        QTest::newRow("not utf-8") << fileText("m3u8/server",
                                               "\"savedAt\":1,\"categories\":[],"
                                               "\"items\":[{\"id\":\"\xff\"}]");
    }
    void rejectsFilesOfAnotherShape()
    {
        QFETCH(QByteArray, text);
        test::writeFile(cacheFilePath("1", CatalogMode::live), text);
        QVERIFY(!read(account("1")));
    }

    void readsFilesOfAnyLayout_data()
    {
        QTest::addColumn<QByteArray>("text");
        const QByteArray item =
            "{\"id\":\"live_1\",\"name\":\"A ]}\\\" \\u00e7\",\"url\":\"/~account~/~secret~/1.ts\"}";
        QTest::newRow("spaced") << QByteArray("\n{ \"version\" : 1 ,\n \"format\":\"m3u8/server\", \"savedAt\": 5,\n"
                                              " \"categories\" : [ {\"id\":\"1\"} ] , \"items\" : [ "
                                              + item + " ] }\n");
        QTest::newRow("items first") << QByteArray("{\"items\":[" + item
                                                   + "],\"categories\":[{\"id\":\"1\"}],"
                                                     "\"savedAt\":5,\"format\":\"m3u8/server\",\"version\":1}");
        QTest::newRow("first of repeated keys") << fileText("m3u8/server",
                                                            "\"format\":\"ts/server\",\"savedAt\":5,"
                                                            "\"categories\":[{\"id\":\"1\"}],\"items\":["
                                                                + item + "],\"items\":[]");
        QTest::newRow("other members") << fileText("m3u8/server",
                                                   "\"note\":{\"items\":[1]},\"savedAt\":5,"
                                                   "\"categories\":[{\"id\":\"1\"}],\"items\":["
                                                       + item + "]");
    }

    void readsFilesOfAnyLayout()
    {
        QFETCH(QByteArray, text);
        test::writeFile(cacheFilePath("1", CatalogMode::live), text);
        const std::optional<CachedSection> cached = read(account("1"));
        QVERIFY(cached);
        QCOMPARE(cached->savedAt, QDateTime::fromMSecsSinceEpoch(5));
        QCOMPARE(cached->section.categories, (QList<Category>{{"1", "", 0}}));
        QCOMPARE(cached->section.items.size(), 1);
        QCOMPARE(cached->section.items[0]->name(), QString("A ]}\" ç"));
        QCOMPARE(cached->section.items[0]->url(), QString("/user/pass/1.ts"));
    }

    void skipsElementsThatAreNoObjects()
    {
        test::writeFile(cacheFilePath("1", CatalogMode::live),
                        fileText("m3u8/server",
                                 "\"savedAt\":1700000000000,\"categories\":[1,{\"id\":7},null],"
                                 "\"items\":[\"x\",{\"id\":\"live_1\",\"url\":\"/~account~/~secret~/\"},[]]"));
        const std::optional<CachedSection> cached = read(account("1"));
        QVERIFY(cached);
        QCOMPARE(cached->savedAt, QDateTime::fromMSecsSinceEpoch(1700000000000));
        QCOMPARE(cached->section.categories, (QList<Category>{{"7", "", 0}}));
        QCOMPARE(cached->section.items.size(), 1);
        const CatalogItem &only = *cached->section.items[0];
        QCOMPARE(only.id(), "live_1");
        QCOMPARE(only.url(), "/user/pass/");
        QCOMPARE(only.type(), CatalogType::live);
        QCOMPARE(only.mode(), CatalogMode::live);
        QCOMPARE(only.name(), "");
    }

    void deletesOnlyTheAccountsFilesAndCountsAll()
    {
        const CatalogSection section{{}, {item("live_1", "a")}};
        save(account("12"), section, CatalogMode::live);
        save(account("12"), section, CatalogMode::movies);
        save(account("123"), section, CatalogMode::live);
        const QString leftover = cacheFilePath("12", CatalogMode::series) + ".part";
        test::writeFile(leftover, "12345");
        QDir(catalogCacheDirectory()).mkdir("12.folder");

        qint64 expected = 0;
        for (const QString &name : cacheFileNames())
            expected += QFileInfo(QDir(catalogCacheDirectory()).filePath(name)).size();
        QCOMPARE(cacheFileNames().size(), 4);
        QCOMPARE(m_cache.catalogCacheSize(), expected);

        m_cache.deleteAccountCache("12");
        QCOMPARE(cacheFileNames(), QStringList{"123.live.json"});
        QVERIFY(QFileInfo(QDir(catalogCacheDirectory()).filePath("12.folder")).isDir());
        QCOMPARE(m_cache.catalogCacheSize(), QFileInfo(cacheFilePath("123", CatalogMode::live)).size());
        QDir(catalogCacheDirectory()).rmdir("12.folder");
    }

    void missingFileReadsAsNothing() { QVERIFY(!read(account("none"))); }
};

QTEST_GUILESS_MAIN(CatalogDiskCacheTest)
#include "tst_catalog_disk_cache.moc"
