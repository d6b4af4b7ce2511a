#pragma once

#include <functional>

class QObject;
class QQuickWindow;

namespace tovik {

// Runs `call` on the UI thread once the window has shown its next frame,
// unless `context` is gone by then.
void runAfterNextFrame(QQuickWindow &window, QObject *context, std::function<void()> call);

}  // namespace tovik
