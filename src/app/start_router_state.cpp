/*
 * Decides which page the application starts on and keeps the active account together with the
 * catalogue repository made for it. Account reads run through a chain of futures that ends in
 * selectAccount, which swaps the repository, has rebuild choose the page and may then open the
 * viewer's start screen. A change in the page stack's depth can start that chain again or release
 * a start screen that was held back.
 */
#include "app/start_router_state.h"

#include "app/navigator.h"
#include "core/errors.h"
#include "core/settings_service.h"

namespace tovik {

namespace {

// A variant holding any other type, or nothing, counts as no account.
std::optional<Profile> profileFrom(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Profile>())
        return value.value<Profile>();
    return std::nullopt;
}

}  // namespace

StartRouterState::Page chooseStartPage(bool loading, qint64 consentVersion, bool hasAccountAndRepository,
                                       bool hasAccounts)
{
    using Page = StartRouterState::Page;
    if (loading)
        return Page::Loading;
    // Consent comes before any account: version 0 gives Consent even when a repository is ready.
    if (consentVersion <= 0)
        return Page::Consent;
    if (hasAccountAndRepository)
        return Page::Home;
    // Also reached when an account is active but no repository could be made for it.
    return hasAccounts ? Page::Accounts : Page::AddAccount;
}

StartRouterState::StartRouterState(ProfileSource &profiles, RepositoryFactory &repositories, Navigator &navigator,
                                   QObject *parent)
    : QObject(parent), m_profiles(profiles), m_repositories(repositories), m_navigator(navigator)
{
    // A sign-in that ended after its page was closed has still saved and
    // activated its account: look again whenever the viewer is back here
    // without one.
    connect(&m_navigator, &Navigator::depthChanged, this, [this] {
        if (m_startScreenPending && m_page == Page::Home && m_navigator.depth() > 0)
            openStartScreen();
        if (!m_navigator.canGoBack() && !m_loading && !(m_account && m_repository))
            endUnwatched(reloadAccounts());
    });
    endUnwatched(reloadAccounts());
}

StartRouterState::~StartRouterState()
{
    // The router holds a plain pointer, so the last repository has to be handed back here.
    if (m_repository)
        m_repositories.dispose(m_repository);
}

QVariant StartRouterState::accountValue() const
{
    return m_account ? QVariant::fromValue(*m_account) : QVariant();
}

QFuture<void> StartRouterState::reloadAccounts()
{
    // Only the latest read may decide.
    const int generation = ++m_reloadGeneration;
    // The second read starts inside the first one's continuation, giving a future within a future;
    // unwrap flattens it so the last step receives the pair itself.
    return m_profiles.loadAccounts()
        .then(this,
              [this](const QList<Profile> &all) {
                  const bool any = !all.isEmpty();
                  return m_profiles.activeAccount().then(
                      this, [any](const std::optional<Profile> &active) { return std::make_pair(any, active); });
              })
        .unwrap()
        .then(this, [this, generation](const std::pair<bool, std::optional<Profile>> &read) {
            // If reads 4 and 5 overlap, the counter stands at 5, so the answer to 4 is dropped
            // even when it arrives last.
            if (generation != m_reloadGeneration)
                return;
            m_hasAccounts = read.first;
            selectAccount(read.second, true);
        });
}

void StartRouterState::selectAccount(const QVariant &profile)
{
    selectAccount(profileFrom(profile));
}

void StartRouterState::selectAccount(const std::optional<Profile> &profile, bool initial)
{
    // An account left without a repository does not count as the same, so choosing it again tries
    // to make one.
    const bool same = profile && m_account && profile->id == m_account->id && m_repository;
    if (!same && m_repository) {
        m_repositories.dispose(m_repository);
        m_repository = nullptr;
    }
    m_account = profile;
    if (!same && profile)
        m_repository = m_repositories.create(*profile);
    if (initial)
        m_loading = false;
    // Must come before the start screen is considered, because it sets m_page.
    rebuild();
    // Land on the router's own page.
    if (profile && m_navigator.canGoBack())
        m_navigator.closeToFirst();
    if (!same && m_page == Page::Home)
        openStartScreen();
}

void StartRouterState::openStartScreen()
{
    // The viewer's opening screen, over the home screen of the account just
    // chosen; at start it waits for the page stack to be shown.
    m_startScreenPending = m_navigator.depth() == 0;
    if (m_startScreenPending)
        return;
    const QString screen = SettingsService::instance().stringValue(setting::startScreen);
    // Any other stored value leaves the home screen showing.
    if (screen == QLatin1String("live") || screen == QLatin1String("movies") || screen == QLatin1String("series"))
        endUnwatched(m_navigator.push(
            route::catalog,
            {{QStringLiteral("repository"), QVariant::fromValue(m_repository)}, {QStringLiteral("mode"), screen}}));
}

void StartRouterState::switchAccount()
{
    // The accounts page may end without a chosen profile; the store is then read again.
    endUnwatched(m_navigator.push(route::accounts).then(this, [this](const QVariant &result) {
        if (const std::optional<Profile> chosen = profileFrom(result))
            selectAccount(chosen);
        else
            endUnwatched(reloadAccounts());
    }));
}

void StartRouterState::rebuild()
{
    m_page = chooseStartPage(m_loading, SettingsService::instance().intValue(setting::consentVersion),
                             m_account && m_repository, m_hasAccounts);
    // Home is 2 in the enumeration, so account "a7" gives "2:a7" and a change of account alone
    // makes a new key; Consent is just "1".
    QString key = QString::number(int(m_page));
    if (m_page == Page::Home)
        key += QLatin1Char(':') + m_account->id;
    const bool newPage = key != m_pageKey;
    m_pageKey = key;
    emit changed();
    if (newPage)
        emit pageKeyChanged();
}

}  // namespace tovik
