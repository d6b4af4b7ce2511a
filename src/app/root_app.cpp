#include "app/root_app.h"

#include "app/start_router.h"

#include <QQuickWindow>

namespace tovik {

bool showRootApp(QQuickWindow &window, StartRouterState &router)
{
    QVariant shown;
    const bool called = QMetaObject::invokeMethod(&window, "showRootApp", Q_RETURN_ARG(QVariant, shown),
                                                  Q_ARG(QVariant, QVariant::fromValue(&router)));
    return called && shown.toBool();
}

}  // namespace tovik
