#include "core/errors.h"
#include "data/catalog_json.h"
#include "data/profile.h"

#include <QJsonDocument>
#include <QtTest>

using namespace tovik;

namespace {

// JSON text written with single quotes, for readable tables.
QByteArray j(const char *text)
{
    return QByteArray(text).replace('\'', '"');
}

QJsonObject objectOf(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

CatalogItemPtr readItemText(const QByteArray &text)
{
    const simdjson::padded_string padded(text.constData(), size_t(text.size()));
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document document;
    simdjson::ondemand::object object;
    if (parser.iterate(padded).get(document) != simdjson::SUCCESS
        || document.get_object().get(object) != simdjson::SUCCESS)
        return nullptr;
    try {
        return readItemJson(object);
    } catch (const ParseError &) {
        return nullptr;
    }
}

}  // namespace

class CatalogModelTest : public QObject {
    Q_OBJECT

private slots:
    void profileJsonHasFixedKeyOrderAndNoPassword()
    {
        Profile profile{"17", "Home", ProfileKind::m3uFile, "host", "user", "s3cret\"pw", "", "/tmp/a.m3u", 1735689600};
        const QByteArray json = profile.toJson();
        QCOMPARE(json,
                 j("{'id':'17','name':'Home','kind':'m3uFile','server':'host','username':'user',"
                   "'m3uUrl':'','m3uPath':'/tmp/a.m3u','expiresAt':1735689600}"));
        QVERIFY(!json.contains("s3cret"));
        profile.expiresAt.reset();
        QVERIFY(profile.toJson().endsWith(j("'expiresAt':null}")));
    }

    void profileFromJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("expiresAt");  // -1: absent
        QTest::newRow("m3u address, no expiry")
            << j("{'id':'1','kind':'m3uUrl','m3uUrl':'http://a'}") << true << int(ProfileKind::m3uUrl) << qint64(-1);
        QTest::newRow("unknown kind") << j("{'id':'1','kind':'other'}") << true << int(ProfileKind::xtream)
                                      << qint64(-1);
        QTest::newRow("missing kind") << j("{'id':'1'}") << true << int(ProfileKind::xtream) << qint64(-1);
        QTest::newRow("real expiry") << j("{'id':'1','expiresAt':1735689600.0}") << true << int(ProfileKind::xtream)
                                     << qint64(1735689600);
        QTest::newRow("fractional expiry")
            << j("{'id':'1','expiresAt':99.9}") << true << int(ProfileKind::xtream) << qint64(99);
        QTest::newRow("null texts") << j("{'id':'1','name':null,'expiresAt':null}") << true << int(ProfileKind::xtream)
                                    << qint64(-1);
        QTest::newRow("number as name") << j("{'id':'1','name':5}") << false << 0 << qint64(-1);
    }

