/*
 * Asks once for an account's subscription details and words them for a page. setRepository()
 * copies the profile and calls loadUserInfo(), which queries the server for an Xtream account and
 * finishes at once for other kinds. The answer stays as JSON in m_userInfo, and the getters derive
 * their texts from it on each read, so changed() is all QML needs to refresh.
 */
#include "screens/subscription_screen_state.h"

#include "core/clock.h"
#include "core/errors.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/catalog_repository.h"
#include "data/time_field.h"
#include "data/xtream_client.h"
#include "screens/subscription_texts.h"

namespace tovik {

SubscriptionScreenState::SubscriptionScreenState(QObject *parent)
    : SubscriptionScreenState(SettingsService::instance(), Clock::system(), parent)
{}

SubscriptionScreenState::SubscriptionScreenState(SettingsService &settings, const Clock &clock, QObject *parent)
    : QObject(parent), m_clock(clock), m_client(new XtreamClient(settings, this))
{
    // The texts are translated when read, so signalling a change is enough to show them in the new
    // language.
    connect(&Translator::instance(), &Translator::languageChanged, this, &SubscriptionScreenState::changed);
}

SubscriptionScreenState::~SubscriptionScreenState()
{
    m_client->closeApiClient();
}

void SubscriptionScreenState::setRepository(CatalogRepository *repository)
{
    // Null and any later repository are ignored while the first one lives, so its request is not
    // repeated.
    if (m_repository || !repository)
        return;
    m_repository = repository;
    m_profile = repository->profile();
    loadUserInfo();
}

void SubscriptionScreenState::loadUserInfo()
{
    if (m_profile.kind != ProfileKind::xtream) {
        m_loading = false;
        emit changed();
        return;
    }
    // Announces the repository and profile while loading is still true; the second signal comes
    // with the answer.
    emit changed();
    // The context drops the answer once the page has gone.
    endUnwatched(m_client->checkLogin(m_profile).then(this, [this](QFuture<QJsonObject> done) {
        // result() rethrows what made the request fail, which is how an error reaches the catch
        // below. An answer without a user_info object is not a failure and leaves m_userInfo
        // empty.
        try {
            const QJsonValue info = done.result().value(QLatin1StringView("user_info"));
            if (info.isObject())
                m_userInfo = info.toObject();
        } catch (...) {
            m_failed = true;
            m_errorText = reportError(std::current_exception());
        }
        // Reached after success and failure alike, so loading ends either way.
        m_loading = false;
        emit changed();
    }));
}

bool SubscriptionScreenState::playlistAccount() const
{
    // Before a repository is given, m_profile is only a default one and its kind means nothing.
    return m_repository && m_profile.kind != ProfileKind::xtream;
}

QString SubscriptionScreenState::accountName() const
{
    return m_profile.name.isEmpty() ? QStringLiteral("IPTV") : m_profile.name;
}

QString SubscriptionScreenState::statusText() const
{
    // Without an answer nothing is known of the status.
    if (m_failed)
        return tovik::tr(QStringLiteral("unknown"));
    return subscriptionStatusText(m_userInfo.value(QLatin1StringView("status")));
}

bool SubscriptionScreenState::statusActive() const
{
    return isActiveStatusText(statusText());
}

QString SubscriptionScreenState::username() const
{
    const QString stated = jsonTextForm(m_userInfo.value(QLatin1StringView("username")));
    return stated.isEmpty() ? m_profile.username : stated;
}

std::optional<qint64> SubscriptionScreenState::expirySeconds() const
{
    const std::optional<qint64> stated = timeFieldSeconds(m_userInfo.value(QLatin1StringView("exp_date")));
    // The provider's date wins; the profile's own expiry stands in when the answer has none or the
    // request failed.
    return stated ? stated : m_profile.expiresAt;
}

QString SubscriptionScreenState::expiresText() const
{
    return dateText(localTimeOf(expirySeconds()));
}

QString SubscriptionScreenState::daysLeft() const
{
    return daysLeftText(expirySeconds(), m_clock.now().date());
}

QString SubscriptionScreenState::figure(QLatin1StringView key) const
{
    if (m_failed)
        return tovik::tr(QStringLiteral("unknown"));
    const QJsonValue value = m_userInfo.value(key);
    // A key missing from the answer reads as "1", also while the answer is awaited. A JSON null is
    // present, so it gives an empty text instead.
    return value.isUndefined() ? QStringLiteral("1") : jsonTextForm(value);
}

QString SubscriptionScreenState::activeConnections() const
{
    return figure(QLatin1StringView("active_cons"));
}

QString SubscriptionScreenState::connectionsAllowed() const
{
    return figure(QLatin1StringView("max_connections"));
}

QString SubscriptionScreenState::createdText() const
{
    return dateText(localTimeOf(timeFieldSeconds(m_userInfo.value(QLatin1StringView("created_at")))));
}

}  // namespace tovik
