/*
 * Opens the detail page in a real window over a fake provider and checks what a person would see
 * and press. A test writes its settings and saved positions, opens the page, waits for the
 * information to arrive, and then finds items by object name, type or text. Positions are compared
 * in scene coordinates, so mirrored layouts can be checked too. Clicks and keys go through the
 * window, and the results are read from the screen state and the recorded pages.
 */
#include "catalog_view_fixture.h"
#include "screens/detail_screen_state.h"
#include "support/accessible_tree.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// The modules are linked statically; without these references the linker may drop them and the
// page's imports would fail.
Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_ScreensPlugin)

namespace tovik {

namespace {

// A series answer of two seasons whose pictures the fake provider draws.
std::string twoSeasons(const QString &base)
{
    // Builds one episode whose picture address points back at the fake provider. The last two
    // values go in through a single arg() call, so that a percent sign in the rating could not be
    // taken for the place of the address.
    const auto episode = [&](int id, int number, const char *plot, int seconds, const char *rating) {
        return QStringLiteral(R"({"id": "%1", "episode_num": %2, "title": "Episode title %1",
            "info": {"plot": "%3", "duration": "%4", "rating": "%5", "movie_image": "%6/images/episode/%1.jpg"}})")
            .arg(id)
            .arg(number)
            .arg(QLatin1String(plot))
            .arg(seconds)
            .arg(QLatin1String(rating), base);
    };
    // The three episodes are filled in by one arg() call for the same reason: the text of one is
    // not searched for the place of the next. Series 101 gets two episodes in season 1 and one in
    // season 2.
    const QString body =
        QStringLiteral(
            R"({"seasons": [], "info": {"plot": "Two brothers cross the desert to find the well their father dug.",
        "cast": "Ann Lee, Bo Park, Cy Dale", "director": "Dee Moss", "genre": "Drama", "releaseDate": "2021-03-09",
        "rating": "7,5"}, "episodes": {"1": [%1, %2], "2": [%3]}})")
            .arg(episode(9101, 1, "The well runs dry.", 2700, "8.1"),
                 episode(9102, 2, "A guide who knows the dunes.", 3599, ""), episode(9201, 1, "The storm.", 2400, "6"));
    return body.toStdString();
}

// The sum of the brightness steps between neighbouring pixels: lower when
// anything in the picture is blurred.
qint64 sharpness(const QImage &shot)
{
    // Grey at 8 bits gives one byte per pixel, so a step is a plain difference. A row of 0, 255, 0
    // adds 510, while its softened form 64, 128, 64 adds 128. The sum grows with the picture's
    // size, so it can only be compared between shots of the same size.
    const QImage grey = shot.convertToFormat(QImage::Format_Grayscale8);
    qint64 sum = 0;
    for (int y = 0; y < grey.height(); ++y) {
        // Fetched line by line, because QImage may pad its lines to a 4-byte boundary.
        const uchar *line = grey.constScanLine(y);
        for (int x = 1; x < grey.width(); ++x)
            sum += qAbs(int(line[x]) - int(line[x - 1]));
    }
    return sum;
}

}  // namespace

using test::centreOf;
using test::named;

// DetailScreen.qml in a real window, the series information from the fake provider.
class DetailScreenViewTest : public QObject {
    Q_OBJECT

    test::TestHome m_home;
    std::unique_ptr<test::CatalogViewFixture> m_f;

    // Holds the pictures but no texts, so the plot, cast and director on the page must come from
    // the provider's answer. Made on demand, since the addresses depend on the running fixture.
    CatalogItemPtr series() const
    {
        const QString base = m_f->provider().baseUrl();
        CatalogItemFields item;
        item.id = QStringLiteral("series_101");
        item.name = QStringLiteral("Desert Wells");
        item.type = CatalogType::series;
        item.mode = CatalogMode::series;
        item.streamId = QStringLiteral("101");
        item.logo = base + QStringLiteral("/images/series/101.jpg");
        item.details = CatalogItemDetails{.backdrop = base + QStringLiteral("/images/backdrop/101.jpg")};
        return makeItem(item);
    }

