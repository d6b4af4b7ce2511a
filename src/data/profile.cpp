/*
 * Converts account profiles to and from JSON, and reads expiry times and credentials out of server
 * answers and playlist addresses. The password is not among the written members, so reading a
 * profile back takes it as a separate argument. Kinds travel as names through one shared table,
 * and an expiry is optional throughout: a value that cannot be read as seconds becomes no expiry
 * rather than an error.
 */
#include "data/profile.h"

#include "core/failure_log.h"
#include "data/json_writer.h"
#include "data/time_field.h"

#include <QDateTime>
#include <QJsonValue>
#include <QUrl>
#include <QUrlQuery>
#include <cmath>
#include <limits>

namespace tovik {

namespace {

// Indexed by the numeric value of ProfileKind in both directions, so the order must follow the
// enum. The names are also what the JSON holds: after a rename, profiles written earlier would be
// read as xtream.
constexpr const char *kKindNames[] = {"xtream", "m3uUrl", "m3uFile"};

// "" for a missing or null key; nothing for any other non-text value.
std::optional<QString> readText(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return QString();
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<qint64> readSeconds(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = std::trunc(value.toDouble());
    // The upper test uses >= because the largest qint64 rounds up to 2^63 as a double, which no
    // longer fits; -2^63 is exact and may pass.
    if (number < double(std::numeric_limits<qint64>::min()) || number >= double(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    // Integers keep their full precision; reals are truncated.
    constexpr qint64 notIntegral = std::numeric_limits<qint64>::min();
    // The smallest qint64 marks "not a whole number". 9007199254740993 held as an integer comes
    // back exactly, though a double would lose its last digit; 12.7 gives the marker and falls
    // back to the truncated 12. A true minimum also takes the fallback, with the same result.
    const qint64 exact = value.toInteger(notIntegral);
    return exact != notIntegral ? exact : qint64(number);
}

}  // namespace

QString profileKindName(ProfileKind kind)
{
    return QString::fromLatin1(kKindNames[int(kind)]);
}

std::optional<ProfileKind> profileKindFromName(QStringView name)
{
    for (int i = 0; i < int(std::size(kKindNames)); ++i) {
        if (name == QLatin1StringView(kKindNames[i]))
            return ProfileKind(i);
    }
    return std::nullopt;
}

QByteArray Profile::toJson() const
{
    JsonWriter out;
    out.beginObject();
    out.member("id", id);
    out.member("name", name);
    out.member("kind", profileKindName(kind));
    out.member("server", server);
    out.member("username", username);
    out.member("m3uUrl", maskSecrets(m3uUrl));
    out.member("m3uPath", m3uPath);
    // The key is written even without an expiry; readSeconds turns the null back into no value.
    out.key("expiresAt");
    if (expiresAt)
        out.value(*expiresAt);
    else
        out.nullValue();
    out.endObject();
    return out.take();
}

std::optional<Profile> Profile::fromJson(const QJsonObject &object, const QString &password)
{
    Profile profile;
    const std::pair<QLatin1StringView, QString *> texts[] = {
        {QLatin1StringView("id"), &profile.id},         {QLatin1StringView("name"), &profile.name},
        {QLatin1StringView("server"), &profile.server}, {QLatin1StringView("username"), &profile.username},
        {QLatin1StringView("m3uUrl"), &profile.m3uUrl}, {QLatin1StringView("m3uPath"), &profile.m3uPath},
    };
    // One text member of the wrong type, such as a number for "name", rejects the whole profile,
    // while a missing one is just left empty.
    for (const auto &[key, field] : texts) {
        std::optional<QString> text = readText(object, key);
        if (!text)
            return std::nullopt;
        *field = std::move(*text);
    }
    const QJsonValue kind = object.value(QLatin1StringView("kind"));
    // A missing, non-text or unknown kind does not reject the profile but counts as xtream.
    profile.kind = profileKindFromName(kind.toString()).value_or(ProfileKind::xtream);
    profile.expiresAt = readSeconds(object.value(QLatin1StringView("expiresAt")));
    profile.password = password;
    return profile;
}

Profile Profile::withExpiresAt(std::optional<qint64> seconds) const
{
    Profile copy = *this;
    copy.expiresAt = seconds;
    return copy;
}

std::optional<qint64> timeFieldSeconds(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double seconds = std::trunc(value.toDouble());
        // The limit lies below 2^63, about 9.22e18, so the cast cannot overflow.
        if (std::isfinite(seconds) && std::abs(seconds) < 9.0e18)
            return qint64(seconds);
        return std::nullopt;
    }
    if (value.isString()) {
        bool ok = false;
        // Text must be a whole decimal number once trimmed: " 1700000000 " is accepted, while ""
        // and "12.5" give nothing.
        const qint64 seconds = value.toString().trimmed().toLongLong(&ok, 10);
        return ok ? std::optional<qint64>(seconds) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<qint64> loginExpiry(const QJsonObject &login)
{
    const QJsonValue userInfo = login.value(QLatin1StringView("user_info"));
    if (!userInfo.isObject())
        return std::nullopt;
    return timeFieldSeconds(userInfo.toObject().value(QLatin1StringView("exp_date")));
}

QString newAccountId()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch());
}

AccountSecrets accountSecrets(const Profile &profile)
{
    AccountSecrets secrets{{profile.username}, {profile.password}};
    if (profile.kind == ProfileKind::m3uUrl) {
        const QUrl address(profile.m3uUrl);
        const QUrlQuery query(address);
        // A playlist address can carry a login in its query, before its host, or both, so both
        // places are read. Decoding turns "p%40ss" into "p@ss". A part the address lacks adds an
        // empty string, so the lists may hold empty entries.
        secrets.names << query.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded)
                      << address.userName(QUrl::FullyDecoded);
        secrets.passwords << query.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded)
                          << address.password(QUrl::FullyDecoded);
    }
    return secrets;
}

}  // namespace tovik
