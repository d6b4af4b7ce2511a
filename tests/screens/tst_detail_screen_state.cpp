/*
 * Runs the state behind the detail page without its view, against a fake provider server, a real
 * repository and a recorder that stands in for page navigation. A test first sets the server's
 * answer and the stored user data, then opens a film or a series and reads the merged texts, the
 * episode model or the arguments handed to the player. That order matters, because the state takes
 * its information and saved positions in while it opens. Two table-driven tests call the text
 * helpers for runtime and rating directly.
 */
#include "catalog_fixture.h"
#include "screens/detail_screen_state.h"
#include "screens/detail_texts.h"

#include <QtTest>

namespace tovik {

namespace {

// Two seasons, three episodes; season keys in text order, as panels send them.
const char *const kTwoSeasons = R"({
  "seasons": [],
  "episodes": {
    "2": [{"id": "9201", "episode_num": 1, "title": "Two one", "container_extension": "mkv",
           "info": {"plot": "Second season opens.", "duration_secs": 2700, "duration": "2700", "rating": "8"}}],
    "1": [{"id": "9101", "episode_num": 1, "title": "One one", "info": {"duration": "1500", "rating": ""}},
          {"id": "9102", "episode_num": 2, "title": "One two", "info": []}]
  }
})";

// Has no director and no release date, so a test can tell texts that came from the provider from
// those the catalogue already held. The stream id goes into both the id and the url: "77" gives
// "movie_77" and a path ending in "77.mp4".
CatalogItemPtr film(const QString &streamId)
{
    CatalogItemFields item;
    item.id = QStringLiteral("movie_") + streamId;
    item.name = QStringLiteral("The Film");
    item.url = QStringLiteral("http://127.0.0.1:9/movie/user/pass/%1.mp4").arg(streamId);
    item.type = CatalogType::movie;
    item.mode = CatalogMode::movies;
    item.streamId = streamId;
    item.rating = QStringLiteral("6");
    item.details = CatalogItemDetails{.plot = "Catalogue plot.", .cast = "Catalogue cast", .genre = "Drama"};
    return makeItem(item);
}

// Carries no url, since what plays is one of its episodes, and the catalogue texts differ from the
// film's: a director but no cast.
CatalogItemPtr series(const QString &streamId)
{
    CatalogItemFields item;
    item.id = QStringLiteral("series_") + streamId;
    item.name = QStringLiteral("The Series");
    item.type = CatalogType::series;
    item.mode = CatalogMode::series;
    item.streamId = streamId;
    item.details = CatalogItemDetails{.plot = "Catalogue plot.", .director = "Catalogue director"};
    return makeItem(item);
}

// Reads the ids in model order, so one comparison checks both which episodes are listed and how
// they are sorted.
QStringList listedIds(DetailEpisodeModel &model)
{
    QStringList ids;
    for (const CatalogItemPtr &episode : model.episodes())
        ids.append(episode->id());
    return ids;
}

}  // namespace

class DetailScreenStateTest : public QObject {
    Q_OBJECT

    test::TestHome m_home;
    // The repository is built from this fixture and talks to its server, so the fixture has to
    // outlive it.
    std::unique_ptr<test::CatalogFixture> m_f;
    std::unique_ptr<CatalogRepository> m_repository;
    std::unique_ptr<test::PageRecorder> m_pages;

    // Opens the item the way the page does and returns once loading has ended, whether the request
    // succeeded or failed; a caller that expects success checks errorText() itself. Server
    // answers, settings and saved positions must be in place before the call.
    std::unique_ptr<DetailScreenState> open(const CatalogItemPtr &item)
    {
        auto state = std::make_unique<DetailScreenState>(m_f->services());
        // Repository and item come before start(), which needs both to decide whether there is
        // something to request.
        state->setRepository(m_repository.get());
        state->setItem(item);
        state->start();
        // Spins the event loop for up to 20 s. A timeout ends the whole run through qFatal,
        // because QVERIFY returns without a value and so cannot be used in a function that returns
        // one.
        if (!QTest::qWaitFor([&] { return !state->loading(); }, 20000))
            qFatal("the information did not arrive");
        return state;
    }

