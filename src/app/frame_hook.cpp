#include "app/frame_hook.h"

#include <QQuickWindow>
#include <memory>

namespace tovik {

void runAfterNextFrame(QQuickWindow &window, QObject *context, std::function<void()> call)
{
    // frameSwapped comes from the render thread and may be queued more than
    // once before the first one arrives here.
    auto pending = std::make_shared<bool>(true);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(
        &window, &QQuickWindow::frameSwapped, context,
        [pending, connection, call = std::move(call)] {
            if (!*pending)
                return;
            *pending = false;
            QObject::disconnect(*connection);
            call();
        },
        Qt::QueuedConnection);
    window.update();
}

}  // namespace tovik
