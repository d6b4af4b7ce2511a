#pragma once

#include <QColor>
#include <QSize>
#include <functional>

class QQuickWindow;
class QWindow;

namespace tovik {

inline constexpr QSize kStartWindowSize{1280, 720};
inline constexpr QSize kMinimumWindowSize{980, 620};
inline const QColor kWindowBackground{10, 8, 6};

// Applies the window start options, then starts `ready` without waiting for it.
void prepareWindow(QQuickWindow &window, const std::function<void()> &ready);
// Restores a minimised window, shows it as the active window and focuses it.
void showAndFocusWindow(QWindow &window);
// No system frame: the app draws its own title bar and resize frame.
void makeFrameless(QWindow &window);

}  // namespace tovik
