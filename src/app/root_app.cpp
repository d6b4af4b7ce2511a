#include "app/root_app.h"

#include "app/navigator.h"
#include "app/router_services.h"
#include "app/start_router_state.h"
#include "playback/live_player_screen_state.h"
#include "playback/player_screen_state.h"
#include "screens/catalog_pages.h"
#include "settings_pages/settings_routes.h"

#include <QQuickWindow>

namespace tovik {

bool showRootApp(QQuickWindow &window, StartRouterState &router)
{
    QVariant shown;
    const bool called = QMetaObject::invokeMethod(&window, "showRootApp", Q_RETURN_ARG(QVariant, shown),
                                                  Q_ARG(QVariant, QVariant::fromValue(&router)));
    return called && shown.toBool();
}

namespace {

QVariantMap givenServices(QObject *services)
{
    if (!services)
        return {};
    return {{QStringLiteral("services"), QVariant::fromValue(services)}};
}

}  // namespace

void addAppRoutes(Navigator &navigator, const AppPageServices &services)
{
    const QMetaType text = QMetaType::fromType<QString>();
    // The account's CatalogRepository, for every page of an account.
    const QMetaType repository = QMetaType::fromType<CatalogRepository *>();
    const QVariantMap player = givenServices(services.players);
    const QVariantMap settings = givenServices(services.settings);
    // Closes with the chosen or added Profile, or none.
    navigator.addRoute({route::accounts, QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Screens/AccountsScreen.qml")), {}});
    // The launcher as a page of its own; with closesWithAccount it closes with the added Profile.
    navigator.addRoute({route::addAccount,
                        QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Screens/AddAccountLauncher.qml")),
                        {{QStringLiteral("closesWithAccount"), QMetaType::fromType<bool>()}}});
    // The account's subscription as its provider states it.
    navigator.addRoute({route::subscription,
                        QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Screens/SubscriptionScreen.qml")),
                        {{QStringLiteral("repository"), repository, true}}});
    // Each episode a map with "id", "name" and "url"; no profile id keeps no watch position.
    navigator.addRoute({route::downloads, QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Playback/DownloadsScreen.qml")), {}});
    navigator.addRoute({route::player,
                        QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Playback/PlayerScreen.qml")),
                        {{QStringLiteral("url"), text, true},
                         {QStringLiteral("title"), text},
                         {QStringLiteral("profileId"), text},
                         {QStringLiteral("itemId"), text},
                         {QStringLiteral("startPosition"), QMetaType::fromType<double>()},
                         {QStringLiteral("episodes"), QMetaType::fromType<QVariantList>()},
                         {QStringLiteral("startIndex"), QMetaType::fromType<int>()}},
                        player});
    // liveLists holds a CatalogSection; categoryId is "all", "__continue", "__favorites" or a provider's id.
    navigator.addRoute({route::livePlayer,
                        QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Playback/LivePlayerScreen.qml")),
                        {{QStringLiteral("profileId"), text, true},
                         {QStringLiteral("liveLists"), QMetaType::fromType<CatalogSection>(), true},
                         {QStringLiteral("startChannelId"), text, true},
                         {QStringLiteral("categoryId"), text},
                         {QStringLiteral("channelQuery"), text}},
                        player});
    // The channels the picker offers, and the channel the first tile plays with sound.
    navigator.addRoute({route::multiView,
                        QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Playback/MultiViewScreen.qml")),
                        {{QStringLiteral("liveLists"), QMetaType::fromType<CatalogSection>(), true},
                         {QStringLiteral("startChannelId"), text}},
                        player});
    // "xtream" or "oneStream", the launcher tile it came from; closes with the new Profile or none.
    navigator.addRoute({route::xtreamSignIn,
                        QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Screens/XtreamSignInScreen.qml")),
                        {{QStringLiteral("flavour"), text}}});
    // Closes with the new Profile or none.
    navigator.addRoute({route::m3uSignIn, QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Screens/M3uSignInScreen.qml")), {}});
    // Closes with a Profile only when one is picked through its accounts chip.
    navigator.addRoute({route::providerCodeSignIn,
                        QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Screens/ProviderCodeSignInScreen.qml")),
                        {}});
    // Plays its address in the player; closes with nothing.
    navigator.addRoute(
        {route::singleStreamSignIn, QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Screens/SingleStreamScreen.qml")), {}});
    // Closes with a Profile only when one is picked through its accounts chip.
    navigator.addRoute(
        {route::deviceIdSignIn, QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Screens/DeviceIdSignInScreen.qml")), {}});
    // mode "live", "movies" or "series".
    navigator.addRoute({route::catalog,
                        QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Screens/CatalogScreen.qml")),
                        {{QStringLiteral("repository"), repository, true}, {QStringLiteral("mode"), text, true}}});
    // item: the film or series, a CatalogItemPtr.
    navigator.addRoute({route::detail,
                        QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Screens/DetailScreen.qml")),
                        {{QStringLiteral("repository"), repository, true},
                         {QStringLiteral("item"), QMetaType::fromType<CatalogItemPtr>(), true}}});
    const auto settingsPage = [](const char *file) {
        return QUrl(QStringLiteral("qrc:/qt/qml/Tovik/SettingsPages/%1.qml").arg(QLatin1String(file)));
    };
    // Without a repository the hub's pages of an account open nothing.
    navigator.addRoute(
        {route::settings, settingsPage("SettingsHubScreen"), {{QStringLiteral("repository"), repository}}, settings});
    navigator.addRoute({route::settingsGeneral, settingsPage("GeneralSettingsPage"), {}, settings});
    navigator.addRoute({route::settingsAppearance, settingsPage("AppearanceSettingsPage"), {}, settings});
    navigator.addRoute({route::settingsStreamFormat, settingsPage("StreamFormatSettingsPage"), {}, settings});
    navigator.addRoute({settings_route::player, settingsPage("PlayerSettingsPage"), {}, settings});
    navigator.addRoute({settings_route::language, settingsPage("LanguageSettingsPage"), {}, settings});
    navigator.addRoute({settings_route::clock, settingsPage("ClockSettingsPage"), {}, settings});
    navigator.addRoute({settings_route::automation, settingsPage("AutomationSettingsPage"), {}, settings});
    const QList<RouteArgument> account = {{QStringLiteral("repository"), repository, true}};
    navigator.addRoute({settings_route::connection, settingsPage("ConnectionSettingsPage"), account, settings});
    navigator.addRoute({settings_route::guideCountry, settingsPage("GuideCountryPage"), {}, settings});
    navigator.addRoute({settings_route::parentalControl, settingsPage("ParentalControlPage"), account, settings});
    navigator.addRoute({settings_route::clearData, settingsPage("ClearDataPage"), account, settings});
    navigator.addRoute({settings_route::feedback, settingsPage("FeedbackPage"), account, settings});
    navigator.addRoute({settings_route::about, settingsPage("AboutPage"), {}, settings});
    navigator.addRoute({settings_route::openSourceComponents, settingsPage("OpenSourceComponentsPage"), {}, settings});
    // The application version shown above the texts; empty while it is not known.
    navigator.addRoute({settings_route::licenceTexts,
                        settingsPage("LicenceTextsPage"),
                        {{QStringLiteral("version"), text}},
                        settings});
    navigator.addRoute({settings_route::privacy, settingsPage("PrivacyPage"), {}, settings});
    navigator.addRoute({settings_route::terms, settingsPage("TermsPage"), {}, settings});
}

RootApp::RootApp(Navigator &navigator, WindowModes &modes)
    : m_navigator(navigator), m_profiles(makeProfileSource()), m_repositories(makeRepositoryFactory()),
      m_playerWindow(modes), m_playerNavigation(navigator),
      m_players(applicationPlayerServices(m_playerWindow, m_playerNavigation)), m_signInPages(navigator),
      m_settingsNavigation(navigator), m_settingsPages(applicationSettingsPageServices(m_settingsNavigation)),
      m_router(std::make_unique<StartRouterState>(*m_profiles, *m_repositories, navigator))
{
    addAppRoutes(navigator, {&m_players, &m_settingsPages});
    SignInPages::install(&m_signInPages);
    CatalogPages::install(
        [&navigator](const QString &name, const QVariantMap &arguments) { return navigator.push(name, arguments); },
        [&navigator] { navigator.close(); });
}

RootApp::~RootApp()
{
    // The routes outlive this; their pages must not be given the services that go with it.
    addAppRoutes(m_navigator);
    SignInPages::install(nullptr);
    CatalogPages::install({}, {});
}

bool RootApp::show(QQuickWindow &window)
{
    return showRootApp(window, *m_router);
}

}  // namespace tovik
