/*
 * Runs the live player's screen: it plays the chosen channel, keeps the category and channel lists
 * in step with the profile, and drives the guide and the retries. takeServices() has to come
 * before a section and before playing, since it makes the lists and the guide. A channel change
 * from a row, a step or a key ends in switchChannel(), and changed favourites or keep-watching ids
 * end in applyUserLists(). Leaving stops the guide and the playback, and callbacks that may come
 * late check for it.
 */
#include "playback/live_player_screen_state.h"

#include "core/clock.h"
#include "core/settings_service.h"
#include "data/guide_service.h"
#include "data/parental_filter.h"
#include "data/user_data_store.h"
#include "playback/player_window_control.h"

namespace tovik {

namespace {

// Distance from the list's end, in the unit of the scroll offset, inside which more rows are
// added.
constexpr double kGrowWithin = 300.0;

}  // namespace

LivePlayerScreenState::LivePlayerScreenState(QObject *parent) : PlayerScreenBase(parent) {}

LivePlayerScreenState::LivePlayerScreenState(PlayerScreenServices services, const ParentalFilter &parental,
                                             GuideService &guides, QObject *parent)
    : PlayerScreenBase(parent)
{
    // The addresses are kept and LiveChannelLists holds a reference to the filter, so both objects
    // have to outlive this screen.
    services.parental = &parental;
    services.guides = &guides;
    takeServices(std::move(services));
}

void LivePlayerScreenState::takeServices(PlayerScreenServices services)
{
    // Goes first, as the lists and the guide are built from m_services, which the base fills.
    PlayerScreenBase::takeServices(std::move(services));
    m_lists.emplace(*m_services.parental, *m_services.settings);
    m_guide.emplace(*m_services.guides, *m_services.clock);
    m_retry->setTextKeys(QStringLiteral("live_player_stream_would_not_open_retrying"),
                         QStringLiteral("live_player_channel_would_not_open_may"));
    m_chrome->pointerLeftScreen();  // the controls start hidden
    m_channelModel.setNowTitle([this](const CatalogItem &channel) { return m_guide->currentProgrammeTitle(channel); });
    connect(&*m_guide, &LiveGuide::nowChanged, &m_channelModel, &LiveChannelListModel::refreshNowTitles);
}

LivePlayerScreenState::~LivePlayerScreenState()
{
    leave();
}

// ---- Inputs

void LivePlayerScreenState::setProfileId(const QString &id)
{
    m_profileId = id;
    emit inputsChanged();
}

QVariant LivePlayerScreenState::liveLists() const
{
    return m_lists ? QVariant::fromValue(m_lists->section()) : QVariant();
}

void LivePlayerScreenState::setLiveLists(const QVariant &section)
{
    setSection(section.value<CatalogSection>());
}

void LivePlayerScreenState::setSection(const CatalogSection &section)
{
    if (!m_lists) {
        qWarning("LivePlayerScreenState: a section given before the services is dropped");
        return;
    }
    m_lists->setSection(section);
    emit inputsChanged();
    if (m_started) {
        showCategories();
        showChannels();
    }
}

void LivePlayerScreenState::setStartChannelId(const QString &id)
{
    m_startChannelId = id;
    emit inputsChanged();
}

void LivePlayerScreenState::setCategoryId(const QString &id)
{
    if (m_started)
        return;
    m_categoryId = id;
    emit categoryChanged();
}

void LivePlayerScreenState::setCategoryQuery(const QString &query)
{
    if (query == m_categoryQuery)
        return;
    m_categoryQuery = query;
    emit categoryChanged();
    showCategories();
}

void LivePlayerScreenState::setChannelQuery(const QString &query)
{
    if (query == m_channelQuery)
        return;
    m_channelQuery = query;
    emit channelQueryChanged();
    // showCategories() copes with missing lists and showChannels() does not, so the channels wait
    // for the start.
    if (m_started)
        showChannels();
}

// ---- Parts made on first use

UserDataStore &LivePlayerScreenState::userData()
{
    if (!m_userData)
        m_userData = m_services.createUserData();
    return *m_userData;
}

// ---- Life

void LivePlayerScreenState::startPlaying()
{
    if (const CatalogItemPtr item = channelWithId(m_lists->section().items, m_startChannelId))
        m_current = item;
    PlaybackEngine &player = engine();
    followEngine(player);
    connect(&player, &PlaybackEngine::position, &*m_retry, &RetryPolicy::positionReported);
    connect(&player, &PlaybackEngine::error, this, &LivePlayerScreenState::onStreamFailed);
    // A live stream has no end: the server stopped, closed it or fell silent.
    connect(&player, &PlaybackEngine::completed, this, [this](bool ended) {
        if (ended)
            onStreamFailed();
    });
    player.setVolume(volume());
    openCurrent();
    emit currentChanged();
    // The profile's ids have to be in the lists before the categories and channels are built from
    // them.
    reloadUserLists();
    showCategories();
    showChannels();
    // The profile comes before the channel because the channel's load reads it; the start comes
    // last because its refresh needs the profile as well.
    m_guide->setProfile(findProfile());
    m_guide->showChannel(m_current);
    m_guide->start(*m_services.timers);
}

std::optional<Profile> LivePlayerScreenState::findProfile()
{
    if (m_profileId.isEmpty())
        return std::nullopt;
    for (const Profile &profile : userData().loadAccounts()) {
        if (profile.id == m_profileId)
            return profile;
    }
    return std::nullopt;
}

void LivePlayerScreenState::leave()
{
    if (!startLeaving())
        return;
    m_guide->stop();
    endPlayback();
}

void LivePlayerScreenState::openCurrent()
{
    if (m_current)
        engine().open(m_current->url());
}

void LivePlayerScreenState::onStreamFailed()
{
    // The reopening is handed over as a callback and may run later; by then the screen may have
    // been left, and nothing may play any more.
    m_retry->failed([this] {
        if (!m_left)
            openCurrent();
    });
}

// ---- Channels and categories

void LivePlayerScreenState::switchChannel(const CatalogItemPtr &channel)
{
    if (!channel || m_left)
        return;
    // Drops the retries of the old channel, so that a reopen still due does not interrupt the new
    // one.
    m_retry->reset();
    m_current = channel;
    m_channelModel.setCurrentId(channel->id());
    emit currentChanged();
    openCurrent();
    m_guide->showChannel(channel);
    if (!m_profileId.isEmpty()) {
        userData().addToContinueWatching(m_profileId, channel->id());
        reloadUserLists();
    }
}

void LivePlayerScreenState::switchToRow(int row)
{
    switchChannel(m_channelModel.itemAt(row));
}

void LivePlayerScreenState::switchBy(int delta)
{
    // Steps through the whole filtered list, including channels whose rows are not shown yet.
    const QList<CatalogItemPtr> &list = m_channelModel.channels();
    if (list.isEmpty())
        return;
    const auto n = list.size();
    const auto at = std::find(list.begin(), list.end(), m_current);
    // From a channel not listed, the first step lands on the list's first or last row.
    const qsizetype from = at == list.end() ? (delta > 0 ? -1 : 0) : at - list.begin();
    // Adding n before the second remainder keeps the row from going negative. With 5 channels, one
    // step back from row 0 gives -1, then 4, and one step on from row 4 gives 5, then 0.
    switchChannel(list.at(((from + delta) % n + n) % n));
}

void LivePlayerScreenState::selectCategory(const QString &id)
{
    // A blocked category changes nothing here; the signal asks for the unlocking, and
    // unlockCategory() completes the choice.
    if (m_lists->isBlocked(id))
        emit categoryLocked(id);
    else
        showCategory(id);
}

// Does not ask isBlocked() again, which could emit the signal once more instead of showing the
// category. The screen may have been left while the unlocking was pending.
void LivePlayerScreenState::unlockCategory(const QString &id)
{
    if (!m_left)
        showCategory(id);
}

void LivePlayerScreenState::showCategory(const QString &id)
{
    m_categoryId = id;
    emit categoryChanged();
    showCategories();
    showChannels();
}

void LivePlayerScreenState::toggleFavoriteAt(int row)
{
    const CatalogItemPtr item = m_channelModel.itemAt(row);
    if (!item || m_profileId.isEmpty())
        return;
    applyUserLists(userData().toggleFavorite(m_profileId, item->id()), m_keepWatching);
}

void LivePlayerScreenState::removeFromKeepWatchingAt(int row)
{
    const CatalogItemPtr item = m_channelModel.itemAt(row);
    if (!item || m_profileId.isEmpty())
        return;
    applyUserLists(m_lists->favourites(), userData().removeFromContinueWatching(m_profileId, {item->id()}));
}

void LivePlayerScreenState::reloadUserLists()
{
    if (m_profileId.isEmpty())
        return;
    UserDataStore &store = userData();
    applyUserLists(store.favoriteIds(m_profileId), store.continueWatchingIds(m_profileId));
}

void LivePlayerScreenState::applyUserLists(const QSet<QString> &favourites, const QStringList &keepWatching)
{
    m_keepWatching = keepWatching;
    m_lists->setUserLists(favourites, keepWatching);
    m_channelModel.setFavourites(favourites);
    showCategories();
    // Only the lists built from the profile's own lists change their rows.
    if (m_categoryId == live_category::favourites || m_categoryId == live_category::keepWatching) {
        // showChannels() starts again with 80 rows, so a viewer who had 140 rows out would lose
        // the lower 60 and perhaps the scroll position; the earlier count is brought back.
        const int shown = m_channelModel.shownCount();
        showChannels();
        m_channelModel.showAtLeast(shown);
    }
}

void LivePlayerScreenState::showCategories()
{
    if (!m_lists)
        return;
    m_categoryModel.show(m_lists->categoryEntries(m_categoryQuery), m_categoryId);
}

void LivePlayerScreenState::showChannels()
{
    m_channelModel.setCurrentId(currentId());
    m_channelModel.showChannels(m_lists->visibleChannels(m_categoryId, m_channelQuery));
}

void LivePlayerScreenState::growChannelList(double offset, double maxOffset)
{
    // With a maximum offset of 1000, growth starts above 700. The count goes from 80 to 140, or to
    // 100 when there are just 100 channels, and stops once all are shown.
    if (offset > maxOffset - kGrowWithin && m_channelModel.shownCount() < m_channelModel.channelCount())
        m_channelModel.showAtLeast(
            std::min(m_channelModel.shownCount() + LiveChannelListModel::kGrowBy, m_channelModel.channelCount()));
}

int LivePlayerScreenState::revealCurrentChannel()
{
    const QList<CatalogItemPtr> &list = m_channelModel.channels();
    const int i = int(list.indexOf(m_current));
    if (i < 0 || !m_current)
        return -1;
    // The row has to exist before a view can scroll to it. A current channel at row 200 brings the
    // count to 260, which leaves 59 rows below it if the list is that long.
    if (i >= m_channelModel.shownCount())
        m_channelModel.showAtLeast(std::min(i + LiveChannelListModel::kGrowBy, int(list.size())));
    return i;
}

void LivePlayerScreenState::showAllChannels()
{
    m_channelModel.showAtLeast(m_channelModel.channelCount());
}

// ---- Playing

void LivePlayerScreenState::playOrPause()
{
    engine().playOrPause();
}

void LivePlayerScreenState::cycleFit()
{
    setFit(fit() == VideoFit::Contain     ? VideoFit::Cover
               : fit() == VideoFit::Cover ? VideoFit::Fill
                                          : VideoFit::Contain);
}

void LivePlayerScreenState::closeScreen()
{
    if (m_services.navigation)
        m_services.navigation->closeScreen();
}

// ---- Multi-view

void LivePlayerScreenState::openMultiView()
{
    if (m_left || !m_services.navigation)
        return;
    m_retry->reset();  // a reopen due now would play under the multi-view
    // No second sound, and no connection held beside the tiles' own.
    if (!m_stoppedForMultiView) {
        // The flag keeps a repeated opening from stopping again and tells multiViewClosed() that
        // playback has to resume.
        engine().stop();
        m_stoppedForMultiView = true;
    }
    const QVariantMap arguments{{QStringLiteral("liveLists"), QVariant::fromValue(m_lists->section())},
                                {QStringLiteral("startChannelId"), currentId()}};
    // The page can outlast this screen, so the callback holds a guarded pointer that turns null
    // when the screen is destroyed.
    m_services.navigation->openPage(QStringLiteral("multiView"), arguments,
                                    [self = QPointer<LivePlayerScreenState>(this)] {
                                        if (self)
                                            self->multiViewClosed();
                                    });
}

void LivePlayerScreenState::multiViewClosed()
{
    // Reopens only what openMultiView() stopped; a second call finds the flag cleared and does
    // nothing.
    if (!m_stoppedForMultiView || m_left)
        return;
    m_stoppedForMultiView = false;
    openCurrent();  // at live, not where it was stopped
}

// ---- Keys

bool LivePlayerScreenState::handleScreenKey(int key, bool)
{
    // Other keys are reported as not handled; a channel key counts as handled even when the list
    // is empty.
    if (key != Qt::Key_ChannelUp && key != Qt::Key_ChannelDown)
        return false;
    switchBy(key == Qt::Key_ChannelDown ? 1 : -1);
    return true;
}

}  // namespace tovik
