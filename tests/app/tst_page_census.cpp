// The page census: every route of the application, opened with the data it
// needs from the fake provider, drawn in one real window at three sizes in the
// languages of every script the interface offers and in its longest table,
// and checked as the viewer sees it (tests/app/layout_checks.h). One
// screenshot of each is kept as build/test-artifacts/census/<language>-<route>-<size>.png.
// A route the navigator knows that the census does not open fails it.
#include "app/download_pages.h"
#include "app/navigator.h"
#include "app/root_app.h"
#include "app/start_router_state.h"
#include "app/window_modes.h"
#include "app_test_support.h"
#include "app_window_helpers.h"
#include "core/clock.h"
#include "core/translator.h"
#include "data/catalog_model.h"
#include "data/catalog_repository.h"
#include "data/outside_services.h"
#include "fake_provider_server.h"
#include "fake_window_backend.h"
#include "layout_checks.h"
#include "playback/download_manager.h"
#include "playback/download_views.h"
#include "provider_account.h"
#include "support/test_support.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QXmlStreamReader>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)

using namespace tovik;

namespace {

// What the census opens pages with: the signed-in account of the fake provider.
struct CensusData {
    // Borrowed from the home screen, so it is used only while the window is open.
    CatalogRepository *repository = nullptr;
    QString profileId;
    CatalogSection live;
    CatalogItemPtr film;
    QString filmAddress;
};

using Arguments = std::function<QVariantMap(const CensusData &)>;

QVariantMap none(const CensusData &)
{
    return {};
}

QVariantMap ofAccount(const CensusData &data)
{
    return {{QStringLiteral("repository"), QVariant::fromValue(data.repository)}};
}

// Every route with the arguments it is opened with.
const QList<QPair<QString, Arguments>> &censusTable()
{
    // Functions instead of ready maps, because the account's data exists only once initTestCase()
    // has loaded it; each row calls its function just before opening the page.
    static const QList<QPair<QString, Arguments>> table = {
        {route::accounts, none},
        {route::addAccount, none},
        {route::catalog,
         [](const CensusData &data) {
             QVariantMap arguments = ofAccount(data);
             arguments.insert(QStringLiteral("mode"), QStringLiteral("movies"));
             return arguments;
         }},
        {route::detail,
         [](const CensusData &data) {
             QVariantMap arguments = ofAccount(data);
             arguments.insert(QStringLiteral("item"), QVariant::fromValue(data.film));
             return arguments;
         }},
        {route::multiView,
         [](const CensusData &data) {
             return QVariantMap{{QStringLiteral("liveLists"), QVariant::fromValue(data.live)}};
         }},
        {route::subscription, ofAccount},
        {route::singleStreamSignIn, none},
        {route::deviceIdSignIn, none},
        {route::downloads, none},
        {route::player,
         [](const CensusData &data) {
             return QVariantMap{{QStringLiteral("url"), data.filmAddress},
                                {QStringLiteral("title"), data.film->name()},
                                {QStringLiteral("profileId"), data.profileId},
                                {QStringLiteral("itemId"), data.film->id()}};
         }},
        {route::livePlayer,
         [](const CensusData &data) {
             // Taking the first channel needs a live section with at least one item, which
             // initTestCase() verifies.
             return QVariantMap{{QStringLiteral("profileId"), data.profileId},
                                {QStringLiteral("liveLists"), QVariant::fromValue(data.live)},
                                {QStringLiteral("startChannelId"), data.live.items.first()->id()}};
         }},
        {route::xtreamSignIn,
         [](const CensusData &) {
             return QVariantMap{{"flavour", "xtream"}};
         }},
        {route::m3uSignIn, none},
        {route::providerCodeSignIn, none},
        {settings_route::hub, ofAccount},
        {settings_route::general, none},
        {settings_route::appearance, none},
        {settings_route::streamFormat, none},
        {settings_route::language, none},
        {settings_route::player, none},
        {settings_route::clock, none},
        {settings_route::automation, none},
        {settings_route::connection, ofAccount},
        {settings_route::guideCountry, none},
        {settings_route::parentalControl, ofAccount},
        {settings_route::clearData, ofAccount},
        {settings_route::feedback, ofAccount},
        {settings_route::about, none},
        {settings_route::openSourceComponents, none},
        {settings_route::licenceTexts,
         [](const CensusData &) {
             return QVariantMap{{"version", "1.0.0"}};
         }},
        {settings_route::privacy, none},
        {settings_route::terms, none},
    };
    return table;
}

// Each page is pushed once and then resized through these in order, so the later sizes also test
// how an open page adapts.
const QList<QSize> censusSizes = {{980, 620}, {1280, 720}, {1920, 1080}};

// The interface language whose table holds the most text.
QString longestTable()
{
    QString longest;
    // Starts below 0 so that even an empty table can be chosen. With totals of 900, 1200 and 1200
    // the second language wins, because only a strictly greater length replaces it.
    qsizetype most = -1;
    for (const SupportedLanguage &language : supportedLanguages()) {
        const TranslationTable table = loadTranslationAsset(language.code);
        qsizetype length = 0;
        for (const QString &text : table.texts)
            length += text.size();
        if (length > most) {
            most = length;
            longest = QString::fromLatin1(language.code);
        }
    }
    return longest;
}

// Whether any object of the page is still loading or busy.
// The programme titles of the account's guide, as the provider sends them.
QStringList guideTitles(const fake::FakeProviderServer &server)
{
    // Asks with the user and password from the server's own options, so the guide is the one the
    // signed-in account receives.
    QUrl address(QString::fromStdString(server.baseUrl()) + QStringLiteral("/xmltv.php"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("username"), QString::fromStdString(server.options().user));
    query.addQueryItem(QStringLiteral("password"), QString::fromStdString(server.options().password));
    address.setQuery(query);
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(address)));
    // A timeout or a network error gives an empty list, which initTestCase() turns into a failure.
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 20000) || reply->error() != QNetworkReply::NoError)
        return {};
    QStringList titles;
    QXmlStreamReader guide(reply->readAll());
    // atEnd() is also true after a parse error, so a broken guide ends the loop with the titles
    // read so far.
    while (!guide.atEnd()) {
        if (guide.readNext() == QXmlStreamReader::StartElement && guide.name() == QLatin1String("title"))
            titles << guide.readElementText();
    }
    return titles;
}

