#pragma once

#include <QFuture>
#include <QObject>
#include <QRect>
#include <QtQml/qqml.h>
#include <optional>

namespace tovik {

class WindowBackend;

// A process-wide on/off value; listeners hear of every change.
class ModeNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool value READ value NOTIFY changed)

public:
    using QObject::QObject;
    bool value() const { return m_value; }
    void setValue(bool value);

signals:
    void changed(bool value);

private:
    bool m_value = false;
};

inline constexpr QSize kMiniPlayerSize{480, 288};
inline constexpr QSize kMiniPlayerMinimumSize{320, 180};

// The window's full-screen, mini-player and always-on-top modes, and the
// window actions of the title bar and the resize frame. The switches change
// their notifier first, so views follow the new mode before the window has;
// they never fail towards the caller.
class WindowModes : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool fullScreen READ isFullScreen NOTIFY fullScreenChanged)
    Q_PROPERTY(bool miniPlayer READ isMiniPlayer NOTIFY miniPlayerChanged)
    Q_PROPERTY(bool alwaysOnTop READ isAlwaysOnTop NOTIFY alwaysOnTopChanged)
    Q_PROPERTY(bool titleBarHidden READ titleBarHidden NOTIFY windowModeChanged)

public:
    // The edges a resize grip moves.
    enum class Edge { Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };
    Q_ENUM(Edge)

    explicit WindowModes(QObject *parent = nullptr);
    static WindowModes &instance();

    void setBackend(WindowBackend *backend) { m_backend = backend; }

    ModeNotifier &fullScreenMode() { return m_fullScreen; }
    ModeNotifier &miniPlayerMode() { return m_miniPlayer; }
    ModeNotifier &alwaysOnTopMode() { return m_alwaysOnTop; }
    bool isFullScreen() const { return m_fullScreen.value(); }
    bool isMiniPlayer() const { return m_miniPlayer.value(); }
    bool isAlwaysOnTop() const { return m_alwaysOnTop.value(); }
    bool titleBarHidden() const { return isFullScreen() || isMiniPlayer(); }
    std::optional<QRect> rememberedBounds() const { return m_rememberedBounds; }

    QFuture<void> applyFullScreen(bool on);
    QFuture<void> applyMiniPlayer(bool on);
    Q_INVOKABLE void applyAlwaysOnTop(bool on);
    Q_INVOKABLE void startWindowDrag();
    Q_INVOKABLE void startWindowResize(tovik::WindowModes::Edge edge);
    Q_INVOKABLE void toggleMaximize();
    Q_INVOKABLE void minimizeWindow();
    Q_INVOKABLE void closeWindow();
    // The switches for QML callers, which do not wait.
    Q_INVOKABLE void setFullScreen(bool on) { applyFullScreen(on); }

signals:
    void fullScreenChanged();
    void miniPlayerChanged();
    void alwaysOnTopChanged();
    // Either full screen or the mini player changed.
    void windowModeChanged();

private:
    void switchMiniPlayer(bool on);
    bool centreWindow(const QSize &size);
    bool windowIsFullScreen() const;

    WindowBackend *m_backend = nullptr;
    ModeNotifier m_fullScreen;
    ModeNotifier m_miniPlayer;
    ModeNotifier m_alwaysOnTop;
    std::optional<QRect> m_rememberedBounds;
    int m_fullScreenRequest = 0;
};

Qt::Edges movedSides(WindowModes::Edge edge);

// The process-wide switches.
QFuture<void> applyFullScreen(bool on);
QFuture<void> applyMiniPlayer(bool on);

}  // namespace tovik
