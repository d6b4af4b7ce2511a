// The live format and the film container are part of the playback addresses a
// section is made with: a change loads every section of an account afresh,
// those in memory and those loading, while what was asked before still arrives.
#include "catalog_repository_fixture.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tovik;
using namespace tovik::test;

namespace {

bool everyAddressEndsWith(const CatalogSection &section, const QString &ending)
{
    return !section.items.isEmpty() && std::all_of(section.items.begin(), section.items.end(), [&](const auto &item) {
        return item->url().endsWith(ending);
    });
}

// Waits until the repository stored `mode` anew.
bool storedAgain(QSignalSpy &stored, CatalogMode mode)
{
    return QTest::qWaitFor(
        [&] {
            return std::any_of(stored.begin(), stored.end(),
                               [&](const QList<QVariant> &call) { return call.at(0).value<CatalogMode>() == mode; });
        },
        20000);
}

}  // namespace

class CatalogRepositoryFormatTest : public QObject {
    Q_OBJECT

    TestHome m_home;  // before any use of the cache folder

private slots:
    void aFormatChangeLoadsTheSectionsInMemoryAfresh()
    {
        RepositoryFixture f;
        auto repository = f.repository();
        QVERIFY(everyAddressEndsWith(await(repository->loadSection(CatalogMode::live)), ".m3u8"));
        await(repository->loadSection(CatalogMode::movies));
        const int liveRequests = f.server().requestCount("get_live_streams");

        QSignalSpy stored(repository.get(), &CatalogRepository::sectionStored);
        f.settings().setValue(setting::liveFormat, QStringLiteral("ts"));
        QVERIFY(storedAgain(stored, CatalogMode::live));
        QVERIFY(storedAgain(stored, CatalogMode::movies));
        QCOMPARE(f.server().requestCount("get_live_streams"), liveRequests + 1);  // the old cache file did not count
        QVERIFY(everyAddressEndsWith(*repository->sectionFor(CatalogMode::live), ".ts"));
        QVERIFY(everyAddressEndsWith(await(repository->loadSection(CatalogMode::live)), ".ts"));

        // Another setting changes nothing.
        stored.clear();
        f.settings().setValue(setting::uiScale, 1.1);
        QTest::qWait(100);
        QCOMPARE(stored.count(), 0);
        QCOMPARE(f.server().requestCount("get_live_streams"), liveRequests + 1);
    }

    void aChangeWhileLoadsRunAnswersTheirCallersAndKeepsTheNewFormat()
    {
        RepositoryFixture f;
        auto repository = f.repository();
        f.server().addFault({"get_live_streams", 0, 600});
        QFuture<CatalogSection> before = repository->loadSection(CatalogMode::live);
        QFuture<CatalogSection> films = repository->loadSection(CatalogMode::movies);
        QTRY_COMPARE(f.server().requestCount("get_live_streams"), 1);
        f.server().clearFaults();

        // Twice in a row while the first loads still run: the last setting wins.
        f.settings().setValue(setting::liveFormat, QStringLiteral("ts"));
        QCoreApplication::processEvents();
        f.settings().setValue(setting::movieContainer, QStringLiteral("mp4"));
        QFuture<CatalogSection> after = repository->loadSection(CatalogMode::live);

        QVERIFY(everyAddressEndsWith(await(before), ".m3u8"));  // asked before the change
        await(films);
        QVERIFY(everyAddressEndsWith(await(after), ".ts"));
        QTRY_VERIFY(repository->sectionFor(CatalogMode::movies));
        QVERIFY(everyAddressEndsWith(*repository->sectionFor(CatalogMode::movies), ".mp4"));
        QVERIFY(everyAddressEndsWith(*repository->sectionFor(CatalogMode::live), ".ts"));
        const auto cached = await(f.cache().readSection(f.xtreamProfile(), CatalogMode::live));
        QVERIFY(cached && everyAddressEndsWith(cached->section, ".ts"));
        repository->disposeRepository();
    }

    void aPlaylistKeepsItsSections()
    {
        RepositoryFixture f;
        auto repository = f.repository(f.playlistProfile());
        const CatalogSection live = await(repository->loadSection(CatalogMode::live));
        QSignalSpy stored(repository.get(), &CatalogRepository::sectionStored);
        f.settings().setValue(setting::liveFormat, QStringLiteral("ts"));
        QTest::qWait(100);
        QCOMPARE(stored.count(), 0);
        QCOMPARE(repository->sectionFor(CatalogMode::live)->items.first(), live.items.first());
    }
};

QTEST_MAIN(CatalogRepositoryFormatTest)
#include "tst_catalog_repository_format.moc"