// True when no object below the page has a true `loading` or `busy` property. An object without
// such a property reads as false, so any type can be asked.
bool pageAtRest(QQuickItem *page)
{
    const QList<QObject *> objects = page->findChildren<QObject *>();
    return std::none_of(objects.begin(), objects.end(), [](QObject *object) {
        return object->property("loading").toBool() || object->property("busy").toBool();
    });
}

}  // namespace

// One window, account and engine serve all rows. initTestCase() loads the data, each row opens one
// page over the first and closes it again, and init() restores that state after a row that stopped
// early.
class PageCensusTest : public QObject {
    Q_OBJECT

    test::TestHome m_home;
    test::FreshAppStores m_stores;
    test::FakeWindowBackend m_backend;
    // The lambda is called on the spot, so the media folder is set before the server is
    // constructed.
    fake::FakeProviderServer m_server{[] {
        fake::ProviderOptions options;
        options.mediaDir = CENSUS_MEDIA_DIR;
        return options;
    }()};
    std::unique_ptr<DownloadManager> m_downloads;
    NavigatorDownloadPages m_downloadPages{Navigator::instance()};
    std::unique_ptr<RootApp> m_root;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    CensusData m_data;
    // Item names, category names and guide titles. Only the check for cut texts is told of them;
    // the other checks treat them like any text.
    QSet<QString> m_providerNames;
    QSet<QString> m_keys;  // of the translation tables
    QStringList m_qmlWarnings;  // since the current page was opened

    // Draws the window at `size` and waits until two frames of it are shown.
    bool drawAt(const QSize &size)
    {
        // The window system may apply the new size later, so the size is waited for before frames
        // are counted.
        m_window->resize(size);
        if (!QTest::qWaitFor([&] { return m_window->size() == size; }))
            return false;
        // Created after the resize has arrived, so frames swapped before that do not count.
        QSignalSpy frames(m_window, &QQuickWindow::frameSwapped);
        m_window->requestUpdate();
        return QTest::qWaitFor([&] {
            // A still page draws nothing by itself, so a new frame is asked for on each poll until
            // the second has come.
            if (frames.count() < 2)
                m_window->requestUpdate();
            return frames.count() >= 2;
        });
    }

