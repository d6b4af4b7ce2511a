#pragma once

#include "app/navigator.h"
#include "app/title_bar_state.h"
#include "app/window_modes.h"

#include <QJSEngine>
#include <QtQml/qqml.h>

// The process-wide objects of the window shell as QML singletons. Qt 6.4
// would construct a fresh object for a default-constructible singleton type,
// so these wrappers hand QML the one instance.

namespace tovik {

template <typename T> T *processWideForQml(T &object)
{
    QJSEngine::setObjectOwnership(&object, QJSEngine::CppOwnership);
    return &object;
}

struct WindowModesSingleton {
    Q_GADGET
    QML_FOREIGN(tovik::WindowModes)
    QML_NAMED_ELEMENT(WindowModes)
    QML_SINGLETON

public:
    static WindowModes *create(QQmlEngine *, QJSEngine *) { return processWideForQml(WindowModes::instance()); }
};

struct NavigatorSingleton {
    Q_GADGET
    QML_FOREIGN(tovik::Navigator)
    QML_NAMED_ELEMENT(Navigator)
    QML_SINGLETON

public:
    static Navigator *create(QQmlEngine *, QJSEngine *) { return processWideForQml(Navigator::instance()); }
};

struct TitleBarStateSingleton {
    Q_GADGET
    QML_FOREIGN(tovik::TitleBarState)
    QML_NAMED_ELEMENT(TitleBarState)
    QML_SINGLETON

public:
    static TitleBarState *create(QQmlEngine *, QJSEngine *) { return processWideForQml(TitleBarState::instance()); }
};

}  // namespace tovik
