/*
 * Checks a fake provider over real HTTP: its answers, media, pictures, faults and request
 * counters. A test sets options, faults or fixed bodies, starts its own server, and only then
 * makes a client, because the address carries the port chosen at start. Requests are built by
 * `apiPath`, answers are read through `parse`, and `textOf` levels ids that come as text or as
 * numbers. No server is shared between test functions, so counters and faults start fresh. The
 * last test drives the separate executable in the same way.
 */
#include "fake_catalogue.h"
#include "fake_provider_server.h"

#include <httplib.h>
#include <simdjson.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <atomic>
#include <thread>

using namespace tovik::fake;

namespace {

// Builds a request for the provider's API; without an action it is the login. Values go in as
// given, so a caller must percent-encode them itself ("u&1" as "u%261"), and `extra` has to bring
// its own leading "&".
std::string apiPath(const std::string &action, const std::string &user = "user", const std::string &password = "pass",
                    const std::string &extra = "")
{
    std::string path = "/player_api.php?username=" + user + "&password=" + password;
    if (!action.empty())
        path += "&action=" + action;
    return path + extra;
}

// A failed request and a body that is not JSON both give a null document, whose array() and
// object() are empty. Tests can therefore chain lookups on it and fail on a size or a value. The
// HTTP status is not looked at here.
QJsonDocument parse(const httplib::Result &result)
{
    if (!result)
        return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(result->body));
}

// Every text in a JSON value that names a picture of the provider.
void collectPictures(const QJsonValue &value, QSet<QString> &out)
{
    if (value.isString() && value.toString().contains("/images/"))
        out.insert(value.toString());
    for (const QJsonValue &child : value.isArray() ? value.toArray() : QJsonArray())
        collectPictures(child, out);
    // toObject() is empty for anything that is not an object, so texts, numbers and nulls end the
    // recursion here.
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        collectPictures(it.value(), out);
}

// The provider mixes 17 and "17" for the same field; both become "17" here. A null or absent value
// becomes "0", because toInteger() falls back to zero.
QString textOf(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString::number(value.toInteger());
}

// The request actions of one catalogue mode, and the key under which its items carry their id.
struct ModeActions {
    CatalogueMode mode;
    const char *categories;
    const char *streams;
    const char *idKey;
};

}  // namespace

// Qt Test runs the private slots in the order they are declared; a slot ending in _data supplies
// the rows for the slot named before the suffix, which then runs once for every row.
class TestFakeProvider : public QObject {
    Q_OBJECT

private slots:
    void login_data();
    void login();
    void catalogueShapes_data();
    void catalogueShapes();
    void generationIsDeterministic();
    void infoAnswersMatchTheLists();
    void shortEpgListsProgrammes();
    void playbackServesMediaWithRanges();
    void picturesForTheAddressesHandedOut();
    void hugeFilmCatalogue();
    void faults_data();
    void faults();
    void silentServerStopsPromptly();
    void heldAnswersWaitForTheRelease();
    void actionBodiesAndCounters();
    void commandLineServer();
};

void TestFakeProvider::login_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("auth");
    QTest::newRow("right") << "user"
                           << "pass" << 1;
    QTest::newRow("wrong password") << "user"
                                    << "nope" << 0;
    QTest::newRow("wrong user") << "someone"
                                << "pass" << 0;
    // Both parameters are still sent, only blank: "username=&password=".
    QTest::newRow("no credentials") << ""
                                    << "" << 0;
}

