/*
 * Keeps the mode notifiers in step with the window by comparing what was asked with what the
 * backend reports. Full screen settles later through a future, and a mini player requested during
 * full screen waits for that future before resizing. The title bar's window actions go straight to
 * the backend and do nothing without one.
 */
#include "app/window_modes.h"

#include "app/window_backend.h"
#include "app/window_setup.h"

namespace tovik {

void ModeNotifier::setValue(bool value)
{
    if (value == m_value)
        return;
    // Stored before the signal, so a listener that reads value() sees the new one.
    m_value = value;
    emit changed(value);
}

WindowModes::WindowModes(QObject *parent) : QObject(parent)
{
    connect(&m_fullScreen, &ModeNotifier::changed, this, &WindowModes::fullScreenChanged);
    connect(&m_miniPlayer, &ModeNotifier::changed, this, &WindowModes::miniPlayerChanged);
    connect(&m_alwaysOnTop, &ModeNotifier::changed, this, &WindowModes::alwaysOnTopChanged);
    // These two also decide whether the title bar is hidden, so they share a second signal;
    // always-on-top has no part in it.
    connect(&m_fullScreen, &ModeNotifier::changed, this, &WindowModes::windowModeChanged);
    connect(&m_miniPlayer, &ModeNotifier::changed, this, &WindowModes::windowModeChanged);
}

WindowModes &WindowModes::instance()
{
    static WindowModes modes;
    return modes;
}

QFuture<void> WindowModes::applyFullScreen(bool on)
{
    m_fullScreen.setValue(on);
    // Turning on and then off quickly makes requests 1 and 2; the answer to 1 finds the counter at
    // 2 and is ignored.
    const int request = ++m_fullScreenRequest;
    if (!m_backend) {
        m_fullScreen.setValue(false);
        return QtFuture::makeReadyFuture();
    }
    // A refused switch leaves the window as it was: the notifier, and with it
    // the title bar and the grips, follow what the window really is. Only the
    // latest request may decide.
    return m_backend->setFullScreen(on).then(this, [this, request](bool isFullScreen) {
        if (request == m_fullScreenRequest)
            m_fullScreen.setValue(isFullScreen);
    });
}

QFuture<void> WindowModes::applyMiniPlayer(bool on)
{
    if (on == m_miniPlayer.value())
        return QtFuture::makeReadyFuture();
    // Set before any waiting, so a repeated call returns early above and the continuation below
    // can tell whether the mode was turned off meanwhile.
    m_miniPlayer.setValue(on);
    // The small window is never full screen: leave it first, so the bounds
    // remembered are those of the ordinary window.
    if (on && (m_fullScreen.value() || windowIsFullScreen()))
        return applyFullScreen(false).then(this, [this] {
            if (m_miniPlayer.value())
                switchMiniPlayer(true);
        });
    switchMiniPlayer(on);
    return QtFuture::makeReadyFuture();
}

void WindowModes::switchMiniPlayer(bool on)
{
    bool done = m_backend != nullptr;
    if (done && on) {
        m_rememberedBounds = m_backend->geometry();
        // The minimum is lowered first, since a larger one still in force could keep the window
        // from shrinking to 480 by 288.
        done = m_backend->setMinimumSize(kMiniPlayerMinimumSize) && centreWindow(kMiniPlayerSize);
    } else if (done) {
        // Only the size comes back; the window is centred, not put back in place.
        const QSize size = m_rememberedBounds ? m_rememberedBounds->size() : kMinimumWindowSize;
        done = m_backend->setMinimumSize(kMinimumWindowSize) && centreWindow(size);
    }
    // The caller acts only on a change, so the opposite value is the one held before the request.
    if (!done)
        m_miniPlayer.setValue(!on);
}

bool WindowModes::centreWindow(const QSize &size)
{
    const QRect area = m_backend->availableArea();
    if (area.isEmpty())
        return false;
    // An area of 1920 by 1040 at 0,0 puts a 480 by 288 window at 720,376. Adding the area's origin
    // keeps it on that display, and a size larger than the area overhangs both sides equally.
    const QPoint topLeft(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
    return m_backend->setGeometry(QRect(topLeft, size));
}

void WindowModes::applyAlwaysOnTop(bool on)
{
    m_alwaysOnTop.setValue(on);
    if (!m_backend || !m_backend->setAlwaysOnTop(on))
        m_alwaysOnTop.setValue(!on);
}

bool WindowModes::windowIsFullScreen() const
{
    return m_backend && m_backend->isFullScreen();
}

void WindowModes::startWindowDrag()
{
    // Asks the window rather than the notifier, which runs ahead while a switch is pending.
    if (m_backend && !windowIsFullScreen())
        m_backend->startSystemMove();
}

void WindowModes::startWindowResize(Edge edge)
{
    if (m_backend && !windowIsFullScreen())
        m_backend->startSystemResize(movedSides(edge));
}

void WindowModes::toggleMaximize()
{
    // Reads the window's own state, so maximising done outside this class is taken into account.
    if (m_backend)
        m_backend->setMaximized(!m_backend->isMaximized());
}

void WindowModes::minimizeWindow()
{
    if (m_backend)
        m_backend->minimize();
}

void WindowModes::closeWindow()
{
    if (m_backend)
        m_backend->close();
}

Qt::Edges movedSides(WindowModes::Edge edge)
{
    using Edge = WindowModes::Edge;
    // A corner grip moves two sides at once, so its flags are combined.
    switch (edge) {
    case Edge::Top:
        return Qt::TopEdge;
    case Edge::Bottom:
        return Qt::BottomEdge;
    case Edge::Left:
        return Qt::LeftEdge;
    case Edge::Right:
        return Qt::RightEdge;
    case Edge::TopLeft:
        return Qt::TopEdge | Qt::LeftEdge;
    case Edge::TopRight:
        return Qt::TopEdge | Qt::RightEdge;
    case Edge::BottomLeft:
        return Qt::BottomEdge | Qt::LeftEdge;
    case Edge::BottomRight:
        return Qt::BottomEdge | Qt::RightEdge;
    }
    // Reached only by a value outside the enumeration, which moves no side.
    return {};
}

QFuture<void> applyFullScreen(bool on)
{
    return WindowModes::instance().applyFullScreen(on);
}
QFuture<void> applyMiniPlayer(bool on)
{
    return WindowModes::instance().applyMiniPlayer(on);
}

}  // namespace tovik
