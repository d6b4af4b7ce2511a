#pragma once

class QQuickWindow;

namespace tovik {

class StartRouterState;

// Loads the root application into the window's content; the router state
// decides its first page. False when it could not be built.
bool showRootApp(QQuickWindow &window, StartRouterState &router);

}  // namespace tovik