// A refused login is still an HTTP 200: the refusal shows only in `auth`, so a client cannot go by
// the status.
void TestFakeProvider::login()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, auth);
    FakeProviderServer server;
    QVERIFY(server.start());
    httplib::Client client(server.baseUrl());
    const auto result = client.Get(apiPath("", user.toStdString(), password.toStdString()));
    QVERIFY(result);
    QCOMPARE(result->status, 200);
    const QJsonObject info = parse(result).object().value("user_info").toObject();
    // The fallback of -1 keeps a missing or non-numeric `auth` from passing for the 0 of a
    // refusal.
    QCOMPARE(info.value("auth").toInt(-1), auth);
    if (auth == 1) {
        // The expiry is a number written as text, and so is the port below; both are checked as
        // strings because a client has to convert them.
        QVERIFY(info.value("exp_date").isString());
        QVERIFY(info.value("exp_date").toString().toLongLong() > 0);
        QCOMPARE(info.value("status").toString(), QString("Active"));
        const QJsonObject serverInfo = parse(result).object().value("server_info").toObject();
        QCOMPARE(serverInfo.value("port").toString(), QString::number(server.port()));
    } else {
        // A refusal carries `auth` and nothing else about the account.
        QCOMPARE(info.size(), 1);
    }
}

// The mode travels as an int and serves as the index into the `actions` table of the test.
void TestFakeProvider::catalogueShapes_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("live") << int(CatalogueMode::Live);
    QTest::newRow("movies") << int(CatalogueMode::Movies);
    QTest::newRow("series") << int(CatalogueMode::Series);
}

// Categories carry text ids; every item names one of them, the last category stays empty, and
// the per-category counts agree with what the catalogue reports.
void TestFakeProvider::catalogueShapes()
{
    // Indexed by the value of the mode, so the rows must stay in the order of the CatalogueMode
    // values.
    static const ModeActions actions[] = {
        {CatalogueMode::Live, "get_live_categories", "get_live_streams", "stream_id"},
        {CatalogueMode::Movies, "get_vod_categories", "get_vod_streams", "stream_id"},
        {CatalogueMode::Series, "get_series_categories", "get_series", "series_id"},
    };
    QFETCH(int, mode);
    const ModeActions &a = actions[mode];
    ProviderOptions options;
    options.live = 50;
    options.movies = 70;
    options.series = 30;
    options.categories = 5;
    FakeProviderServer server(options);
    // A second catalogue made from the same options yields the same ids and categories as the one
    // being served, so the answers can be compared item by item without fixed lists.
    FakeCatalogue expected(options, server.baseUrl());
    QVERIFY(server.start());
    httplib::Client client(server.baseUrl());

    const QJsonArray categories = parse(client.Get(apiPath(a.categories))).array();
    QCOMPARE(categories.size(), options.categories);
    QMap<QString, int> counts;
    for (const QJsonValue &category : categories) {
        QVERIFY(category["category_id"].isString());
        QVERIFY(!category["category_name"].toString().isEmpty());
        // Every category starts at zero, so an item naming an unknown one is caught by contains()
        // below, and a category nobody names keeps its zero for the check after the loop.
        counts.insert(category["category_id"].toString(), 0);
    }

    const QJsonArray items = parse(client.Get(apiPath(a.streams))).array();
    QCOMPARE(items.size(), expected.itemCount(a.mode));
    QSet<QString> ids;
    // One item need not show any of these irregular shapes; the flags gather them over the whole
    // list, and the checks after the loop demand that they occurred somewhere.
    bool numberAsText = false, idAsText = false, missingNum = false, nullSeen = false;
    for (int i = 0; i < items.size(); ++i) {
        const QJsonObject item = items[i].toObject();
        const QString categoryId = textOf(item["category_id"]);
        QVERIFY2(counts.contains(categoryId), qPrintable(categoryId));
        ++counts[categoryId];
        // The position in the list is also the index in the catalogue, so this fixes the order of
        // the items as well as their categories.
        QCOMPARE(categoryId, QString::fromStdString(expected.categoryId(a.mode, expected.categoryOfItem(a.mode, i))));
        const QString id = textOf(item[a.idKey]);
        QCOMPARE(id.toLongLong(), expected.streamId(a.mode, i));
        ids.insert(id);
        QVERIFY(!item["name"].toString().isEmpty());
        numberAsText |= item["num"].isString();
        missingNum |= !item.contains("num");
        idAsText |= item[a.idKey].isString();
        for (const QJsonValue &value : item)
            nullSeen |= value.isNull();
        // The extension may be left out, but when it is there it must not be blank.
        if (a.mode == CatalogueMode::Movies && item.contains("container_extension"))
            QVERIFY(!item["container_extension"].toString().isEmpty());
    }
    // Ids are compared as text after levelling, so 12 and "12" would count as a duplicate.
    QCOMPARE(ids.size(), items.size());
    QVERIFY(numberAsText && missingNum && idAsText);
    QCOMPARE(counts.value(categories.last()["category_id"].toString()), 0);
    // Nulls are demanded of channels and films only; for series the irregular field is the
    // backdrop, checked next.
    if (a.mode != CatalogueMode::Series)
        QVERIFY(nullSeen);

    if (a.mode == CatalogueMode::Series) {
        // `backdrop_path` comes in three forms: a filled array, an empty array and a bare string.
        // The list must hold each at least once, so that a reader of it meets them all.
        bool list = false, text = false, empty = false;
        for (const QJsonValue &item : items) {
            const QJsonValue backdrop = item["backdrop_path"];
            list |= backdrop.isArray() && !backdrop.toArray().isEmpty();
            empty |= backdrop.isArray() && backdrop.toArray().isEmpty();
            text |= backdrop.isString();
        }
        QVERIFY(list && text && empty);
    }
}