    QString profileId() const { return m_repository->profile().id; }

private slots:
    void initTestCase() { test::CatalogFixture::useEnglish(); }
    // Qt Test runs init() and cleanup() around every test function and every data row, so request
    // counts, favourites and positions start afresh.
    void init()
    {
        m_f = std::make_unique<test::CatalogFixture>();
        m_repository = m_f->repository(m_f->xtreamProfile(), 0);
        m_pages = std::make_unique<test::PageRecorder>();
    }
    void cleanup()
    {
        // Takes things down in the reverse order of init(): the repository is disposed of before
        // it is destroyed, and the fixture with its server goes last.
        m_pages.reset();
        m_repository->disposeRepository();
        m_repository.reset();
        m_f.reset();
    }

    void theProvidersInformationIsMerged()
    {
        // Mixes nulls with second spellings of the same field: the null "plot" gives way to
        // "description", and the null "releasedate" to "releaseDate". The rating has a decimal
        // comma, and "name" is there to show that it is not merged.
        m_f->server().setActionBody("get_vod_info", R"({"info": {"plot": null, "description": "Full plot.",
            "cast": "Ann, Bo", "director": "Dee", "genre": null, "releasedate": null, "releaseDate": "2020-01-02",
            "duration": 3599, "rating": "7,5", "name": "ignored"}, "movie_data": {}})");
        auto state = open(film("77"));
        QCOMPARE(m_f->server().requestCount("get_vod_info"), 1);
        QCOMPARE(state->errorText(), QString());
        QCOMPARE(state->plot(), QStringLiteral("Full plot."));
        QCOMPARE(state->cast(), QStringLiteral("Ann, Bo"));
        QCOMPARE(state->director(), QStringLiteral("Dee"));
        QCOMPARE(state->genre(), QStringLiteral("Drama"));  // null keeps the catalogue's
        QCOMPARE(state->releaseDate(), QStringLiteral("2020-01-02"));
        // 3599 s is 59 min 59 s, which rounds to 60 minutes and is shown as a full hour without a
        // minutes part.
        QCOMPARE(state->runtime(), QStringLiteral("1 h"));
        QCOMPARE(state->ratingSteps(), 8);  // 7.5 of 10 is 3.75 stars: four gold
        QCOMPARE(state->name(), QStringLiteral("The Film"));
        QCOMPARE(state->playLabel(), QStringLiteral("Play"));
    }

    void anEmptyTextEmptiesTheField()
    {
        // Unlike null, an empty string counts as an answer and replaces the catalogue's text. The
        // plot then shows the "no description" text, while the cast simply becomes empty.
        m_f->server().setActionBody("get_vod_info", R"({"info": {"plot": "", "cast": ""}})");
        auto state = open(film("78"));
        QCOMPARE(state->plot(), tovik::tr("detail_no_description"));
        QCOMPARE(state->cast(), QString());
    }

    // Plain positive seconds are rounded to whole minutes and split into hours and minutes, with a
    // part that is zero left out; other texts come back unchanged, and an empty one becomes a
    // dash.
    void runtimeText_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << ""
                              << "-";
        QTest::newRow("hour and a half") << "5400"
                                         << "1 h 30 m";
        QTest::newRow("a second short of an hour") << "3599"
                                                   << "1 h";
        // 7170 / 60 = 119.5 rounds up to 120 minutes. Rounding must come before the split into
        // hours, or this would read "1 h 60 m".
        QTest::newRow("half a minute short of two hours") << "7170"
                                                          << "2 h";
        QTest::newRow("two hours") << "7200"
                                   << "2 h";
        // 2730 / 60 = 45.5 rounds up to 46.
        QTest::newRow("under an hour") << "2730"
                                       << "46 m";
        QTest::newRow("with a colon") << "01:46:00"
                                      << "01:46:00";
        QTest::newRow("with letters") << "95 min"
                                      << "95 min";
        // Zero and negative numbers are not treated as a duration and are shown as they came.
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("negative") << "-60"
                                  << "-60";
    }
    void runtimeText()
    {
        QFETCH(QString, duration);
        QFETCH(QString, shown);
        QCOMPARE(tovik::runtimeText(duration), shown);
    }

    void ratingHalfSteps_data()
    {
        QTest::addColumn<QString>("rating");
        QTest::addColumn<int>("steps");
        // A rating out of ten equals a count of half stars: 7.5 rounds to 8 steps, which is four
        // full stars.
        QTest::newRow("decimal comma") << "7,5" << 8;
        QTest::newRow("top") << "10" << 10;
        // Text that is not a number gives no stars, the same as an empty rating.
        QTest::newRow("unreadable") << "good" << 0;
        QTest::newRow("none") << "" << 0;
    }
    void ratingHalfSteps()
    {
        QFETCH(QString, rating);
        QFETCH(int, steps);
        QCOMPARE(tovik::ratingHalfSteps(rating), steps);
    }

    void aSeriesListsItsSeasonsAndEpisodes()
    {
        m_f->server().setActionBody("get_series_info", kTwoSeasons);
        UserDataStore data = m_f->userData();
        data.addToContinueWatching(profileId(), "episode_9201");
        data.addToContinueWatching(profileId(), "movie_1");  // most recent, but not of this series
        auto state = open(series("55"));
        QCOMPARE(m_f->server().requestCount("get_series_info"), 1);
        // No "info" object: the catalogue's texts stay.
        QCOMPARE(state->plot(), QStringLiteral("Catalogue plot."));
        QCOMPARE(state->director(), QStringLiteral("Catalogue director"));
        // The "seasons" array in the answer is empty, so the numbers come from the keys of
        // "episodes". They are put in ascending order although "2" stands first there, and the
        // lowest one is selected.
        QCOMPARE(state->seasons(), (QVariantList{1, 2}));
        QCOMPARE(state->selectedSeason(), 1);
        DetailEpisodeModel &episodes = *state->episodes();
        QCOMPARE(listedIds(episodes), (QStringList{"episode_9101", "episode_9102"}));
        QCOMPARE(episodes.index(1).data(DetailEpisodeModel::NumberRole).toInt(), 2);
        // This episode has no "duration_secs"; its "duration" of 1500 s gives 25 minutes.
        QCOMPARE(episodes.index(0).data(DetailEpisodeModel::RuntimeRole).toString(), QStringLiteral("25 m"));
        // An empty rating is -1 in the model, which keeps an unrated episode apart from one rated
        // zero, although ratingHalfSteps() gives 0 for both.
        QCOMPARE(episodes.index(0).data(DetailEpisodeModel::RatingStepsRole).toInt(), -1);
        QCOMPARE(episodes.index(0).data(DetailEpisodeModel::HighlightedRole).toBool(), false);

        // The reference taken above stays valid: changing the season refills the same model
        // instead of making a new one.
        state->selectSeason(2);
        QCOMPARE(listedIds(episodes), QStringList{"episode_9201"});
        const QModelIndex first = episodes.index(0);
        QCOMPARE(first.data(DetailEpisodeModel::NumberRole).toInt(), 1);
        QCOMPARE(first.data(DetailEpisodeModel::PlotRole).toString(), QStringLiteral("Second season opens."));
        QCOMPARE(first.data(DetailEpisodeModel::RatingStepsRole).toInt(), 8);
        QCOMPARE(first.data(DetailEpisodeModel::RuntimeRole).toString(), QStringLiteral("45 m"));
        // Found although movie_1 was added after it: the highlight goes by the entries that belong
        // to this series.
        QCOMPARE(first.data(DetailEpisodeModel::HighlightedRole).toBool(), true);
    }

    void anEpisodePlaysWithItsSeasonAndSavedPosition()
    {
        m_f->server().setActionBody("get_series_info", kTwoSeasons);
        // Saved before the page opens, because positions are read then; the second half of this
        // test shows that a later save goes unnoticed until the player closes.
        m_f->userData().saveWatchProgress(profileId(), "episode_9102", 300, 1500);
        auto state = open(series("55"));
        QCOMPARE(state->episodes()->index(1).data(DetailEpisodeModel::ResumableRole).toBool(), true);
        state->playEpisode(1);
        QCOMPARE(m_pages->lastRoute(), QStringLiteral("player"));
        const QVariantMap arguments = m_pages->lastArguments();
        QCOMPARE(arguments.value("itemId").toString(), QStringLiteral("episode_9102"));
        QCOMPARE(arguments.value("profileId").toString(), profileId());
        QCOMPARE(arguments.value("startPosition").toDouble(), 300.0);
        // Counts from zero within the list handed over, which is the selected season and not the
        // whole series.
        QCOMPARE(arguments.value("startIndex").toInt(), 1);
        const QVariantList list = arguments.value("episodes").toList();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].toMap().value("id").toString(), QStringLiteral("episode_9101"));
        // Episode 9102 names no container extension, so its url falls back to mp4.
        QVERIFY(list[1].toMap().value("url").toString().endsWith("/9102.mp4"));

        // The player saved a later position; it is read when the player closes.
        m_f->userData().saveWatchProgress(profileId(), "episode_9101", 60, 1500);
        QVERIFY(!state->hasResume("episode_9101"));
        // Closing the player is what makes the state read the positions again. The result may come
        // through the event loop, hence the wait below.
        m_pages->closeLast();
        QVERIFY(QTest::qWaitFor([&] { return state->hasResume("episode_9101"); }));
        QCOMPARE(state->episodes()->index(0).data(DetailEpisodeModel::ResumableRole).toBool(), true);
    }

    void theFilmResumesFromItsSavedPosition_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<bool>("autoResume");
        QTest::addColumn<bool>("resumable");
        QTest::addColumn<double>("start");
        // A duration of 0 means unknown, not finished, so the position still counts.
        QTest::newRow("duration unknown") << qint64(120) << qint64(0) << true << true << 120.0;
        QTest::newRow("last second, kept by no store") << qint64(5399) << qint64(5400) << true << false << 0.0;
        QTest::newRow("at the start") << qint64(0) << qint64(5400) << true << false << 0.0;
        QTest::newRow("resume off") << qint64(1200) << qint64(5400) << false << false << 0.0;
    }
    void theFilmResumesFromItsSavedPosition()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(bool, autoResume);
        QFETCH(bool, resumable);
        QFETCH(double, start);
        // Setting and position are written before open(), so the state finds them as it would
        // after a restart of the page.
        m_f->settings().setValue(setting::autoResume, autoResume);
        m_f->userData().saveWatchProgress(profileId(), "movie_80", position, duration);
        m_f->server().setActionBody("get_vod_info", "{}");
        auto state = open(film("80"));
        QCOMPARE(state->hasResume("movie_80"), resumable);
        // Label, hasResume() and the start position handed to the player must agree: a film that
        // cannot be resumed says "play" and starts at 0.
        QCOMPARE(state->playLabel(), resumable ? tovik::tr("keep_watching") : tovik::tr("common_play"));
        state->play();
        const QVariantMap arguments = m_pages->lastArguments();
        QCOMPARE(arguments.value("url").toString(), film("80")->url());
        QCOMPARE(arguments.value("title").toString(), QStringLiteral("The Film"));
        QCOMPARE(arguments.value("startPosition").toDouble(), start);
        QCOMPARE(arguments.value("episodes").toList(), QVariantList());  // a film plays alone
        QCOMPARE(arguments.value("startIndex").toInt(), 0);
    }

    void aFailedRequestLeavesTheItemAndSaysWhy()
    {
        // The fault sits on the whole API path, so the film's request and the series' request
        // below both fail.
        m_f->server().addFault({.match = "/player_api.php", .status = 503});
        auto state = open(film("81"));
        QVERIFY(!state->errorText().isEmpty());
        // The error is shown on the page, so it must not repeat the password part of a request
        // address.
        QVERIFY(!state->errorText().contains("pass"));
        QCOMPARE(state->plot(), QStringLiteral("Catalogue plot."));
        QCOMPARE(state->cast(), QStringLiteral("Catalogue cast"));

        auto shown = open(series("56"));
        QVERIFY(!shown->errorText().isEmpty());
        // The catalogue holds no episodes to fall back on, so a series without an answer lists
        // nothing.
        QCOMPARE(shown->episodes()->rowCount(), 0);
        QCOMPARE(shown->seasons(), QVariantList());
    }

    void aPlaylistItemShowsAtOnceWithoutARequest()
    {
        // Replaces the repository made by init(). It has to be disposed of first, because the
        // assignment destroys it.
        m_repository->disposeRepository();
        m_repository = m_f->repository(m_f->playlistProfile(), 0);
        auto state = std::make_unique<DetailScreenState>(m_f->services());
        state->setRepository(m_repository.get());
        state->setItem(film("82"));
        state->start();
        // Checked straight after start(), with no event loop in between. That is why open() is not
        // used here: its wait would hide a load that ends a moment later.
        QVERIFY(!state->loading());
        QCOMPARE(m_f->server().requestCount("/"), 0);
    }

    void theHeartFollowsTheToggle()
    {
        m_f->server().setActionBody("get_vod_info", "{}");
        auto state = open(film("83"));
        QVERIFY(!state->isFavorite());
        state->toggleFavorite();
        QVERIFY(state->isFavorite());
        // The toggle changes the stored favourites as well as the flag on the page.
        QVERIFY(m_f->userData().favoriteIds(profileId()).contains("movie_83"));
        state->toggleFavorite();
        QVERIFY(!state->isFavorite());
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::DetailScreenStateTest)
#include "tst_detail_screen_state.moc"
