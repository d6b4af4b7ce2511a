#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "playback/video_surface.h"

namespace tovik {

class DisplayKeepAwake;
class SubtitleBand;

// Shows one VideoSurface on black with a picture fit and the subtitle band.
// While its player plays the display stays awake; when the application is
// suspended or hidden the player is paused, and not resumed on return.
class VideoPane : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tovik::VideoSurface *surface READ surface WRITE setSurface NOTIFY surfaceChanged)
    Q_PROPERTY(QString fit READ fit WRITE setFit NOTIFY fitChanged)
    // How far the subtitles rise above their place at the bottom, so that controls shown there leave them readable.
    Q_PROPERTY(qreal subtitleLift READ subtitleLift WRITE setSubtitleLift NOTIFY subtitleLiftChanged)

public:
    explicit VideoPane(QQuickItem *parent = nullptr);
    ~VideoPane() override;

    VideoSurface *surface() const { return m_surface; }
    void setSurface(VideoSurface *surface);
    QString fit() const;
    void setFit(const QString &fit);

    qreal subtitleLift() const { return m_subtitleLift; }
    void setSubtitleLift(qreal lift);

    QString subtitleText() const;
    bool keepsDisplayAwake() const;

signals:
    void surfaceChanged();
    void fitChanged();
    void subtitleLiftChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void followPlayer();
    void showPictureOf(bool loaded);
    void onApplicationStateChanged(Qt::ApplicationState state);
    void layoutChildren();

    QPointer<VideoSurface> m_surface;
    QPointer<MediaPlayer> m_player;
    VideoFit m_fit = VideoFit::Contain;
    qreal m_subtitleLift = 0;
    SubtitleBand *m_band;
    DisplayKeepAwake *m_keepAwake;
};

}  // namespace tovik