void TestFakeProvider::generationIsDeterministic()
{
    // Gives the whole film list for a seed as text, from a new server each time, so equal results
    // cannot come from state kept in one server. If the request fails the text is empty, which the
    // first check below rules out.
    const auto body = [](uint32_t seed) {
        ProviderOptions options;
        options.seed = seed;
        FakeProviderServer server(options);
        server.start();
        httplib::Client client(server.baseUrl());
        const auto result = client.Get(apiPath("get_vod_streams"));
        std::string text = result ? result->body : std::string();
        // The addresses carry the port, which differs between runs.
        return QString::fromStdString(text).remove(QString::fromStdString(server.baseUrl()).replace("/", "\\/"));
    };
    const QString first = body(7);
    QVERIFY(!first.isEmpty());
    QCOMPARE(body(7), first);
    QVERIFY(body(8) != first);

    // Names come in several scripts: Turkish, accented Latin, Cyrillic, Arabic.
    ProviderOptions options;
    // The list has to be long enough for all the scripts to turn up; with few channels one of the
    // probes below could be absent.
    options.live = 200;
    FakeProviderServer server(options);
    QVERIFY(server.start());
    httplib::Client client(server.baseUrl());
    const QJsonArray channels = parse(client.Get(apiPath("get_live_streams"))).array();
    QString names;
    for (const QJsonValue &channel : channels)
        names += channel["name"].toString();
    // One letter stands for each script, looked for in all the names joined together.
    for (const QChar probe : {QChar(u'ş'), QChar(u'é'), QChar(u'Н'), QChar(u'ل')})
        QVERIFY2(names.contains(probe), qPrintable(QString(probe)));
}

