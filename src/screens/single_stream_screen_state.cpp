/*
 * Turns a typed name and address into a push of the player page, or into an error text for the
 * page. play() checks the trimmed address, clears the old error and passes the player its
 * arguments; showError() is the one place that writes the text and emits changed().
 */
#include "screens/single_stream_screen_state.h"

#include "core/errors.h"
#include "core/translator.h"
#include "data/playlist_source.h"
#include "screens/sign_in_pages.h"

#include <QUrl>

namespace tovik {

inline constexpr QLatin1StringView kPlayerRoute{"player"};

SingleStreamScreenState::SingleStreamScreenState(QObject *parent)
    : SingleStreamScreenState(SignInPages::shared(), parent)
{}

SingleStreamScreenState::SingleStreamScreenState(SignInPages *pages, QObject *parent) : QObject(parent), m_pages(pages)
{}

void SingleStreamScreenState::play(const QString &name, const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return showError(tovik::tr(QStringLiteral("single_stream_enter_stream_address")));
    // Only a web address is handed to the player: a local path or another
    // scheme typed here would be opened as it stands.
    if (!isWebAddress(QUrl(trimmed, QUrl::StrictMode)))
        return showError(tovik::tr(QStringLiteral("sign_in_address_must_http")));
    // The page stays beneath the player, so an error left from an earlier attempt would show again
    // on return.
    showError(QString());
    const QString title = name.trimmed();
    // A name of blanks only trims to empty and gets the translated fallback title.
    const QVariantMap arguments{
        {QStringLiteral("url"), trimmed},
        {QStringLiteral("title"), title.isEmpty() ? tovik::tr(QStringLiteral("single_stream_stream")) : title},
        {QStringLiteral("startPosition"), 0.0},
        {QStringLiteral("startIndex"), 0},
    };
    if (m_pages)
        endUnwatched(m_pages->push(kPlayerRoute, arguments));
}

void SingleStreamScreenState::showError(const QString &text)
{
    m_errorText = text;
    emit changed();
}

}  // namespace tovik
