/*
 * Checks the pure parts of the Xtream client, which need no server: cleaning an address, encoding
 * a path part, building a player_api.php address and turning a series answer into episodes. The
 * first three are table tests, where Qt Test runs a slot once for each row of its _data partner.
 * The episode tests feed in small JSON texts and compare the order and fields of the items that
 * come out.
 */
#include "data/xtream_client.h"

#include <QJsonDocument>
#include <QtTest>

using namespace tovik;

namespace {

// Lets the tests write JSON with single quotes instead of escaped double ones, so no value may
// contain an apostrophe. Text that doesn't parse gives an empty object, not an error.
QJsonObject objectOf(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json).replace('\'', '"')).object();
}

Profile account(const QString &server, const QString &user, const QString &password)
{
    Profile profile;
    profile.server = server;
    profile.username = user;
    profile.password = password;
    return profile;
}

}  // namespace

class XtreamParsingTest : public QObject {
    Q_OBJECT

private slots:
    void normalizeServerUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("scheme added, slash dropped") << " host:8080/ "
                                                     << "http://host:8080";
        QTest::newRow("several slashes") << "https://host//"
                                         << "https://host";
        QTest::newRow("upper-case scheme kept") << "HTTPS://host"
                                                << "HTTPS://host";
        QTest::newRow("mixed-case http") << "Http://host/"
                                         << "Http://host";
        QTest::newRow("path kept") << "http://host/panel/"
                                   << "http://host/panel";
        QTest::newRow("other scheme gets http") << "ftp://host"
                                                << "http://ftp://host";
        QTest::newRow("empty") << "   "
                               << "";
        QTest::newRow("only slashes") << "///"
                                      << "";
    }

    void normalizeServerUrl()
    {
        QFETCH(QString, address);
        QFETCH(QString, normalized);
        // The tovik:: prefix is needed because the slot of the same name hides the free function
        // inside this class.
        QCOMPARE(tovik::normalizeServerUrl(address), normalized);
    }

    void encodeUriComponent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        // These marks stay as they are, as in JavaScript's encodeURIComponent.
        QTest::newRow("kept") << "aZ09-_.!~*'()"
                              << "aZ09-_.!~*'()";
        QTest::newRow("space") << "a b"
                               << "a%20b";
        QTest::newRow("delimiters") << "p/w?#&+=%:@"
                                    << "p%2Fw%3F%23%26%2B%3D%25%3A%40";
        // Each letter is two bytes in UTF-8 and each byte is escaped on its own, so ş becomes
        // %C5%9F.
        QTest::newRow("utf-8") << "şü"
                               << "%C5%9F%C3%BC";
    }

    void encodeUriComponent()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(tovik::encodeUriComponent(text), encoded);
    }

    void playerApiAddress_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QueryValues>("extra");
        QTest::addColumn<QByteArray>("address");
        // An empty action leaves the action parameter out of the address altogether.
        QTest::newRow("login") << ""
                               << "user"
                               << "pass" << QueryValues{}
                               << QByteArray("http://h:1/player_api.php?username=user&password=pass");
        // Query values use form encoding, unlike path parts: a space becomes + and a real plus
        // sign becomes %2B, so the two stay distinct.
        QTest::newRow("form encoding") << "get_vod_info"
                                       << "a+b&c d"
                                       << "p/w=ü" << QueryValues{{"vod_id", "7"}}
                                       << QByteArray(
                                              "http://h:1/player_api.php?username=a%2Bb%26c+d&password=p%2Fw%3D%C3%BC"
                                              "&action=get_vod_info&vod_id=7");
        // The extras follow the action in the order given; sorting them by name would put limit
        // before stream_id.
        QTest::newRow("extras in order") << "get_short_epg"
                                         << "u"
                                         << "p" << QueryValues{{"stream_id", "5"}, {"limit", "4"}}
                                         << QByteArray("http://h:1/player_api.php?username=u&password=p"
                                                       "&action=get_short_epg&stream_id=5&limit=4");
    }

    void playerApiAddress()
    {
        QFETCH(QString, action);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QueryValues, extra);
        QFETCH(QByteArray, address);
        // The account's "h:1/" has no scheme and a trailing slash, so each row also shows that the
        // server address is normalized first. The encoded bytes are compared because a decoded
        // form could hide a wrong escape.
        QCOMPARE(playerApiUri(account("h:1/", user, password), action, extra).toEncoded(), address);
    }

    void episodesInSeasonOrder()
    {
        CatalogItemFields show;
        show.streamId = "77";
        show.logo = "http://show/poster";
        // As text, season 10 sorts before 2, so the expected order needs a comparison by number.
        // Entries with no id or an empty one, and entries that aren't objects, are dropped, while
        // the numeric id 202 is accepted. An info that is an array counts as no info, and season 3
        // yields nothing because it holds an object where a list belongs.
        const QJsonObject info = objectOf(
            "{'episodes':{"
            "'10':[{'id':'1001','title':'Late','episode_num':'3','container_extension':'mkv'}],"
            "'2':[{'id':'201','episode_num':1,'info':{'container_extension':'avi','movie_image':'http://e/201',"
            "      'rating_5based':4,'description':'D','overview':'O','duration_secs':2400,'air_date':'2020-01-01'}},"
            "     {'title':'no id'},{'id':'','title':'empty id'},'text',"
            "     {'id':202,'info':[1]}],"
            "'1':[{'id':'101','title':'Pilot','info':{'plot':'P','rating':'8','duration':'00:45:00',"
            "      'releasedate':'2019','release_date':'x'}}],"
            "'x':[{'id':'901'}],"
            "'3':{'id':'301'}}}");
        const Profile profile = account("host", "u s", "p/w");
        const QList<CatalogItemPtr> episodes = XtreamClient::parseEpisodes(profile, *makeItem(show), info);
        QStringList ids;
        for (const CatalogItemPtr &episode : episodes)
            ids << episode->id();
        // "x" is no number and sorts as 0, ahead of season 1.
        QCOMPARE(ids, (QStringList{"episode_901", "episode_101", "episode_201", "episode_202", "episode_1001"}));

        // The bare entry shows the fallbacks: a default name, the mp4 extension, the show's own
        // logo and episode number 0. Its season stays unset, although it sorts as 0. User and
        // password are escaped as path parts, so the slash in "p/w" can't split the path.
        const CatalogItem &x = *episodes[0];
        QCOMPARE(x.season(), std::nullopt);
        QCOMPARE(x.name(), QString("Bölüm"));
        QCOMPARE(x.url(), QString("http://host/series/u%20s/p%2Fw/901.mp4"));
        QCOMPARE(x.logo(), show.logo);
        QCOMPARE(x.episodeNum(), std::optional<int>(0));

        // The episode takes its season from the key of the list it was in, and its seriesId from
        // the show's streamId. With both spellings present, releasedate wins over release_date.
        const CatalogItem &pilot = *episodes[1];
        QCOMPARE(pilot.type(), CatalogType::episode);
        QCOMPARE(pilot.mode(), CatalogMode::series);
        QCOMPARE(pilot.number(), 0);
        QCOMPARE(pilot.season(), std::optional<int>(1));
        QCOMPARE(pilot.streamId(), QString("101"));
        QCOMPARE(pilot.seriesId(), QString("77"));
        QCOMPARE(pilot.plot(), QString("P"));
        QCOMPARE(pilot.rating(), QString("8"));
        QCOMPARE(pilot.duration(), QString("00:45:00"));
        QCOMPARE(pilot.releaseDate(), QString("2019"));

        // This entry has its details under other keys: the extension comes from info, description
        // wins over overview, and rating_5based and duration_secs are passed on as plain text, so
        // 2400 seconds stays "2400".
        const CatalogItem &second = *episodes[2];
        QCOMPARE(second.url(), QString("http://host/series/u%20s/p%2Fw/201.avi"));
        QCOMPARE(second.logo(), QString("http://e/201"));
        QCOMPARE(second.rating(), QString("4"));
        QCOMPARE(second.plot(), QString("D"));
        QCOMPARE(second.duration(), QString("2400"));
        QCOMPARE(second.releaseDate(), QString("2020-01-01"));
        QCOMPARE(second.episodeNum(), std::optional<int>(1));

        // Episode 202 has no usable info and falls back to mp4, while 1001 has its extension
        // beside the id and its episode number as the text "3".
        QCOMPARE(episodes[3]->url(), QString("http://host/series/u%20s/p%2Fw/202.mp4"));
        QCOMPARE(episodes[3]->plot(), QString());
        QCOMPARE(episodes[4]->url(), QString("http://host/series/u%20s/p%2Fw/1001.mkv"));
        QCOMPARE(episodes[4]->episodeNum(), std::optional<int>(3));
        QCOMPARE(episodes[4]->season(), std::optional<int>(10));
    }

    // Seasons given as a list of lists, or no episodes key at all, give an empty result and not a
    // failure.
    void episodesNeedASeasonObject()
    {
        QVERIFY(XtreamClient::parseEpisodes({}, {}, objectOf("{'episodes':[[{'id':'1'}]]}")).isEmpty());
        QVERIFY(XtreamClient::parseEpisodes({}, {}, objectOf("{}")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(XtreamParsingTest)
#include "tst_xtream_parsing.moc"
