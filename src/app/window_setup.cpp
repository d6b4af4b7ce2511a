#include "app/window_setup.h"

#include <QQuickWindow>

namespace tovik {

void prepareWindow(QQuickWindow &window, const std::function<void()> &ready)
{
    if (window.windowStates() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized))
        window.setWindowStates(Qt::WindowNoState);
    window.resize(kStartWindowSize);
    window.setMinimumSize(kMinimumWindowSize);
    window.setColor(kWindowBackground);
    window.setTitle(QStringLiteral("Tovik Player"));
    // The ready action (showing the window, say) does not block: whatever
    // the caller does next runs while the window manager answers.
    if (ready)
        ready();
}

void showAndFocusWindow(QWindow &window)
{
    if (window.windowStates() & Qt::WindowMinimized)
        window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.requestActivate();
}

void makeFrameless(QWindow &window)
{
    window.setFlags(window.flags() | Qt::Window | Qt::FramelessWindowHint);
}

}  // namespace tovik
