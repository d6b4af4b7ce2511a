#include "playback/multi_view_screen_state.h"

#include "core/settings_service.h"
#include "playback/live_channel_lists.h"
#include "playback/player_window_control.h"
#include "playback/video_surface.h"
#include "ui_kit/text_field_focus.h"

namespace tovik {

MultiViewScreenState::MultiViewScreenState(QObject *parent) : PlayerPageState(parent) {}

MultiViewScreenState::MultiViewScreenState(PlayerScreenServices services, QObject *parent) : PlayerPageState(parent)
{
    takeServices(std::move(services));
}

void MultiViewScreenState::takeServices(PlayerScreenServices services)
{
    PlayerPageState::takeServices(std::move(services));
    m_fullScreen.emplace(m_services.window);
}

MultiViewScreenState::~MultiViewScreenState()
{
    leave();
}

void MultiViewScreenState::setLiveLists(const QVariant &section)
{
    setSection(section.value<CatalogSection>());
}

void MultiViewScreenState::setSection(const CatalogSection &section)
{
    m_section = section;
    m_picker.setChannels(section.items);
    emit inputsChanged();
}

void MultiViewScreenState::setStartChannelId(const QString &id)
{
    m_startChannelId = id;
    emit inputsChanged();
}

CatalogItemPtr MultiViewScreenState::channelAt(int index) const
{
    return index >= 0 && index < kTiles ? m_slots.at(size_t(index)).channel : CatalogItemPtr();
}

PlaybackEngine *MultiViewScreenState::engineAt(int index) const
{
    return index >= 0 && index < kTiles ? m_slots.at(size_t(index)).player.get() : nullptr;
}

double MultiViewScreenState::defaultVolume() const
{
    return m_services.settings->doubleValue(setting::defaultVolume);
}

// ---- Life

void MultiViewScreenState::startPlaying()
{
    if (m_startChannelId.isEmpty())
        return;
    if (const CatalogItemPtr item = channelWithId(m_section.items, m_startChannelId))
        startTilePlayer(0, item, false);
}

void MultiViewScreenState::leave()
{
    if (!startLeaving())
        return;
    for (int index = 0; index < kTiles; ++index)
        releaseSlot(index);
    m_fullScreen->giveBack();
}

void MultiViewScreenState::startTilePlayer(int index, const CatalogItemPtr &channel, bool muted)
{
    Slot &slot = m_slots.at(size_t(index));
    if (!slot.player)
        slot.player = m_services.createEngine();
    if (!slot.surface)
        slot.surface =
            videoSurfaceFor(*slot.player, m_services.settings->boolValue(setting::hardwareAcceleration), this);
    slot.channel = channel;
    slot.player->setVolume(muted ? 0.0 : defaultVolume());
    slot.player->open(channel->url());
    m_tileModel.setTile(index, channel, slot.surface);
}

void MultiViewScreenState::releaseSlot(int index)
{
    Slot &slot = m_slots.at(size_t(index));
    slot.channel = nullptr;
    m_tileModel.setTile(index, {}, nullptr);
    if (slot.surface)
        slot.surface->deleteLater();
    slot.surface.clear();
    if (slot.player) {
        slot.player->dispose();
        // Gone once the event that closed the tile is over.
        slot.player.release()->deleteLater();
    }
}

// ---- The picker

void MultiViewScreenState::chooseTileChannel(int index)
{
    if (m_left || m_section.items.isEmpty() || index < 0 || index >= kTiles)
        return;
    m_picker.setQuery({});
    m_pickingTile = index;
    emit pickerChanged();
}

void MultiViewScreenState::setPickerQuery(const QString &query)
{
    m_picker.setQuery(query);
}

void MultiViewScreenState::pickChannel(int row)
{
    const CatalogItemPtr channel = m_picker.itemAt(row);
    const int index = m_pickingTile;
    closePicker();
    if (channel && index >= 0 && !m_left)
        startTilePlayer(index, channel, index != m_audioTile);
}

void MultiViewScreenState::closePicker()
{
    if (m_pickingTile < 0)
        return;
    m_pickingTile = -1;
    emit pickerChanged();
}

// ---- Tiles

void MultiViewScreenState::selectAudioTile(int index)
{
    if (!channelAt(index))
        return;
    m_audioTile = index;
    m_tileModel.setAudioTile(index);
    emit layoutChanged();
    for (int at = 0; at < kTiles; ++at) {
        if (PlaybackEngine *player = engineAt(at))
            player->setVolume(at == index ? defaultVolume() : 0.0);
    }
}

void MultiViewScreenState::toggleEnlarge(int index)
{
    m_enlargedTile = m_enlargedTile == index ? -1 : index;
    emit layoutChanged();
}

void MultiViewScreenState::closeTile(int index)
{
    if (index < 0 || index >= kTiles)
        return;
    releaseSlot(index);
    if (m_enlargedTile == index)
        m_enlargedTile = -1;
    emit layoutChanged();
}

void MultiViewScreenState::closeAllTiles()
{
    for (int index = 0; index < kTiles; ++index)
        releaseSlot(index);
    m_enlargedTile = -1;
    emit layoutChanged();
}

void MultiViewScreenState::closeTilesFrom(int n)
{
    if (n != 2 && n != kTiles)
        return;
    for (int index = n; index < kTiles; ++index)
        releaseSlot(index);
    m_tileCount = n;
    if (m_enlargedTile >= n)
        m_enlargedTile = -1;
    if (m_audioTile >= n)
        selectAudioTile(0);
    emit layoutChanged();
}

void MultiViewScreenState::setMultiViewFullscreen(bool on)
{
    if (!m_left && m_fullScreen && m_fullScreen->set(on))
        emit layoutChanged();
}

void MultiViewScreenState::closeScreen()
{
    if (m_services.navigation)
        m_services.navigation->closeScreen();
}

// ---- Keys

bool MultiViewScreenState::handleKey(int key, QQuickItem *focusItem, QQuickItem *page)
{
    if (m_left)
        return false;
    switch (key) {
    case Qt::Key_Escape:
        // Escape reaches the tiles even under the picker.
        if (m_enlargedTile >= 0) {
            m_enlargedTile = -1;
            emit layoutChanged();
            return true;
        }
        if (fullScreen()) {
            setMultiViewFullscreen(false);
            return true;
        }
        return false;
    case Qt::Key_F: {
        if (!isFocusWithin(focusItem, page) || m_pickingTile >= 0 || isTextFieldFocused(focusItem))
            return false;
        setMultiViewFullscreen(!fullScreen());
        return true;
    }
    default:
        return false;
    }
}

}  // namespace tovik