    // Returns the page once it is loaded and drawn, or null if it did not open, load or draw in
    // time; callers check for null before they touch it. The provider's answer is set first,
    // because opening the page starts the request.
    QQuickItem *openSeries(const QString &language = "en")
    {
        m_f->provider().server().setActionBody("get_series_info", twoSeasons(m_f->provider().baseUrl()));
        QQuickItem *page = m_f->open("DetailScreen",
                                     {{"repository", QVariant::fromValue<CatalogRepository *>(&m_f->repository())},
                                      {"item", QVariant::fromValue(series())}},
                                     language);
        if (!page || !QTest::qWaitFor([&] { return !state(page)->loading(); }, 20000))
            return nullptr;
        // The seasons and episodes take their places when the next frame is prepared: a click before it
        // lands where the first pill still lies.
        QSignalSpy frames(m_f->view(), &QQuickWindow::frameSwapped);
        // Asks for a frame, since a window with nothing to redraw might not swap one and the wait
        // would run out. The spy is created before the request so that the swap cannot slip past
        // it.
        m_f->view()->update();
        return frames.wait(20000) ? page : nullptr;
    }

    // Reads the state object that the QML page itself made, so tests can compare it with what is
    // drawn.
    static DetailScreenState *state(QQuickItem *page)
    {
        return qvariant_cast<DetailScreenState *>(page->property("screenState"));
    }

    CatalogItemPtr film() const
    {
        CatalogItemFields item;
        item.id = QStringLiteral("movie_301");
        item.name = QStringLiteral("Salt Road");
        item.type = CatalogType::movie;
        item.mode = CatalogMode::movies;
        item.streamId = QStringLiteral("301");
        item.url = m_f->provider().baseUrl() + QStringLiteral("/movie/user/pass/301.mkv");
        return makeItem(item);
    }

private slots:
    void init() { m_f = std::make_unique<test::CatalogViewFixture>(); }
    void cleanup() { m_f.reset(); }

    void aSeriesWithItsSeasonsAndEpisodes_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Arabic") << "ar";
    }
    void aSeriesWithItsSeasonsAndEpisodes()
    {
        QFETCH(QString, language);
        // Written before the page opens. It is the one saved position here, which is why exactly
        // one resume pill is expected further down.
        m_f->userData().saveWatchProgress(m_f->repository().profile().id, "episode_9102", 600, 3599);
        QQuickItem *page = openSeries(language);
        QVERIFY(page);
        QVERIFY(m_f->picturesShown(page, 3));  // the poster and two thumbnails
        // Provider texts in Latin script stand on the page's start side, also in Arabic.
        const int start = language == "ar" ? Qt::AlignRight : Qt::AlignLeft;
        for (const QString &text :
             {QStringLiteral("Dee Moss"), QStringLiteral("Desert Wells"), QStringLiteral("The well runs dry.")}) {
            QQuickItem *shown = test::findText(page, text);
            QVERIFY2(shown, qPrintable(text));
            // The effective alignment is the one after mirroring, so it shows the side the text
            // really stands on.
            QCOMPARE(shown->property("effectiveHorizontalAlignment").toInt(), start);
        }
        QVERIFY(test::findText(page, tovik::trArgs("detail_episode_0", {2})));
        QCOMPARE(test::itemsOfType(page, "EpisodeCard").size(), 2);
        QCOMPARE(test::itemsOfType(page, "ResumePill").size(), 1);
        // Collects the controls that a screen reader could not announce; the message lists them
        // when the check fails.
        const QString unnamed = test::unnamedControls(test::accessibleNodes(m_f->view()));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed));
        // The season pills stand centred under the information, season 1 first in reading order.
        const QRectF pills = test::sceneRect(named(page, "seasonPills"));
        const QRectF first = test::sceneRect(named(page, "season1"));
        const QRectF second = test::sceneRect(named(page, "season2"));
        QCOMPARE(first.top(), second.top());
        // In Arabic the row is mirrored and season 1 stands on the right, so the comparison has to
        // come out false there.
        QCOMPARE(first.right() < second.left(), language == "en");
        const QRectF row = first.united(second);
        // Centring may land between pixels, so up to one pixel of difference is allowed.
        QVERIFY(qAbs(row.center().x() - pills.center().x()) < 1);
        // What remains of the row after both pills is the gap of 15: two pills of 60 would make a
        // row of 135.
        QVERIFY(qAbs(row.width() - first.width() - second.width() - 15) < 1);
        QQuickItem *back = named(page, "backButton");
        QQuickItem *favorite = named(page, "favoriteButton");
        // Back stands left of the heart in English and right of it in Arabic.
        QCOMPARE(centreOf(back).x() > centreOf(favorite).x(), language == "ar");