    // The faults the checks find in the window as it is drawn now.
    QStringList faultsNow(QQuickItem *page)
    {
        // Read at each call, since the language changes between rows and two of the checks depend
        // on its direction.
        const bool rightToLeft = Translator::instance().isRightToLeftLanguage();
        test::layOutAsNextFrame(*m_window);
        const QList<test::ShownText> texts = test::shownTexts(*m_window);
        const auto fromProvider = [this](const QString &text) {
            // Direction marks may be put around a text for display, so they are removed before it
            // is compared with the bare name.
            return m_providerNames.contains(test::withoutDirectionMarks(text));
        };
        const auto isKey = [this](const QString &text) { return m_keys.contains(test::withoutDirectionMarks(text)); };
        QStringList faults = test::keyTexts(texts, isKey) + test::boxedTexts(texts)
            + test::cutTexts(texts, fromProvider) + test::overlappingTexts(texts)
            + test::misalignedTexts(texts, rightToLeft) + test::emptyBoxTexts(*m_window)
            + test::unreachableControls(*m_window);
        // LayoutMirroring is an attached property, and its name can be resolved only through the
        // imports in the page's own QML context.
        const bool mirrored =
            QQmlProperty::read(page, QStringLiteral("LayoutMirroring.enabled"), qmlContext(page)).toBool();
        // Wrong either way: an Arabic page that is not mirrored and an English page that is are
        // both faults.
        if (mirrored != rightToLeft)
            faults << (rightToLeft ? "the page is not mirrored" : "the page is mirrored");
        return faults;
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        QVERIFY(m_server.start());
        // Set before the root application and its window exist, so that window mode changes go to
        // the fake from the start.
        WindowModes::instance().setBackend(&m_backend);
        m_stores.reset();
        // As start-up does: the tables the application carries, before the first page.
        Translator::instance().setLanguage(QStringLiteral("en"));
        const QList<QString> keys = loadTranslationAsset(QStringLiteral("en")).texts.keys();
        m_keys = QSet<QString>(keys.begin(), keys.end());
        // With an empty set no text would count as a key, and the check for untranslated keys
        // would pass without testing anything.
        QVERIFY(!m_keys.isEmpty());
        SettingsService::instance().setValue(outside::kSportsBaseKey,
                                             QString::fromStdString(m_server.baseUrl()) + QStringLiteral("/"));
        // The account must be active before the window opens, because the start router below is
        // expected to go straight to Home.
        const Profile account = test::activateProviderAccount(m_server);

        m_root = std::make_unique<RootApp>(Navigator::instance(), WindowModes::instance());
        m_engine = std::make_unique<QQmlApplicationEngine>();
        // As start-up does: the download views before the first page.
        m_downloads = std::make_unique<DownloadManager>(m_stores.secure, *m_stores.prefs, SettingsService::instance(),
                                                        Clock::system());
        DownloadViews::install(*m_engine, *m_downloads, m_downloadPages);
        // Connected before the window opens. Warnings from start-up land in the list too, but each
        // row clears it before opening its page.
        connect(m_engine.get(), &QQmlEngine::warnings, this, [this](const QList<QQmlError> &warnings) {
            for (const QQmlError &warning : warnings)
                m_qmlWarnings << warning.toString();
        });
        m_window = test::openAppWindow(*m_root, *m_engine);
        QVERIFY(m_window);
        StartRouterState *router = test::routerOf(*m_window);
        QVERIFY(router);
        QTRY_COMPARE_WITH_TIMEOUT(router->page(), StartRouterState::Page::Home, 20000);
        QQuickItem *homeScreen = nullptr;
        QTRY_VERIFY((homeScreen = m_window->findChild<QQuickItem *>("homeScreen")));
        // Loading the whole account may take much longer than a page change, hence the limit of a
        // minute.
        QTRY_VERIFY_WITH_TIMEOUT(pageAtRest(homeScreen), 60000);

        auto *repository = qobject_cast<CatalogRepository *>(homeScreen->property("repository").value<QObject *>());
        QVERIFY(repository);
        // Home's rows show before the sections' indexes are in; the census reads the sections.
        QTRY_VERIFY_WITH_TIMEOUT(repository->sectionFor(CatalogMode::live)
                                     && repository->sectionFor(CatalogMode::movies)
                                     && repository->sectionFor(CatalogMode::series),
                                 60000);
        const std::optional<CatalogSection> live = repository->sectionFor(CatalogMode::live);
        const std::optional<CatalogSection> films = repository->sectionFor(CatalogMode::movies);
        QVERIFY(live && !live->items.isEmpty() && films && !films->items.isEmpty());
        // The film's details come from the catalogue, but its address is a local media file, so
        // the player page does not need the provider for it.
        m_data = {repository, account.id, *live, films->items.first(), QStringLiteral(CENSUS_MEDIA_DIR "/film.mkv")};
        // All three sections are gathered, since one page can show names from any of them.
        for (const CatalogMode mode : {CatalogMode::live, CatalogMode::movies, CatalogMode::series}) {
            const std::optional<CatalogSection> section = repository->sectionFor(mode);
            QVERIFY(section);
            for (const CatalogItemPtr &item : section->items)
                m_providerNames << item->name();
            for (const Category &category : section->categories)
                m_providerNames << category.name;
        }
        // The guide's titles come from the provider too: the one on now changes with the time of day.
        const QStringList titles = guideTitles(m_server);
        QVERIFY(!titles.isEmpty());
        m_providerNames.unite(QSet<QString>(titles.begin(), titles.end()));
    }

