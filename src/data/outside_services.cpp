/*
 * Each accessor asks SettingsService on every call, with a built-in default, and no copy is kept
 * here.
 */
#include "data/outside_services.h"

#include "core/settings_service.h"

namespace tovik::outside {

namespace {

QString setting(const char *key, const char *defaultValue)
{
    return SettingsService::instance().getString(QString::fromLatin1(key), QString::fromLatin1(defaultValue));
}

QString baseAddress(const char *key, const char *defaultValue)
{
    QString address = setting(key, defaultValue).trimmed();
    // Trimming comes first, because a space after the last slash would hide it from this loop.
    // Every trailing slash goes, so "base//" becomes "base", and a value of slashes alone becomes
    // empty.
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}

}  // namespace

QString guideFilesBaseUrl()
{
    return baseAddress(kGuideFilesBaseKey, "https://quorvel.com");
}
QString sportsBaseUrl()
{
    return baseAddress(kSportsBaseKey, "https://kelvora.com");
}
QString sportsBrand()
{
    return setting(kSportsBrandKey, "kelvora.com");
}
QString sportsAppId()
{
    return setting(kSportsAppIdKey, "qarTmezo");
}
QString sportsApiKey()
{
    return setting(kSportsApiKeyKey, "Ha3wQ9rUy2ZcT8pLm4XoB7vNd1KsE6jGf0RtYiWu");
}

}  // namespace tovik::outside