    void profileFromJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QFETCH(int, kind);
        QFETCH(qint64, expiresAt);
        const std::optional<Profile> profile = Profile::fromJson(objectOf(json), "pw");
        QCOMPARE(profile.has_value(), readable);
        if (!profile)
            return;
        QCOMPARE(int(profile->kind), kind);
        QCOMPARE(profile->expiresAt.value_or(-1), expiresAt);
        QCOMPARE(profile->password, QString("pw"));
        QCOMPARE(profile->name, QString());
    }

    void profileRoundTripAndExpiryCopy()
    {
        const Profile profile{"5", "Ä name", ProfileKind::xtream, "h:80", "u", "p", "", "", std::nullopt};
        const Profile copy = profile.withExpiresAt(42);
        QCOMPARE(copy.expiresAt, std::optional<qint64>(42));
        const std::optional<Profile> back = Profile::fromJson(objectOf(copy.toJson()), "p");
        QVERIFY(back);
        QCOMPARE(back->name, profile.name);
        QCOMPARE(back->server, profile.server);
        QCOMPARE(back->expiresAt, std::optional<qint64>(42));
    }

    void copyWithChangesOnlyGivenFields()
    {
        CatalogItemFields item;
        item.id = "movie_1";
        item.name = "Film";
        item.rating = "7.5";
        item.details = {.plot = "old", .cast = "A, B", .backdrop = "http://img"};
        const CatalogItemPtr original = makeItem(item);

        const CatalogItemPtr changed = original->copyWith({.plot = QString("new")});
        QCOMPARE(changed->plot(), QString("new"));
        QCOMPARE(changed->rating(), QString("7.5"));
        QCOMPARE(changed->cast(), QString("A, B"));
        QCOMPARE(changed->backdrop(), QString("http://img"));
        QCOMPARE(changed->id(), original->id());
        QCOMPARE(original->plot(), QString("old"));

        const CatalogItemPtr rated =
            makeItem(CatalogItemFields{})->copyWith({.rating = QString("9"), .genre = QString("Drama")});
        QCOMPARE(rated->rating(), QString("9"));
        QCOMPARE(rated->genre(), QString("Drama"));
        QCOMPARE(rated->plot(), QString());
    }

    void itemJsonWritesOnlySetFieldsInOrder()
    {
        CatalogItemFields item;
        item.id = "episode_9";
        item.name = "Ep \"1\"\n";
        item.type = CatalogType::episode;
        item.mode = CatalogMode::series;
        item.seriesId = "4";
        item.season = 0;
        item.episodeNum = 3;
        item.details = {.duration = "00:40:00"};
        JsonWriter out;
        writeItemJson(out, *makeItem(item), u"http://h/series/~account~/~secret~/9.mkv");
        const QByteArray expected =
            "{\"id\":\"episode_9\",\"name\":\"Ep \\\"1\\\"\\n\","
            "\"url\":\"http://h/series/~account~/~secret~/9.mkv\",\"type\":\"episode\","
            "\"mode\":\"series\",\"seriesId\":\"4\",\"duration\":\"00:40:00\",\"episodeNum\":3}";
        QCOMPARE(out.text(), expected);

        const CatalogItemPtr back = readItemText(out.text());
        QVERIFY(back);
        QCOMPARE(back->name(), item.name);
        QCOMPARE(back->type(), CatalogType::episode);
        QCOMPARE(back->mode(), CatalogMode::series);
        QCOMPARE(back->season(), std::nullopt);
        QCOMPARE(back->episodeNum(), std::optional<int>(3));
        QCOMPARE(back->duration(), QString("00:40:00"));
        QCOMPARE(back->number(), 0);
    }

    void itemJsonRejectsUnknownNamesAndNonIntegers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::newRow("defaults") << j("{'id':'x'}") << true;
        QTest::newRow("unknown type") << j("{'id':'x','type':'radio'}") << false;
        QTest::newRow("unknown mode") << j("{'id':'x','mode':'movie'}") << false;
        QTest::newRow("text number") << j("{'id':'x','number':'3'}") << false;
        QTest::newRow("real added") << j("{'id':'x','added':1.5}") << false;
        QTest::newRow("text season") << j("{'id':'x','season':'1'}") << false;
    }

    void itemJsonRejectsUnknownNamesAndNonIntegers()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        const CatalogItemPtr item = readItemText(json);
        QCOMPARE(bool(item), readable);
        if (item) {
            QCOMPARE(item->type(), CatalogType::live);
            QCOMPARE(item->mode(), CatalogMode::live);
            QCOMPARE(item->url(), QString());
        }
    }

    void categoriesCountTheirItems()
    {
        auto itemIn = [](const char *category) {
            CatalogItemFields item;
            item.categoryId = category;
            return makeItem(item);
        };
        const QList<Category> categories{{"1", "A", 0}, {"2", "B", 9}, {"3", "C", 0}};
        const QList<Category> counted =
            countedCategories(categories, {itemIn("1"), itemIn("3"), itemIn("1"), itemIn("7")});
        QCOMPARE(counted, (QList<Category>{{"1", "A", 2}, {"2", "B", 0}, {"3", "C", 1}}));
        QVERIFY(emptySection().items.isEmpty() && emptySection().categories.isEmpty());
        QCOMPARE(&emptySection(), &emptySection());
    }
};

QTEST_GUILESS_MAIN(CatalogModelTest)
#include "tst_catalog_model.moc"
