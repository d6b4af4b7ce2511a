/*
 * Puts a video surface and the subtitle band on a black, clipped rectangle and holds the display
 * awake by the player's state. setSurface() takes the surface in, and followPlayer() runs then and
 * whenever the surface reports another player, reading that player's state and subscribing to its
 * signals. Surface and player are held by QPointer, so one destroyed elsewhere reads as null. Size
 * changes go through layoutChildren() to both children.
 */
#include "playback/video_pane.h"

#include "playback/display_keep_awake.h"
#include "playback/media_player.h"
#include "playback/subtitle_band.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRectangleNode>

namespace tovik {

VideoPane::VideoPane(QQuickItem *parent)
    : QQuickItem(parent), m_band(new SubtitleBand(this)), m_keepAwake(new DisplayKeepAwake(this))
{
    setFlag(ItemHasContents, true);
    setClip(true);
    // Above the surface, whose z is 0 or -1.
    m_band->setZ(1);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &VideoPane::onApplicationStateChanged);
}

VideoPane::~VideoPane() = default;

void VideoPane::setSurface(VideoSurface *surface)
{
    if (surface == m_surface)
        return;
    if (m_surface) {
        disconnect(m_surface, nullptr, this, nullptr);
        // The replaced surface only leaves the scene here; it is not deleted.
        m_surface->setParentItem(nullptr);
    }
    m_surface = surface;
    if (m_surface) {
        m_surface->setParentItem(this);
        // The pane's fit replaces the surface's own, also when it was chosen before there was a
        // surface.
        m_surface->setFit(m_fit);
        connect(m_surface, &VideoSurface::playerChanged, this, &VideoPane::followPlayer);
    }
    layoutChildren();
    // Called directly because the surface may have had its player before the connection above was
    // made.
    followPlayer();
    emit surfaceChanged();
}

QString VideoPane::fit() const
{
    return videoFitText(m_fit);
}

void VideoPane::setFit(const QString &fit)
{
    const VideoFit value = videoFitFromText(fit);
    if (value == m_fit)
        return;
    m_fit = value;
    if (m_surface)
        m_surface->setFit(value);
    emit fitChanged();
}

void VideoPane::setSubtitleLift(qreal lift)
{
    if (qFuzzyCompare(lift + 1, m_subtitleLift + 1))
        return;
    m_subtitleLift = lift;
    m_band->setLift(lift);
    emit subtitleLiftChanged();
}

QString VideoPane::subtitleText() const
{
    // The band keeps its text while hidden, for example when the pane is too narrow, so visibility
    // decides what counts as shown.
    return m_band->isVisible() ? m_band->text() : QString();
}

bool VideoPane::keepsDisplayAwake() const
{
    return m_keepAwake->isHeld();
}

void VideoPane::followPlayer()
{
    MediaPlayer *player = m_surface ? m_surface->player() : nullptr;
    if (player == m_player)
        return;
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    m_band->setText(QString());
    // Playing and loaded are read once here, as the connections below deliver only what happens
    // later.
    m_keepAwake->setHeld(m_player && m_player->isPlaying());
    showPictureOf(m_player && m_player->isLoaded());
    if (!m_player)
        return;
    // A stream that will not open shows black, not the last frame of the one before.
    connect(m_player, &MediaPlayer::loadedChanged, this, &VideoPane::showPictureOf);
    connect(m_player, &MediaPlayer::subtitleText, m_band, &SubtitleBand::setText);
    connect(m_player, &MediaPlayer::playing, m_keepAwake, &DisplayKeepAwake::setHeld);
    // A destroyed player can no longer say that it stopped, so its end releases the display.
    connect(m_player, &QObject::destroyed, m_keepAwake, [this] { m_keepAwake->setHeld(false); });
}

void VideoPane::showPictureOf(bool loaded)
{
    // Below the pane's own black, the surface keeps rendering (a hidden one
    // would never attach to the engine, which then never loads).
    if (m_surface)
        m_surface->setZ(loaded ? 0 : -1);
}

void VideoPane::onApplicationStateChanged(Qt::ApplicationState state)
{
    // Merely inactive (another window has focus) keeps playing.
    const bool sentAway = state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden;
    if (sentAway && m_player && m_player->isPlaying())
        m_player->pause();
}

void VideoPane::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    layoutChildren();
    update();
}

void VideoPane::layoutChildren()
{
    if (m_surface) {
        m_surface->setPosition(QPointF(0, 0));
        m_surface->setSize(size());
    }
    // The band wraps and places itself by this item's size, so it is redone with or without a
    // surface.
    m_band->relayout();
}

QSGNode *VideoPane::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGRectangleNode *>(oldNode);
    // The scene graph hands back the node of the last pass; null means it has to be made, and the
    // colour is then set once.
    if (!node) {
        node = window()->createRectangleNode();
        node->setColor(Qt::black);
    }
    node->setRect(boundingRect());
    return node;
}

}  // namespace tovik
