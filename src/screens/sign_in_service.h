#pragma once

#include "data/m3u_parser.h"
#include "data/profile.h"
#include "data/user_data_store.h"

#include <QFuture>
#include <QObject>

namespace tovik {

class SettingsService;
class XtreamClient;

// Builds a new account from what the viewer typed, checks it against its
// server or playlist, then saves it and makes it the active account. A check
// that fails saves nothing and fails with a translated message that names no
// credential. Once a check has passed the account is saved even when the page
// that asked for it has gone.
class SignInService : public QObject {
    Q_OBJECT

public:
    // Over the stores and settings shared by the whole run.
    explicit SignInService(QObject *parent = nullptr);
    SignInService(const UserDataStore &store, SettingsService &settings, QObject *parent = nullptr);

    // The password is kept exactly as typed; the other texts are trimmed.
    QFuture<Profile> addXtreamProfile(const QString &name, const QString &password, const QString &server,
                                      const QString &username);
    // Only an http or https address with a host is fetched.
    QFuture<Profile> addM3uUrlProfile(const QString &name, const QString &address);
    QFuture<Profile> addM3uFileProfile(const QString &name, const QString &path);

    // Drops a login check still running; its future is cancelled.
    void closeApiClient();

private:
    // Refuses a playlist without a stream with `noStreams`, else saves the profile.
    QFuture<Profile> acceptPlaylist(QFuture<PlaylistSections> playlist, const Profile &profile,
                                    const QString &noStreams);

    UserDataStore m_store;
    XtreamClient *m_client;
};

}  // namespace tovik
