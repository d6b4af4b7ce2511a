#pragma once

#include "playback/media_player.h"
#include "playback/player_options.h"

#include <QImage>
#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

struct mpv_render_context;

namespace tovik {

class CallbackRelay;
class EngineCore;

// Shows the frames of one player: through the engine's OpenGL renderer into a
// framebuffer when hardware acceleration is on (and Qt Quick draws with
// OpenGL), else through its software renderer into an image. The engine
// scales the picture to the fit. The player and the flag are fixed once the
// surface is attached to the engine.
class VideoSurface : public QQuickFramebufferObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tovik::MediaPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(bool hardwareAcceleration READ hardwareAcceleration WRITE setHardwareAcceleration NOTIFY
                   hardwareAccelerationChanged)
    Q_PROPERTY(QString fit READ fitName WRITE setFitName NOTIFY fitChanged)

public:
    explicit VideoSurface(QQuickItem *parent = nullptr);
    VideoSurface(MediaPlayer *player, bool hardwareAcceleration, QQuickItem *parent = nullptr);
    ~VideoSurface() override;

    MediaPlayer *player() const { return m_player; }
    void setPlayer(MediaPlayer *player);
    bool hardwareAcceleration() const { return m_hardwareAcceleration; }
    void setHardwareAcceleration(bool on);
    VideoFit fit() const { return m_fit; }
    void setFit(VideoFit fit);
    QString fitName() const;
    void setFitName(const QString &name);

    // True once the frames go through the OpenGL renderer.
    bool rendersWithOpenGL() const { return m_mode == Mode::OpenGL; }

    Renderer *createRenderer() const override;

signals:
    void playerChanged();
    void hardwareAccelerationChanged();
    void fitChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    enum class Mode { Detached, OpenGL, Software };

    void attachWhenReady();
    void attach();
    void applyFit() const;
    void startSoftwareRendering();
    void renderSoftwareFrame();
    QSize pixelSize() const;
    QSGNode *softwareNode(QSGNode *oldNode);

    QPointer<MediaPlayer> m_player;
    bool m_hardwareAcceleration = false;
    VideoFit m_fit = VideoFit::Contain;
    Mode m_mode = Mode::Detached;
    std::shared_ptr<EngineCore> m_core;  // released after the render context
    std::shared_ptr<CallbackRelay> m_frameRelay;
    std::shared_ptr<CallbackRelay> m_attachedRelay;  // the render thread's output is attached
    mpv_render_context *m_softwareContext = nullptr;
    QImage m_frame;
    bool m_frameChanged = false;
};

// The picture of `engine` when it is a real media player (a test engine has
// none), owned by `owner`.
VideoSurface *videoSurfaceFor(PlaybackEngine &engine, bool hardwareAcceleration, QObject *owner);

}  // namespace tovik