// A client opens the details with an id it took from a list, so both answers must agree on id and
// name.
void TestFakeProvider::infoAnswersMatchTheLists()
{
    FakeProviderServer server;
    QVERIFY(server.start());
    httplib::Client client(server.baseUrl());

    const QJsonArray films = parse(client.Get(apiPath("get_vod_streams"))).array();
    const QJsonObject film = films[3].toObject();
    const QJsonObject vod =
        parse(client.Get(apiPath("get_vod_info", "user", "pass", "&vod_id=" + textOf(film["stream_id"]).toStdString())))
            .object();
    // Both sides go through textOf because the list may give the id as text where the details give
    // a number, or the other way round.
    QCOMPARE(textOf(vod["movie_data"]["stream_id"]), textOf(film["stream_id"]));
    QCOMPARE(vod["movie_data"]["name"].toString(), film["name"].toString());
    QVERIFY(vod["info"].isObject());
    QVERIFY(!vod["info"]["plot"].toString().isEmpty());
    QVERIFY(!vod["info"]["releasedate"].toString().isEmpty());

    // For an id it does not know the provider answers `info` as an array, where a known film has
    // an object; a reader must cope with both.
    const QJsonObject unknown = parse(client.Get(apiPath("get_vod_info", "user", "pass", "&vod_id=42"))).object();
    QVERIFY(unknown["info"].isArray());

    // The first series has eleven seasons, keyed by text in text order.
    const QJsonArray series = parse(client.Get(apiPath("get_series"))).array();
    const std::string seriesId = textOf(series[0]["series_id"]).toStdString();
    const auto result = client.Get(apiPath("get_series_info", "user", "pass", "&series_id=" + seriesId));
    const QJsonObject info = parse(result).object();
    QCOMPARE(info["info"]["name"].toString(), series[0]["name"].toString());
    const QJsonObject episodes = info["episodes"].toObject();
    QCOMPARE(episodes.size(), 11);
    // The order is checked in the raw body because QJsonObject sorts its keys and would hide the
    // order sent. In text order "10" comes before "2", so season order cannot be taken from the
    // position.
    QVERIFY(result->body.find("\"episodes\":{\"1\":[") != std::string::npos);
    QVERIFY(result->body.find("],\"10\":[") < result->body.find("],\"2\":["));
    QSet<QString> episodeIds;
    for (const QJsonValue &season : episodes) {
        for (const QJsonValue &episode : season.toArray()) {
            QVERIFY(episode["id"].isString());
            episodeIds.insert(episode["id"].toString());
            QVERIFY(!episode["container_extension"].toString().isEmpty());
        }
    }
    // The set drops repeated ids, so more than 22 distinct ones over 11 seasons means ids do not
    // start again with every season.
    QVERIFY(episodeIds.size() > 11 * 2);
}

void TestFakeProvider::shortEpgListsProgrammes()
{
    FakeProviderServer server;
    QVERIFY(server.start());
    httplib::Client client(server.baseUrl());
    const QJsonArray listings = parse(client.Get(apiPath("get_short_epg", "user", "pass", "&stream_id=10001&limit=4")))
                                    .object()["epg_listings"]
                                    .toArray();
    QCOMPARE(listings.size(), 4);
    // Zero marks that no programme has been seen yet; from the second on, each must start exactly
    // where the one before stopped, without gap or overlap.
    qint64 previousStop = 0;
    for (const QJsonValue &programme : listings) {
        const qint64 start = programme["start_timestamp"].toString().toLongLong();
        const qint64 stop = programme["stop_timestamp"].toString().toLongLong();
        QVERIFY(start < stop);
        QVERIFY(previousStop == 0 || start == previousStop);
        previousStop = stop;
        // Titles travel as Base64 and have to be decoded before use.
        const QByteArray title = QByteArray::fromBase64(programme["title"].toString().toLatin1());
        QVERIFY(!title.isEmpty());
    }
    // A stream without a guide gets an empty list.
    const QJsonArray none =
        parse(client.Get(apiPath("get_short_epg", "user", "pass", "&stream_id=1"))).object()["epg_listings"].toArray();
    QVERIFY(none.isEmpty());
}