    void cleanupTestCase()
    {
        // The window is null when initTestCase() stopped before opening it; then there are no
        // pages to close.
        if (m_window)
            Navigator::instance().closeToFirst();
        // The engine's QML objects use the root application and the downloads, so the engine is
        // destroyed first.
        m_engine.reset();
        m_root.reset();
        m_downloads.reset();
        // The window modes outlive this test object, whose member the backend is, so the pointer
        // is taken back.
        WindowModes::instance().setBackend(nullptr);
        Translator::instance().setLanguage(QStringLiteral("en"));
    }

    void init()
    {
        // A row that failed half-way leaves its page open.
        if (m_window && Navigator::instance().depth() > 1) {
            Navigator::instance().closeToFirst();
            // Without this the next push would make the depth 3, and the row would fail on its
            // wait for 2 through no fault of its own.
            QTRY_COMPARE(Navigator::instance().depth(), 1);
        }
    }

    void everyRouteIsInTheCensus()
    {
        QStringList inCensus;
        for (const auto &[name, arguments] : censusTable())
            inCensus << name;
        inCensus.sort();
        // Compared as whole sorted lists, so a route missing from the census and an entry for a
        // route that no longer exists both fail, and the output shows the first difference.
        QCOMPARE(inCensus, Navigator::instance().routeNames());
    }

    // One row per language and route ("ar/settingsAbout"), so that a single
    // page can be drawn again alone: app_page_census everyPageInEveryScript:ar/settingsAbout
    void everyPageInEveryScript_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("route");
        // Rows multiply quickly: 32 routes in 6 languages are 192 rows, and at 3 sizes 576
        // pictures. A seventh language makes it 224 rows and 672 pictures.
        QStringList languages = {"en", "de", "ru", "ar", "he", "ko"};
        // The longest table is found at run time, so the list follows the translations as they
        // grow; a language already in it is not drawn twice.
        if (const QString longest = longestTable(); !languages.contains(longest))
            languages << longest;
        for (const QString &language : languages) {
            // The row carries the index into the table, because the argument functions cannot be
            // stored as a plain test column.
            for (int route = 0; route < censusTable().size(); ++route)
                QTest::addRow("%s/%s", qPrintable(language), qPrintable(censusTable().at(route).first))
                    << language << route;
        }
    }
    void everyPageInEveryScript()
    {
        QFETCH(QString, language);
        QFETCH(int, route);
        const auto &[name, arguments] = censusTable().at(route);
        // Set before the push, so that the page is built in its language. Rows are grouped by
        // language, so the tables change only at the start of a group.
        if (Translator::instance().currentLanguage() != language)
            Translator::instance().setLanguage(language);
        const QString folder = QDir(ARTIFACTS_DIR).filePath(QStringLiteral("census"));
        QDir().mkpath(folder);

        // Cleared before the push, so that warnings raised while the page is being created are
        // counted.
        m_qmlWarnings.clear();
        Navigator::instance().push(name, arguments(m_data));
        QQuickItem *stack = m_window->findChild<QQuickItem *>(QStringLiteral("pages"));
        QVERIFY(stack);
        QTRY_COMPARE(Navigator::instance().depth(), 2);
        // Until the transition ends the page is still moving, and positions measured then would be
        // wrong.
        QTRY_VERIFY(!stack->property("busy").toBool());
        auto *page = stack->property("currentItem").value<QQuickItem *>();
        QVERIFY(page);
        QStringList faults;
        // A page that never comes to rest is noted as a fault, not a reason to stop, so its
        // pictures are still taken and show what it was waiting for.
        if (!QTest::qWaitFor([&] { return pageAtRest(page); }, 20000))
            faults << "still loading after 20 s";
        for (const QSize &size : censusSizes) {
            const QString where =
                QStringLiteral("%1 at %2x%3 in %4: ").arg(name).arg(size.width()).arg(size.height()).arg(language);
            // Here the row does stop, since checks on an undrawn window would mean nothing; init()
            // then closes the page left open.
            QVERIFY2(drawAt(size), qPrintable(where + "not drawn"));
            for (const QString &fault : faultsNow(page))
                faults << where + fault;
            // For example "ar-settingsAbout-1280x720"; language, route and size together keep the
            // names distinct, and a new run replaces the old picture.
            const QString shot = QStringLiteral("%1-%2-%3x%4").arg(language, name).arg(size.width()).arg(size.height());
            // A light compression: hundreds of pictures, written fast.
            QVERIFY(m_window->grabWindow().save(QDir(folder).filePath(shot + ".png"), "PNG", 80));
        }
        // Added once after all sizes, because a warning cannot be tied to one of them.
        for (const QString &warning : std::as_const(m_qmlWarnings))
            faults << name + " in " + language + ": " + warning;
        Navigator::instance().closeToFirst();
        QTRY_COMPARE(Navigator::instance().depth(), 1);
        // Checked last, after the page is closed, so a row with faults lists all of them together
        // and leaves the window ready for the next.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

QTEST_MAIN(PageCensusTest)
#include "tst_page_census.moc"
