/*
 * Builds the request address of the player interface and the prefix of playback addresses.
 * playerApiUri normalizes the server itself, while playbackPrefix expects a server that is already
 * normalized. Query values are form-encoded, and credentials in a path go through
 * encodeUriComponent.
 */
#include "data/xtream_urls.h"

namespace tovik {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool isAsciiAlphanumeric(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The byte is unsigned because a negative char would index outside kHex. 0xC3 splits into 12 and 3
// and gives "%C3".
void appendPercent(QByteArray &out, unsigned char byte)
{
    out.append('%');
    out.append(kHex[byte >> 4]);
    out.append(kHex[byte & 15]);
}

bool startsWithScheme(const QString &text, QLatin1StringView scheme)
{
    return text.startsWith(scheme, Qt::CaseInsensitive);
}

}  // namespace

QString normalizeServerUrl(const QString &address)
{
    QString text = address.trimmed();
    while (text.endsWith(u'/'))
        text.chop(1);
    // Text made only of blanks or slashes ends here, so no bare scheme is returned.
    if (text.isEmpty())
        return text;
    if (!startsWithScheme(text, QLatin1StringView("http://")) && !startsWithScheme(text, QLatin1StringView("https://")))
        text.prepend(QLatin1StringView("http://"));
    return text;
}

QByteArray encodeFormValue(const QString &text)
{
    static constexpr std::string_view kept = "*-._";
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size());
    // Works on UTF-8 bytes, so one character can give several escapes: "ü" becomes "%C3%BC", and
    // "a b+c" becomes "a+b%2Bc".
    for (const char c : utf8) {
        if (isAsciiAlphanumeric(c) || kept.find(c) != std::string_view::npos)
            out.append(c);
        else if (c == ' ')
            out.append('+');
        else
            appendPercent(out, static_cast<unsigned char>(c));
    }
    return out;
}

QUrl urlWithFormQuery(const QString &address, const QueryValues &values)
{
    QByteArray query;
    for (const auto &[name, value] : values) {
        if (!query.isEmpty())
            query.append('&');
        query.append(encodeFormValue(name)).append('=').append(encodeFormValue(value));
    }
    // The query is already encoded; QUrl keeps encoded delimiters as they are.
    QUrl url(address);
    // The encoder puts out only ASCII, so fromLatin1 loses nothing.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

QUrl playerApiUri(const Profile &profile, const QString &action, const QueryValues &extra)
{
    QueryValues values{{QStringLiteral("username"), profile.username}, {QStringLiteral("password"), profile.password}};
    if (!action.isEmpty())
        values.append({QStringLiteral("action"), action});
    values.append(extra);
    return urlWithFormQuery(normalizeServerUrl(profile.server) + QLatin1StringView("/player_api.php"), values);
}

QString playbackPrefix(const QString &normalizedServer, CatalogType type, const QString &username,
                       const QString &password)
{
    const char *word = type == CatalogType::live ? "live" : type == CatalogType::movie ? "movie" : "series";
    // The slash is added here, so a server that still ended in one would get two.
    return normalizedServer + u'/' + QLatin1StringView(word) + u'/' + encodeUriComponent(username) + u'/'
        + encodeUriComponent(password) + u'/';
}

}  // namespace tovik
