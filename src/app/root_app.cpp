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

void addAppRoutes(Navigator &navigator)
{
    const QMetaType text = QMetaType::fromType<QString>();
    // Stands in for the accounts screen until it is built; closes with the chosen Profile or none.
    navigator.addRoute({route::accounts, QUrl(QStringLiteral("qrc:/qt/qml/Tovik/App/qml/EmptyPage.qml")), {}});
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
                         {QStringLiteral("startIndex"), QMetaType::fromType<int>()}}});
    // liveLists holds a CatalogSection; categoryId is "all", "__continue", "__favorites" or a provider's id.
    navigator.addRoute({route::livePlayer,
                        QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Playback/LivePlayerScreen.qml")),
                        {{QStringLiteral("profileId"), text, true},
                         {QStringLiteral("liveLists"), QMetaType::fromType<CatalogSection>(), true},
                         {QStringLiteral("startChannelId"), text, true},
                         {QStringLiteral("categoryId"), text},
                         {QStringLiteral("channelQuery"), text}}});
    // "xtream" or "oneStream", the launcher tile it came from; closes with the new Profile or none.
    navigator.addRoute({route::xtreamSignIn,
                        QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Screens/XtreamSignInScreen.qml")),
                        {{QStringLiteral("flavour"), text}}});
    // Closes with the new Profile or none.
    navigator.addRoute({route::m3uSignIn, QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Screens/M3uSignInScreen.qml")), {}});
    // Closes with a Profile only when one is picked through its accounts chip.
    navigator.addRoute({route::providerCodeSignIn,
                        QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Screens/ProviderCodeSignInScreen.qml")), {}});
    const QMetaType repository = QMetaType::fromType<QObject *>();
    // repository: the account's CatalogRepository; mode "live", "movies" or "series".
    navigator.addRoute({route::catalog,
                        QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Screens/CatalogScreen.qml")),
                        {{QStringLiteral("repository"), repository, true}, {QStringLiteral("mode"), text, true}}});
    // item: the film or series, a CatalogItemPtr.
    navigator.addRoute({route::detail,
                        QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Screens/DetailScreen.qml")),
                        {{QStringLiteral("repository"), repository, true},
                         {QStringLiteral("item"), QMetaType::fromType<CatalogItemPtr>(), true}}});
    const auto settingsPage = [](const char *file) {
        return QUrl(QStringLiteral("qrc:/qt/qml/Tovik/SettingsPages/qml/%1.qml").arg(QLatin1String(file)));
    };
    navigator.addRoute({route::settings, settingsPage("SettingsHubScreen"), {}});
    navigator.addRoute({route::settingsGeneral, settingsPage("GeneralSettingsPage"), {}});
    navigator.addRoute({route::settingsAppearance, settingsPage("AppearanceSettingsPage"), {}});
    navigator.addRoute({route::settingsStreamFormat, settingsPage("StreamFormatSettingsPage"), {}});
}

RootApp::RootApp(Navigator &navigator, WindowModes &modes)
    : m_profiles(makeProfileSource()), m_repositories(makeRepositoryFactory()), m_playerWindow(modes),
      m_playerNavigation(navigator), m_signInPages(navigator), m_settingsNavigation(navigator),
      m_router(std::make_unique<StartRouterState>(*m_profiles, *m_repositories, navigator))
{
    addAppRoutes(navigator);
    PlayerScreenServices &player = PlayerScreenServices::shared();
    player.window = &m_playerWindow;
    player.navigation = &m_playerNavigation;
    SignInPages::install(&m_signInPages);
    CatalogPages::install(
        [&navigator](const QString &name, const QVariantMap &arguments) { return navigator.push(name, arguments); },
        [&navigator] { navigator.close(); });
    SettingsPagesServices::shared().navigation = &m_settingsNavigation;
}

RootApp::~RootApp()
{
    PlayerScreenServices &player = PlayerScreenServices::shared();
    player.window = nullptr;
    player.navigation = nullptr;
    SignInPages::install(nullptr);
    CatalogPages::install({}, {});
    SettingsPagesServices::shared().navigation = nullptr;
}

bool RootApp::show(QQuickWindow &window)
{
    return showRootApp(window, *m_router);
}

}  // namespace tovik