// Covers how a playback address is turned into a file of the media folder: the account check, the
// choice of file, and byte ranges.
void TestFakeProvider::playbackServesMediaWithRanges()
{
    QTemporaryDir media;
    QByteArray bytes(1000, '\0');
    // The pattern repeats only every 251 bytes, so a slice cut at a slightly wrong offset differs:
    // byte 100 holds 100, while byte 300 holds 49.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i % 251);
    // The file is closed when the lambda returns, so its bytes are on disk before the server reads
    // them.
    const auto write = [&](const QString &name, const QByteArray &content) {
        QFile file(media.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    write("sample.mp4", bytes);
    write("segment7.ts", "segment seven");
    write("other.ts", "any ts");

    ProviderOptions options;
    // A space and a plus need encoding in a path, here as a%20b%2Bc; the requests below succeed
    // only if the server decodes both before it compares the account.
    options.user = "a b+c";
    options.mediaDir = media.path().toStdString();
    FakeProviderServer server(options);
    QVERIFY(server.start());
    httplib::Client client(server.baseUrl());

    // Both ends of a range are included, so 100-199 is 100 bytes, and the 1000 after the slash is
    // the size of the whole file.
    const auto part = client.Get("/movie/a%20b%2Bc/pass/1000001.mp4", {{"Range", "bytes=100-199"}});
    QVERIFY(part);
    QCOMPARE(part->status, 206);
    QCOMPARE(part->get_header_value("Content-Range"), std::string("bytes 100-199/1000"));
    QCOMPARE(QByteArray::fromStdString(part->body), bytes.mid(100, 100));

    // No file bears this number, so the one with the same extension, sample.mp4, is served;
    // without a Range header it comes whole, with status 200.
    const auto whole = client.Get("/series/a%20b%2Bc/pass/50000061.mp4");
    QVERIFY(whole);
    QCOMPARE(whole->status, 200);
    QCOMPARE(QByteArray::fromStdString(whole->body), bytes);
    QCOMPARE(whole->get_header_value("Content-Type"), std::string("video/mp4"));

    // A file with the exact name asked for wins. 10001.ts has none and gets other.ts, not the
    // segment; .m3u8 has no file of its kind and gives 404.
    QCOMPARE(client.Get("/live/a%20b%2Bc/pass/segment7.ts")->body, std::string("segment seven"));
    QCOMPARE(client.Get("/live/a%20b%2Bc/pass/10001.ts")->body, std::string("any ts"));
    QCOMPARE(client.Get("/live/a%20b%2Bc/pass/10001.m3u8")->status, 404);
    QCOMPARE(client.Get("/live/a%20b%2Bc/wrong/10001.ts")->status, 403);
    // The encoded slash keeps this one path segment, which decodes to "../sample.mp4"; it is not
    // found although the folder holds a sample.mp4.
    QCOMPARE(client.Get("/live/a%20b%2Bc/pass/..%2Fsample.mp4")->status, 404);
}

void TestFakeProvider::picturesForTheAddressesHandedOut()
{
    FakeProviderServer server;
    QVERIFY(server.start());
    httplib::Client client(server.baseUrl());

    // A set, because the same picture may be named by several answers and needs fetching only
    // once.
    QSet<QString> addresses;
    for (const char *action : {"get_live_streams", "get_vod_streams", "get_series"})
        collectPictures(parse(client.Get(apiPath(action))).array(), addresses);
    // The lists are followed by the details of the first film and the first series, so pictures
    // named only there are covered too.
    const QJsonArray films = parse(client.Get(apiPath("get_vod_streams"))).array();
    const QJsonArray series = parse(client.Get(apiPath("get_series"))).array();
    collectPictures(parse(client.Get(apiPath("get_vod_info", "user", "pass",
                                             "&vod_id=" + textOf(films[0]["stream_id"]).toStdString())))
                        .object(),
                    addresses);
    collectPictures(parse(client.Get(apiPath("get_series_info", "user", "pass",
                                             "&series_id=" + textOf(series[0]["series_id"]).toStdString())))
                        .object(),
                    addresses);

    // Every kind the answers name is served as a real picture of its shape.
    QHash<QString, QSize> sizeByKind;
    // Keyed by the picture's bytes, to find two addresses that give the same picture and to name
    // the earlier one in the failure message.
    QHash<QByteArray, QString> addressByBytes;
    for (const QString &address : std::as_const(addresses)) {
        // The client already holds host and port, so only the path is passed on.
        const QString path = QUrl(address).path();
        const auto answer = client.Get(path.toStdString());
        QVERIFY2(answer && answer->status == 200, qPrintable(path));
        QCOMPARE(answer->get_header_value("Content-Type"), std::string("image/png"));
        const QByteArray bytes = QByteArray::fromStdString(answer->body);
        QVERIFY2(bytes.size() > 200 && bytes.size() < 16 * 1024, qPrintable(QString::number(bytes.size())));
        const QImage image = QImage::fromData(bytes, "PNG");
        QVERIFY(!image.isNull());
        // The path starts with a slash, so section 0 is empty: in "/images/movie/5.jpg" section 1
        // is "images" and section 2 is "movie".
        const QString kind = path.section('/', 2, 2);
        // The first picture of a kind sets the size that the others of that kind must have.
        QVERIFY(!sizeByKind.contains(kind) || sizeByKind[kind] == image.size());
        sizeByKind[kind] = image.size();
        QVERIFY2(!addressByBytes.contains(bytes), qPrintable(path + " looks like " + addressByBytes.value(bytes)));
        addressByBytes.insert(bytes, path);
        // Asking again must give the same bytes, so a picture depends on its address alone.
        QCOMPARE(QByteArray::fromStdString(client.Get(path.toStdString())->body), bytes);
    }
    // Compares the kinds as sets: a kind that no answer names fails here just as an unexpected one
    // does.
    QCOMPARE(QSet<QString>(sizeByKind.keyBegin(), sizeByKind.keyEnd()),
             QSet<QString>({"live", "movie", "series", "season", "episode", "backdrop"}));
    QCOMPARE(sizeByKind["live"], QSize(128, 128));
    QCOMPARE(sizeByKind["movie"], QSize(180, 270));
    QCOMPARE(sizeByKind["backdrop"], QSize(320, 180));

    // An unknown kind, a name that is not a number, an empty name and a path without a name are
    // all not found.
    for (const char *path : {"/images/other/1.png", "/images/movie/x1.jpg", "/images/movie/.jpg", "/images/movie"})
        QCOMPARE(client.Get(path)->status, 404);
}

void TestFakeProvider::hugeFilmCatalogue()
{
    ProviderOptions options;
    options.movies = 150000;
    FakeProviderServer server(options);
    QVERIFY(server.start());
    httplib::Client client(server.baseUrl());
    // The list is built on the first request, before the first byte goes out: a few seconds
    // under the sanitizers, past the client's default wait of five. Speed is the bench's matter.
    client.set_read_timeout(120, 0);
    const auto result = client.Get(apiPath("get_vod_streams"));
    QVERIFY2(result, httplib::to_string(result.error()).c_str());
    QCOMPARE(result->status, 200);
    // The on-demand parser counts the films without building a value for each of the 150000. It
    // needs the padded copy of the body, and both parser and copy must outlive the document that
    // reads from them.
    simdjson::ondemand::parser parser;
    simdjson::padded_string json(result->body);
    simdjson::ondemand::document doc = parser.iterate(json);
    simdjson::ondemand::array films = doc.get_array();
    QCOMPARE(films.count_elements().value(), size_t(150000));
}

void TestFakeProvider::faults_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("status") << "status";
    QTest::newRow("cut") << "cut";
    QTest::newRow("invalid json") << "invalidJson";
    QTest::newRow("non utf8") << "nonUtf8";
    QTest::newRow("delay") << "delay";
}

// A fault bound to one action changes that action only; the login stays normal.
void TestFakeProvider::faults()
{
    QFETCH(QString, kind);
    // Each row switches on one field and leaves the others at their neutral value, so the effect
    // seen below comes from that fault alone.
    Fault fault;
    fault.match = "get_vod_streams";
    fault.status = kind == "status" ? 429 : 0;
    fault.cutBody = kind == "cut";
    fault.invalidJson = kind == "invalidJson";
    fault.nonUtf8 = kind == "nonUtf8";
    fault.delayMs = kind == "delay" ? 5000 : 0;
    FakeProviderServer server;
    server.addFault(fault);
    QVERIFY(server.start());
    httplib::Client client(server.baseUrl());
    // 300 ms, far below the 5000 ms of the delay row, which therefore ends as a failed request
    // instead of slowing the test down.
    client.set_read_timeout(0, 300000);

    const auto result = client.Get(apiPath("get_vod_streams"));
    if (kind == "status") {
        QVERIFY(result);
        QCOMPARE(result->status, 429);
    } else if (kind == "cut" || kind == "delay") {
        // A body that breaks off and an answer that comes too late look alike to the client: no
        // result at all, not even a status.
        QVERIFY(!result);
    } else {
        QVERIFY(result);
        QCOMPARE(result->status, 200);
        QJsonParseError error;
        QJsonDocument::fromJson(QByteArray::fromStdString(result->body), &error);
        const bool validUtf8 = [&] {
            QStringDecoder decoder(QStringDecoder::Utf8);
            // The decoder works only when its result is converted to a QString; without this
            // variable hasError() would be asked before anything was decoded.
            const QString decoded = decoder(QByteArray::fromStdString(result->body));
            return !decoder.hasError();
        }();
        // Broken JSON is still valid UTF-8, so the two kinds of damage stay apart.
        QCOMPARE(validUtf8, kind != "nonUtf8");
        if (kind == "invalidJson")
            QVERIFY(error.error != QJsonParseError::NoError);
    }
    // A client that gave up early may leave before the server has taken its request.
    QTRY_COMPARE(server.requestCount("get_vod_streams"), 1);

    const auto login = client.Get(apiPath(""));
    QVERIFY(login);
    QCOMPARE(parse(login).object().value("user_info").toObject().value("auth").toInt(), 1);

    // Clearing works on the running server: the same client then gets the complete list.
    server.clearFaults();
    const auto healed = client.Get(apiPath("get_vod_streams"));
    QVERIFY(healed);
    QCOMPARE(parse(healed).array().size(), server.options().movies);
}

// A server that never answers still stops at once: the waiting request is released.
void TestFakeProvider::silentServerStopsPromptly()
{
    FakeProviderServer server;
    // The empty match takes in the login request, and 600000 ms is ten minutes, far longer than
    // the client waits.
    server.addFault({"", 0, 600000});
    QVERIFY(server.start());
    httplib::Client client(server.baseUrl());
    // 200 ms, after which the client gives up while the server's handler is still waiting.
    client.set_read_timeout(0, 200000);
    QVERIFY(!client.Get(apiPath("")));
    // The client may give up before the server's thread has read the request.
    QTRY_COMPARE(server.requestCount(""), 1);
    // The handler still has most of its ten minutes left; stop() must wake it rather than wait for
    // it to finish.
    server.stop();
    // A stopped server reports port 0.
    QCOMPARE(server.port(), uint16_t(0));
}

// A held answer goes out once released, whole; the requests after the release are not held.
void TestFakeProvider::heldAnswersWaitForTheRelease()
{
    FakeProviderServer server;
    Fault fault;
    fault.match = "get_vod_streams";
    fault.held = true;
    server.addFault(fault);
    QVERIFY(server.start());
    // Written by the asking thread and read by the test's thread while both run, hence atomic.
    std::atomic<bool> answered = false;
    // Filled by the asking thread and read only after join(), so it needs no lock.
    std::optional<httplib::Result> result;
    std::thread asking([&] {
        httplib::Client client(server.baseUrl());
        result.emplace(client.Get(apiPath("get_vod_streams")));
        answered = true;
    });
    // The count shows that the request has reached the server, so the missing answer below means
    // it is held and not merely still on its way. The client's default read timeout goes on
    // running, so the release has to come before it ends.
    QTRY_COMPARE(server.requestCount("get_vod_streams"), 1);
    QVERIFY(!answered);
    // The fault goes first, so that no request arriving after the release is held again; clearing
    // it does not stand in for releaseHeld(), which lets the waiting one go.
    server.clearFaults();
    server.releaseHeld();
    asking.join();
    // The first test is that the thread stored a result, the second that the request itself
    // succeeded.
    QVERIFY(result && *result);
    QCOMPARE(parse(*result).array().size(), server.options().movies);
}

void TestFakeProvider::actionBodiesAndCounters()
{
    FakeProviderServer server;
    server.setActionBody("get_live_categories", R"([{"category_id":7}])");
    // The empty action is the login. Its fixed body is sent even for the wrong password below, so
    // it takes the place of the account check too.
    server.setActionBody("", "not json", 200, "text/plain");
    QVERIFY(server.start());
    httplib::Client client(server.baseUrl());

    const auto categories = client.Get(apiPath("get_live_categories"));
    QCOMPARE(categories->body, std::string(R"([{"category_id":7}])"));
    const auto login = client.Get(apiPath("", "user", "wrong"));
    QCOMPARE(login->body, std::string("not json"));
    QCOMPARE(login->get_header_value("Content-Type"), std::string("text/plain"));
    client.Get(apiPath("get_live_streams"));
    client.Get("/movie/user/pass/1.mp4");

    // The counter takes an action name or, with a leading slash, the start of a path. The three
    // API calls (login, categories, streams) give 3 for "/player_api.php", and the film address
    // brings "/" to 4.
    QCOMPARE(server.requestCount(""), 1);
    QCOMPARE(server.requestCount("get_live_categories"), 1);
    QCOMPARE(server.requestCount("get_live_streams"), 1);
    QCOMPARE(server.requestCount("get_vod_streams"), 0);
    QCOMPARE(server.requestCount("/player_api.php"), 3);
    QCOMPARE(server.requestCount("/movie/"), 1);
    QCOMPARE(server.requestCount("/"), 4);
}

// The executable takes the account, the catalogue sizes and a fault from its options and
// prints its address.
void TestFakeProvider::commandLineServer()
{
    QProcess process;
    // Arguments are passed as a list without a shell, so "&" and the space arrive unquoted; in the
    // requests below they must be encoded as u%261 and p%20w.
    process.start(TOVIK_FAKE_PROVIDER_EXE,
                  {"--user", "u&1", "--password", "p w", "--live", "3", "--movies", "150000", "--categories", "2",
                   "--seed", "9", "--fault-match", "get_series", "--fault-status", "503"});
    QVERIFY(process.waitForStarted());
    // The port is not known beforehand, so the test waits for the line with the address before it
    // can make a client.
    QVERIFY(process.waitForReadyRead(10000));
    const std::string base = process.readLine().trimmed().toStdString();
    // rfind() with position 0 matches only at the very start, which makes this a prefix check.
    QVERIFY2(base.rfind("http://127.0.0.1:", 0) == 0, base.c_str());

    httplib::Client client(base);
    const auto login = client.Get(apiPath("", "u%261", "p%20w"));
    QCOMPARE(parse(login).object().value("user_info").toObject().value("auth").toInt(), 1);
    QCOMPARE(parse(client.Get(apiPath("get_live_streams", "u%261", "p%20w"))).array().size(), 3);
    QCOMPARE(parse(client.Get(apiPath("get_vod_categories", "u%261", "p%20w"))).array().size(), 2);
    QCOMPARE(client.Get(apiPath("get_series", "u%261", "p%20w"))->status, 503);

    // On Unix this sends SIGTERM. A process killed by it would count as crashed, so a normal exit
    // with code 0 shows that the executable catches the signal and shuts down by itself.
    process.terminate();
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);

    QProcess wrong;
    // A size that is not a number ends the program with code 2 instead of starting a server.
    wrong.start(TOVIK_FAKE_PROVIDER_EXE, {"--movies", "many"});
    QVERIFY(wrong.waitForFinished(10000));
    QCOMPARE(wrong.exitCode(), 2);
}

// A core application is enough: it gives QTRY_COMPARE its event loop, and QImage decodes PNG
// without a GUI.
QTEST_GUILESS_MAIN(TestFakeProvider)
#include "tst_fake_provider.moc"
