#pragma once

#include "core/secret_finder.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringView>
#include <optional>

namespace tovik {

enum class ProfileKind { xtream, m3uUrl, m3uFile };

QString profileKindName(ProfileKind kind);
std::optional<ProfileKind> profileKindFromName(QStringView name);

// One saved account. The password lives in memory only; it is never part of
// the JSON form (the secure store keeps it).
struct Profile {
    QString id;
    QString name;
    ProfileKind kind = ProfileKind::xtream;
    QString server;  // as typed; normalised only when a request is built
    QString username;
    QString password;
    QString m3uUrl;
    QString m3uPath;
    std::optional<qint64> expiresAt;  // Unix seconds

    // Compact JSON text, keys in a fixed order, without the password; the
    // playlist address has its credentials masked.
    QByteArray toJson() const;
    // Nothing when a text key holds something other than a text or null.
    static std::optional<Profile> fromJson(const QJsonObject &object, const QString &password);

    Profile withExpiresAt(std::optional<qint64> seconds) const;
};

// The account's user names and passwords: its own, and for a playlist by
// address the ones its address carries (user information, "username" and
// "password" in the query).
AccountSecrets accountSecrets(const Profile &profile);

// The subscription end of an Xtream login answer: user_info.exp_date as a
// number truncated, or a text holding a decimal integer; nothing otherwise.
std::optional<qint64> loginExpiry(const QJsonObject &login);

// Milliseconds since the Unix epoch, as decimal text.
QString newAccountId();

}  // namespace tovik
