/*
 * Gives the title bar its reading direction and the newer version to announce, worked out afresh
 * from the stored latest version at each read.
 */
#include "app/title_bar_state.h"

#include "app/app_version.h"
#include "core/translator.h"

namespace tovik {

TitleBarState &TitleBarState::instance()
{
    static TitleBarState state;
    return state;
}

bool TitleBarState::rightToLeft() const
{
    return systemLanguageIsRightToLeft();
}

void TitleBarState::setLatestVersion(const QString &version)
{
    if (version == m_latestVersion)
        return;
    m_latestVersion = version;
    emit latestVersionChanged();
}

QString TitleBarState::newVersion() const
{
    // An empty string means unknown and is passed on as no value.
    const auto latest = m_latestVersion.isEmpty() ? std::nullopt : std::optional<QString>(m_latestVersion);
    return newerAppVersion(latest).value_or(QString());
}

}  // namespace tovik