#ifdef TOVIK_ARTIFACTS_DIR
        m_f->keepScreenshot(QStringLiteral("detail_series_%1.png").arg(language));
#endif
    }

    void theBackgroundBlurSoftensTheBackdrop()
    {
        // Sets the blur first and then opens a fresh page with it. A failure gives a null image,
        // which the test checks afterwards, because QVERIFY cannot return from a lambda that
        // returns a value.
        const auto shotAt = [&](double blur) {
            SettingsService::instance().setValue(QStringLiteral("detailBlur"), blur);
            QQuickItem *page = openSeries();
            if (!page || !m_f->picturesShown(page, 3))
                return QImage();
            // A picture caught halfway through its fade would change the sharpness by itself and
            // spoil the comparison.
            QTest::qWait(400);  // the last pictures fade in
            return m_f->view()->grabWindow();
        };
        const QImage sharp = shotAt(0.0);
        const QImage blurred = shotAt(40.0);  // a radius of 10 px
        QVERIFY(!sharp.isNull() && !blurred.isNull());
#ifdef TOVIK_ARTIFACTS_DIR
        blurred.save(QDir(TOVIK_ARTIFACTS_DIR).filePath(QStringLiteral("detail_blurred.png")));
#endif
        // The same page over a softer backdrop.
        QVERIFY2(sharpness(blurred) < sharpness(sharp),
                 qPrintable(QStringLiteral("%1 against %2").arg(sharpness(blurred)).arg(sharpness(sharp))));
        SettingsService::instance().setValue(QStringLiteral("detailBlur"), 0.0);
    }

    void aSeasonPillListsItsEpisodesAndACardPlaysOne()
    {
        QQuickItem *page = openSeries();
        QVERIFY(page);
        QTest::mouseClick(m_f->view(), Qt::LeftButton, {}, centreOf(named(page, "season2")));
        QCOMPARE(state(page)->selectedSeason(), 2);
        // The cards are replaced after the model changes, so the count is polled. The click below
        // needs the new card in its place.
        QTRY_COMPARE(test::itemsOfType(page, "EpisodeCard").size(), 1);
        QTest::mouseClick(m_f->view(), Qt::LeftButton, {}, centreOf(test::itemsOfType(page, "EpisodeCard").at(0)));
        QCOMPARE(m_f->pages().lastRoute(), QStringLiteral("player"));
        QCOMPARE(m_f->pages().lastArguments().value("itemId").toString(), QStringLiteral("episode_9201"));

        // The back button closes the page; the heart marks the series.
        QTest::mouseClick(m_f->view(), Qt::LeftButton, {}, centreOf(named(page, "favoriteButton")));
        // The player was only recorded and not drawn over the page, so the same page still takes
        // clicks.
        QVERIFY(state(page)->isFavorite());
        // Pressed from the keyboard, which shows that the button can be used with focus alone.
        named(page, "backButton")->forceActiveFocus();
        QTest::keyClick(m_f->view(), Qt::Key_Return);
        QCOMPARE(m_f->pages().closed, 1);
    }

    // The longest play label still fits its button, with the play icon drawn beside it.
    void aFilmWithASavedPositionOffersToKeepWatching_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Russian") << "ru";
    }
    void aFilmWithASavedPositionOffersToKeepWatching()
    {
        QFETCH(QString, language);
        // 600 s of 5400 s is well inside the film, so the button offers to keep watching.
        m_f->userData().saveWatchProgress(m_f->repository().profile().id, "movie_301", 600, 5400);
        QQuickItem *page = m_f->open("DetailScreen",
                                     {{"repository", QVariant::fromValue<CatalogRepository *>(&m_f->repository())},
                                      {"item", QVariant::fromValue(film())}},
                                     language);
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(!state(page)->loading(), 20000);
        QQuickItem *button = named(page, "playButton");
        QQuickItem *label = test::findText(button, tovik::tr("keep_watching"));
        QVERIFY(label);
        // Both rectangles are in scene coordinates, so a label that ran past any edge of its
        // button would fail here.
        QVERIFY(test::sceneRect(button).contains(test::sceneRect(label)));
        const QList<QQuickItem *> icons = test::itemsOfType(button, "tovik::SvgIcon");
        QCOMPARE(icons.size(), 1);
        // An icon item without a drawing would still be counted, so its content is checked as
        // well.
        QVERIFY(!icons.at(0)->property("svg").toString().isEmpty());
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::DetailScreenViewTest)
#include "tst_detail_screen_view.moc"
