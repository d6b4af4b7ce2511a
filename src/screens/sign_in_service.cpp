#include "screens/sign_in_service.h"

#include "core/errors.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/playlist_source.h"
#include "data/xtream_client.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QUrl>
#include <algorithm>

namespace tovik {

namespace {

QFuture<Profile> refused(const char *key)
{
    return QtFuture::makeExceptionalFuture<Profile>(PlaylistError(tr(QString::fromLatin1(key))));
}

// The part of a path after its last separator of either kind.
QString fileNameOf(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

}  // namespace

SignInService::SignInService(QObject *parent) : SignInService(UserDataStore(), SettingsService::instance(), parent) {}

SignInService::SignInService(const UserDataStore &store, SettingsService &settings, QObject *parent)
    : QObject(parent), m_store(store), m_client(new XtreamClient(settings, this))
{}

void SignInService::closeApiClient()
{
    m_client->closeApiClient();
}

QFuture<Profile> SignInService::addXtreamProfile(const QString &name, const QString &password, const QString &server,
                                                 const QString &username)
{
    const QString shownName = name.trimmed().isEmpty() ? username.trimmed() : name.trimmed();
    const Profile profile{newAccountId(), shownName, ProfileKind::xtream, server.trimmed(), username.trimmed(),
                          password,       QString(), QString(),           std::nullopt};
    // The save runs on the UI thread and outlives this service: a page that
    // closed while the check ran still gets its account.
    return m_client->checkLogin(profile).then(qApp, [store = m_store, profile](const QJsonObject &login) mutable {
        return store.saveAndActivate(profile.withExpiresAt(loginExpiry(login)));
    });
}

QFuture<Profile> SignInService::addM3uUrlProfile(const QString &name, const QString &address)
{
    const QString trimmedAddress = address.trimmed();
    const QString shownName = name.trimmed().isEmpty() ? QStringLiteral("M3U listesi") : name.trimmed();
    const Profile profile{newAccountId(), shownName,      ProfileKind::m3uUrl, QString(),   QString(),
                          QString(),      trimmedAddress, QString(),           std::nullopt};
    if (trimmedAddress.isEmpty())
        return refused("sign_in_playlist_address_cannot_empty");
    if (!isWebAddress(QUrl(trimmedAddress)))
        return refused("sign_in_address_must_http");
    return acceptPlaylist(readPlaylistAddress(trimmedAddress), profile,
                          tovik::tr(QStringLiteral("sign_in_no_streams_were_found_list")));
}

QFuture<Profile> SignInService::addM3uFileProfile(const QString &name, const QString &path)
{
    const QString shownName = name.trimmed().isEmpty() ? fileNameOf(path) : name.trimmed();
    const Profile profile{newAccountId(), shownName, ProfileKind::m3uFile, QString(), QString(), QString(),
                          QString(),      path,      std::nullopt};
    if (path.isEmpty())
        return refused("sign_in_choose_file_first");
    return acceptPlaylist(readPlaylistFile(path), profile,
                          tovik::tr(QStringLiteral("sign_in_no_streams_were_found_file")));
}

QFuture<Profile> SignInService::acceptPlaylist(QFuture<PlaylistSections> playlist, const Profile &profile,
                                               const QString &noStreams)
{
    // The playlist is read once to see that it holds a stream, then dropped:
    // the catalogue loads it again once the account is chosen.
    return playlist.then(qApp, [store = m_store, profile, noStreams](const PlaylistSections &sections) mutable {
        const bool hasStreams = std::any_of(sections.cbegin(), sections.cend(),
                                            [](const CatalogSection &section) { return !section.items.isEmpty(); });
        if (!hasStreams)
            throw PlaylistError(noStreams);
        return store.saveAndActivate(profile);
    });
}

}  // namespace tovik
