#pragma once

#include "data/catalog_model.h"
#include "playback/multi_view_models.h"
#include "playback/player_page_state.h"
#include "playback/player_window_control.h"
#include "playback/video_surface.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <memory>
#include <optional>

namespace tovik {

// Two or four live channels side by side, each tile with its own engine and
// only the audio tile with sound. A tile can be enlarged, given another
// channel through the picker, or closed. Tiles do not react to their
// engines' errors: a channel that fails stays black until it is changed.
// The base is named with its namespace: QML's type registrar finds it only so.
class MultiViewScreenState : public tovik::PlayerPageState {
    Q_OBJECT
    QML_ELEMENT

    // Given by the opener before the screen starts.
    Q_PROPERTY(QVariant liveLists READ liveLists WRITE setLiveLists NOTIFY inputsChanged)  // a CatalogSection
    Q_PROPERTY(QString startChannelId READ startChannelId WRITE setStartChannelId NOTIFY inputsChanged)

    Q_PROPERTY(int tileCount READ tileCount NOTIFY layoutChanged)
    Q_PROPERTY(int audioTile READ audioTile NOTIFY layoutChanged)
    Q_PROPERTY(int enlargedTile READ enlargedTile NOTIFY layoutChanged)  // -1 for none
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY layoutChanged)
    Q_PROPERTY(tovik::MultiViewTileModel *tiles READ tiles CONSTANT)
    Q_PROPERTY(tovik::MultiViewChannelModel *picker READ picker CONSTANT)
    Q_PROPERTY(int pickingTile READ pickingTile NOTIFY pickerChanged)  // -1 while the picker is closed

public:
    static constexpr int kTiles = MultiViewTileModel::kTiles;

    // QML's: the screen waits for its services.
    explicit MultiViewScreenState(QObject *parent = nullptr);
    explicit MultiViewScreenState(PlayerScreenServices services, QObject *parent = nullptr);
    ~MultiViewScreenState() override;

    QVariant liveLists() const { return QVariant::fromValue(m_section); }
    void setLiveLists(const QVariant &section);
    void setSection(const CatalogSection &section);
    QString startChannelId() const { return m_startChannelId; }
    void setStartChannelId(const QString &id);

    int tileCount() const { return m_tileCount; }
    int audioTile() const { return m_audioTile; }
    int enlargedTile() const { return m_enlargedTile; }
    bool fullScreen() const { return m_fullScreen && m_fullScreen->isOn(); }
    MultiViewTileModel *tiles() { return &m_tileModel; }
    MultiViewChannelModel *picker() { return &m_picker; }
    int pickingTile() const { return m_pickingTile; }
    CatalogItemPtr channelAt(int index) const;
    PlaybackEngine *engineAt(int index) const;

    // Ends every engine and gives the window back. Runs once; the destructor calls it too.
    void leave();

    // Opens the picker for the tile; nothing when there are no channels.
    Q_INVOKABLE void chooseTileChannel(int index);
    Q_INVOKABLE void setPickerQuery(const QString &query);
    // Plays the picker's row in the tile it was opened for, and closes it.
    Q_INVOKABLE void pickChannel(int row);
    Q_INVOKABLE void closePicker();
    Q_INVOKABLE void selectAudioTile(int index);
    Q_INVOKABLE void toggleEnlarge(int index);
    Q_INVOKABLE void closeTile(int index);
    Q_INVOKABLE void closeAllTiles();
    // Shows n tiles (2 or 4), ending the engines of the tiles no longer shown.
    Q_INVOKABLE void closeTilesFrom(int n);
    Q_INVOKABLE void setMultiViewFullscreen(bool on);
    Q_INVOKABLE void closeScreen();
    // A key pressed while focus is in `page` or elsewhere; true when used.
    Q_INVOKABLE bool handleKey(int key, QQuickItem *focusItem, QQuickItem *page);

signals:
    void inputsChanged();
    void layoutChanged();
    void pickerChanged();

private:
    struct Slot {
        CatalogItemPtr channel;
        std::unique_ptr<PlaybackEngine> player;
        QPointer<VideoSurface> surface;
    };

    void takeServices(PlayerScreenServices services) override;
    // Plays the start channel in the first tile, with sound.
    void startPlaying() override;
    void startTilePlayer(int index, const CatalogItemPtr &channel, bool muted);
    void releaseSlot(int index);
    double defaultVolume() const;

    CatalogSection m_section;
    QString m_startChannelId;
    std::array<Slot, kTiles> m_slots;
    MultiViewTileModel m_tileModel;
    MultiViewChannelModel m_picker;
    int m_tileCount = 2;
    int m_audioTile = 0;
    int m_enlargedTile = -1;
    int m_pickingTile = -1;
    // Made over the services, so none before they are given.
    std::optional<ScreenFullScreen> m_fullScreen;
};

}  // namespace tovik
