/*
 * Computes the tile layout from the available width and opens pages through the shared
 * SignInPages. The layout is recomputed only when the width changes, and a page's result matters
 * only if it holds a Profile.
 */
#include "screens/add_account_launcher_state.h"

#include "core/errors.h"
#include "data/profile.h"
#include "screens/sign_in_pages.h"

#include <algorithm>

namespace tovik {

namespace {
constexpr double kMaxContentWidth = 1080;
constexpr double kTwoColumnsFrom = 720;
constexpr double kColumnGap = 22;
}  // namespace

LauncherLayout launcherLayout(double availableWidth)
{
    LauncherLayout layout;
    // A width of 1200 is cut to 1080 and gives two columns of (1080 - 22) / 2 = 529; 719 gives one
    // column of 719, with no gap taken off. A negative width counts as 0.
    layout.contentWidth = std::clamp(availableWidth, 0.0, kMaxContentWidth);
    layout.columns = layout.contentWidth >= kTwoColumnsFrom ? 2 : 1;
    layout.tileWidth = (layout.contentWidth - kColumnGap * (layout.columns - 1)) / layout.columns;
    return layout;
}

AddAccountLauncherState::AddAccountLauncherState(QObject *parent)
    : AddAccountLauncherState(SignInPages::shared(), parent)
{}

AddAccountLauncherState::AddAccountLauncherState(SignInPages *pages, QObject *parent) : QObject(parent), m_pages(pages)
{}

void AddAccountLauncherState::setAvailableWidth(double width)
{
    if (width == m_availableWidth)
        return;
    m_availableWidth = width;
    m_layout = launcherLayout(width);
    emit layoutChanged();
}

void AddAccountLauncherState::openSignIn(const QString &route, const QVariantMap &arguments)
{
    if (!m_pages)
        return;
    endUnwatched(m_pages->push(route, arguments).then(this, [this](const QVariant &result) {
        // A page closed without an account returns something other than a Profile, and then
        // nothing is closed or announced.
        if (result.metaType() != QMetaType::fromType<Profile>())
            return;
        if (m_closesWithAccount)
            m_pages->close(result);
        else
            emit accountAdded(result);
    }));
}

void AddAccountLauncherState::openPage(const QString &route)
{
    if (m_pages)
        endUnwatched(m_pages->push(route, {}));
}

}  // namespace tovik
