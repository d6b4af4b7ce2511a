/*
 * Holds a snapshot of the stored accounts and the active id, and turns a chosen row into a switch
 * or a deletion. The store is read in refreshAccountList, where a deletion also ends, whether or
 * not it succeeded. Switching and adding both finish in handOver with a Profile. One changed()
 * signal covers all the properties, so it is emitted after the last field is set.
 */
#include "screens/accounts_screen_state.h"

#include "core/errors.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/catalog_disk_cache.h"
#include "screens/sign_in_pages.h"

#include <QDir>

namespace tovik {

inline constexpr QLatin1StringView kAddAccountRoute{"add-account"};

namespace {

// Whether a file the catalogue cache named after the account is still there.
bool hasCacheFiles(const QString &profileId)
{
    // The wildcard takes any ending after the id's file-safe form; Hidden is needed because
    // entryList otherwise leaves hidden files out.
    const QStringList pattern{fileSafeId(profileId) + QStringLiteral(".*")};
    return !QDir(catalogCacheDirectory()).entryList(pattern, QDir::Files | QDir::Hidden).isEmpty();
}

}  // namespace

QString shownAccountName(const Profile &profile)
{
    return profile.name.isEmpty() ? tr(QStringLiteral("profiles_m3u_account")) : profile.name;
}

AccountsScreenState::AccountsScreenState(QObject *parent)
    : AccountsScreenState(UserDataStore(), SettingsService::instance(), SignInPages::shared(), parent)
{}

AccountsScreenState::AccountsScreenState(const UserDataStore &store, const SettingsService &settings,
                                         SignInPages *pages, QObject *parent)
    : QObject(parent), m_store(store), m_settings(settings), m_pages(pages)
{
    refreshAccountList();
}

void AccountsScreenState::setHandsOverSelection(bool handsOver)
{
    if (handsOver == m_handsOver)
        return;
    m_handsOver = handsOver;
    emit changed();
}

QStringList AccountsScreenState::accountNames() const
{
    QStringList names;
    for (const Profile &profile : m_accounts)
        names.append(shownAccountName(profile));
    return names;
}

int AccountsScreenState::activeRow() const
{
    for (qsizetype row = 0; row < m_accounts.size(); ++row) {
        // An empty m_activeId equals no id, so the result is -1, as it is for an active id missing
        // from the list.
        if (m_accounts.at(row).id == m_activeId)
            return int(row);
    }
    return -1;
}

void AccountsScreenState::refreshAccountList()
{
    m_accounts = m_store.loadAccounts();
    m_activeId = m_store.activeAccountId();
    m_loading = false;
    emit changed();
}

void AccountsScreenState::switchTo(int row)
{
    if (row < 0 || row >= m_accounts.size())
        return;
    // A copy, because a receiver of the hand-over may refresh m_accounts while the profile is
    // still in use.
    const Profile profile = m_accounts.at(row);
    try {
        // Written before the hand-over: if the store throws, the error is shown and the account is
        // not handed on.
        m_store.setActiveAccountId(profile.id);
    } catch (...) {
        return showError(reportError(std::current_exception()));
    }
    handOver(profile);
}

void AccountsScreenState::deleteAccount(int row)
{
    if (row < 0 || row >= m_accounts.size())
        return;
    const QString id = m_accounts.at(row).id;
    // The cache first, then the secrets and last the listed profile: the
    // account stays listed until nothing of it remains.
    try {
        CatalogDiskCache(m_settings).deleteAccountCache(id);
        // A leftover file throws here, before the store is touched, so the account can still be
        // picked for another try.
        if (hasCacheFiles(id))
            throw FileSystemError(QStringLiteral("catalogue cache file not removed"));
        m_store.deleteAccount(id);
        m_errorText.clear();
    } catch (...) {
        reportError(std::current_exception());
        // Qualified, since a plain tr inside a QObject class would find QObject::tr instead.
        m_errorText = tovik::tr(QStringLiteral("accounts_not_deleted_completely"));
    }
    // Also needed after a failure, as the store may have changed in part; its changed() publishes
    // m_errorText too.
    refreshAccountList();
    if (m_errorText.isEmpty())
        emit accountDeleted();
}

void AccountsScreenState::addAccount()
{
    if (!m_pages)
        return;
    const QVariantMap arguments{{QStringLiteral("closesWithAccount"), true}};
    endUnwatched(m_pages->push(kAddAccountRoute, arguments).then(this, [this](const QVariant &result) {
        if (result.metaType() == QMetaType::fromType<Profile>())
            handOver(result.value<Profile>());
    }));
}

void AccountsScreenState::handOver(const Profile &profile)
{
    if (m_handsOver)
        emit selected(QVariant::fromValue(profile));
    else if (m_pages)
        m_pages->close(QVariant::fromValue(profile));
}

void AccountsScreenState::showError(const QString &text)
{
    m_errorText = text;
    emit changed();
}

}  // namespace tovik
